// The root of the main window around the real start-up: the splash until the stored sign-in is
// read (the login at once when the student left on this install), the root choice after it
// (login screen, splash, home shell), the splash's "Retry" and its retry when the connection
// comes back, the root no longer acting once the stack was replaced, and the window's title and
// banner.
#include <QCoroTask>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "api/error_texts.h"
#include "api/reachability.h"
#include "api/saved_replies.h"
#include "app/app_context.h"
#include "app/main_window.h"
#include "app/root_page.h"
#include "app/splash_screen.h"
#include "app/startup.h"
#include "app_harness.h"
#include "core/preferences.h"
#include "core/secret_store.h"
#include "core/session.h"
#include "core/translation.h"
#include "fixture_server.h"
#include "screens/home/home_screen.h"
#include "screens/login/login_screen.h"
#include "state/home_bloc.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/connection_banner.h"
#include "widgets/frame/navigator.h"

using namespace velarin;

namespace {

const QByteArray kCategories =
    R"({"status":"success","data":[{"id":1,"name":"Medicine","type":"medicine","color":"#0E4690"}]})";

} // namespace

class TestAppRoot : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<AppHarness> app;
    // What the service answers for the dashboard's record (the fallback unless a test says).
    std::optional<FixtureResponse> homeReply;

    // Runs the real start-up (with this stored token and, when given, these categories saved
    // for it) and shows the window.
    void boot(const QString& storedToken, FixtureResponse categories,
              const QList<CatalogueEntry>& savedCategories = {})
    {
        app.reset();
        makeServer(categories);
        app = std::make_unique<AppHarness>(server->url());
        app->context().secretStore().writeToken(storedToken);
        QVERIFY(app->context().secretStore().flush());
        SavedReplies& saved = app->context().savedReplies();
        saved.clear();
        if (!savedCategories.isEmpty()) {
            app->context().session().token = storedToken;
            saved.saveCategories(savedCategories);
            app->context().session().token.clear();
        }
        QCoro::waitFor(runStartup(app->context()));
        QCOMPARE(app->context().session().token, storedToken);
        app->start();
    }

    RootPage* root() { return qobject_cast<RootPage*>(app->navigator().pageAt(0)); }

    void makeServer(FixtureResponse categories)
    {
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(200, R"({"status":"success","data":{}})"));
        server->route("/api/check/subscription",
                      FixtureResponse::json(200, R"({"status":"success","data":[]})"));
        server->route("/api/categories", categories);
        if (homeReply)
            server->route("/api/home", *homeReply);
    }

