// The dashboard over a real HomeBloc and a scripted loopback server: what each category card
// opens, the column rule, the slider area before and after the home reply (also a failed
// one), pull-to-refresh, the connection coming back, the subscription warning and the
// continue-watching row.
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

#include "api/error_texts.h"
#include "api/reachability.h"
#include "api_replies.h"
#include "app/app_context.h"
#include "core/session.h"
#include "core/translation.h"
#include "fixture_server.h"
#include "screen_harness.h"
#include "screens/courses/sections_screen.h"
#include "screens/home/category_card.h"
#include "screens/home/continue_watching_row.h"
#include "screens/home/main_screen.h"
#include "screens/home/slider_area.h"
#include "state/home_bloc.h"
#include "student/recent_lectures.h"
#include "tiles.h"
#include "widgets/cards/aligned_grid.h"
#include "widgets/cards/carousel.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/frame/web_view.h"
#include "widgets/style/theme.h"

using namespace velarin;

namespace {

using ApiReplies::envelope;

// The type decides what a card opens and is compared exactly; the name is what the card shows.
// Without img the picture path is empty.
QJsonObject category(int id, const QString& name, const QString& type, const QString& img = {})
{
    return {{"id", id}, {"name", name}, {"type", type}, {"color", "#0E4690"}, {"img", img}};
}

// The ids are the handles the tests use for cards: 6 is the how-to card, 2 to 5 are the other
// special kinds, 1 and 7 lead to the catalogue. Adding an entry means changing the counts of 7
// further down.
QJsonArray categories()
{
    return {category(1, "Medicine", "medicine", "images/c1.png"),
            category(2, "News", "news"),
            category(3, "Quizzes", "quiz"),
            category(4, "About", "about"),
            category(5, "Contact", "contact"),
            category(6, "How to register", "howto"),
            category(7, "Capital news", "News")};
}

// A part that is left out has no key at all, which is not the same as an empty list; the slider
// test covers both. The recording_video code turns up again in the video address that the how-to
// test expects.
QJsonObject home(bool withSlider, bool withInfo)
{
    QJsonObject data;
    if (withSlider)
        data["slider"] = QJsonArray{"http://127.0.0.1:1/s1.jpg", "http://127.0.0.1:1/s2.jpg"};
    if (withInfo)
        data["info"] = QJsonObject{
            {"id", 1}, {"linkedin", "https://t.me/academy"}, {"recording_video", "abc123"}};
    return data;
}

} // namespace

class TestScreenDashboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Declared after the server so that it is destroyed first; the two resets in cleanup keep the
    // same order.
    std::unique_ptr<ScreenHarness> app;

    // The platform name goes to the harness and decides between the desktop and the mobile way of
    // opening videos. Most tests leave it empty and take the harness's default.
    void startApp(const QString& platform = {})
    {
        app.reset();
        server = std::make_unique<FixtureServer>();
        // Answers the paths that have no route with an empty list, so a card that opens a news or
        // quiz page gets a valid reply.
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        server->route("/api/categories", FixtureResponse::json(200, envelope(categories())));
        server->route("/api/home", FixtureResponse::json(200, envelope(home(true, true))));
        app =
            std::make_unique<ScreenHarness>(server->url(), QStringLiteral("dash-device"), platform);
        app->context().session().token = QStringLiteral("token-1");
        // Empties the row of recent lectures, whatever the store held, so a test starts without
        // cards from lectures recorded elsewhere.
        app->context().recentLectures().clear();
    }

    // A dashboard in the window, as the home shell's first tab would hold it.
    MainScreen* dashboard()
    {
        auto* page = new Page;
        auto* screen = new MainScreen(app->screens(), app->context().reachability());
        page->setBody(screen);
        app->navigator().replaceAll(page);
        return screen;
    }

