// The desktop's light or dark over D-Bus, against a stand-in desktop portal on a bus of the
// test's own: what the portal's answer means (dark, light, no preference, no such setting),
// following its SettingChanged signal (and only for the colour scheme), a desktop without the
// portal, and a second start that asks nothing more.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <memory>
#include <optional>

#include "core/desktop_color_scheme.h"

using namespace velarin;

using Preference = ColorScheme::Preference;

namespace {

const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

} // namespace

// Plays org.freedesktop.portal.Settings as the desktop portal does.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    std::optional<uint> scheme; // none: the setting is not there
    int reads = 0;

    void change(const QString& ns, const QString& key, uint value)
    {
        Q_EMIT SettingChanged(ns, key, QDBusVariant(QVariant::fromValue(value)));
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& ns, const QString& key)
    {
        ++reads;
        if (ns != kNamespace || key != kKey || !scheme) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        // Read answers the value inside one variant more than the signal carries.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(*scheme))));
    }

Q_SIGNALS:
    void SettingChanged(const QString& ns, const QString& key, const QDBusVariant& value);
};

class TestCoreDesktopColorScheme : public QObject
{
    Q_OBJECT

    QProcess bus;
    QString address;
    std::unique_ptr<FakePortal> portal;
    int connections = 0;

    // The portal on its own connection to the test's bus.
    void offerPortal(std::optional<uint> scheme)
    {
        const QString name = QStringLiteral("portal-%1").arg(++connections);
        QDBusConnection connection = QDBusConnection::connectToBus(address, name);
        QVERIFY(connection.isConnected());
        portal = std::make_unique<FakePortal>();
        portal->scheme = scheme;
        QVERIFY(connection.registerObject(
            QStringLiteral("/org/freedesktop/portal/desktop"), portal.get(),
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed: no bus to play the desktop portal on");
        bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        QVERIFY(bus.waitForStarted());
        QTRY_VERIFY(bus.canReadLine());
        address = QString::fromUtf8(bus.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
    }

    void cleanupTestCase()
    {
        bus.kill();
        bus.waitForFinished();
    }

    void cleanup()
    {
        for (int i = 1; i <= connections; ++i)
            QDBusConnection::disconnectFromBus(QStringLiteral("portal-%1").arg(i));
        portal.reset();
    }

    void readsThePortal_data()
    {
        QTest::addColumn<int>("scheme"); // -1: the portal has no such setting
        QTest::addColumn<Preference>("expected");
        QTest::newRow("prefers dark") << 1 << Preference::Dark;
        QTest::newRow("prefers light") << 2 << Preference::Light;
        QTest::newRow("no preference") << 0 << Preference::Unknown;
        QTest::newRow("a value it does not know") << 7 << Preference::Unknown;
        QTest::newRow("no such setting") << -1 << Preference::Unknown;
    }
    void readsThePortal()
    {
        QFETCH(int, scheme);
        QFETCH(Preference, expected);
        offerPortal(scheme < 0 ? std::nullopt : std::optional<uint>(uint(scheme)));
        DesktopColorScheme desktop(address);
        QSignalSpy changed(&desktop, &ColorScheme::preferenceChanged);
        QCOMPARE(desktop.preference(), Preference::Unknown); // nothing asked before start()
        desktop.start();
        QTRY_COMPARE(portal->reads, 1);
        if (expected != Preference::Unknown)
            QTRY_COMPARE(changed.count(), 1);
        else
            QTest::qWait(100);
        QCOMPARE(desktop.preference(), expected);
        desktop.start();
        QTest::qWait(50);
        QCOMPARE(portal->reads, 1);
    }

    void followsTheDesktopsChanges()
    {
        offerPortal(2);
        DesktopColorScheme desktop(address);
        desktop.start();
        QTRY_COMPARE(desktop.preference(), Preference::Light);
        portal->change(kNamespace, kKey, 1);
        QTRY_COMPARE(desktop.preference(), Preference::Dark);
        // Other settings of the portal say nothing about the colour scheme.
        portal->change(kNamespace, QStringLiteral("accent-color"), 2);
        portal->change(QStringLiteral("org.gnome.desktop.interface"), kKey, 2);
        QTest::qWait(100);
        QCOMPARE(desktop.preference(), Preference::Dark);
        portal->change(kNamespace, kKey, 0);
        QTRY_COMPARE(desktop.preference(), Preference::Unknown);
    }

    // A desktop without the portal: nothing is started for the question and nothing is known.
    void withoutThePortal()
    {
        DesktopColorScheme desktop(address);
        QSignalSpy changed(&desktop, &ColorScheme::preferenceChanged);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("the desktop portal gives no colour"));
        desktop.start();
        QTest::qWait(300);
        QCOMPARE(desktop.preference(), Preference::Unknown);
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCoreDesktopColorScheme)
#include "tst_core_desktop_color_scheme.moc"
