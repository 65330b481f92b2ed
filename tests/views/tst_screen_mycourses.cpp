// The home shell's own-purchase tabs over a real HomeBloc and a scripted loopback server:
// the hint, spinner and grid cases in their order, the fetch on creation and on refresh,
// the tile, what a tap sends and opens, and what a lecture request that fails or comes
// late does.
#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

#include "api_replies.h"
#include "app/app_context.h"
#include "core/translation.h"
#include "fixture_server.h"
#include "screen_harness.h"
#include "screens/courses/desktop_lectures_screen.h"
#include "screens/mycourses/my_courses_screen.h"
#include "screens/mycourses/my_subjects_screen.h"
#include "state/home_bloc.h"
#include "student/watched_lectures.h"
#include "tiles.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/filter_field.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/frame/web_view.h"

using namespace velarin;

using ApiReplies::envelope;

namespace {

// The numbers are spread out so that a test can see which field was sent: course 2 has price 100,
// course_id 22 and level_id 32. Country 2 and university 7 are the same for all. Items count from
// 1 and grid rows from 0, so row 1 is course 2.
QJsonArray myCourses(int count)
{
    QJsonArray out;
    for (int i = 1; i <= count; ++i)
        out.append(QJsonObject{{"id", i},
                               {"course", QStringLiteral("مقرر %1").arg(i)},
                               {"color", "#0E4690"},
                               {"price", 50 * i},
                               {"course_id", 20 + i},
                               {"country_id", 2},
                               {"university_id", 7},
                               {"level_id", 30 + i}});
    return out;
}

// Same scheme with material_id 40 + i, so row 0 is material 41. The price is a flat 15.
QJsonArray myMaterials(int count)
{
    QJsonArray out;
    for (int i = 1; i <= count; ++i)
        out.append(QJsonObject{{"id", i},
                               {"material", QStringLiteral("مادة %1").arg(i)},
                               {"color", "#45A146"},
                               {"price", 15},
                               {"material_id", 40 + i}});
    return out;
}

// Gives the first form field of that name. The marker text keeps a field that was not sent apart
// from one sent empty, and shows up in the failure message.
QString field(const FixtureRequest& r, const QString& name)
{
    for (const auto& [key, value] : r.formFields())
        if (key == name)
            return value;
    return QStringLiteral("<absent>");
}

// A page holding a tab, as the home shell does.
class TabPage : public Page
{
public:
    explicit TabPage(QWidget* tab) { setBody(tab); }
};

} // namespace

