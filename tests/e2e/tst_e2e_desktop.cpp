// The real app (velarinMain, and the built velarin for other processes) as a desktop app: the
// window with its icon shows at once while the service is slow (and closes at once too), a
// second start brings the running window to the front and ends (or says why it cannot), a copy
// that crashed or was ended by the system leaves nothing in the way, and the window's size,
// position and maximised state come back at the next start.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/root_page.h"
#include "app/single_instance.h"
#include "app/splash_screen.h"
#include "app/velarin_main.h"
#include "core/translation.h"
#include "fixture_server.h"
#include "journey.h"
#include "test_env.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"

using namespace velarin;

namespace {

MainWindow* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<MainWindow*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

RootPage* rootOf(MainWindow& window)
{
    return qobject_cast<RootPage*>(window.navigator()->pageAt(0));
}

// Runs the real app over the current install until `drive` returns.
void runApp(const std::function<void(AppContext&, MainWindow&)>& drive)
{
    char arg0[] = "velarin";
    char* argv[] = {arg0, nullptr};
    velarinMain(1, argv, drive);
}

} // namespace

class TestE2eDesktop : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;

    // A service that answers everything at once (signed out: the root shows the login screen).
    void startService()
    {
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));
        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})"));
    }

    // The built app as another process over the same install.
    static std::unique_ptr<QProcess> startAppProcess()
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(QString::fromUtf8(kAppBinary));
        process->start();
        return process;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // As velarinMain names them: the install's locations, and so its key, depend on it.
        QCoreApplication::setApplicationName(QStringLiteral("Velarin"));
        QCoreApplication::setOrganizationName(QStringLiteral("Velarin"));
    }

    void init() { startService(); }
    void cleanup() { server.reset(); }

    void windowShowsBeforeTheServiceAnswers()
    {
        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})").held());
        const JourneyHome home(server->url(), QStringLiteral("desktop-device"));

        // Watches the app from inside its event loop: the window must show while start-up
        // still runs, with the splash until the stored sign-in is read; nobody is signed in,
        // so the login shows then, while the demonstration answer is still held.
        bool seen = false;
        bool startingWhenShown = false;
        bool loginWhileWaiting = false;
        bool released = false;
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&] {
            MainWindow* window = shownWindow();
            AppContext* context = AppContext::current();
            if (!window || !context || released)
                return;
            if (!seen) {
                seen = true;
                startingWhenShown = context->isStarting();
            }
            RootPage* root = rootOf(*window);
            if (!context->hasReadSignIn()) {
                auto* splash = root ? qobject_cast<SplashScreen*>(root->chosen()) : nullptr;
                QVERIFY(splash && !splash->isShowingFailure());
                return;
            }
            if (server->heldCount() == 1 && root && root->choice() == RootPage::Choice::Login) {
                loginWhileWaiting = context->isStarting() && root->chosen()->isVisible();
                released = true;
                server->releaseAll();
            }
        });
        watch.start();

        QIcon icon;
        RootPage::Choice choice = RootPage::Choice::None;
        runApp([&](AppContext&, MainWindow& window) {
            icon = window.windowIcon();
            choice = rootOf(window)->choice();
        });
        watch.stop();
        QVERIFY(seen);
        QVERIFY(startingWhenShown);
        QVERIFY(released);
        QVERIFY(loginWhileWaiting);
        // Then the root chose as always: no token stored, the login screen.
        QCOMPARE(choice, RootPage::Choice::Login);
        // The app icon, drawn for the small and the large places it shows in.
        for (int size : {16, 32, 48, 256})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
    }

    void closedDuringStartUp()
    {
        // The student closes the window while start-up still waits for the service.
        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})").held());
        const JourneyHome home(server->url(), QStringLiteral("desktop-device"));
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (MainWindow* window = shownWindow(); window && server->heldCount() == 1)
                window->close();
        });
        watch.start();
        bool drove = false;
        QElapsedTimer clock;
        clock.start();
        runApp([&](AppContext&, MainWindow&) { drove = true; });
        watch.stop();
        // The app ended at once, without waiting for the answer or making its choice.
        QVERIFY(!drove);
        QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(server->countPath("/api/categories"), 0);

        // The abandoned start-up does not reach into the next run of the app.
        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})"));
        server->releaseAll();
        RootPage::Choice choice = RootPage::Choice::None;
        runApp([&](AppContext&, MainWindow& window) { choice = rootOf(window)->choice(); });
        QCOMPARE(choice, RootPage::Choice::Login);
    }

    void secondStartBringsTheWindowToFront()
    {
        const JourneyHome home(server->url(), QStringLiteral("desktop-device"));
        runApp([&](AppContext&, MainWindow& window) {
            window.showMinimized();
            QTRY_VERIFY(window.isMinimized());

            const std::unique_ptr<QProcess> second = startAppProcess();
            // This event loop keeps running: the running copy answers the second start.
            QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 20000);
            const QByteArray log = second->readAllStandardError();
            QCOMPARE(second->exitStatus(), QProcess::NormalExit);
            QVERIFY2(second->exitCode() == 0, log.constData());
            QVERIFY2(log.contains("asked to come to the front"), log.constData());
            QTRY_VERIFY(!window.isMinimized());
            QVERIFY(window.isVisible());
        });
        // Once the app has ended, a start runs as the one copy again.
        runApp([](AppContext&, MainWindow& window) { QVERIFY(window.isVisible()); });
    }

    void stuckCopySaysWhy()
    {
        // Another copy holds the install but never answers: the student is told, not left
        // with nothing on the screen.
        const JourneyHome home(server->url(), QStringLiteral("desktop-device"));
        QLockFile stuck(SingleInstance(SingleInstance::installKey()).lockPath());
        QVERIFY(stuck.tryLock(0));
        QString expected;
        QStringList said;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<PlainDialog*>(w);
                if (!dialog || !dialog->isVisible() || dialog->buttons().isEmpty())
                    continue;
                expected = Velarin::tr("Velarin is already running but does not answer. "
                                       "Close it, then start Velarin again.");
                for (QLabel* label : dialog->findChildren<QLabel*>())
                    said << label->text();
                QTest::mouseClick(dialog->buttons().first(), Qt::LeftButton);
            }
        });
        watch.start();
        char arg0[] = "velarin";
        char* argv[] = {arg0, nullptr};
        const int code = velarinMain(1, argv);
        watch.stop();
        QCOMPARE(code, 1);
        QVERIFY(!expected.isEmpty());
        QVERIFY2(said.contains(expected), qPrintable(said.join(QLatin1Char('|'))));
        QVERIFY(shownWindow() == nullptr);
    }

    void copyEndedFromOutside_data()
    {
        QTest::addColumn<bool>("crash");
        QTest::newRow("crashed (killed)") << true;
        QTest::newRow("ended by the system (SIGTERM)") << false;
    }

    void copyEndedFromOutside()
    {
        QFETCH(bool, crash);
        const JourneyHome home(server->url(), QStringLiteral("desktop-device"));
        const SingleInstance install;
        const QString lock = install.lockPath();
        const QString socket = install.socketName();
        const auto listening = [&socket] {
            QLocalSocket probe;
            probe.connectToServer(socket);
            return probe.waitForConnected(200);
        };

        const std::unique_ptr<QProcess> first = startAppProcess();
        // Up once it holds the lock and listens.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(listening(), 20000);
        if (crash) {
            first->kill();
            QVERIFY(first->waitForFinished(10000));
            QVERIFY(QFileInfo::exists(lock)); // left behind
        } else {
            // A logout or `kill` ends it as closing the window does: it releases the install.
            first->terminate();
            QVERIFY(first->waitForFinished(10000));
            QCOMPARE(first->exitStatus(), QProcess::NormalExit);
            QCOMPARE(first->exitCode(), 0);
            QVERIFY(!QFileInfo::exists(lock));
            QVERIFY(!listening());
        }

        bool ran = false;
        runApp([&](AppContext&, MainWindow& window) {
            ran = window.isVisible();
            // This copy listens in its place: a later start finds it.
            QVERIFY(listening());
        });
        QVERIFY(ran);
    }

    void placementComesBack_data()
    {
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("exact"); // else only kept on the screen
        QTest::newRow("moved and resized") << QRect(60, 50, 640, 420) << false << true;
        QTest::newRow("maximised") << QRect(40, 30, 600, 400) << true << true;
        // Left where no screen is (a monitor since unplugged): back on the screen.
        QTest::newRow("off every screen") << QRect(5000, 4000, 600, 400) << false << false;
    }

    void placementComesBack()
    {
        QFETCH(QRect, placed);
        QFETCH(bool, maximised);
        QFETCH(bool, exact);
        const JourneyHome home(server->url(), QStringLiteral("desktop-device"));

        QSize firstSize;
        runApp([&](AppContext&, MainWindow& window) {
            firstSize = window.size();
            window.setGeometry(placed);
            if (maximised)
                window.showMaximized();
            QTRY_COMPARE(window.isMaximized(), maximised);
        });
        // A first start opens at 1024×720, or what of it fits the screen.
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        QCOMPARE(firstSize, QSize(1024, 720).boundedTo(screen * 0.9));

        runApp([&](AppContext&, MainWindow& window) {
            QTRY_COMPARE(window.isMaximized(), maximised);
            // Where it goes when not maximised.
            const QRect normal = window.normalGeometry();
            if (exact)
                QCOMPARE(normal, placed);
            else
                QVERIFY(window.screen()->availableGeometry().contains(normal));
            QCOMPARE(normal.size(), placed.size());
        });
    }
};

QTEST_MAIN(TestE2eDesktop)
#include "tst_e2e_desktop.moc"
