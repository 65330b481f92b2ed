// The home shell in the real main window over a real HomeBloc and a scripted loopback
// server: notices shown once as snack bars, a list past the reply limit told as any failed
// fetch, the logout dialog and the logout navigation, the sign-out reset with and without a
// shell showing, tabs made anew on every selection, and the profile button for a student, a
// visitor and the demo account.
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "api/error_texts.h"
#include "api/home_data_source.h"
#include "api/http_manager.h"
#include "api_replies.h"
#include "app/app_context.h"
#include "app/main_window.h"
#include "app_harness.h"
#include "core/secret_store.h"
#include "core/session.h"
#include "core/translation.h"
#include "fixture_server.h"
#include "log_capture.h"
#include "screens/home/home_screen.h"
#include "screens/home/main_screen.h"
#include "screens/login/login_screen.h"
#include "screens/mycourses/my_courses_screen.h"
#include "screens/mycourses/my_subjects_screen.h"
#include "screens/profile/profile_screen.h"
#include "state/home_bloc.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/bottom_navigation.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/snack_bar.h"

using namespace velarin;

// Drives the home shell with mouse clicks and bloc events while a FixtureServer answers with what
// each test has scripted. Most tests begin with startShell, which builds the server, the app
// around its address, the session token and then the shell, in that order. After acting, a test
// waits for the app to settle or for a condition, then checks the page stack, the bloc state, the
// session and the requests the server counted. Notices are gathered in a shared list by a polling
// timer that a test has to start itself. The declaration here lets a whole FixtureResponse be a
// column value.
Q_DECLARE_METATYPE(FixtureResponse)

namespace {

// A full record for /api/me, where the fallback's empty list would not fit.
const QByteArray kUser =
    R"({"status":"success","data":{"id":7,"name":"Lina","email":"lina@academy.example","phone":"0791234567","watermark":"WM"}})";

} // namespace

class TestScreenHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Declared after the server so that it is destroyed first: the app never outlives the server
    // it talks to.
    std::unique_ptr<AppHarness> app;
    QList<QString> snacks; // every notice the window showed, in order

    // A shell as the only page, for a student with this token ("" = visitor).
    HomeScreen* startShell(const QString& token = QStringLiteral("tok-A"),
                           const std::function<void(AppConfig&)>& tweak = {})
    {
        // The old app goes before its server is replaced, for the same reason.
        app.reset();
        server = std::make_unique<FixtureServer>();
        // Lists everywhere, records where the shell asks for them: no notice of its own.
        server->setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));
        server->route("/api/home", FixtureResponse::json(200, R"({"status":"success","data":{}})"));
        server->route("/api/me", FixtureResponse::json(200, kUser));
        // The tweak is handed over at construction, so limits and timeouts are set before the app
        // runs.
        app = std::make_unique<AppHarness>(server->url(), tweak);
        // Must be set before the shell is built, since the token decides whether it is a student's
        // or a visitor's.
        app->context().session().token = token;
        app->start();
        // Replaces whatever start() put up, so the tests begin from a page stack of depth 1.
        app->navigator().replaceAll(new HomeScreen(app->screens()));
        app->waitIdle();
        // Qt Test runs all slots on one object, so the list may still hold notices from an earlier
        // test.
        snacks.clear();
        return shell();
    }

    // Null when another kind of page is on top, so it also serves as the question whether a shell
    // is showing.
    HomeScreen* shell() { return qobject_cast<HomeScreen*>(app->top()); }

    // Records each notice as it appears.
    void watchSnacks()
    {
        // Owned by the window, so the polling ends with it and cannot touch a window that is gone.
        auto* timer = new QTimer(&app->window());
        QObject::connect(timer, &QTimer::timeout, timer, [this] {
            SnackBar* bar = SnackBar::current(&app->window());
            // Keeps the last bar between ticks. As a QPointer it turns null when the bar is
            // deleted, so a later bar at the same address still counts as new.
            static QPointer<SnackBar> last;
            // Compares bars, not texts: one bar seen on many ticks is recorded once, but the same
            // text shown in a second bar is recorded again.
            if (bar && bar != last) {
                last = bar;
                snacks << bar->text();
            }
        });
        timer->start(5);
    }

    // Looks the dialog up afresh on each call and gives null once it has been deleted, which is
    // how the tests notice that it has closed.
    PlainDialog* logoutDialog()
    {
        return app->window().findChild<PlainDialog*>(QStringLiteral("logoutDialog"));
    }