// Each test calls start() to script the server and sign in, then show() to put a tab on a page,
// and waits for the requests to settle before it taps or reads anything. Checks look at three
// sides: what the server received, what HomeBloc's state says, and which page is on top of the
// navigator. The server, the harness and the opened list are shared through members and renewed by
// start().
class TestScreenMyCourses : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Declared after the server so that it is destroyed first: the harness holds the server's
    // address and may still have requests running. start() and cleanup() keep the same order.
    std::unique_ptr<ScreenHarness> app;
    // URLs handed to the WebView opener, in order. start() empties it and installs the opener that
    // fills it.
    QStringList opened;

    // Call it before show(): the tab decides on creation whether to fetch, so the routes and the
    // token must be in place by then. An empty token means a visitor. delayMs slows down the two
    // purchase lists only, which gives a test time to see the spinner.
    void start(const QString& token, int courses, int materials, int delayMs = 0)
    {
        app.reset();
        server = std::make_unique<FixtureServer>();
        // Paths without a route of their own, such as /api/materials/by/course, get an empty list,
        // so screens opened by a tap settle too.
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        server->route("/api/my/courses",
                      FixtureResponse::json(200, envelope(myCourses(courses))).withDelay(delayMs));
        server->route(
            "/api/my/materials",
            FixtureResponse::json(200, envelope(myMaterials(materials))).withDelay(delayMs));
        server->route(
            "/api/get/material/videos",
            FixtureResponse::json(
                200, envelope(QJsonArray{QJsonObject{
                         {"id", 9}, {"name", "L1"}, {"video_code", "v1"}, {"duration", 5}}})));
        server->route("/api/me", FixtureResponse::json(
                                     200, envelope(QJsonObject{{"id", 1}, {"phone", "0599"}})));
        app = std::make_unique<ScreenHarness>(server->url());
        app->context().session().token = token;
        opened.clear();
        // The opener is static and the lambda captures this object, so cleanup() has to take it
        // off again. With it in place a lecture that opens is only noted, and no real window
        // appears.
        WebView::setOpener([this](const QString& url, const QString&) { opened << url; });
    }

    // Clicks the tile at that row of the tab's grid.
    static bool tap(OwnPurchasesTab* tab, int row)
    {
        // Tiles are found by name, made of the grid's object name and the item's id, so the row is
        // turned into an id first. True means that the click was delivered, not that the tab acted
        // on it.
        return Tiles::click(
            QStringLiteral("%1_%2").arg(tab->grid()->objectName()).arg(tab->grid()->idAt(row)),
            tab);
    }

    // Creating the tab sets off its first fetch when there is a token. The new page goes on top of
    // the navigator, so after two calls the second tab covers the first.
    template <class Tab> Tab* show()
    {
        auto* tab = new Tab(app->screens());
        app->navigator().push(new TabPage(tab));
        return tab;
    }

    // Keeps arrival order and repeats, so comparing the whole list also proves that nothing was
    // sent twice and nothing else was asked for.
    QStringList paths() const
    {
        QStringList out;
        for (const FixtureRequest& r : server->requests())
            out << QString::fromLatin1(r.path);
        return out;
    }

    // Gives the first request to that path, or a default-constructed one when none came. Compare
    // its path, or a field that must be there, before relying on it.
    FixtureRequest request(const QByteArray& path) const
    {
        for (const FixtureRequest& r : server->requests())
            if (r.path == path)
                return r;
        return {};
    }