private Q_SLOTS:
    // Runs after each function and data row, also when a check has failed, and ends the
    // application before its server.
    void cleanup()
    {
        app.reset();
        server.reset();
    }

    // The match is exact: a capital letter or a leading space is enough to make a card an ordinary
    // catalogue card, as is an empty type. The kinds are cast to int so that a plain int column
    // can hold them.
    void kindTable_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kind");
        QTest::newRow("contact") << "contact" << int(CategoryKind::Contact);
        QTest::newRow("howto") << "howto" << int(CategoryKind::HowTo);
        QTest::newRow("news") << "news" << int(CategoryKind::News);
        QTest::newRow("quiz") << "quiz" << int(CategoryKind::Quiz);
        QTest::newRow("about") << "about" << int(CategoryKind::About);
        QTest::newRow("News capital") << "News" << int(CategoryKind::Catalogue);
        QTest::newRow("QUIZ") << "QUIZ" << int(CategoryKind::Catalogue);
        QTest::newRow("padded") << " about" << int(CategoryKind::Catalogue);
        QTest::newRow("empty") << "" << int(CategoryKind::Catalogue);
        QTest::newRow("medicine") << "medicine" << int(CategoryKind::Catalogue);
    }
    void kindTable()
    {
        QFETCH(QString, type);
        QFETCH(int, kind);
        QCOMPARE(int(categoryKind(type)), kind);
    }

    // Taps on the cards themselves: what goes on the wire and what opens.
    void cardTaps_data()
    {
        QTest::addColumn<int>("categoryId");
        QTest::addColumn<QString>("request"); // the list asked for first, if any
        QTest::addColumn<bool>("sections");
        QTest::newRow("catalogue") << 1 << "" << true;
        QTest::newRow("News with capital N") << 7 << "" << true;
        QTest::newRow("news") << 2 << "/api/news" << false;
        QTest::newRow("quiz") << 3 << "/api/quizzes" << false;
        QTest::newRow("about") << 4 << "" << false;
        // No home record has come here: the contact page asks for it.
        QTest::newRow("contact") << 5 << "/api/home" << false;
    }
    void cardTaps()
    {
        QFETCH(int, categoryId);
        QFETCH(QString, request);
        QFETCH(bool, sections);
        startApp();
        MainScreen* screen = dashboard();
        QVERIFY(app->waitIdle());
        QCOMPARE(screen->grid()->count(), 7);
        auto* card =
            screen->findChild<CategoryCard*>(QStringLiteral("categoryCard_%1").arg(categoryId));
        QVERIFY(card);
        // Drops the request for the categories made when the dashboard opened, so what is recorded
        // from here on belongs to the tap.
        server->clearRequests();
        // No category has the id -1, so the last check can tell "set by the tap" from "left
        // alone".
        app->context().session().categoryId = -1;
        QTest::mouseClick(card, Qt::LeftButton);
        QVERIFY(app->waitIdle());
        // Both branches compare the full list of requests: a card without a request must send
        // nothing, the others exactly one.
        if (request.isEmpty())
            QVERIFY(server->apiPaths().isEmpty());
        else
            QCOMPARE(server->apiPaths(), QStringList{request});
        QCOMPARE(app->topClass() == QLatin1String("SectionsScreen"), sections);
        // The session's category changes only on the way to the sections. Card 7 must leave 7
        // there, while the news card leaves the -1 in place.
        QCOMPARE(app->context().session().categoryId, sections ? categoryId : -1);
    }

    // The how-to card: the embedded video page on the desktop, the video screen on mobile.
    void howToOpens_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::newRow("desktop") << "linux";
        QTest::newRow("android") << "android";
    }
    void howToOpens()
    {
        QFETCH(QString, platform);
        QStringList opened;
        // The opener is a static hook, so it stays in place beyond this test unless it is taken
        // out again. It catches the address and title here in place of opening a page.
        WebView::setOpener(
            [&opened](const QString& url, const QString& title) { opened << url << title; });
        // Runs on every way out, including a failed check and the early return for Android. Being
        // declared after the list, it also removes the hook before the list it refers to is gone.
        auto restore = qScopeGuard([] { WebView::setOpener({}); });
        startApp(platform);
        MainScreen* screen = dashboard();
        QVERIFY(app->waitIdle());
        auto* howTo = screen->findChild<CategoryCard*>(QStringLiteral("categoryCard_6"));
        // Before the home record arrives there is no video to open.
        QTest::mouseClick(howTo, Qt::LeftButton);
        QTest::qWait(50); // nothing opens (an opening would follow the click at once)
        QVERIFY(opened.isEmpty());
        QCOMPARE(app->navigator().depth(), 1);
        // The dashboard doesn't ask for the home record by itself, so the test does. The same
        // click then has a video to open.
        app->bloc().add(OnFetchHome{});
        QVERIFY(app->waitIdle());
        QTest::mouseClick(howTo, Qt::LeftButton);
        if (platform == QLatin1String("android")) {
            QTRY_COMPARE(app->topClass(), QStringLiteral("HowRegisterScreen"));
            QVERIFY(opened.isEmpty());
            // Ends the Android row; what follows is the desktop case, where the address goes
            // through the opener.
            return;
        }
        // The root comes from the configuration, so the expected address follows it. "abc123" is
        // the code in the home record.
        const QString embed = app->context().config().youtubeEmbedRoot.toString();
        QTRY_COMPARE(opened, (QStringList{embed + "abc123?rel=0&modestbranding=1&autohide=1&mute=1"
                                                  "&showinfo=0&controls=1&autoplay=1",
                                          Velarin::tr("How To Register?")}));
    }

    // The row follows the student's last opened lectures: hidden while there are none, one
    // named card per lecture, newest first.
    void continueWatchingRow()
    {
        startApp();
        MainScreen* screen = dashboard();
        ContinueWatchingRow* row = screen->continueWatching();
        QVERIFY(row->isHidden());
        RecentLectures& recent = app->context().recentLectures();
        recent.record({.lectureId = 11,
                       .lectureName = QStringLiteral("المحاضرة الأولى"),
                       .videoCode = QStringLiteral("v11"),
                       .subject = {.id = 4, .name = QStringLiteral("التشريح")}});
        recent.record({.lectureId = 12,
                       .lectureName = QStringLiteral("المحاضرة الثانية"),
                       .videoCode = QStringLiteral("v12"),
                       .subject = {.id = 5, .name = QStringLiteral("علم الأدوية")}});
        QVERIFY(row->isVisible());
        QCOMPARE(row->grid()->count(), 2);
        QCOMPARE(Tiles::showing(QStringLiteral("recentLecture_"), row),
                 (QList<QString>{QStringLiteral("recentLecture_12"),
                                 QStringLiteral("recentLecture_11")}));
        // A screen reader finds each lecture by its name, described by its subject, and
        // reaches the row by keyboard.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(row->grid());
        QVERIFY(grid);
        QCOMPARE(grid->childCount(), 2);
        QAccessibleInterface* newest = grid->child(0);
        QCOMPARE(newest->text(QAccessible::Name), QStringLiteral("المحاضرة الثانية"));
        QCOMPARE(newest->text(QAccessible::Description), QStringLiteral("علم الأدوية"));
        QVERIFY(newest->actionInterface());
        QVERIFY(newest->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        QCOMPARE(row->grid()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        // As tall as its tiles inside the scrolling dashboard: every one shows.
        QTRY_VERIFY(row->grid()->visualRect(row->grid()->model()->index(1, 0)).bottom() <
                    row->grid()->viewport()->height());
        recent.clear();
        QVERIFY(row->isHidden());
    }

    // A tap asks the service for the subject's lectures again and opens the lecture as the
    // lecture grid does; what the service refuses or no longer lists is dropped.
    void continueWatchingOpens_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // "" when the lecture opens; else the text for the machine's (the home shell's) notice
        // or the row's own.
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("kept");
        const QJsonObject lecture{
            {"id", 12}, {"name", "المحاضرة الثانية"}, {"video_code", "v12"}, {"duration", 14}};
        const QJsonObject other{
            {"id", 13}, {"name", "أخرى"}, {"video_code", "v13"}, {"duration", 9}};
        const QByteArray listed = envelope(QJsonArray{other, lecture});
        QTest::newRow("desktop page") << "linux" << 200 << listed << "" << true;
        QTest::newRow("mobile player") << "android" << 200 << listed << "" << true;
        QTest::newRow("refused") << "linux" << 403
                                 << ApiReplies::error("You have to buy the subject first")
                                 << "You have to buy the subject first" << false;
        QTest::newRow("no longer listed") << "linux" << 200 << envelope(QJsonArray{other})
                                          << "This lecture is no longer available" << false;
        QTest::newRow("no answer")
            << "linux" << 503 << QByteArray("down") << ErrorTexts::error() << true;
    }
    void continueWatchingOpens()
    {
        QFETCH(QString, platform);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, notice);
        QFETCH(bool, kept);
        QStringList opened;
        WebView::setOpener([&opened](const QString& url, const QString&) { opened << url; });
        auto restore = qScopeGuard([] { WebView::setOpener({}); });
        startApp(platform);
        server->route("/api/get/material/videos", FixtureResponse::json(status, reply));
        app->context().session().waterMark = QStringLiteral("0790000000");
        RecentLectures& recent = app->context().recentLectures();
        recent.record({.lectureId = 12,
                       .lectureName = QStringLiteral("المحاضرة الثانية"),
                       .videoCode = QStringLiteral("v12"),
                       .subject = {.id = 5, .name = QStringLiteral("علم الأدوية")}});
        MainScreen* screen = dashboard();
        QVERIFY(app->waitIdle());
        TileGridView* grid = screen->continueWatching()->grid();
        QVERIFY(grid->isVisible());
        grid->setFocus();
        QVERIFY(Tiles::keyTo(QStringLiteral("recentLecture_12"), screen));
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(server->countPath("/api/get/material/videos"), 1);
        QVERIFY(app->waitIdle());
        for (const FixtureRequest& request : server->requests())
            if (request.path == "/api/get/material/videos")
                QCOMPARE(request.formField(QStringLiteral("material_id")), QStringLiteral("5"));
        if (notice.isEmpty()) {
            if (platform == QLatin1String("android")) {
                QTRY_COMPARE(app->topClass(), QStringLiteral("LecturePlayerScreen"));
                QCOMPARE(app->context().session().positionId, 12);
            } else {
                QTRY_COMPARE(opened.size(), 1);
                QVERIFY2(
                    opened.first().contains(QStringLiteral("videoId=v12&waterMark=0790000000")),
                    qPrintable(opened.first()));
            }
        } else {
            QTRY_VERIFY(
                app->bloc().state().notice().text() == notice ||
                (SnackBar::current(&app->window()) &&
                 SnackBar::current(&app->window())->text() == Velarin::tr(notice.toUtf8())));
            QVERIFY(opened.isEmpty());
            QCOMPARE(app->navigator().depth(), 1);
        }
        QCOMPARE(recent.entries().size(), kept ? 1 : 0);
        QCOMPARE(!screen->continueWatching()->isHidden(), kept);
    }

    // Every card names its category in white on a brand-blue bar (inside a button a label
    // would otherwise fill with the button colour, white on white).
    void nameBars()
    {
        startApp();
        MainScreen* screen = dashboard();
        QVERIFY(app->waitIdle());
        const auto cards = screen->findChildren<CategoryCard*>();
        QCOMPARE(cards.size(), 7);
        for (CategoryCard* card : cards) {
            QVERIFY(card->nameBar()->isVisible());
            QVERIFY(!card->nameBar()->text().isEmpty());
            const QImage bar = card->nameBar()->grab().toImage();
            QCOMPARE(bar.pixelColor(1, 1), Theme::color(ColorRole::Brand));
        }
    }

    // A tap on the how-to card without a video address opens nothing and says so; when the
    // home record is missing it is asked for again, so a later tap can open the video.
    void howToWithoutAddressTellsWhy_data()
    {
        QTest::addColumn<bool>("recordCame");
        QTest::newRow("record without site info") << true;
        QTest::newRow("no record yet") << false;
    }
    void howToWithoutAddressTellsWhy()
    {
        QFETCH(bool, recordCame);
        startApp();
        // This record has a slider but no site info, so even after it has come there is no video
        // address. In the other row it answers the request that the tap sends.
        server->route("/api/home", FixtureResponse::json(200, envelope(home(true, false))));
        MainScreen* screen = dashboard();
        if (recordCame)
            app->bloc().add(OnFetchHome{});
        QVERIFY(app->waitIdle());
        const auto& info = app->bloc().state().homeResponse()->info;
        // Accepts both forms of "no address": no info at all, or info with an empty code. The
        // order matters, as the code can be read only when there is info.
        QVERIFY(!info || info->recordingVideo.isEmpty());
        Page* before = app->top();
        server->clearRequests();
        QTest::mouseClick(screen->findChild<CategoryCard*>(QStringLiteral("categoryCard_6")),
                          Qt::LeftButton);
        QVERIFY(app->waitIdle());
        QCOMPARE(app->top(), before);
        // Neither a page nor an outside program may open, so the launcher's record is checked as
        // well as the top page.
        QVERIFY(app->launcher().launched.isEmpty());
        SnackBar* notice = SnackBar::current(&app->window());
        QVERIFY(notice);
        QCOMPARE(notice->text(), Velarin::tr("The video is not available now, please try again."));
        // A record that came without an address is not asked for again; a missing one is, exactly
        // once.
        QCOMPARE(server->apiPaths(), recordCame ? QStringList() : QStringList{"/api/home"});
    }

    void fetchesCategoriesOnlyWhenEmpty()
    {
        startApp();
        dashboard();
        QVERIFY(app->waitIdle());
        // Compares the full list, so it also shows that a new dashboard asks for nothing else, the
        // home record included.
        QCOMPARE(server->apiPaths(), QStringList{"/api/categories"});
        server->clearRequests();
        dashboard(); // a tab selection makes a new dashboard; the list is there now
        QVERIFY(app->waitIdle());
        QVERIFY(server->apiPaths().isEmpty());
    }

    void columns_data()
    {
        // 600 and 601, 999 and 1000 are the neighbours on both sides of the two steps from 2 to 3
        // and from 3 to 4 columns.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("600") << 600 << 2;
        QTest::newRow("601") << 601 << 3;
        QTest::newRow("999") << 999 << 3;
        QTest::newRow("1000") << 1000 << 4;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        startApp();
        MainScreen* screen = dashboard();
        QVERIFY(app->waitIdle());
        app->resize(width);
        QTRY_COMPARE(screen->grid()->columns(), columns);
        // Rows really hold that many cards side by side.
        QWidget* first = screen->grid()->tile(0);
        // Tiles count from 0, so this is the first card of the second row: with 3 columns, tile 3.
        // Seven cards are enough for that at 4 columns too. The same x and a larger y then prove
        // the line break.
        QWidget* next = screen->grid()->tile(columns);
        QVERIFY(first && next);
        QCOMPARE(next->x(), first->x());
        QVERIFY(next->y() > first->y());
    }

    // Before any home reply the slider area spins; afterwards an empty or missing slider
    // collapses it, and a list gives one page per picture. The grid shows in every case.
    void sliderArea_data()
    {
        QTest::addColumn<int>("sliderReply"); // 0: pictures, 1: empty list, 2: no list
        QTest::addColumn<int>("pages");
        QTest::newRow("pictures") << 0 << 2;
        QTest::newRow("empty list") << 1 << 0;
        QTest::newRow("no list") << 2 << 0;
    }
    void sliderArea()
    {
        QFETCH(int, sliderReply);
        QFETCH(int, pages);
        startApp();
        // For 0 the record has two pictures. For 1 it is built without a list and gets an empty
        // one on the next lines; for 2 the key stays missing.
        QJsonObject data = home(sliderReply == 0, true);
        if (sliderReply == 1)
            data["slider"] = QJsonArray{};
        server->route("/api/home", FixtureResponse::json(200, envelope(data)).held());
        MainScreen* screen = dashboard();
        app->bloc().add(OnFetchHome{});
        // Once the server holds the request, the record is surely still on its way, and that is
        // the state in which the area has to spin.
        QVERIFY(app->waitFor([&] { return server->heldCount() == 1; }));
        QVERIFY(screen->slider()->isWaiting());
        // While waiting, the area takes at most a fifth of the window's height.
        QVERIFY(screen->slider()->height() <= app->window().height() / 5);
        server->releaseAll();
        QVERIFY(app->waitIdle());
        QVERIFY(!screen->slider()->isWaiting());
        QCOMPARE(screen->slider()->isCollapsed(), pages == 0);
        QCOMPARE(screen->slider()->carousel()->count(), pages);
        QCOMPARE(screen->grid()->count(), 7);
    }

    // A home fetch that brings no record collapses the slider instead of spinning on; a
    // refresh, or the connection coming back, asks for the record again.
    void sliderAfterAFailedHomeFetch_data()
    {
        // Three ways to bring no record: an error status, a 200 whose body reports an error, and a
        // 200 with a page that isn't JSON. The last shows that the status alone doesn't count as
        // success.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("viaConnection"); // else via pull-to-refresh
        QTest::newRow("service down, refresh") << 503 << QByteArray("down") << false;
        QTest::newRow("refused, refresh") << 200 << ApiReplies::error("Server Error") << false;
        QTest::newRow("html page, connection back")
            << 200 << QByteArray("<html>portal</html>") << true;
    }
    void sliderAfterAFailedHomeFetch()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, viaConnection);
        startApp();
        // The context takes ownership on the next line; the plain pointer is kept to switch the
        // connection by hand and is good as long as the context holds the object.
        auto* reachability = new ManualReachability(true);
        app->context().setReachability(std::unique_ptr<Reachability>(reachability));
        // Sent as text because one of the bodies is no JSON. It is held so that the spinner can be
        // seen before the failure arrives.
        server->route("/api/home", FixtureResponse::text(status, reply).held());
        MainScreen* screen = dashboard();
        app->bloc().add(OnFetchHome{});
        QVERIFY(app->waitFor([&] { return server->heldCount() == 1; }));
        QVERIFY(screen->slider()->isWaiting());
        server->releaseAll();
        QVERIFY(app->waitIdle());
        QVERIFY(!screen->slider()->isWaiting());
        QVERIFY(screen->slider()->isCollapsed());

        // From here on the home path answers with a good record at once, so the next request
        // succeeds whichever way it is set off.
        server->route("/api/home", FixtureResponse::json(200, envelope(home(true, true))));
        server->clearRequests();
        if (viaConnection) {
            // It starts online, so it has to go offline first: "coming back" is the change from
            // offline to online.
            reachability->setOnline(false);
            reachability->setOnline(true);
        } else {
            QVERIFY(screen->refreshArea()->refresh());
        }
        // Waits for the request to reach the server before waiting for idle; otherwise an
        // application that hasn't started it yet could pass for a finished one.
        QVERIFY(app->waitFor([&] { return server->countPath("/api/home") == 1; }));
        QVERIFY(app->waitIdle());
        QVERIFY(!screen->slider()->isCollapsed());
        QCOMPARE(screen->slider()->carousel()->count(), 2);
        // With the record there, the connection coming back asks for nothing more.
        server->clearRequests();
        // The same switch as before, now with the record there: the difference in the result comes
        // from the record alone.
        reachability->setOnline(false);
        reachability->setOnline(true);
        QVERIFY(app->waitIdle());
        QCOMPARE(server->countPath("/api/home"), 0);
    }

    void pullToRefreshEndsAfterASecond()
    {
        startApp();
        MainScreen* screen = dashboard();
        QVERIFY(app->waitIdle());
        server->clearRequests();
        // Both replies are held, so the end of the refreshing sign can't come from an answer. It
        // has to come from the time that has passed.
        server->route("/api/home", FixtureResponse::json(200, envelope(home(true, true))).held());
        server->route("/api/categories", FixtureResponse::json(200, envelope(categories())).held());
        QVERIFY(screen->refreshArea()->refresh());
        QVERIFY(app->waitFor([&] { return server->heldCount() == 2; }));
        const QList<QByteArray> held = server->heldPaths();
        QCOMPARE(QSet<QByteArray>(held.begin(), held.end()),
                 (QSet<QByteArray>{"/api/home", "/api/categories"}));
        QVERIFY(screen->refreshArea()->isRefreshing());
        // Leaves half a second of room beyond the one second in the name.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->refreshArea()->isRefreshing(), 1500);
        QCOMPARE(server->heldCount(), 2); // the replies are still out
        server->releaseAll();
        QVERIFY(app->waitIdle());
    }

    // Once per dashboard: a second state with the message shows no second dialog, also after
    // closing without "Ok"; a new dashboard shows it again; "Ok" empties the message.
    void subscriptionWarningOncePerDashboard()
    {
        startApp();
        // One entry in the reply is enough to give the bloc a warning message, which the check
        // after the event confirms.
        server->route(
            "/api/check/subscription",
            FixtureResponse::json(200, envelope(QJsonArray{QJsonObject{
                                           {"course", QJsonObject{{"id", 1}, {"name", "A"}}}}})));
        // The message is there before the dashboard exists, so the screen must look at the state
        // it finds, not just at later changes.
        app->bloc().add(OnCheckSubscription{});
        QVERIFY(app->waitIdle());
        QVERIFY(!app->bloc().state().checkSubscriptionMessage().isEmpty());

        MainScreen* screen = dashboard();
        QTRY_VERIFY(screen->warning());
        // A QPointer turns null when the dialog is deleted, which lets the test wait below until
        // the dialog is really gone.
        QPointer<AnimatedDialog> first = screen->warning();
        QCOMPARE(screen->findChildren<AnimatedDialog*>().size(), 1);
        // Brings new states while the message is still set. The number of dialogs must stay at
        // one.
        app->bloc().add(OnFetchHome{});
        QVERIFY(app->waitIdle());
        QCOMPARE(screen->findChildren<AnimatedDialog*>().size(), 1);
        first->reject(); // Esc: not "Ok"
        QTRY_VERIFY(!first);
        // A further round of states after the dialog was closed: the message is still there, but
        // this dashboard has had its turn.
        app->bloc().add(OnFetchCategories{});
        QVERIFY(app->waitIdle());
        QVERIFY(screen->findChildren<AnimatedDialog*>().isEmpty());
        QVERIFY(!app->bloc().state().checkSubscriptionMessage().isEmpty());

        // A new screen starts afresh, and as the message was not emptied by Esc, the warning
        // appears again.
        screen = dashboard(); // the next tab selection
        QTRY_VERIFY(screen->warning());
        // There is a single button, so the first one is surely "Ok". Its click, unlike reject,
        // must clear the message in the bloc.
        QCOMPARE(screen->warning()->buttons().size(), 1);
        screen->warning()->buttons().first()->click();
        QVERIFY(app->waitIdle());
        QVERIFY(app->bloc().state().checkSubscriptionMessage().isEmpty());
    }
};

QTEST_MAIN(TestScreenDashboard)
#include "tst_screen_dashboard.moc"
