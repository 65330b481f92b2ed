// The quiz list, the contact page and the about page over a real HomeBloc and a scripted
// loopback server: which tiles show and what a tap opens, contact links without site
// information or arriving late, and the about card closed and opened.
#include <QJsonArray>
#include <QLabel>
#include <QTest>

#include "api_replies.h"
#include "app/app_context.h"
#include "fixture_server.h"
#include "screen_harness.h"
#include "screens/about/about_card.h"
#include "screens/about/about_screen.h"
#include "screens/about/contact_us_screen.h"
#include "screens/quiz/quiz_screen.h"
#include "state/home_bloc.h"
#include "widgets/cards/launch_card.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/expandable_panel.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/refresh_area.h"

using namespace velarin;

using ApiReplies::envelope;

namespace {

// Collects the page's tiles from top to bottom. Positions are read with y(), which is relative to
// a widget's parent, so the order holds only while the tiles share one parent.
QList<LaunchCard*> shownTiles(QWidget* page)
{
    QList<LaunchCard*> out;
    // isHidden() asks about the tile itself, whereas isVisible() would also be false whenever an
    // ancestor is not showing.
    for (auto* tile : page->findChildren<LaunchCard*>())
        if (!tile->isHidden())
            out << tile;
    // findChildren() follows the object tree, not the screen, so the tests' tiles[0], tiles[1] and
    // so on need this sort.
    std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    return out;
}

} // namespace

// Each test calls start() for a fresh server and app, pushes one page on the navigator, then
// checks its tiles, the launched links or the requests the server saw.
class TestScreenInfo : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Declared after the server so that it is destroyed first: members go in reverse order, and
    // the harness was given that server's URL.
    std::unique_ptr<ScreenHarness> app;

    // Brings up server and app with these home and quiz replies and returns once the fetches have
    // settled. With fetchHome false no home record is asked for here, which leaves that request to
    // the page under test.
    void start(const QJsonObject& home, const QJsonArray& quiz = {}, bool fetchHome = true)
    {
        // Same order as in cleanup(): the old harness goes before the server it talks to is
        // replaced.
        app.reset();
        server = std::make_unique<FixtureServer>();
        // Requests to paths without a route of their own still get a successful, empty reply.
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        server->route("/api/home", FixtureResponse::json(200, envelope(home)));
        server->route("/api/quizzes", FixtureResponse::json(200, envelope(quiz)));
        // Made after the routes, so that whatever it requests finds its reply in place.
        app = std::make_unique<ScreenHarness>(server->url());
        if (fetchHome)
            app->bloc().add(OnFetchHome{});
        app->bloc().add(OnFetchQuiz{});
        QVERIFY(app->waitIdle());
        // Comes after waitIdle(), when start()'s own requests are in. From here on
        // waitForRequests(1) and lastRequest() speak of what the test itself causes.
        server->clearRequests();
    }

