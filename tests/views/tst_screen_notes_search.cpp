// "Search my notes" on the dashboard: shown while the student has notes; its page finds through
// all of them as Arabic is typed, each row naming subject, lecture and moment; a result opens
// its lecture through the service (as continue-watching does) at the note's moment, on the
// desktop page and in the mobile player, and a lecture no longer listed is said.
#include <QAccessible>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

#include "api_replies.h"
#include "app/app_context.h"
#include "core/preferences.h"
#include "fake_player_backend.h"
#include "fixture_server.h"
#include "screen_harness.h"
#include "screens/courses/lecture_player_screen.h"
#include "screens/home/main_screen.h"
#include "screens/home/notes_search_screen.h"
#include "state/home_bloc.h"
#include "student/student_store.h"
#include "student/study_notes.h"
#include "study_notes_fixture.h"
#include "widgets/cards/notes_list.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/filter_field.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/frame/web_view.h"

using namespace velarin;

using ApiReplies::envelope;
using namespace StudyNotesFixture;

class TestScreenNotesSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Declared after server, so it is destroyed first; the harness was given that server's
    // address.
    std::unique_ptr<ScreenHarness> app;
    // The address and lecture of each call to the opener hook set in start(), which also clears
    // this list.
    QList<std::pair<QString, std::optional<WebView::Lecture>>> opened;

    // The reference belongs to the current app, so fetch it again after start() has replaced the
    // harness.
    StudyNotes& notes() { return app->context().studyNotes(); }

    // Has to run first in a test: until then app is null and notes() would dereference it.
    void start(const QString& platform = {})
    {
        // The old harness goes before the server it was talking to is replaced.
        app.reset();
        server = std::make_unique<FixtureServer>();
        // A path without its own route gets an empty list, so a test routes just the answers it
        // cares about.
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        app = std::make_unique<ScreenHarness>(server->url(), QStringLiteral("search-device"),
                                              platform);
        app->resize(platform == u"android" ? 420 : 900, 800);
        app->context().session().token = QStringLiteral("token-1");
        // What an earlier test left in the data directory is removed before the notes are
        // reopened. The tests count on starting with none: shownWhileThereAreNotes() first expects
        // a hidden button.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        notes().close();
        notes().open(1);
        opened.clear();
        // The hook is static and captures this, so cleanup() must unset it before the test object
        // goes.
        WebView::setLectureOpener([this](const QString& url, const QString&,
                                         const std::optional<WebView::Lecture>& lecture) {
            opened.append({url, lecture});
        });
    }

    MainScreen* dashboard()
    {
        auto* page = new Page;
        auto* screen = new MainScreen(app->screens(), app->context().reachability());
        page->setBody(screen);
        app->navigator().replaceAll(page);
        return screen;
    }

    // The dashboard's "Search my notes" pressed; the search page on top.
    NotesSearchScreen* openSearch()
    {
        MainScreen* screen = dashboard();
        // Null for a hidden button makes the caller's QVERIFY fail at once. The cast below gives
        // null too if the click brought up some other page.
        if (!screen->notesSearch()->isVisible())
            return nullptr;
        screen->notesSearch()->click();
        return qobject_cast<NotesSearchScreen*>(app->top());
    }

