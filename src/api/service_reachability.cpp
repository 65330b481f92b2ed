/*
 * Joins the system's online state with whether the service was last reached, and emits a change
 * only when the joined value flips. Outside reports and successful probes end in setReached(),
 * which starts or stops the single-shot timer; the timer calls probe(), and a failed probe starts
 * it again with a longer wait.
 */
#include "api/service_reachability.h"

#include <algorithm>

#include "core/logging.h"

namespace velarin {

ServiceReachability::ServiceReachability(Reachability& system, Probe probeService,
                                         ProbeBackoff backoff, QObject* parent)
    : Reachability(parent), m_system(&system), m_probe(std::move(probeService)), m_backoff(backoff)
{
    m_probeTimer.setSingleShot(true);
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

std::chrono::milliseconds ServiceReachability::nextProbeIn() const
{
    // The full length of the current wait, not what is left of it.
    return m_probeTimer.isActive() ? m_probeTimer.intervalAsDuration()
                                   : std::chrono::milliseconds(0);
}

void ServiceReachability::setReached(bool reached)
{
    // Needed for the backoff: repeated reports in one outage would otherwise restart the timer at
    // the first wait.
    if (reached == m_serviceReached)
        return;
    const bool before = isOnline();
    m_serviceReached = reached;
    if (reached) {
        m_probeTimer.stop();
        qCInfo(lcCore) << "the service answers again";
    } else {
        m_probeTimer.start(m_backoff.first);
        qCInfo(lcCore) << "the service cannot be reached; probing from" << m_backoff.first.count()
                       << "ms on, less often each time";
    }
    if (isOnline() != before)
        Q_EMIT onlineChanged(isOnline());
}

void ServiceReachability::probe()
{
    if (m_probing || m_serviceReached)
        return;
    m_probing = true;
    m_probeTimer.stop();
    // Detached: the probe frees itself; a reachability gone meanwhile is left alone.
    QCoro::Task<> task = [](QPointer<ServiceReachability> self) -> QCoro::Task<> {
        // self is a parameter, not a capture: the coroutine frame keeps it after the lambda object
        // is gone.
        QCoro::Task<bool> check = self->m_probe();
        const bool ok = co_await std::move(check);
        if (!self)
            co_return;
        self->m_probing = false;
        if (ok) {
            self->setReached(true);
        } else if (!self->m_serviceReached) {
            // A stopped timer keeps its interval. With the defaults, the waits run 2, 4, 8, 16, 32
            // and then 60 s, as 64 is capped.
            const auto waited = self->m_probeTimer.intervalAsDuration();
            self->m_probeTimer.start(std::min(waited * 2, self->m_backoff.longest));
        }
    }(QPointer<ServiceReachability>(this));
    Q_UNUSED(task);
}

} // namespace velarin