private Q_SLOTS:
    // Runs after every row, failed ones included. The opener goes first because it points into
    // this object, then the harness, and the server last.
    void cleanup()
    {
        WebView::setOpener({});
        app.reset();
        server.reset();
    }

    // The server has two courses and two subjects to give, so the hint here comes from the missing
    // token and not from empty lists.
    void visitorSeesTheLoginHint()
    {
        start(QString(), 2, 2);
        auto* courses = show<MyCoursesScreen>();
        auto* subjects = show<MySubjectsScreen>();
        QVERIFY(app->waitIdle());
        // Nothing fetched on creation without a token.
        QVERIFY(paths().isEmpty());
        // The casts give both elements one type, without which the braces could not form a list to
        // loop over.
        for (OwnPurchasesTab* tab :
             {static_cast<OwnPurchasesTab*>(courses), static_cast<OwnPurchasesTab*>(subjects)}) {
            QCOMPARE(tab->face(), OwnPurchasesTab::Face::Hint);
            QCOMPARE(tab->hint()->text(), QStringLiteral("You have to login first"));
            // A pull fetches all the same, and the hint stays.
            QVERIFY(tab->refreshArea()->refresh());
            QVERIFY(app->waitIdle());
            QCOMPARE(tab->face(), OwnPurchasesTab::Face::Hint);
        }
        // One path per tab, in the order of the pulls: creation sent nothing and each refresh sent
        // a single request.
        QCOMPARE(paths(), (QStringList{"/api/my/courses", "/api/my/materials"}));
        QCOMPARE(courses->findChild<QLabel*>(QStringLiteral("heading"))->text(),
                 QStringLiteral("Courses"));
        QCOMPARE(subjects->findChild<QLabel*>(QStringLiteral("heading"))->text(),
                 QStringLiteral("Subjects"));
    }

    void signedInCases_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("subjects");
        QTest::newRow("no courses") << 0 << false;
        QTest::newRow("three courses") << 3 << false;
        QTest::newRow("no subjects") << 0 << true;
        QTest::newRow("three subjects") << 3 << true;
    }

    void signedInCases()
    {
        QFETCH(int, count);
        QFETCH(bool, subjects);
        // The 300 ms delay keeps the reply away long enough for the Loading face to be seen before
        // waitIdle() lets it in.
        start(QStringLiteral("tok"), count, count, 300);
        OwnPurchasesTab* tab = subjects ? static_cast<OwnPurchasesTab*>(show<MySubjectsScreen>())
                                        : static_cast<OwnPurchasesTab*>(show<MyCoursesScreen>());
        // Fetched on creation; the spinner while it runs.
        QTRY_COMPARE(tab->face(), OwnPurchasesTab::Face::Loading);
        QVERIFY(app->waitIdle());
        // Both lists are served, yet each tab asks only for its own.
        QCOMPARE(paths(), QStringList{subjects ? "/api/my/materials" : "/api/my/courses"});
        if (count == 0) {
            QCOMPARE(tab->face(), OwnPurchasesTab::Face::Hint);
            QCOMPARE(tab->hint()->text(), QStringLiteral("There is no data to show"));
            return;
        }
        QCOMPARE(tab->face(), OwnPurchasesTab::Face::Grid);
        QTRY_COMPARE(tab->grid()->count(), count);
        QCOMPARE(tab->grid()->columns(), 3); // 800 wide
        QStringList texts;
        const QModelIndex second = tab->grid()->model()->index(1, 0);
        // Child 1 of the grid's accessible interface stands for row 1, so a screen reader must
        // hear the same name that the model gives for that row.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(tab->grid())->child(1)->text(QAccessible::Name),
            second.data().toString());
        // The tile's printed lines sit in a role of their own. For row 1 they must hold the second
        // item's name and its price: 50 x 2 = 100 for a course, the flat 15 for a subject.
        for (const TileModel::Line& line :
             second.data(TileModel::LinesRole).value<QList<TileModel::Line>>())
            texts << line.text;
        if (subjects)
            QVERIFY(texts.contains(QStringLiteral("مادة 2")) &&
                    texts.contains(QStringLiteral("15Point")));
        else
            QVERIFY(texts.contains(QStringLiteral("مقرر 2")) &&
                    texts.contains(QStringLiteral("100Point")));

        // Any request in flight turns the grid into the spinner.
        server->route("/api/news",
                      FixtureResponse::json(200, envelope(QJsonArray{})).withDelay(300));
        // News has nothing to do with this tab, but the tab follows the state of the whole bloc.
        // The slowed route set just above keeps the request in flight long enough to catch the
        // change.
        app->bloc().add(OnFetchNewsFeed{});
        QTRY_COMPARE(tab->face(), OwnPurchasesTab::Face::Loading);
        QVERIFY(app->waitIdle());
        QCOMPARE(tab->face(), OwnPurchasesTab::Face::Grid);
    }

    // The field under the heading narrows the tiles by name (Arabic-Indic digits typed for
    // Latin ones); nothing found shows the no-data hint; clearing brings every tile back.
    void filterNarrowsTheTab_data()
    {
        QTest::addColumn<bool>("subjects");
        QTest::newRow("courses") << false;
        QTest::newRow("subjects") << true;
    }

    // Twelve items are needed so that "12" fits one name only; with "1" alone the names 1, 10, 11
    // and 12 would all match.
    void filterNarrowsTheTab()
    {
        QFETCH(bool, subjects);
        start(QStringLiteral("tok"), 12, 12);
        OwnPurchasesTab* tab = subjects ? static_cast<OwnPurchasesTab*>(show<MySubjectsScreen>())
                                        : static_cast<OwnPurchasesTab*>(show<MyCoursesScreen>());
        QVERIFY(app->waitIdle());
        QCOMPARE(tab->grid()->count(), 12);
        QVERIFY(tab->filterField()->isVisible());
        tab->filterField()->setText(QStringLiteral("١٢"));
        QCOMPARE(tab->grid()->count(), 1);
        // The one tile left is item 12, named by its material_id 40 + 12 = 52 or its course_id 20
        // + 12 = 32.
        QVERIFY(Tiles::shows(subjects ? QStringLiteral("mySubjectTile_52")
                                      : QStringLiteral("myCourseTile_32"),
                             tab));
        tab->filterField()->setText(QStringLiteral("xyz"));
        QCOMPARE(tab->face(), OwnPurchasesTab::Face::Hint);
        QCOMPARE(tab->hint()->text(), QStringLiteral("There is no data to show"));
        // The field has to stay when nothing matches, or the student could not clear the filter
        // and would be stuck on the hint.
        QVERIFY(tab->filterField()->isVisible());
        tab->filterField()->clear();
        QCOMPARE(tab->face(), OwnPurchasesTab::Face::Grid);
        QCOMPARE(tab->grid()->count(), 12);
    }

    // The overlay is the course's colour made darker and 60% opaque. Text that is no colour must
    // still give an overlay of the same opacity, so a bad value from the server does not change
    // how much shows through.
    void tileColour()
    {
        const QColor c = OwnPurchasesTab::overlayColor(QStringLiteral("#0E4690"));
        QCOMPARE(c.alphaF(), 0.6f);
        QVERIFY(c.lightnessF() < QColor(0x0E, 0x46, 0x90).lightnessF());
        QCOMPARE(OwnPurchasesTab::overlayColor(QStringLiteral("bad")).alphaF(), 0.6f);
    }

    void courseTapOpensItsSubjects()
    {
        start(QStringLiteral("tok"), 2, 0);
        auto* tab = show<MyCoursesScreen>();
        QVERIFY(app->waitIdle());
        QTRY_COMPARE(tab->grid()->count(), 2);
        // Drops the tab's own first fetch, so what is checked below was caused by the tap.
        server->clearRequests();
        // Row 1 is course 2, hence course_id 22 and level_id 32 in the request. The next check
        // does not wait: the subjects page opens on the tap itself, unlike the lectures page,
        // which waits for its reply.
        QVERIFY(tap(tab, 1));
        QCOMPARE(app->topClass(), QStringLiteral("SubjectsScreen"));
        QVERIFY(app->waitIdle());
        const FixtureRequest byCourse = request("/api/materials/by/course");
        QCOMPARE(byCourse.path, QByteArray("/api/materials/by/course"));
        QCOMPARE(field(byCourse, "course_id"), QStringLiteral("22"));
        QCOMPARE(field(byCourse, "country_id"), QStringLiteral("2"));
        QCOMPARE(field(byCourse, "university_id"), QStringLiteral("7"));
        QCOMPARE(field(byCourse, "level_id"), QStringLiteral("32"));
        // The student's subjects were empty: asked for too.
        QVERIFY(paths().contains(QStringLiteral("/api/my/materials")));
    }

    // An empty watermark makes the tap fetch the profile as well; a known one spares that request.
    void subjectTapOpensItsLectures_data()
    {
        QTest::addColumn<QString>("waterMark");
        QTest::addColumn<bool>("profileFetched");
        QTest::newRow("watermark known") << "0599" << false;
        QTest::newRow("watermark unknown") << "" << true;
    }

    void subjectTapOpensItsLectures()
    {
        QFETCH(QString, waterMark);
        QFETCH(bool, profileFetched);
        start(QStringLiteral("tok"), 0, 2);
        app->context().session().waterMark = waterMark;
        auto* tab = show<MySubjectsScreen>();
        QVERIFY(app->waitIdle());
        QTRY_COMPARE(tab->grid()->count(), 2);
        server->clearRequests();
        QList<bool> loadingVideos;
        // The flag is off again by the time waitIdle() returns, so each state is recorded as it
        // passes instead of being read afterwards.
        connect(&app->bloc(), &HomeBloc::stateChanged, this,
                [&](const HomeState& s) { loadingVideos << s.isLoadingLectures(); });

        QVERIFY(tap(tab, 0));
        QTRY_COMPARE(app->topClass(), QStringLiteral("DesktopLecturesScreen"));
        QCOMPARE(app->top()->appBar()->title(), QStringLiteral("مادة 1"));
        QVERIFY(app->waitIdle());
        const FixtureRequest videos = request("/api/get/material/videos");
        // Row 0 is subject 1, whose material_id is 40 + 1.
        QCOMPARE(field(videos, "material_id"), QStringLiteral("41"));
        QCOMPARE(paths().contains(QStringLiteral("/api/me")), profileFetched);
        // The loading-videos flag was on while the request ran, as on the subjects screen.
        QVERIFY(loadingVideos.contains(true));
        QVERIFY(!app->bloc().state().isLoadingLectures());
        auto* screen = qobject_cast<DesktopLecturesScreen*>(app->top());
        QTRY_COMPARE(screen->grid()->count(), 1);
    }

    // A subject's progress is unknown until its lectures are listed; opening one of them on
    // the desktop marks its card and the subject's tile counts it when the student comes
    // back, without asking for the subjects again.
    void watchedLecturesShowOnTheCardsAndTheTiles()
    {
        start(QStringLiteral("tok"), 0, 2);
        app->context().session().waterMark = QStringLiteral("0599");
        // Empties the record of watched lectures, so the counts below start from nothing whatever
        // was noted before.
        app->context().watchedLectures().clear();
        auto* tab = show<MySubjectsScreen>();
        QVERIFY(app->waitIdle());
        QTRY_COMPARE(tab->grid()->count(), 2);
        // Looked up anew at each call, as are the lambdas below, because the tile is read both
        // before and after its progress changes.
        const auto subjectTile = [tab](int row) {
            return QAccessible::queryAccessibleInterface(tab->grid())->child(row);
        };
        const auto progressOf = [tab](int row) {
            return tab->grid()->model()->index(row, 0).data(TileModel::ProgressRole);
        };
        // An invalid value stands for "not known yet", which differs from none watched; the tile
        // then has no description either.
        QVERIFY(!progressOf(0).isValid());
        QVERIFY(subjectTile(0)->text(QAccessible::Description).isEmpty());

        QVERIFY(tap(tab, 0));
        QTRY_COMPARE(app->topClass(), QStringLiteral("DesktopLecturesScreen"));
        auto* screen = qobject_cast<DesktopLecturesScreen*>(app->top());
        QTRY_COMPARE(screen->grid()->count(), 1);
        const auto lecture = [screen] {
            return QAccessible::queryAccessibleInterface(screen->grid())->child(0);
        };
        const auto lectureWatched = [screen] {
            return screen->grid()->model()->index(0, 0).data(TileModel::WatchedRole).toBool();
        };
        QVERIFY(!lectureWatched());
        // Kept for later: the "Watched" note must be added to the end of this text, not put in its
        // place.
        const QString description = lecture()->text(QAccessible::Description);
        // Cleared before the lecture is opened, so the last path check covers the opening, the way
        // back and the refreshed tile.
        server->clearRequests();
        QVERIFY(Tiles::click(QStringLiteral("lectureTile_9"), screen));
        QCOMPARE(opened.size(), 1);
        QVERIFY(lectureWatched());
        QCOMPARE(lecture()->text(QAccessible::Description),
                 description + QStringLiteral(", ") + Velarin::tr("Watched"));

        app->navigator().back();
        QVERIFY(app->top()->isAncestorOf(tab));
        // One lecture watched out of the one that the server listed, carried as a pair in a
        // QPoint. The description spells out the same numbers as "Watched 1 of 1".
        QCOMPARE(progressOf(0).toPoint(), QPoint(1, 1));
        const QString named = Velarin::tr("Watched %1 of %2").arg(QStringLiteral("1"), "1");
        QCOMPARE(subjectTile(0)->text(QAccessible::Description), named);
        // The other subject is still unknown.
        QVERIFY(!progressOf(1).isValid());
        QVERIFY(!paths().contains(QStringLiteral("/api/my/materials")));

        // The student leaves: the tile forgets.
        app->bloc().add(OnLogout{});
        // Logging out must also drop what was watched: 41 is the first subject's material_id,
        // whose count was 1 until now.
        QVERIFY(app->waitIdle());
        QCOMPARE(app->context().watchedLectures().watchedCount(41), 0);
    }

    // A lecture reply that cannot open anything is told (the notice the home shell shows);
    // meanwhile a spinner covers the tiles and a second tap sends nothing.
    void subjectTapFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("notice");
        // This row and the next two come with status 200 but without the usual envelope, so the
        // status alone must not pass for success. They share the general notice, while the refused
        // row shows the server's own words.
        QTest::newRow("html page") << 200 << QByteArray("<html><body>Service down</body></html>")
                                   << QStringLiteral("Unknown Error");
        QTest::newRow("a list") << 200 << QByteArray("[1,2,3]") << QStringLiteral("Unknown Error");
        QTest::newRow("20 MB of text")
            << 200 << QByteArray(20 * 1024 * 1024, 'x') << QStringLiteral("Unknown Error");
        QTest::newRow("refused") << 403 << ApiReplies::error(QStringLiteral("Not allowed"))
                                 << QStringLiteral("Not allowed");
    }

    void subjectTapFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, notice);
        start(QStringLiteral("tok"), 0, 2);
        app->context().session().waterMark = QStringLiteral("0599");
        auto* tab = show<MySubjectsScreen>();
        QVERIFY(app->waitIdle());
        QTRY_COMPARE(tab->grid()->count(), 2);
        // Remembered so that the end of the test can prove this very page is still on top, not
        // just one of the same class.
        Page* page = app->top();
        // Takes the place of the route set by start(). A held reply stays at the server until
        // releaseAll(), which lets the test act between request and reply without relying on
        // timing.
        server->route("/api/get/material/videos",
                      FixtureResponse::text(status, reply, "text/html").held());
        server->clearRequests();

        QVERIFY(tap(tab, 0));
        // The request must have reached the server before the extra taps, or they would not fall
        // into the waiting time.
        QVERIFY(app->waitFor([&] { return server->heldCount() == 1; }));
        QTRY_VERIFY(tab->overlaySpinner()->isVisible());
        // tap() is still true here since the click arrives; that it was ignored shows in the
        // request count of 1 further down.
        QVERIFY(tap(tab, 1)); // ignored meanwhile
        QVERIFY(tap(tab, 0));
        // Gives a request wrongly started by the extra taps the chance to leave before the first
        // reply is let go.
        QCoreApplication::processEvents();
        server->releaseAll();
        QVERIFY(app->waitIdle());
        QTRY_VERIFY(!app->bloc().state().isLoadingLectures());
        QCOMPARE(server->countPath("/api/get/material/videos"), 1);
        QCOMPARE(app->bloc().state().notice().text(), notice);
        QVERIFY(!tab->overlaySpinner()->isVisible());
        QCOMPARE(app->top(), page); // nothing opened
        QVERIFY(opened.isEmpty());
    }

    // The lectures open only while the tab's page is still on top when they come.
    void lecturesOpenOnlyOverTheTab_data()
    {
        QTest::addColumn<int>("leave"); // 0: stays, 1: another page over it, 2: page closed
        QTest::addColumn<bool>("opens");
        QTest::newRow("stays") << 0 << true;
        QTest::newRow("covered") << 1 << false;
        QTest::newRow("closed") << 2 << false;
    }

    // The lectures are held back while the page is left as it is, covered or closed. In the closed
    // row the tab's page is gone when the reply comes, so the tab must not be used after that
    // point.
    void lecturesOpenOnlyOverTheTab()
    {
        QFETCH(int, leave);
        QFETCH(bool, opens);
        start(QStringLiteral("tok"), 0, 1);
        app->context().session().waterMark = QStringLiteral("0599");
        auto* tab = show<MySubjectsScreen>();
        QVERIFY(app->waitIdle());
        QTRY_COMPARE(tab->grid()->count(), 1);
        server->route(
            "/api/get/material/videos",
            FixtureResponse::json(200, envelope(QJsonArray{QJsonObject{{"id", 9}, {"name", "L1"}}}))
                .held());
        QVERIFY(tap(tab, 0));
        QVERIFY(app->waitFor([&] { return server->heldCount() == 1; }));
        if (leave == 1)
            app->navigator().push(new Page);
        else if (leave == 2)
            app->navigator().replaceAll(new Page);
        // Taken after the move, so it is the page that the late reply must leave on top: the
        // covering one or the replacement.
        Page* before = app->top();
        server->releaseAll();
        QVERIFY(app->waitIdle());
        QTRY_VERIFY(!app->bloc().state().isLoadingLectures());
        if (opens)
            QCOMPARE(app->topClass(), QStringLiteral("DesktopLecturesScreen"));
        else
            QCOMPARE(app->top(), before);
    }
};

QTEST_MAIN(TestScreenMyCourses)
#include "tst_screen_mycourses.moc"
