#pragma once
#include <QPointer>
#include <QTimer>
#include <chrono>

#include "api/reachability.h"

class ConnectivityChecker;

// The connection as the student meets it: online while the system says so and the service
// answers. A request that found the service unreachable reports it; from then on the
// service is probed every probeEvery until it answers again, which counts as back online.
// Sends nothing but the probe's TCP connection to the service host.
class ServiceReachability : public Reachability
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kProbeEvery{5000};

    ServiceReachability(Reachability& system, ConnectivityChecker& checker,
                        std::chrono::milliseconds probeEvery = kProbeEvery,
                        QObject* parent = nullptr);

    bool isOnline() const override { return m_system->isOnline() && m_serviceReached; }

    // A request could not reach the service.
    void reportUnreachable();
    // A request had an answer from the service.
    void reportReached();

private:
    void setReached(bool reached);
    void probe();

    QPointer<Reachability> m_system;
    ConnectivityChecker& m_checker;
    QTimer m_probeTimer;
    bool m_serviceReached = true;
    bool m_probing = false;
};
