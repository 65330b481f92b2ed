#include "core/push_service.h"

#include <QUuid>

#include "core/logging.h"

namespace velarin {

LocalPushService::LocalPushService(QString deviceId) : m_deviceId(std::move(deviceId)) {}

void LocalPushService::setLogLevel(LogLevel console, LogLevel onScreen)
{
    Q_UNUSED(onScreen);
    m_console = console;
}

void LocalPushService::setAppId(const QString& appId)
{
    m_appId = appId;
    // Appears only if setLogLevel() was called earlier with Verbose.
    if (m_console >= LogLevel::Verbose)
        qCDebug(lcCore).noquote() << "push: application id" << appId;
}

void LocalPushService::promptUserForPushNotificationPermission(bool fallbackToSettings)
{
    Q_UNUSED(fallbackToSettings);
    m_permissionAsked = true;
}

std::optional<QString> LocalPushService::userId() const
{
    const QUuid app = QUuid::fromString(m_appId);
    // The length test leaves out the 38-character form in braces, which QUuid would also parse.
    if (m_appId.size() != 36 || app.isNull())
        return std::nullopt;
    // A version 5 UUID is a hash of its inputs, so the same application and device give the same
    // id.
    return QUuid::createUuidV5(app, m_deviceId).toString(QUuid::WithoutBraces);
}

} // namespace velarin
