#pragma once
#include <QString>
#include <optional>

namespace velarin {

// The push-notification client of the mobile builds. The desktop build never uses it (the
// service is told "windows" instead of a user id). Set-up is three calls, none awaited;
// after them the client may know a user id for this device.
class PushService
{
public:
    enum class LogLevel { None, Fatal, Error, Warn, Info, Debug, Verbose };

    virtual ~PushService() = default;

    virtual void setLogLevel(LogLevel console, LogLevel onScreen) = 0;
    virtual void setAppId(const QString& appId) = 0;
    // The answer is not reported; fallbackToSettings opens the system page after an earlier no.
    virtual void promptUserForPushNotificationPermission(bool fallbackToSettings) = 0;
    // This device's user id, none before set-up or without one.
    virtual std::optional<QString> userId() const = 0;
};

// The client used here: no push provider is bundled, so it gives a stand-in user id made
// from the application id and the device, once set up with a well-formed application id
// (36-character UUID), and none otherwise — which is what a device without push support
// looks like to the sign-in screen.
class LocalPushService : public PushService
{
public:
    explicit LocalPushService(QString deviceId);

    void setLogLevel(LogLevel console, LogLevel onScreen) override;
    void setAppId(const QString& appId) override;
    void promptUserForPushNotificationPermission(bool fallbackToSettings) override;
    std::optional<QString> userId() const override;

    const QString& appId() const { return m_appId; }
    bool permissionAsked() const { return m_permissionAsked; }

private:
    QString m_deviceId;
    QString m_appId;
    LogLevel m_console = LogLevel::Warn;
    bool m_permissionAsked = false;
};

} // namespace velarin
