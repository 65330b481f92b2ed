// The catalogue drill-down over a real HomeBloc and a scripted loopback server: the ids each
// screen carries into every request, the column rules, the empty texts, the spinner while
// any request is in flight, and what the refreshes and the level tap post.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "api_replies.h"
#include "app/app_context.h"
#include "core/session.h"
#include "core/translation.h"
#include "core/translator.h"
#include "fixture_server.h"
#include "screen_harness.h"
#include "screens/courses/countries_screen.h"
#include "screens/courses/courses_screen.h"
#include "screens/courses/levels_screen.h"
#include "screens/courses/section_tile.h"
#include "screens/courses/sections_screen.h"
#include "screens/courses/subjects_screen.h"
#include "screens/courses/universities_screen.h"
#include "screens/home/slider_area.h"
#include "state/home_bloc.h"
#include "tiles.h"
#include "widgets/cards/carousel.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/filter_field.h"
#include "widgets/frame/pull_to_refresh.h"

using namespace velarin;

// Lets an event be a column of a test's data table: addColumn and QFETCH pass a HomeEvent through
// Qt's meta-type system.
Q_DECLARE_METATYPE(HomeEvent)

namespace {

using ApiReplies::envelope;

// Ids run on from firstId, so entries(21, 5) gives 21 to 25 and "levelTile_23" is its third
// record. One record shape serves every list. startApp() gives each list its own range of ids, so
// an id seen in a request tells which list it was chosen from.
QJsonArray entries(int firstId, int count, const QString& img = {})
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", firstId + i},
                                {"name", QStringLiteral("entry %1").arg(firstId + i)},
                                {"color", "#336699"},
                                {"img", img},
                                {"price", 25},
                                {"course_id", 70}});
    return list;
}

// "a=1&b=2" fields of the last request to path, as a map.
QMap<QString, QString> fieldsOf(const FixtureServer& server, const QByteArray& path)
{
    // The walk goes from the newest request back and stops at the first one for this path, so
    // earlier fetches of the same list do not count. With no such request the map stays empty, and
    // a comparison with expected fields fails.
    QMap<QString, QString> out;
    const auto requests = server.requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        if (it->path != path)
            continue;
        for (const auto& [key, value] : it->formFields())
            out.insert(key, value);
        return out;
    }
    return out;
}

// A failed lecture fetch: only a notice for the screens that show the catalogue. Made out of
// line, where GCC no longer mistakes the failure's empty field errors for unset ones.
Q_NEVER_INLINE HomeEvent lecturesFailed()
{
    return OnFetchLectures{ApiFailure{}};
}

template <class T> T* topAs(ScreenHarness& app)
{
    // Null when the top screen is of another class. The tests use the result at once, so the
    // expected screen has to be on top by then.
    return qobject_cast<T*>(app.top());
}

} // namespace

// Each test starts its own server and app through startApp(), changes routes where it needs other
// replies, then drives the app by taps or by events added to the bloc. What the requests carried
// is read back from the server, what is shown from the screens and their tile models.
class TestScreenCatalogue : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Declared after the server so that it is destroyed before it: the app is the server's client.
    std::unique_ptr<ScreenHarness> app;

    void startApp(bool signedIn = true)
    {
        // An app left from an earlier start goes before its server is replaced, the same order as
        // in cleanup().
        app.reset();
        server = std::make_unique<FixtureServer>();
        // A path without a route of its own still succeeds, with an empty list. That is how the
        // student's own courses start out empty, and what emptyTexts() relies on once the routes
        // are cleared.
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        server->route("/api/countries", FixtureResponse::json(200, envelope(entries(1, 4))));
        // The only list here with a picture path; globalListsCountriesWithoutTheFirst() checks the
        // address made from it.
        server->route("/api/universities",
                      FixtureResponse::json(200, envelope(entries(11, 3, "img/u.png"))));
        server->route("/api/levels", FixtureResponse::json(200, envelope(entries(21, 5))));
        server->route("/api/courses", FixtureResponse::json(200, envelope(entries(31, 6))));
        server->route("/api/materials", FixtureResponse::json(200, envelope(entries(41, 3))));
        // The harness takes the server's address, so the server has to exist first.
        app = std::make_unique<ScreenHarness>(server->url(), QStringLiteral("catalogue-device"));
        if (signedIn)
            app->context().session().token = QStringLiteral("token-1");
    }

    // For tiles that are widgets of their own, found by type and object name within the top
    // screen. It returns once the app is idle, so the caller can look at the new screen and the
    // finished requests straight away. A failed QVERIFY returns from this helper only; the test
    // goes on to its next check.
    template <class T> void tap(const QString& name)
    {
        auto* tile = app->top()->findChild<T*>(name);
        QVERIFY2(tile, qPrintable(name));
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(app->waitIdle());
    }
    // For the tiles of a list, which are rows of a TileModel and not child widgets, so findChild
    // could not find them by name.
    void tapTile(const QString& name)
    {
        QVERIFY2(Tiles::click(name, app->top()), qPrintable(name));
        QVERIFY(app->waitIdle());
    }