private Q_SLOTS:
    void cleanup() { app.reset(); }

    // Holds the home reply while the profile fails, so the state carries a notice and is still
    // loading. The notice must appear only after the release, exactly once, and must then be
    // cleared from the state.
    void noticeShownOnceWhenNotLoading()
    {
        startShell();
        watchSnacks();
        // A held reply keeps isLoading true: its notice must wait.
        server->route("/api/me",
                      FixtureResponse::json(
                          200, R"({"status":"error","message":"This account is blocked."})"));
        server->route("/api/home",
                      FixtureResponse::json(200, R"({"status":"success","data":{}})").held());
        app->bloc().add(OnFetchHome{});
        app->bloc().add(OnFetchProfile{});
        QVERIFY(
            AppHarness::waitFor([&] { return !app->bloc().state().notice().text().isEmpty(); }));
        // Proves the premise: without a fetch still running, the empty snack list below would say
        // nothing about waiting.
        QVERIFY(app->bloc().state().isLoading());
        QTest::qWait(50); // no event marks a notice held back; a shown one would be here by now
        QVERIFY2(snacks.isEmpty(), qPrintable(snacks.join(QLatin1Char('|'))));
        server->releaseAll();
        QVERIFY(app->waitIdle());
        // The message sent by the server is looked up in the translations before it is shown.
        QTRY_COMPARE(snacks, QList<QString>{Velarin::tr("This account is blocked.")});
        QCOMPARE(app->bloc().state().notice().text(), QString()); // reset by the shell
        // Later states do not bring it back.
        server->route("/api/home", FixtureResponse::json(200, R"({"status":"success","data":{}})"));
        // The home route now answers at once, so this fetch produces fresh states without another
        // release.
        app->bloc().add(OnFetchHome{});
        QVERIFY(app->waitIdle());
        QTest::qWait(50); // a notice brought back would show right after the state
        QVERIFY2(snacks.size() == 1, qPrintable(snacks.join(QLatin1Char('|'))));
        // Nothing may be queued behind the bar either; the list only records bars that have
        // already appeared.
        QCOMPARE(SnackBar::pending(&app->window()), 0);
    }

    // A list whose reply passes the reply limit is stopped as it arrives; the student sees the
    // notice any failed fetch gives and an empty tab, and the log says why.
    void listPastTheLimitIsTheUsualNotice_data()
    {
        QTest::addColumn<FixtureResponse>("answer");
        QTest::addColumn<int>("limitKiB");
        QTest::addColumn<QString>("why");
        QJsonArray courses;
        for (int i = 1; i <= 1000; ++i)
            courses.append(QJsonObject{{"id", i},
                                       {"course", QStringLiteral("مقرر %1").arg(i)},
                                       {"color", "#0E4690"},
                                       {"price", 50},
                                       {"course_id", 20 + i},
                                       {"country_id", 2},
                                       {"university_id", 7},
                                       {"level_id", 31}});
        const QByteArray list = ApiReplies::envelope(courses);
        // Guards the premise of the first two rows: a list under 65536 bytes would arrive whole
        // and nothing would be stopped.
        QVERIFY(list.size() > 64 * 1024);
        // The same body sent without its length, so the excess shows only as the bytes come in.
        // The expected log text differs for that reason: "passed the limit" instead of "over the
        // limit".
        FixtureResponse unsized = FixtureResponse::json(200, list);
        unsized.withoutLength = true;
        QTest::newRow("a list past 64 KiB")
            << FixtureResponse::json(200, list) << 64 << "over the limit of 65536 bytes";
        QTest::newRow("a list past 64 KiB, no length")
            << unsized << 64 << "reply passed the limit of 65536 bytes";
        // Uses the default limit, and the expected text pins it: 16777216 bytes / 1024 = 16384
        // KiB.
        QTest::newRow("an endless stream, the app's limit")
            << FixtureResponse::json(200, "[").withFault(FixtureResponse::Fault::Endless)
            << AppConfig().replyLimitKiB << "reply passed the limit of 16777216 bytes";
    }

    // The tab is opened by a real click, so the refused list goes the whole way from the reply to
    // the notice, the grid and the log.
    void listPastTheLimitIsTheUsualNotice()
    {
        QFETCH(FixtureResponse, answer);
        QFETCH(int, limitKiB);
        QFETCH(QString, why);
        startShell(QStringLiteral("tok-A"), [limitKiB](AppConfig& config) {
            config.replyLimitKiB = limitKiB;
            config.requestTimeoutSeconds = 10;
        });
        server->route("/api/my/courses", answer);
        watchSnacks();
        // Created before the click so that the error line falls within the capture.
        const LogCapture log;

        QTest::mouseClick(shell()->navigation()->item(1), Qt::LeftButton);
        auto* tab = qobject_cast<MyCoursesScreen*>(shell()->tabScreen());
        QVERIFY(tab);
        // Waits for the request to reach the server first, so that the idle wait below covers its
        // reply.
        QVERIFY(AppHarness::waitFor([&] { return server->countPath("/api/my/courses") == 1; }));
        QVERIFY(app->waitIdle());
        // The student gets the general error text; the reason in the why column is looked for in
        // the log only.
        QTRY_COMPARE(snacks, QList<QString>{ErrorTexts::error()});
        QCOMPARE(tab->grid()->count(), 0);
        const QStringList lines =
            log.text().split(u'\n').filter(QStringLiteral("ERROR my/courses"));
        // One stopped reply gives one error line, not one for each chunk received.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(why), qPrintable(lines.first()));
    }

    // Goes through the dialog twice: Cancel must change nothing, Ok must end the session on
    // screen, in memory, in the secret store and on the server.
    void logoutCancelAndOk()
    {
        startShell();
        HomeScreen* home = shell();
        QVERIFY(home->logoutButton()->isVisible());
        QTest::mouseClick(home->logoutButton(), Qt::LeftButton);
        PlainDialog* dialog = logoutDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), Velarin::tr("Logout"));
        // The order matters below, where the buttons are clicked by index: 0 cancels, 1 confirms.
        QCOMPARE(dialog->buttons().size(), 2);
        QCOMPARE(dialog->buttons().at(0)->text(), Velarin::tr("Cancel"));
        QCOMPARE(dialog->buttons().at(1)->text(), Velarin::tr("Ok"));
        QTest::mouseClick(dialog->buttons().at(0), Qt::LeftButton);
        QVERIFY(AppHarness::waitFor([&] { return !logoutDialog(); }));
        QVERIFY(app->waitIdle()); // a sign-out would be a request of the machine
        QCOMPARE(server->countPath("/api/logout"), 0);
        QCOMPARE(app->context().session().token, QStringLiteral("tok-A"));
        // The same shell object, not a new one put in its place.
        QCOMPARE(shell(), home);

        QTest::mouseClick(home->logoutButton(), Qt::LeftButton);
        // Fetched again because the first dialog has been deleted and the old pointer is dangling.
        dialog = logoutDialog();
        QTest::mouseClick(dialog->buttons().at(1), Qt::LeftButton);
        QVERIFY(
            AppHarness::waitFor([&] { return app->topClass() == QLatin1String("LoginScreen"); }));
        // The login page is the only one left, so there is no way back to the signed-in shell.
        QCOMPARE(app->navigator().depth(), 1);
        QVERIFY(!qobject_cast<LoginScreen*>(app->top())->loginRequired());
        QVERIFY(app->context().session().token.isEmpty());
        // The login page can be up before the logout request arrives. This asks for one more
        // request only if none has been counted yet; the next line then checks the path itself.
        QVERIFY(server->waitForRequests(server->countPath("/api/logout") ? 0 : 1));
        QVERIFY(AppHarness::waitFor([&] { return server->countPath("/api/logout") == 1; }));
        // The request must carry the old token although the session no longer has it, or the
        // service could not tell which login to end.
        for (const FixtureRequest& r : server->requests())
            if (r.path == "/api/logout")
                QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-A"));
        // Runs the event loop until the coroutine has finished. An empty result means a later
        // start finds no stored token.
        QCOMPARE(QCoro::waitFor(app->context().secretStore().readToken()), QString());
    }

    // Puts the profile on top of the shell first, so the reset has to remove a page above the
    // shell as well as replace the shell.
    void signOutResetWithShellShowing()
    {
        startShell();
        // Kept for comparison only; after the reset it may point to a deleted shell and must not
        // be used.
        HomeScreen* old = shell();
        QTest::mouseClick(old->profileButton(), Qt::LeftButton);
        QVERIFY(
            AppHarness::waitFor([&] { return app->topClass() == QLatin1String("ProfileScreen"); }));
        QCOMPARE(app->navigator().depth(), 2);

        // The login has ended on the service: signed requests are refused, a visitor's are not.
        server->route("/api/home", [](const FixtureRequest& r) {
            // Decided for each request: the new shell has no token, so its own home fetch succeeds
            // and does not run into another refusal.
            return r.hasHeader("Authorization")
                       ? FixtureResponse::json(401, R"({"message":"Unauthenticated."})")
                       : FixtureResponse::json(200, R"({"status":"success","data":{}})");
        });
        app->bloc().add(OnFetchHome{});
        // All three are needed: the profile is gone, a shell is on top, and it is not the one from
        // before.
        QVERIFY(AppHarness::waitFor(
            [&] { return app->navigator().depth() == 1 && shell() && shell() != old; }));
        QVERIFY(app->context().session().token.isEmpty());
        QVERIFY(!shell()->logoutButton()->isVisible()); // a visitor's shell
        QVERIFY(app->waitIdle());
        // Still set after the visitor's shell has finished loading.
        QVERIFY(app->bloc().state().isLogout());
    }

    // Sets everything up itself, since startShell would leave a shell on the stack. With only a
    // login page showing, the refusal must clear the token and leave the navigation alone.
    void signOutResetWithoutShell()
    {
        app.reset();
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(401, R"({"message":"Unauthenticated."})"));
        app = std::make_unique<AppHarness>(server->url());
        app->context().session().token = QStringLiteral("tok-A");
        app->start();
        // A pushed login screen, no shell anywhere.
        app->navigator().replaceAll(app->screens().loginPage(false));
        // Without this wait the old shell could still be registered when the refusal comes, and
        // the test would exercise the other case.
        QTRY_VERIFY(!app->context().homeShell); // the shell is deleted later
        Page* login = app->top();
        QSignalSpy signedOut(&app->context().httpManager(), &HTTPManager::signedOut);
        // Calls the data source directly, past the bloc, so the sign-out can only come from the
        // HTTP layer.
        QCoro::waitFor(HomeDataSource(app->context().httpManager()).fetchHome());
        QCOMPARE(signedOut.count(), 1);
        QVERIFY(app->waitIdle());
        // The very same page object: the login screen, with anything typed into it, is not
        // rebuilt.
        QCOMPARE(app->top(), login);
        QCOMPARE(app->navigator().depth(), 1);
        QVERIFY(app->context().session().token.isEmpty());
    }

    // Follows the tab screens by object identity as well as by class, since selecting the current
    // tab again gives the same class.
    void tabsAreMadeAnew()
    {
        startShell();
        HomeScreen* home = shell();
        QVERIFY(qobject_cast<MainScreen*>(home->tabScreen()));
        QCOMPARE(home->navigation()->count(), 3);
        QCOMPARE(home->navigation()->item(0)->text(), Velarin::tr("Home"));
        QCOMPARE(home->navigation()->item(1)->text(), Velarin::tr("My Courses"));
        QCOMPARE(home->navigation()->item(2)->text(), Velarin::tr("My Subjects"));
        QCOMPARE(home->appBar()->title(), Velarin::tr("Home"));

        QSignalSpy recreated(home, &HomeScreen::tabsRecreated);
        QTest::mouseClick(home->navigation()->item(1), Qt::LeftButton);
        // A QPointer, because a new screen might reuse the old address and a plain pointer could
        // not show the deletion.
        QPointer<QWidget> first = home->tabScreen();
        QVERIFY(qobject_cast<MyCoursesScreen*>(first.data()));
        QCOMPARE(home->currentTab(), 1);
        QCOMPARE(home->appBar()->title(), Velarin::tr("Home")); // whatever the tab
        // The same item again: a new screen all the same.
        QTest::mouseClick(home->navigation()->item(1), Qt::LeftButton);
        QVERIFY(qobject_cast<MyCoursesScreen*>(home->tabScreen()));
        // Checked without waiting, so the old screen has to be gone by the time the click returns.
        QVERIFY(first.isNull());
        QTest::mouseClick(home->navigation()->item(2), Qt::LeftButton);
        QVERIFY(qobject_cast<MySubjectsScreen*>(home->tabScreen()));
        QTest::mouseClick(home->navigation()->item(0), Qt::LeftButton);
        QVERIFY(qobject_cast<MainScreen*>(home->tabScreen()));
        // Clicks on items 1, 1, 2 and 0. The tab made with the shell is not counted, as the spy
        // was attached later.
        QCOMPARE(recreated.count(), 4);
        // Only one tab screen exists at a time.
        QCOMPARE(home->findChildren<MainScreen*>().size() +
                     home->findChildren<MyCoursesScreen*>().size() +
                     home->findChildren<MySubjectsScreen*>().size(),
                 1);
    }

    void profileButton()
    {
        startShell();
        // No profile record yet: it is asked for before the profile opens.
        const int before = server->countPath("/api/me");
        QTest::mouseClick(shell()->profileButton(), Qt::LeftButton);
        // True straight after the click: the page opens without waiting for the record to arrive.
        QCOMPARE(app->topClass(), QStringLiteral("ProfileScreen"));
        QVERIFY(AppHarness::waitFor([&] { return server->countPath("/api/me") == before + 1; }));
        QVERIFY(app->waitIdle());
        app->navigator().back();
        QCOMPARE(app->topClass(), QStringLiteral("HomeScreen"));
        // With a record: not asked again.
        QTest::mouseClick(shell()->profileButton(), Qt::LeftButton);
        // Lets the app settle before counting, so that an unwanted second request would show up.
        QVERIFY(app->waitIdle());
        QCOMPARE(server->countPath("/api/me"), before + 1);
    }

    // The two cases mirror each other: a visitor has the profile button but no logout, the demo
    // account has logout but no profile button.
    void visitorAndDemo()
    {
        startShell(QString());
        QVERIFY(shell()->profileButton()->isVisible());
        QVERIFY(!shell()->logoutButton()->isVisible());
        QTest::mouseClick(shell()->profileButton(), Qt::LeftButton);
        QVERIFY(
            AppHarness::waitFor([&] { return app->topClass() == QLatin1String("LoginScreen"); }));
        // The login page takes the shell's place instead of lying on top of it.
        QCOMPARE(app->navigator().depth(), 1);

        // Both session values are set before the new shell is built, as its buttons are checked
        // right after it is shown.
        app->context().session().isDemo = true;
        app->context().session().token = QStringLiteral("tok-demo");
        app->navigator().replaceAll(new HomeScreen(app->screens()));
        QVERIFY(!shell()->profileButton()->isVisible());
        QVERIFY(shell()->logoutButton()->isVisible());
    }

    void accessibleNames()
    {
        startShell();
        QCOMPARE(shell()->profileButton()->accessibleName(), Velarin::tr("Profile"));
        QCOMPARE(shell()->logoutButton()->accessibleName(), Velarin::tr("Logout"));
        // Without a loaded translation tr() would give back its key, and the two comparisons above
        // would pass on plain English names.
        QVERIFY(Velarin::tr("Profile") != QLatin1String("Profile")); // Arabic by default
    }
};

// Creates the QApplication that widgets need before any slot runs.
QTEST_MAIN(TestScreenHome)
#include "tst_screen_home.moc"