private Q_SLOTS:
    // Qt Test runs this after each test function and after each data row, also when one has
    // failed.
    void cleanup()
    {
        app.reset();
        server.reset();
    }

    void quizTiles()
    {
        start({}, {QJsonObject{{"id", 1}, {"title", "Anatomy"}, {"link", "https://quiz.example/a"}},
                   QJsonObject{{"id", 2}, {"title", "No link"}},
                   QJsonObject{{"id", 3}, {"link", "https://quiz.example/c"}},
                   QJsonObject{
                       {"id", 4}, {"title", "Physiology"}, {"link", "https://quiz.example/d"}}});
        app->navigator().push(new QuizScreen(app->bloc(), app->context().urlLauncher()));
        QCOMPARE(app->top()->appBar()->title(), QStringLiteral("Test My Self"));
        const QList<LaunchCard*> tiles = shownTiles(app->top());
        // Four quizzes are served and three show: number 2 has no link and so gets no tile, while
        // number 3 lacks only its title and keeps one.
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles[0]->text(), QStringLiteral("Anatomy"));
        QCOMPARE(tiles[1]->text(), QString()); // no title: icon only
        QCOMPARE(*tiles[1]->url(), QStringLiteral("https://quiz.example/c"));
        QCOMPARE(tiles[2]->text(), QStringLiteral("Physiology"));

        // Indexes count shown tiles, not served quizzes: tiles[2] is the quiz with id 4.
        QTest::mouseClick(tiles[2], Qt::LeftButton);
        // The whole list is compared, so a link opened twice would fail here too.
        QCOMPARE(app->launcher().launched, QStringList{QStringLiteral("https://quiz.example/d")});
        QCOMPARE(app->topClass(), QStringLiteral("QuizScreen"));
    }

    void quizEmptyListKeepsTilesWhileFetching()
    {
        start({}, {});
        auto* screen = new QuizScreen(app->bloc(), app->context().urlLauncher());
        app->navigator().push(screen);
        QVERIFY(shownTiles(screen).isEmpty());
        server->route("/api/quizzes",
                      FixtureResponse::json(200, envelope(QJsonArray{QJsonObject{
                                                     {"title", "A"}, {"link", "https://q/a"}}})));
        // The fetch is added straight to the bloc, not through the page, so the page already open
        // has to follow the state to gain its tile.
        app->bloc().add(OnFetchQuiz{});
        QVERIFY(app->waitIdle());
        QCOMPARE(shownTiles(screen).size(), 1);
        // A slow second fetch: the tile stays while it runs.
        server->route("/api/quizzes",
                      FixtureResponse::json(200, envelope(QJsonArray{})).withDelay(400));
        app->bloc().add(OnFetchQuiz{});
        // The 400 ms delay keeps the loading state up long enough for this polling check to catch
        // it, and the old tile is then counted while the reply is still out.
        QTRY_VERIFY(app->bloc().state().isLoading());
        QCOMPARE(shownTiles(screen).size(), 1);
        QVERIFY(app->waitIdle());
        // The old tile lasts only as long as the fetch: the empty list that arrives takes it away.
        QCOMPARE(shownTiles(screen).size(), 0);
    }

    // A tile shows for every link the site information has, in a fixed order; without any
    // link the page says there is nothing to show.
    void contactTiles_data()
    {
        QTest::addColumn<QJsonObject>("home");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("urls");
        // Six links are given and five tiles expected: the empty twitter gets none, and the
        // linkedin entry is the one shown first, under the title Telegram.
        const QJsonObject info{{"id", 1},
                               {"linkedin", "https://t.me/academy"},
                               {"facebook", "https://facebook.example/academy"},
                               {"twitter", ""},
                               {"instagram", "https://instagram.example/academy"},
                               {"youtube", "https://youtube.example/academy"},
                               {"whatsapp", "https://wa.example/123"}};
        QTest::newRow("site info")
            << QJsonObject{{"info", info}}
            << QStringList{"Telegram", "Facebook", "Instagram", "Youtube", "Whatsapp"}
            << QStringList{"https://t.me/academy", "https://facebook.example/academy",
                           "https://instagram.example/academy", "https://youtube.example/academy",
                           "https://wa.example/123"};
        QTest::newRow("no site info") << QJsonObject{} << QStringList{} << QStringList{};
    }

    void contactTiles()
    {
        QFETCH(QJsonObject, home);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, urls);
        start(home);
        auto* page = new ContactUsScreen(app->bloc(), app->context().urlLauncher());
        app->navigator().push(page);
        QCOMPARE(app->top()->appBar()->title(), QStringLiteral("Contact Us"));
        const QList<LaunchCard*> tiles = shownTiles(app->top());
        QStringList shownTitles, shown;
        for (LaunchCard* t : tiles) {
            shownTitles << t->text();
            // A tile without a link would appear as a mismatch in the comparison below instead of
            // an empty optional being dereferenced.
            shown << t->url().value_or(QStringLiteral("<none>"));
        }
        QCOMPARE(shownTitles, titles);
        QCOMPARE(shown, urls);
        // The text and the tiles exclude each other: it must show in the row that expects no
        // titles and stay away in the other.
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible(),
                 titles.isEmpty());

        // Tapped in shown order, so the launched links must equal the row's urls one for one; in
        // the row without tiles nothing may be launched.
        for (LaunchCard* tile : tiles)
            QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(app->launcher().launched, urls);
        QCOMPARE(app->topClass(), QStringLiteral("ContactUsScreen"));
    }

    // Opened before the home record has come (or after one without site information), the
    // page asks for it and fills its tiles in when it arrives.
    void contactPageFollowsALateHomeRecord_data()
    {
        QTest::addColumn<bool>("recordCame");
        QTest::newRow("not yet") << false;
        QTest::newRow("without site info") << true;
    }
    void contactPageFollowsALateHomeRecord()
    {
        QFETCH(bool, recordCame);
        start({}, {}, recordCame);
        // Routed after start(), whose own fetch must still get the record without site
        // information, and before the page is pushed, since opening it sends the request. Held
        // back, the reply leaves time to check the page while it waits.
        server->route(
            "/api/home",
            FixtureResponse::json(
                200, envelope(QJsonObject{{"info", QJsonObject{{"id", 1},
                                                               {"whatsapp", "https://wa.example/1"},
                                                               {"youtube", ""}}}}))
                .held());
        auto* page = new ContactUsScreen(app->bloc(), app->context().urlLauncher());
        app->navigator().push(page);
        QVERIFY(server->waitForRequests(1));
        QCOMPARE(server->lastRequest().path, QByteArray("/api/home"));
        QVERIFY(shownTiles(page).isEmpty());
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible());

        server->releaseAll();
        QVERIFY(app->waitIdle());
        const QList<LaunchCard*> tiles = shownTiles(page);
        // One tile out of two entries: youtube is empty.
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles[0]->text(), QStringLiteral("Whatsapp"));
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible());
        QTest::mouseClick(tiles[0], Qt::LeftButton);
        QCOMPARE(app->launcher().launched, QStringList{QStringLiteral("https://wa.example/1")});
    }

    void aboutCard()
    {
        start({});
        auto* screen = new AboutScreen(app->bloc());
        app->navigator().push(screen);
        QVERIFY(screen->appBar()->isInverted());
        QCOMPARE(screen->appBar()->title(), QStringLiteral("About"));
        ExpandablePanel* panel = screen->card()->panel();
        QVERIFY(screen->card()->findChild<QWidget*>(QStringLiteral("logoBand"))->isVisible());
        QCOMPARE(panel->header()->text(), QStringLiteral("عن الشركـة"));
        QVERIFY(!panel->isExpanded());
        // The paragraph already exists while the panel is closed and is merely not visible, so the
        // same pointer serves after the tap.
        auto* paragraph = screen->findChild<QLabel*>(QStringLiteral("aboutParagraph"));
        QVERIFY(!paragraph->isVisible());

        QTest::mouseClick(panel->header(), Qt::LeftButton);
        QVERIFY(panel->isExpanded());
        QVERIFY(paragraph->isVisible());
        QCOMPARE(paragraph->text(), AboutCard::kParagraph);
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("aboutWhoWeAre"))->text(),
                 QStringLiteral("من نحن"));
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("aboutLogo"))->isVisible());

        // Pulling asks for the home record again; the indicator ends after a second.
        QVERIFY(screen->refreshArea()->refresh());
        QVERIFY(server->waitForRequests(1));
        QCOMPARE(server->lastRequest().path, QByteArray("/api/home"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->refreshArea()->isRefreshing(), 2000);
        // The refresh must not close a panel the user has opened.
        QVERIFY(panel->isExpanded());
    }
};

QTEST_MAIN(TestScreenInfo)
#include "tst_screen_info.moc"