private Q_SLOTS:
    // Qt Test calls this after every test method and after every row of a data table, also when a
    // check failed, so no row sees the requests or state of the one before.
    void cleanup()
    {
        app.reset();
        server.reset();
    }

    // Category 9 → Local → university 12 → level 23 → course 34: every request carries the
    // ids chosen above it.
    void drillDownCarriesIds()
    {
        // The category is put in the session by hand, before the first screen is pushed, since no
        // tap in this test chooses one.
        startApp();
        app->context().session().categoryId = 9;
        app->navigator().push(new SectionsScreen(app->screens()));
        // The local tile skips the list of countries and goes straight to the universities of
        // country 1.
        tap<SectionTile>("localTile");
        QCOMPARE(app->topClass(), QStringLiteral("UniversitiesScreen"));
        // The whole map is compared, so an extra field fails as well as a missing one. The
        // parentheses around it keep the macro from splitting its argument at the commas inside
        // the braces.
        QCOMPARE(fieldsOf(*server, "/api/universities"),
                 (QMap<QString, QString>{{"country_id", "1"}, {"category_id", "9"}}));

        tapTile("universityTile_12");
        QCOMPARE(app->topClass(), QStringLiteral("LevelsScreen"));
        QCOMPARE(fieldsOf(*server, "/api/levels"),
                 (QMap<QString, QString>{
                     {"university_id", "12"}, {"country_id", "1"}, {"category_id", "9"}}));

        // Forgets the requests so far, so that the check for "/api/my/courses" below sees only
        // what the level tap posted.
        server->clearRequests();
        tapTile("levelTile_23");
        QCOMPARE(app->topClass(), QStringLiteral("CoursesScreen"));
        QCOMPARE(fieldsOf(*server, "/api/courses"),
                 (QMap<QString, QString>{{"category_id", "9"},
                                         {"level_id", "23"},
                                         {"country_id", "1"},
                                         {"university_id", "12"}}));
        // The student is signed in and holds no courses yet, so the same tap asks for them too;
        // levelTapMyCourses() covers the other cases.
        QVERIFY(server->apiPaths().contains("/api/my/courses"));

        // The category chosen when the level was tapped stays with the courses screen.
        app->context().session().categoryId = 5;
        server->clearRequests();
        // The session now says 5, yet the request has to carry 9: a refresh uses the ids the
        // screen was opened with.
        QVERIFY(topAs<CoursesScreen>(*app)->pullToRefresh()->refresh());
        QVERIFY(app->waitIdle());
        QCOMPARE(fieldsOf(*server, "/api/courses").value("category_id"), QStringLiteral("9"));
        const QStringList asked = server->apiPaths();
        // Compared as sets because the order of the three requests does not matter. A fourth path
        // would fail, but a path asked for twice would not show.
        QCOMPARE(QSet<QString>(asked.begin(), asked.end()),
                 (QSet<QString>{"/api/courses", "/api/my/materials", "/api/my/courses"}));
        // Back to the category that the materials request after the next tap is expected to carry.
        app->context().session().categoryId = 9;

        server->clearRequests();
        tapTile("courseTile_34");
        QCOMPARE(app->topClass(), QStringLiteral("SubjectsScreen"));
        QCOMPARE(fieldsOf(*server, "/api/materials"),
                 (QMap<QString, QString>{{"course_id", "34"},
                                         {"country_id", "1"},
                                         {"university_id", "12"},
                                         {"level_id", "23"},
                                         {"category_id", "9"}}));
        QVERIFY(server->apiPaths().contains("/api/my/materials"));

        server->clearRequests();
        QVERIFY(topAs<SubjectsScreen>(*app)->pullToRefresh()->refresh());
        QVERIFY(app->waitIdle());
        // The course id comes from the tile tapped before, 34, although nothing is tapped for this
        // refresh.
        QCOMPARE(fieldsOf(*server, "/api/materials").value("course_id"), QStringLiteral("34"));
        QVERIFY(server->apiPaths().contains("/api/my/materials"));
    }

    void globalListsCountriesWithoutTheFirst()
    {
        startApp();
        app->navigator().push(new SectionsScreen(app->screens()));
        tap<SectionTile>("globalTile");
        QCOMPARE(app->topClass(), QStringLiteral("CountriesScreen"));
        auto* screen = topAs<CountriesScreen>(*app);
        // Four countries are served, ids 1 to 4. Country 1 is the one behind the local tile and is
        // left out here, which leaves three.
        QCOMPARE(screen->grid()->count(), 3);
        QVERIFY(!Tiles::shows("countryTile_1", screen));
        tapTile("countryTile_3");
        QCOMPARE(fieldsOf(*server, "/api/universities").value("country_id"), QStringLiteral("3"));
        QCOMPARE(topAs<UniversitiesScreen>(*app)->countryId(), 3);
        // A picture path is appended to the service root as it is.
        auto* universities = topAs<UniversitiesScreen>(*app)->grid();
        // Row 0 is university 11. The expected address is the plain join of the server's url and
        // the path in the record, with nothing put between them.
        QCOMPARE(universities->model()->index(0, 0).data(TileModel::PictureRole).toString(),
                 server->url().toString() + "img/u.png");
        QVERIFY(Tiles::shows("universityTile_11", app->top()));
        QVERIFY(!Tiles::shows("countryTile_2"));
    }

    // A level tap asks for the student's courses only when that list is empty and someone is
    // signed in.
    void levelTapMyCourses_data()
    {
        // The last column is true only for signedIn without haveMyCourses.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("haveMyCourses");
        QTest::addColumn<bool>("fetchesMine");
        QTest::newRow("signed in, none yet") << true << false << true;
        QTest::newRow("signed in, list held") << true << true << false;
        QTest::newRow("visitor") << false << false << false;
    }
    void levelTapMyCourses()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, haveMyCourses);
        QFETCH(bool, fetchesMine);
        startApp(signedIn);
        // One course instead of the empty fallback: the "list held" row needs a list that is not
        // empty once it is fetched.
        server->route("/api/my/courses", FixtureResponse::json(200, envelope(entries(90, 1))));
        if (haveMyCourses) {
            app->bloc().add(OnFetchMyCourses{});
            QVERIFY(app->waitIdle());
            QCOMPARE(app->bloc().state().myCourses()->size(), 1);
        }
        // The screen is pushed directly, without the university tap that would have asked for its
        // levels, so they are fetched here with the same two ids.
        app->bloc().add(OnFetchLevels{12, 1});
        app->navigator().push(new LevelsScreen(app->screens(), 12, 1));
        QVERIFY(app->waitIdle());
        // In the "list held" row the setup itself asked for "/api/my/courses"; left in the record,
        // that request would pass for one posted by the tap.
        server->clearRequests();
        tapTile("levelTile_21");
        QCOMPARE(server->apiPaths().contains("/api/my/courses"), fetchesMine);
        QVERIFY(server->apiPaths().contains("/api/courses"));
    }

    void columnRules_data()
    {
        // The widths sit on both sides of each step: 600 and 601, 999 and 1000. "grid" is the
        // count for the universities, "list" the one for the levels, which is one column fewer at
        // each width.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("list");
        QTest::newRow("600") << 600 << 2 << 1;
        QTest::newRow("601") << 601 << 3 << 2;
        QTest::newRow("999") << 999 << 3 << 2;
        QTest::newRow("1000") << 1000 << 4 << 3;
    }
    void columnRules()
    {
        QFETCH(int, width);
        QFETCH(int, grid);
        QFETCH(int, list);
        startApp();
        // Both lists are loaded before their screens are made, so each grid has a first row for
        // the compact check at the end.
        app->bloc().add(OnFetchUniversities{1});
        app->bloc().add(OnFetchLevels{11, 1});
        QVERIFY(app->waitIdle());
        auto* universities = new UniversitiesScreen(app->screens(), 1);
        app->navigator().push(universities);
        app->resize(width);
        // The columns may follow the resize only after events are processed, so the check is
        // repeated until it holds or times out.
        QTRY_COMPARE(universities->grid()->columns(), grid);
        auto* levels = new LevelsScreen(app->screens(), 11, 1);
        app->navigator().push(levels);
        app->resize(width);
        QTRY_COMPARE(levels->grid()->columns(), list);
        // Level tiles have the thin divider, the others the thick one.
        const auto compact = [](CatalogueListScreen* page) {
            // Read from the first row. An empty grid would give an invalid value, which reads as
            // false.
            return page->grid()->model()->index(0, 0).data(TileModel::CompactRole).toBool();
        };
        QVERIFY(compact(levels));
        QVERIFY(!compact(universities));
    }

    // The field above a list narrows it as the student types, the way Arabic is typed
    // (without hamza or diacritics); a query that finds nothing says so; Esc clears the
    // field first and goes back only from an empty field; Ctrl+F comes back to it.
    void filterNarrowsTheList()
    {
        startApp();
        QJsonArray names;
        const QStringList universities{
            QStringLiteral("جامعة دمشق"), QStringLiteral("جامعة الإسكندرية"),
            QStringLiteral("جامعة حلب"), QStringLiteral("Cairo University")};
        for (int i = 0; i < universities.size(); ++i)
            names.append(QJsonObject{{"id", 11 + i}, {"name", universities.at(i)}, {"img", ""}});
        // Replaces the route from startApp() before the fetch. The ids follow the order of the
        // names from 11, so Alexandria is 12 and Cairo University 14.
        server->route("/api/universities", FixtureResponse::json(200, envelope(names)));
        app->bloc().add(OnFetchUniversities{1});
        QVERIFY(app->waitIdle());
        auto* page = new UniversitiesScreen(app->screens(), 1);
        // Lies under the page so that the last Esc has a screen to go back to.
        app->navigator().push(new CountriesScreen(app->screens()));
        app->navigator().push(page);
        // A widget has keyboard focus only in an active window, so the hasFocus() check below
        // depends on this wait.
        app->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app->window()));
        QCOMPARE(page->grid()->count(), 4);

        FilterField* filter = page->filterField();
        QCOMPARE(filter->accessibleName(), Velarin::tr("Search"));
        // Sent to the grid, not to the field: the shortcut has to work while the list has the
        // keys.
        QTest::keyClick(page->grid(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(filter->hasFocus());
        // Typed key by key (keyClicks takes only Latin-1).
        for (const QChar c : QStringLiteral("الاسكندريه"))
            QTest::sendKeyEvent(QTest::Click, filter, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // The query has a bare alef where the name has one with hamza, and ends in ha where the
        // name ends in ta marbuta. It also matches in the middle of the name, after the word for
        // university.
        QCOMPARE(page->grid()->count(), 1);
        QVERIFY(Tiles::shows("universityTile_12", page));
        QVERIFY(!Tiles::shows("universityTile_11", page));

        // Matching ignores case, and text set by code narrows the list just as typed text does.
        filter->setText(QStringLiteral("CAIRO"));
        QCOMPARE(page->grid()->count(), 1);
        QVERIFY(Tiles::shows("universityTile_14", page));

        // None of the four names contains this. The text differs from the one for a list that came
        // back empty, which emptyTexts() checks.
        filter->setText(QStringLiteral("بغداد"));
        QVERIFY(page->emptyLabel()->isVisible());
        QCOMPARE(page->emptyLabel()->text(), Velarin::tr("There is no data to show"));

        QTest::keyClick(filter, Qt::Key_Escape);
        QVERIFY(filter->text().isEmpty());
        QCOMPARE(app->top(), page);
        QCOMPARE(page->grid()->count(), 4);
        QTest::keyClick(filter, Qt::Key_Escape);
        QTRY_COMPARE(app->topClass(), QStringLiteral("CountriesScreen"));
    }

    // Every list screen says so when its list is empty, and can still be pulled.
    void emptyTexts_data()
    {
        // "screen" picks the case in the switch of emptyTexts(), and 4 falls to its default.
        // "text" is the untranslated source string, looked up only when it is compared.
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refreshPath");
        QTest::newRow("countries") << 0 << "There is no countries to show"
                                   << "/api/countries";
        QTest::newRow("universities") << 1 << "There is no universities to show"
                                      << "/api/universities";
        QTest::newRow("levels") << 2 << "There is no levels to show"
                                << "/api/levels";
        QTest::newRow("courses") << 3 << "There is no courses to show"
                                 << "/api/courses";
        QTest::newRow("subjects") << 4 << "There is no subjects to show"
                                  << "/api/materials";
    }
    void emptyTexts()
    {
        QFETCH(int, screen);
        QFETCH(QString, text);
        QFETCH(QString, refreshPath);
        startApp();
        server->clearRoutes(); // every list comes back empty
        CatalogueListScreen* page = nullptr;
        switch (screen) {
        case 0:
            page = new CountriesScreen(app->screens());
            break;
        case 1:
            page = new UniversitiesScreen(app->screens(), 1);
            break;
        case 2:
            page = new LevelsScreen(app->screens(), 11, 1);
            break;
        case 3:
            page = new CoursesScreen(app->screens(), 21, 9, 1, 11);
            break;
        default:
            page = new SubjectsScreen(app->screens(), 31, 1, 21, 11);
            break;
        }
        // Nothing has been fetched at this point: a screen without any data shows its empty text
        // at once.
        app->navigator().push(page);
        QVERIFY(page->emptyLabel()->isVisible());
        QCOMPARE(page->grid()->count(), 0);
        // The language changes while the page is already up, so its label has to follow in place.
        // The expected text is translated anew at each try.
        app->context().languageHost().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QTRY_COMPARE(page->emptyLabel()->text(), Velarin::tr(text.toUtf8()));
        // Two empty strings would pass the comparison above, so an empty translation is ruled out
        // here.
        QVERIFY(!page->emptyLabel()->text().isEmpty());
        QVERIFY(page->pullToRefresh()->refresh());
        QVERIFY(app->waitIdle());
        QVERIFY(server->apiPaths().contains(refreshPath));
        QVERIFY(page->emptyLabel()->isVisible());
    }

    // While any request is out (here one the screen did not start) the list screens show
    // only the spinner and cannot be pulled; the list comes back when it ends.
    void spinnerWhileAnyRequestRuns()
    {
        startApp();
        // The event and the screen below take the same four ids in different orders: both start
        // with 21 and 9, then the event has 11 and 1, the screen 1 and 11.
        app->bloc().add(OnFetchCourses{21, 9, 11, 1});
        QVERIFY(app->waitIdle());
        auto* courses = new CoursesScreen(app->screens(), 21, 9, 1, 11);
        app->navigator().push(courses);
        QVERIFY(!courses->showsSpinner());
        QCOMPARE(courses->grid()->count(), 6);

        // A held reply keeps the request in flight until releaseAll(), which gives the checks in
        // between a steady state to look at.
        server->route("/api/quizzes", FixtureResponse::json(200, envelope(QJsonArray{})).held());
        app->bloc().add(OnFetchQuiz{});
        // waitIdle() would not do here, since the app cannot become idle while the reply is held;
        // the server's count shows that the request has arrived.
        QVERIFY(app->waitFor([&] { return server->heldCount() == 1; }));
        QVERIFY(courses->showsSpinner());
        QVERIFY(!courses->pullToRefresh()->isEnabled());
        server->releaseAll();
        QVERIFY(app->waitIdle());
        QVERIFY(!courses->showsSpinner());
        QVERIFY(courses->pullToRefresh()->isEnabled());
        QCOMPARE(courses->grid()->count(), 6);
    }

    // The courses' tiles are made again for their own list and the student's courses (which
    // decide the buy buttons), never for a reply the screen does not show.
    void tilesFollowWhatTheyShow_data()
    {
        // Every event is wrapped as a HomeEvent because the type streamed into a row has to be the
        // type of its column.
        QTest::addColumn<HomeEvent>("event");
        QTest::addColumn<int>("remade");
        QTest::newRow("news") << HomeEvent(OnFetchNewsFeed{}) << 0;
        QTest::newRow("another catalogue list") << HomeEvent(OnFetchCountries{}) << 0;
        QTest::newRow("the student's subjects") << HomeEvent(OnFetchMySubjects{}) << 0;
        QTest::newRow("a notice") << lecturesFailed() << 0;
        QTest::newRow("the student's courses") << HomeEvent(OnFetchMyCourses{}) << 1;
        QTest::newRow("the courses") << HomeEvent(OnFetchCourses{21, 9, 11, 1}) << 1;
    }

    void tilesFollowWhatTheyShow()
    {
        QFETCH(HomeEvent, event);
        QFETCH(int, remade);
        startApp();
        app->bloc().add(OnFetchCourses{21, 9, 11, 1});
        QVERIFY(app->waitIdle());
        auto* courses = new CoursesScreen(app->screens(), 21, 9, 1, 11);
        app->navigator().push(courses);
        auto* tiles = courses->findChild<TileModel*>();
        QVERIFY(tiles);
        // Attached after the courses are loaded and the screen is pushed, so only resets caused by
        // the event under test are counted.
        QSignalSpy resets(tiles, &QAbstractItemModel::modelReset);
        app->bloc().add(event);
        QVERIFY(app->waitIdle());
        // The count is exact. Fetching the same six courses again still makes the tiles once, as
        // does the empty reply for the student's courses, while the start and end of a request for
        // news make none.
        QCOMPARE(resets.count(), remade);
        QCOMPARE(courses->grid()->count(), 6);
    }

    // The sections slider collapses without pictures and follows the home record.
    void sectionsSlider()
    {
        startApp();
        auto* sections = new SectionsScreen(app->screens());
        app->navigator().push(sections);
        // No home record has been fetched yet, so there are no pictures to show.
        QVERIFY(sections->slider()->isCollapsed());
        server->route(
            "/api/home",
            FixtureResponse::json(
                200, envelope(QJsonObject{{"slider", QJsonArray{"http://127.0.0.1:1/a.jpg"}}})));
        // The screen is already up, so the slider has to open by itself when the record arrives.
        // The picture's address is not on the fixture server: the count of 1 comes from the
        // record, not from a loaded picture.
        app->bloc().add(OnFetchHome{});
        QVERIFY(app->waitIdle());
        QVERIFY(!sections->slider()->isCollapsed());
        QCOMPARE(sections->slider()->carousel()->count(), 1);
        QCOMPARE(sections->slider()->carousel()->interval(), 3000);
    }
};

// Supplies main() with the application object that the widgets need. The include after it brings
// in the moc output, needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestScreenCatalogue)
#include "tst_screen_catalogue.moc"
