#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>

#include "api/reachability.h"

namespace velarin {

// How often an unreachable service is probed: first after `first`, then after twice the wait
// before, up to `longest`.
struct ProbeBackoff
{
    std::chrono::milliseconds first{2000};
    std::chrono::milliseconds longest{60000};
};

// The connection as the student meets it: online while the system says so and the service
// answers. Nothing is probed while the service answers: a request that found the service
// unreachable reports it, and only from then on is the service probed, backing off (see
// ProbeBackoff), until a probe or a request reaches it again, which counts as back online. The
// system coming back online probes at once. Sends nothing but the probe (the app's: a TCP
// connection to the service host).
class ServiceReachability : public Reachability
{
    Q_OBJECT
public:
    // True when the service could be reached.
    using Probe = std::function<QCoro::Task<bool>()>;

    ServiceReachability(Reachability& system, Probe probeService, ProbeBackoff backoff = {},
                        QObject* parent = nullptr);

    bool isOnline() const override { return m_system->isOnline() && m_serviceReached; }

    // A request could not reach the service.
    void reportUnreachable();
    // A request had an answer from the service.
    void reportReached();
    // How long the wait before the next probe is; zero while none is due.
    std::chrono::milliseconds nextProbeIn() const;

private:
    void setReached(bool reached);
    void probe();

    QPointer<Reachability> m_system;
    Probe m_probe;
    ProbeBackoff m_backoff;
    QTimer m_probeTimer;
    bool m_serviceReached = true;
    bool m_probing = false;
};

} // namespace velarin
