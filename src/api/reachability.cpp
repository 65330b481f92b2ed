#include "api/reachability.h"

#include <QNetworkInformation>
#include <QTimer>

#include "core/logging.h"

namespace velarin {

SystemReachability::SystemReachability(std::chrono::milliseconds loadAfter, QObject* parent)
    : Reachability(parent)
{
    QTimer::singleShot(loadAfter, this, &SystemReachability::loadBackend);
}

void SystemReachability::loadBackend()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcCore) << "no reachability backend; the connection banner stays quiet";
        return;
    }
    auto* info = QNetworkInformation::instance();
    qCDebug(lcCore) << "reachability backend" << info->backendName();
    connect(info, &QNetworkInformation::reachabilityChanged, this, &SystemReachability::update);
    update();
}

void SystemReachability::update()
{
    const auto r = QNetworkInformation::instance()->reachability();
    // Local and Site mean a network without the wider internet: the student cannot reach
    // the academy, so that is a loss. Unknown is not.
    const bool online = r == QNetworkInformation::Reachability::Online ||
                        r == QNetworkInformation::Reachability::Unknown;
    if (online == m_online)
        return;
    m_online = online;
    Q_EMIT onlineChanged(online);
}

void ManualReachability::setOnline(bool online)
{
    if (online == m_online)
        return;
    m_online = online;
    Q_EMIT onlineChanged(online);
}

} // namespace velarin
