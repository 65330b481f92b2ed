/*
 * Passes the desktop's light or dark setting to ColorScheme::report, through one of three Watch
 * classes chosen at compile time. With D-Bus it asks the settings portal and listens for its
 * signal; on Windows it reads the registry repeatedly; elsewhere it does nothing and the
 * preference stays Unknown. start() makes the Watch, and the scheme owns it, so the Watch's
 * reference back stays valid. Repeated reports are harmless, since the base class drops a value
 * equal to the last.
 */
#include "core/desktop_color_scheme.h"

#include <QFileInfo>
#include <QVariant>
#include <chrono>

#include "core/logging.h"

#if defined(VELARIN_HAVE_DBUS)
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#elif defined(Q_OS_WIN)
#include <QGuiApplication>
#include <QSettings>
#include <QTimer>
#endif

namespace velarin {

using Preference = ColorScheme::Preference;

#if defined(VELARIN_HAVE_DBUS)

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// Past this the call ends as an error reply, handled like any other.
constexpr int kReadTimeoutMs = 3000;

Preference fromPortal(QVariant value)
{
    // Read answers the value wrapped in one variant more than SettingChanged does.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // A missing argument or a value that is no number fails the conversion and counts as Unknown.
    // A Read answer holding 1 inside two variants is unwrapped twice above, then gives Dark.
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok)
        return Preference::Unknown;
    switch (scheme) {
    case 1:
        return Preference::Dark;
    case 2:
        return Preference::Light;
    default:
        return Preference::Unknown;
    }
}

// Without a session bus address libdbus would try to launch a bus of its own: only a bus
// that is there is asked.
bool sessionBusPresent()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // The usual place of the user's bus socket when no address is in the environment.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

// Asks the portal once and listens to its changes on one bus connection.
class DesktopColorScheme::Watch : public QObject
{
    Q_OBJECT
public:
    // An empty address shares Qt's session bus connection; a given one opens a separate connection
    // under m_name.
    Watch(DesktopColorScheme& scheme, const QString& busAddress)
        : m_scheme(scheme), m_name(QStringLiteral("velarin-color-scheme-") + busAddress),
          m_bus(busAddress.isEmpty() ? QDBusConnection::sessionBus()
                                     : QDBusConnection::connectToBus(busAddress, m_name)),
          m_ownBus(!busAddress.isEmpty())
    {}

    ~Watch() override
    {
        // Only the connection opened here is closed; the session bus connection is shared by the
        // whole process.
        if (m_ownBus)
            QDBusConnection::disconnectFromBus(m_name);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    void start()
    {
        if (!m_bus.isConnected()) {
            qCInfo(lcCore).noquote()
                << "no desktop bus to ask for light or dark:" << m_bus.lastError().message();
            return;
        }
        // Subscribed before the question is sent, so a change in between is not lost. The slot is
        // found by its text signature, which must match settingChanged.
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                      SLOT(settingChanged(QString, QString, QDBusVariant)));
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
        call << kNamespace << kKey;
        // A desktop without the portal says nothing; it is not started for this question.
        call.setAutoStartService(false);
        // A child of this Watch: if the Watch goes first, the pending answer goes with it and the
        // callback never touches a dead object.
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kReadTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* done) {
                    done->deleteLater();
                    const QDBusMessage reply = done->reply();
                    // Only the first answer is given up here; the subscription stays, so a later
                    // change is still reported.
                    if (reply.type() == QDBusMessage::ErrorMessage) {
                        qCInfo(lcCore).noquote()
                            << "the desktop portal gives no colour scheme:" << reply.errorName();
                        return;
                    }
                    // A change heard meanwhile is newer than this answer.
                    if (!m_changed)
                        report(fromPortal(reply.arguments().value(0)));
                });
    }

private Q_SLOTS:
    void settingChanged(const QString& ns, const QString& key, const QDBusVariant& value)
    {
        // The signal is sent for other desktop settings too. They must not set m_changed, or the
        // pending Read answer would be dropped for nothing.
        if (ns != kNamespace || key != kKey)
            return;
        m_changed = true;
        report(fromPortal(value.variant()));
    }

private:
    void report(Preference preference)
    {
        qCInfo(lcCore) << "the desktop prefers" << preference;
        m_scheme.report(preference);
    }

    DesktopColorScheme& m_scheme;
    // Declared before m_bus, whose initialiser uses it.
    QString m_name;
    QDBusConnection m_bus;
    bool m_ownBus;
    bool m_changed = false;
};

#elif defined(Q_OS_WIN)

// Reads the apps' setting now, whenever the app comes to the front and every few seconds
// (the registry sends no change notice Qt can hear).
class DesktopColorScheme::Watch : public QObject
{
public:
    Watch(DesktopColorScheme& scheme, const QString&) : m_scheme(scheme) {}

    void start()
    {
        read();
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        read();
                });
        connect(&m_poll, &QTimer::timeout, this, &Watch::read);
        m_poll.start(std::chrono::seconds(5));
    }

private:
    void read()
    {
        // Made anew for each read, so it looks at the registry as it is now. No value gives
        // Unknown, 0 gives Dark, any other number gives Light.
        const QSettings personalize(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                           "Themes\\Personalize"),
            QSettings::NativeFormat);
        const QVariant light = personalize.value(QStringLiteral("AppsUseLightTheme"));
        m_scheme.report(!light.isValid()     ? Preference::Unknown
                        : light.toInt() == 0 ? Preference::Dark
                                             : Preference::Light);
    }

    DesktopColorScheme& m_scheme;
    QTimer m_poll;
};

#else

class DesktopColorScheme::Watch : public QObject
{
public:
    Watch(DesktopColorScheme&, const QString&) {}
    void start() {}
};

#endif

DesktopColorScheme::DesktopColorScheme(QString busAddress, QObject* parent)
    : ColorScheme(parent), m_busAddress(std::move(busAddress))
{}

// Defined here, where Watch is a complete type, as deleting it through the unique_ptr requires.
DesktopColorScheme::~DesktopColorScheme() = default;

void DesktopColorScheme::start()
{
    // An existing Watch marks the scheme as started. The return below for a missing bus leaves
    // none, so a later call looks for the bus again.
    if (m_watch)
        return;
#if defined(VELARIN_HAVE_DBUS)
    // An address given by the caller skips this check and is tried directly.
    if (m_busAddress.isEmpty() && !sessionBusPresent()) {
        qCInfo(lcCore) << "no session bus: the desktop's light or dark is not known";
        return;
    }
#endif
    m_watch = std::make_unique<Watch>(*this, m_busAddress);
    m_watch->start();
}

} // namespace velarin

#if defined(VELARIN_HAVE_DBUS)
#include "desktop_color_scheme.moc"
#endif
