#include "api/service_reachability.h"

#include <QCoroTask>

#include "api/connectivity_checker.h"
#include "core/logging.h"

ServiceReachability::ServiceReachability(Reachability& system, ConnectivityChecker& checker,
                                         std::chrono::milliseconds probeEvery, QObject* parent)
    : Reachability(parent), m_system(&system), m_checker(checker)
{
    m_probeTimer.setInterval(probeEvery);
    connect(&m_probeTimer, &QTimer::timeout, this, &ServiceReachability::probe);
    connect(&system, &Reachability::onlineChanged, this, [this](bool online) {
        // The service's own state only matters while the system is online.
        if (m_serviceReached)
            Q_EMIT onlineChanged(online);
        else if (online)
            probe();
    });
}

void ServiceReachability::reportUnreachable()
{
    setReached(false);
}

void ServiceReachability::reportReached()
{
    setReached(true);
}

void ServiceReachability::setReached(bool reached)
{
    if (reached == m_serviceReached)
        return;
    const bool before = isOnline();
    m_serviceReached = reached;
    if (reached) {
        m_probeTimer.stop();
        qCInfo(lcCore) << "the service answers again";
    } else {
        m_probeTimer.start();
        qCInfo(lcCore) << "the service cannot be reached; probing every" << m_probeTimer.interval()
                       << "ms";
    }
    if (isOnline() != before)
        Q_EMIT onlineChanged(isOnline());
}

void ServiceReachability::probe()
{
    if (m_probing || m_serviceReached)
        return;
    m_probing = true;
    const QPointer<ServiceReachability> self(this);
    // Detached: the check frees itself; a reachability gone meanwhile is left alone.
    QCoro::Task<> task = [](QPointer<ServiceReachability> guard) -> QCoro::Task<> {
        QCoro::Task<bool> check = guard->m_checker.hasConnection();
        const bool ok = co_await std::move(check);
        if (!guard)
            co_return;
        guard->m_probing = false;
        if (ok)
            guard->setReached(true);
    }(self);
    Q_UNUSED(task);
}