private Q_SLOTS:
    void cleanup()
    {
        app.reset();
        server.reset();
        homeReply.reset();
    }

    void windowAndBanner()
    {
        boot(QString(), FixtureResponse::json(200, kCategories));
        QCOMPARE(app->window().windowTitle(), QStringLiteral("Velarin"));
        QCOMPARE(app->context().rootNavigator.data(), app->window().navigator());
        ConnectionBanner* banner = app->window().banner();
        QVERIFY(!banner->isVisible());
        app->reachability().setOnline(false);
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->text(), QString::fromUtf8("لا يوجد اتصال بالانترنت"));
        app->reachability().setOnline(true);
        QCOMPARE(banner->text(), QString::fromUtf8("تم استعادة الاتصال"));
    }

    void choosesOnceStartupEnds_data()
    {
        QTest::addColumn<QString>("storedToken");
        QTest::addColumn<bool>("signedOutMark");
        QTest::addColumn<RootPage::Choice>("whileStarting");
        QTest::addColumn<RootPage::Choice>("chosen");
        // The student left on this install: the login shows at once, without the keychain.
        QTest::newRow("signed out")
            << QString() << true << RootPage::Choice::Login << RootPage::Choice::Login;
        // An install from before the mark: the keychain is read first, then the login shows
        // while start-up still runs, and the mark is left for the next start.
        QTest::newRow("signed out, no mark yet")
            << QString() << false << RootPage::Choice::Login << RootPage::Choice::Login;
        QTest::newRow("signed in") << QStringLiteral("tok-A") << false << RootPage::Choice::Splash
                                   << RootPage::Choice::Home;
    }

    // The window is made while start-up still runs (its demonstration probe held): the splash
    // waits until the stored sign-in is read, the home shell until start-up ends.
    void choosesOnceStartupEnds()
    {
        QFETCH(QString, storedToken);
        QFETCH(bool, signedOutMark);
        QFETCH(RootPage::Choice, whileStarting);
        QFETCH(RootPage::Choice, chosen);
        app.reset();
        makeServer(FixtureResponse::json(200, kCategories));
        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})").held());
        // Stored by an earlier run, so this run's store reads it back.
        app = std::make_unique<AppHarness>(server->url());
        app->context().secretStore().writeToken(storedToken);
        QVERIFY(app->context().secretStore().flush());
        if (!signedOutMark)
            Preferences::remove(SecretStore::kSignedOutKey);
        Preferences::sync();
        app.reset();
        app = std::make_unique<AppHarness>(server->url());

        QCoro::Task<> startup = runStartup(app->context());
        // Only the signed-out mark answers before the event loop has turned once.
        QCOMPARE(app->context().hasReadSignIn(), signedOutMark);
        app->start();
        QVERIFY(app->context().isStarting());
        if (signedOutMark)
            QCOMPARE(root()->choice(), RootPage::Choice::Login);
        QVERIFY(AppHarness::waitFor([&] { return server->heldCount() == 1; }));
        QVERIFY(AppHarness::waitFor([&] { return app->context().hasReadSignIn(); }));
        QCOMPARE(app->context().session().token, storedToken);
        QVERIFY(AppHarness::waitFor([&] { return root()->choice() == whileStarting; }));
        QTest::qWait(50); // nothing else may be chosen while start-up waits
        QCOMPARE(root()->choice(), whileStarting);
        QVERIFY(root()->chosen()->isVisible());
        if (auto* splash = qobject_cast<SplashScreen*>(root()->chosen()))
            QVERIFY(!splash->isShowingFailure());
        QCOMPARE(Preferences::contains(SecretStore::kSignedOutKey), storedToken.isEmpty());

        server->releaseAll();
        QVERIFY(AppHarness::waitFor([&] { return !app->context().isStarting(); }));
        QVERIFY(AppHarness::waitFor([&] { return root()->choice() == chosen; }));
        QVERIFY(app->waitIdle());
        QCOMPARE(root()->choice(), chosen);
        QCOMPARE(app->navigator().depth(), 1);
    }

    void noTokenShowsLogin()
    {
        boot(QString(), FixtureResponse::json(200, kCategories));
        QCOMPARE(root()->choice(), RootPage::Choice::Login);
        QVERIFY(qobject_cast<LoginScreen*>(root()->chosen()));
        // The three start-up requests went out all the same.
        QVERIFY(app->waitIdle());
        QCOMPARE(server->countPath("/api/home"), 1);
        QCOMPARE(server->countPath("/api/check/subscription"), 1);
        QCOMPARE(server->countPath("/api/categories"), 1);
        QCOMPARE(root()->choice(), RootPage::Choice::Login); // categories alone change nothing
    }

    void splashUntilCategoriesThenHome()
    {
        boot(QStringLiteral("tok-A"), FixtureResponse::json(200, kCategories).held());
        QCOMPARE(root()->choice(), RootPage::Choice::Splash);
        QVERIFY(AppHarness::waitFor([&] { return server->heldCount() == 1; }));
        QTest::qWait(50); // nothing may end the splash while the categories are held
        auto* splash = qobject_cast<SplashScreen*>(root()->chosen());
        QVERIFY(splash && !splash->isShowingFailure());
        server->releaseAll();
        QVERIFY(AppHarness::waitFor([&] { return root()->choice() == RootPage::Choice::Home; }));
        // No navigation: the shell sits in the root page.
        QCOMPARE(app->navigator().depth(), 1);
        QCOMPARE(app->top(), root());
        QVERIFY(qobject_cast<HomeScreen*>(root()->chosen()));
    }

    // Every shell fetches the dashboard's record anew, but not while start-up's own fetch of
    // it is still under way: one request for both.
    void shellLeavesStartUpsHomeFetchAlone()
    {
        homeReply = FixtureResponse::json(200, R"({"status":"success","data":{}})").held();
        boot(QStringLiteral("tok-A"), FixtureResponse::json(200, kCategories));
        QVERIFY(AppHarness::waitFor([&] { return root()->choice() == RootPage::Choice::Home; }));
        QVERIFY(app->context().homeBloc().isUnderWay<OnFetchHome>());
        QTest::qWait(50);
        QCOMPARE(server->countPath("/api/home"), 1);
        server->releaseAll();
        QVERIFY(app->waitIdle());
        QVERIFY(!app->context().homeBloc().isUnderWay<OnFetchHome>());
        QCOMPARE(server->countPath("/api/home"), 1);

        // A shell made later (after a sign-in, say) fetches it again.
        app->navigator().replaceAll(new HomeScreen(app->context().screens()));
        QVERIFY(app->waitIdle());
        QCOMPARE(server->countPath("/api/home"), 2);
    }

    void failedCategoriesOfferRetry()
    {
        boot(QStringLiteral("tok-A"), FixtureResponse::json(503, "{}"));
        auto* splash = qobject_cast<SplashScreen*>(root()->chosen());
        QVERIFY(splash);
        QVERIFY(AppHarness::waitFor([&] { return splash->isShowingFailure(); }));
        QCOMPARE(splash->failureText(), ErrorTexts::error());
        QCOMPARE(splash->retryButton()->text(), Velarin::tr("Retry"));
        QVERIFY(splash->retryButton()->isVisible());

        // Still failing: asked again, failure shown again.
        QTest::mouseClick(splash->retryButton(), Qt::LeftButton);
        QVERIFY(AppHarness::waitFor([&] { return server->countPath("/api/categories") == 2; }));
        QVERIFY(AppHarness::waitFor([&] { return splash->isShowingFailure(); }));

        server->route("/api/categories", FixtureResponse::json(200, kCategories));
        QTest::mouseClick(splash->retryButton(), Qt::LeftButton);
        QVERIFY(AppHarness::waitFor([&] { return root()->choice() == RootPage::Choice::Home; }));
        // The failure was not left behind for the shell's snack bar.
        QVERIFY(app->waitIdle());
        QCOMPARE(app->bloc().state().notice().text(), QString());
    }

    // Saved categories take the signed-in student straight to the home shell, also when the
    // service fails; the connection coming back asks for them again.
    void savedDataGoesStraightHome()
    {
        CatalogueEntry saved;
        saved.id = 5;
        saved.name = QStringLiteral("Saved");
        boot(QStringLiteral("tok-A"), FixtureResponse::json(503, "{}"), {saved});
        QCOMPARE(root()->choice(), RootPage::Choice::Home);
        QVERIFY(app->waitIdle());
        QCOMPARE(root()->choice(), RootPage::Choice::Home);
        QCOMPARE(app->bloc().state().categories()->first().name, saved.name);
        QVERIFY(server->countPath("/api/categories") >= 1);

        const int asked = server->countPath("/api/categories");
        server->route("/api/categories", FixtureResponse::json(200, kCategories));
        app->reachability().setOnline(false);
        app->reachability().setOnline(true);
        QVERIFY(AppHarness::waitFor(
            [&] { return app->bloc().state().categories()->first().name == u"Medicine"; }));
        QCOMPARE(server->countPath("/api/categories"), asked + 1);
    }

    void retriesWhenTheConnectionComesBack()
    {
        boot(QStringLiteral("tok-A"), FixtureResponse::json(503, "{}"));
        auto* splash = qobject_cast<SplashScreen*>(root()->chosen());
        QVERIFY(AppHarness::waitFor([&] { return splash->isShowingFailure(); }));
        server->route("/api/categories", FixtureResponse::json(200, kCategories));
        app->reachability().setOnline(false);
        QTest::qWait(50); // going offline asks nothing (a request would be sent at once)
        QCOMPARE(server->countPath("/api/categories"), 1);
        app->reachability().setOnline(true);
        QVERIFY(AppHarness::waitFor([&] { return root()->choice() == RootPage::Choice::Home; }));
        QCOMPARE(server->countPath("/api/categories"), 2);
    }

    void rootStopsActingAfterReplaceAll()
    {
        boot(QString(), FixtureResponse::json(200, kCategories));
        auto* login = qobject_cast<LoginScreen*>(root()->chosen());
        QTest::mouseClick(login->skipButton(), Qt::LeftButton);
        QVERIFY(
            AppHarness::waitFor([&] { return app->topClass() == QLatin1String("HomeScreen"); }));
        QCOMPARE(app->navigator().depth(), 1);
        // The root page is deleted later.
        QTRY_VERIFY(app->window().findChildren<RootPage*>().isEmpty());
        HomeScreen* home = qobject_cast<HomeScreen*>(app->top());
        // A token now and new states: nothing replaces the visitor's shell.
        app->context().session().token = QStringLiteral("tok-late");
        app->bloc().add(OnFetchCategories{});
        QVERIFY(app->waitIdle());
        QCOMPARE(app->top(), home);
    }

    void signInFromTheRootReplacesIt()
    {
        boot(QString(), FixtureResponse::json(200, kCategories));
        QVERIFY(app->waitIdle());
        server->route(
            "/api/login",
            FixtureResponse::json(
                200,
                R"({"status":"success","access_token":"tok-1","data":{"id":7,"name":"Lina","email":"lina@academy.example"}})"));
        auto* login = qobject_cast<LoginScreen*>(root()->chosen());
        QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("loginEmailEdit")),
                         QStringLiteral("lina@academy.example"));
        QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("loginPasswordEdit")),
                         QStringLiteral("pass-123"));
        QTest::mouseClick(login->findChild<QAbstractButton*>(QStringLiteral("loginSubmit")),
                          Qt::LeftButton);
        // The form's success plays out in place; then the shell replaces the root page.
        QVERIFY(AppHarness::waitFor([&] {
            return app->bloc().state().loginResponse() &&
                   app->bloc().state().loginResponse()->id == 7;
        }));
        QCOMPARE(app->top()->objectName(), QStringLiteral("rootPage"));
        QVERIFY(
            AppHarness::waitFor([&] { return app->topClass() == QLatin1String("HomeScreen"); }));
        QCOMPARE(app->navigator().depth(), 1);
    }
};

QTEST_MAIN(TestAppRoot)
#include "tst_app_root.moc"