private Q_SLOTS:
    // Installed before start() builds any screen, so the mobile player meets the fake engine.
    void init() { FakePlayerBackend::install(); }

    // Undone in reverse: the hook first, then the app while its server still answers, and the fake
    // backend once no player can be using it.
    void cleanup()
    {
        WebView::setLectureOpener({});
        app.reset();
        server.reset();
        FakePlayerBackend::uninstall();
    }

    void shownWhileThereAreNotes()
    {
        start();
        MainScreen* screen = dashboard();
        QVERIFY(!screen->notesSearch()->isVisible());
        const int id = notes().add(kAnatomy, kHeart, std::chrono::seconds(1), QStringLiteral("x"));
        // Checked without waiting: the button has to follow the store's changes within the add()
        // or remove() call itself.
        QVERIFY(screen->notesSearch()->isVisible());
        QCOMPARE(screen->notesSearch()->text(), QStringLiteral("Search my notes"));
        QVERIFY(notes().remove(id));
        QVERIFY(!screen->notesSearch()->isVisible());
        notes().add(kAnatomy, kHeart, std::chrono::seconds(1), QStringLiteral("x"));
        // The student leaving takes their notes, and the button, with them.
        notes().close();
        QVERIFY(!screen->notesSearch()->isVisible());
    }

    // The found column holds the expected note ids in row order, separated by spaces. Matches keep
    // their order from the full list: "7 1 8" is "7 1 2 8 3 4 5 6" with the others left out.
    void findsThroughAllNotes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("found");
        QTest::newRow("every note, by subject, lecture and moment")
            << QString() << "7 1 2 8 3 4 5 6";
        QTest::newRow("both subjects, hamza and diacritics as typed")
            << QStringLiteral("الاذين") << "7 1 8";
        QTest::newRow("tatweel, a lecture's name") << QStringLiteral("الدم") << "7 1 6";
        // Two words narrow the list together; the first ends in a plain ha where the usual
        // spelling has ta marbuta.
        QTest::newRow("ta marbuta, Arabic-Indic digit") << QStringLiteral("الدرقيه ٧") << "4";
        QTest::newRow("English words in any order") << QStringLiteral("PRESSURE blood") << "7";
        QTest::newRow("nothing") << QStringLiteral("kidney") << "";
    }

    void findsThroughAllNotes()
    {
        QFETCH(QString, query);
        QFETCH(QString, found);
        start();
        add(notes());
        NotesSearchScreen* search = openSearch();
        QVERIFY(search);
        // The field takes the keys first.
        QTRY_COMPARE(search->window()->focusWidget(),
                     static_cast<QWidget*>(search->list()->filterField()));
        search->list()->filterField()->setText(query);
        QAbstractItemView* view = search->list()->view();
        // Read straight after setText(), so the filtering must be done by the time that call
        // returns.
        QCOMPARE(ids(view), found);
        QCOMPARE(search->list()->showsEmptyText(), found.isEmpty());
        // With no rows there is no first name or description to compare, and first() on an empty
        // list is not allowed.
        if (found.isEmpty()) {
            QCOMPARE(search->list()->emptyText()->text(), QStringLiteral("No notes found"));
            return;
        }
        // Named by the text, described by subject, lecture and moment.
        const QStringList described = descriptions(view);
        const QStringList named = names(view);
        // Looks up the note expected in the top row: "7 1 8" gives "7", so note 7 supplies the
        // texts.
        const std::optional<StudyNote> first = notes().find(found.section(u' ', 0, 0).toInt());
        QCOMPARE(named.first(), first->text);
        QCOMPARE(described.first(),
                 QStringLiteral("%1, %2, %3")
                     .arg(first->subject.name, first->lecture.name, momentText(first->moment)));
    }

    void resultOpensItsLecture_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("listed");
        QTest::newRow("desktop page") << "linux" << true;
        QTest::newRow("mobile player") << "android" << true;
        QTest::newRow("no longer listed") << "linux" << false;
    }

    // Follows one result, note 4 at 90 seconds, from the Return key through the lecture request to
    // one of three endings: a notice, the mobile player or the desktop opener.
    void resultOpensItsLecture()
    {
        QFETCH(QString, platform);
        QFETCH(bool, listed);
        start(platform);
        Preferences::init();
        // Differs from the note's 90 seconds, so the checks below show that the note's moment wins
        // over the saved position.
        StudentStore::savePosition(kGlands.id, 500); // where the student stopped
        add(notes());
        // This lecture is in the answer in every case, so "no longer listed" means a list without
        // the wanted lecture, not an empty one.
        QJsonArray lectures{QJsonObject{
            {"id", kHeart.id}, {"name", kHeart.name}, {"video_code", "v101"}, {"duration", 70}}};
        if (listed)
            lectures.append(QJsonObject{{"id", kGlands.id},
                                        {"name", kGlands.name},
                                        {"video_code", "v102"},
                                        {"duration", 70}});
        server->route("/api/get/material/videos", FixtureResponse::json(200, envelope(lectures)));
        NotesSearchScreen* search = openSearch();
        QVERIFY(search);
        search->list()->filterField()->setText(QStringLiteral("الغده"));
        QAbstractItemView* view = search->list()->view();
        QCOMPARE(ids(view), QStringLiteral("4"));
        // The filter field holds the focus until now; Return is meant for the list and acts on its
        // current row.
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_COMPARE(server->countPath("/api/get/material/videos"), 1);
        QVERIFY(app->waitIdle());
        // The lecture list must be asked for by the note's own subject.
        for (const FixtureRequest& request : server->requests())
            if (request.path == "/api/get/material/videos")
                QCOMPARE(request.formField(QStringLiteral("material_id")),
                         QString::number(kAnatomy.id));
        if (!listed) {
            QTRY_VERIFY(SnackBar::current(&app->window()));
            QCOMPARE(SnackBar::current(&app->window())->text(),
                     QStringLiteral("This lecture is no longer available"));
            QVERIFY(opened.isEmpty());
            // The student stays on the search page and can pick another result.
            QCOMPARE(app->top(), search);
            QCOMPARE(notes().all().size(), 8); // the note stays
        } else if (platform == u"android") {
            QTRY_COMPARE(app->topClass(), QStringLiteral("LecturePlayerScreen"));
            QCOMPARE(app->context().session().positionId, kGlands.id);
            FakePlayerBackend* engine = FakePlayerBackend::last();
            // The jump can show only once the engine accepts seeking; 90 seconds is then 90000 in
            // the engine's milliseconds.
            engine->becomeSeekable();
            QTRY_COMPARE(engine->position(), qint64(90000));
        } else {
            QTRY_COMPARE(opened.size(), 1);
            // v102 is the video_code from the routed list, so the address was built from the
            // service's answer.
            QVERIFY2(opened[0].first.contains(QStringLiteral("videoId=v102")),
                     qPrintable(opened[0].first));
            QCOMPARE(opened[0].second->id, kGlands.id);
            QCOMPARE(opened[0].second->start, std::optional(std::chrono::seconds(90)));
        }
    }
};

// Supplies main(). The moc file is included below because the Q_OBJECT class is defined in this
// source file, not in a header.
QTEST_MAIN(TestScreenNotesSearch)
#include "tst_screen_notes_search.moc"
