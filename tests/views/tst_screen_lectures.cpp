// The mobile lecture branch through the platform override: the lectures list, the player
// screen over a scripted engine (resume, switching, storing the position, marking a lecture
// watched past its first minute, pausing, releasing, the default video, closing on the failure
// of their own request), the moving watermark driven through its clock, and the how-to player's
// full screen. The player's study controls: a table of the player's keys and what each does to the
// video's place, rate and play in either language with the focus anywhere on the screen; the
// lecture's notes under the player (added by key at the video's moment, a note tapped plays from
// it, the notes following the lecture switched to, the panel's open state kept); the student's
// speed given to every lecture; full screen, Esc and Back; the sheet of keys.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QVariantAnimation>

#include "api/reply_decoder.h"
#include "api_replies.h"
#include "app/app_context.h"
#include "core/preferences.h"
#include "core/translator.h"
#include "fake_player_backend.h"
#include "fixture_server.h"
#include "models/main_api_model.h"
#include "pictures/picture_view.h"
#include "screen_harness.h"
#include "screens/about/how_register_screen.h"
#include "screens/courses/lecture_player_screen.h"
#include "screens/courses/lectures_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "student/study_notes.h"
#include "student/watched_lectures.h"
#include "tiles.h"
#include "widget_probes.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/elided_label.h"
#include "widgets/controls/expandable_panel.h"
#include "widgets/controls/filter_field.h"
#include "widgets/controls/live_announcer.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/player/lecture_notes_panel.h"
#include "widgets/player/speed_control.h"
#include "widgets/player/study_controls.h"
#include "widgets/player/video_player_controller.h"
#include "widgets/player/video_player_view.h"
#include "widgets/player/watermark_overlay.h"

using namespace velarin;

using ApiReplies::envelope;

namespace {

// Lectures 101, 102, 103 with codes code1..code3 and 11, 12, 13 minutes.
QJsonArray lectures(int count)
{
    QJsonArray out;
    // Counting from 1 keeps id, name, code and minutes in step, so the card at index k holds
    // lecture 101 + k. That is why tests that tap index 2 expect id 103.
    for (int i = 1; i <= count; ++i)
        out.append(QJsonObject{{"id", 100 + i},
                               {"name", QStringLiteral("Lecture %1").arg(i)},
                               {"video_code", QStringLiteral("code%1").arg(i)},
                               {"duration", 10 + i}});
    return out;
}

ApiResult<QList<CatalogueEntry>> reply(const QByteArray& body)
{
    return ReplyDecoder::list<CatalogueEntry>(QJsonDocument::fromJson(body).object());
}

// What a screen reader reads of the tile at that row: its name and its description.
QString nameOf(TileGridView* grid, int row)
{
    return QAccessible::queryAccessibleInterface(grid)->child(row)->text(QAccessible::Name);
}

QString descriptionOf(TileGridView* grid, int row)
{
    return QAccessible::queryAccessibleInterface(grid)->child(row)->text(QAccessible::Description);
}

QVariant roleOf(TileGridView* grid, int row, int role)
{
    return grid->model()->index(row, 0).data(role);
}

bool watchedAt(TileGridView* grid, int row)
{
    return roleOf(grid, row, TileModel::WatchedRole).toBool();
}

constexpr int kStudent = 7;
constexpr qint64 kLectureMs = qint64{15} * 60 * 1000; // the scripted engine's media

} // namespace

class TestScreenLectures : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<ScreenHarness> app;
    quint64 lecturesRequest = 0; // the request that brought the lectures start() lists

    void start(const QJsonArray& list = lectures(3))
    {
        app.reset();
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        app = std::make_unique<ScreenHarness>(server->url(), QStringLiteral("lectures-device"),
                                              QStringLiteral("android"));
        app->resize(420, 800);
        app->navigator().push(new Page); // the home shell's place
        Preferences::init();
        for (const char* key : {"101", "102", "103", LectureNotesPanel::kExpandedKey})
            Preferences::remove(QString::fromLatin1(key));
        lecturesRequest = app->bloc().add(OnFetchLectures{reply(envelope(list))});
        QVERIFY(app->waitIdle());
    }

    // The address the engine should be given for a video code, built on the test server's own
    // root.
    QString media(const QString& code) const
    {
        return server->url().toString() + QStringLiteral("media/") + code;
    }

    LecturesScreen* openLectures() { return openLectures(lecturesRequest); }

    LecturesScreen* openLectures(quint64 request)
    {
        Routes::openLectures(app->screens(), {.id = 4, .name = QStringLiteral("Anatomy")}, request);
        return qobject_cast<LecturesScreen*>(app->top());
    }

    // Taps the tile of the lecture at i of the list; the player screen on top, its engine
    // made.
    LecturePlayerScreen* tap(LecturesScreen* screen, int i)
    {
        const int id = app->bloc().state().lectures()->at(i).id;
        if (!Tiles::click(QStringLiteral("lectureTile_%1").arg(id), screen))
            return nullptr;
        return qobject_cast<LecturePlayerScreen*>(app->top());
    }

    StudyNotes& notes() { return app->context().studyNotes(); }

    // A student signed in with no notes yet, at this playback rate.
    void openNotes(double rate = 1)
    {
        notes().open(kStudent);
        const QList<StudyNote> earlier = notes().all();
        for (const StudyNote& note : earlier)
            notes().remove(note.id);
        QVERIFY(notes().setPlaybackRate(rate));
    }

    // The lecture at i of the list playing, its engine able to seek and at `at` ms.
    LecturePlayerScreen* playingLecture(int i, qint64 at)
    {
        LecturePlayerScreen* player = tap(openLectures(), i);
        if (!player)
            return nullptr;
        app->window().activateWindow();
        if (!QTest::qWaitForWindowActive(&app->window()))
            return nullptr;
        FakePlayerBackend::last()->becomeSeekable(kLectureMs);
        FakePlayerBackend::last()->advance(at);
        return player;
    }

    static QString spoken(LecturePlayerScreen* player)
    {
        return player->study()->announcer()->text();
    }

    // Tells a key that was never written from one holding an empty text: the first gives
    // "<absent>", the second gives "".
    static QString savedPosition(int id)
    {
        return Preferences::contains(QString::number(id))
                   ? Preferences::getString(QString::number(id))
                   : QStringLiteral("<absent>");
    }

private Q_SLOTS:
    // The fake has to be in place before a test opens its first player, as the tests then fetch
    // the engine through FakePlayerBackend::last().
    void init() { FakePlayerBackend::install(); }

    void cleanup()
    {
        if (app) {
            notes().close();
            // Each test starts in English, left to right.
            app->context().languageHost().setLocale(
                QLocale(QLocale::English, QLocale::UnitedStates));
        }
        app.reset();
        server.reset();
        FakePlayerBackend::uninstall();
    }

    void lecturesList()
    {
        QJsonArray list = lectures(3);
        QJsonObject noDuration = list[1].toObject();
        noDuration.remove("duration");
        list[1] = noDuration;
        start(list);
        LecturesScreen* screen = openLectures();
        QVERIFY(screen);
        QCOMPARE(screen->appBar()->title(), QStringLiteral("Lectures"));
        TileGridView* grid = screen->grid();
        QCOMPARE(grid->count(), 3);
        QCOMPARE(nameOf(grid, 0), QStringLiteral("Lecture 1"));
        QCOMPARE(descriptionOf(grid, 0), QStringLiteral("11 Minutes"));
        QCOMPARE(descriptionOf(grid, 1), QStringLiteral("0 Minutes"));
        QCOMPARE(roleOf(grid, 2, TileModel::PictureRole).toString(),
                 server->url().toString() + QStringLiteral("vi/code3/mqdefault.jpg"));
        QCOMPARE(grid->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        // Before any tap the first lecture is the tracked one.
        QCOMPARE(app->context().session().positionId, 101);

        // Leaving without a tap stores nothing.
        app->navigator().back();
        QCOMPARE(savedPosition(101), QStringLiteral("<absent>"));
    }

    void emptyList()
    {
        start(QJsonArray{});
        LecturesScreen* screen = openLectures();
        QVERIFY(screen);
        QCOMPARE(screen->grid()->count(), 0);
        QCOMPARE(app->context().session().positionId, -1);
        QVERIFY(screen->emptyText()->isVisibleTo(screen));
        QVERIFY(!screen->filterField()->isVisibleTo(screen));
    }

    // The field above the cards narrows them by the words typed, Arabic-aware; none found
    // says so; a narrowed card plays its own lecture; Esc brings every card back.
    void filterNarrowsTheLectures()
    {
        QJsonArray list = lectures(3);
        list.append(QJsonObject{{"id", 200},
                                {"name", QStringLiteral("المحاضرة الأولى: الـتـشـريـح")},
                                {"video_code", QStringLiteral("anat")},
                                {"duration", 40}});
        start(list);
        LecturesScreen* screen = openLectures();
        QVERIFY(screen);
        const auto shown = [screen] {
            return QStringList(Tiles::showing(QStringLiteral("lectureTile_"), screen));
        };
        QCOMPARE(shown().size(), 4);
        QVERIFY(screen->filterField()->isVisibleTo(screen));
        QVERIFY(!screen->emptyText()->isVisibleTo(screen));

        screen->filterField()->setText(QStringLiteral("lecture 2"));
        QCOMPARE(shown(), QStringList{QStringLiteral("lectureTile_102")});
        screen->filterField()->setText(QStringLiteral("محاضرة 9"));
        QVERIFY(shown().isEmpty());
        QVERIFY(screen->emptyText()->isVisibleTo(screen));
        screen->filterField()->setText(QStringLiteral("تشريح الاولى"));
        QCOMPARE(shown(), QStringList{QStringLiteral("lectureTile_200")});
        QVERIFY(!screen->emptyText()->isVisibleTo(screen));

        LecturePlayerScreen* player = tap(screen, 3);
        QVERIFY(player);
        QCOMPARE(app->context().session().positionId, 200);
        app->navigator().back();
        QCOMPARE(app->top(), screen);

        screen->filterField()->setFocus();
        QTest::keyClick(screen->filterField(), Qt::Key_Escape);
        QVERIFY(screen->filterField()->text().isEmpty());
        QCOMPARE(shown().size(), 4);
        QCOMPARE(app->top(), screen);
    }

    // The saved text is in whole seconds and the engine works in milliseconds: "754" gives 754000.
    // Text that is not a plain number starts from 0, and "12:34" is not read as 12.
    void resumesAtTheSavedPosition_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<qint64>("startMs");
        QTest::newRow("754 s") << "754" << qint64(754000);
        QTest::newRow("null") << "null" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("not a number") << "12:34" << qint64(0);
    }

    void resumesAtTheSavedPosition()
    {
        QFETCH(QString, saved);
        QFETCH(qint64, startMs);
        start();
        Preferences::save(QStringLiteral("103"), saved);
        LecturesScreen* screen = openLectures();
        LecturePlayerScreen* player = tap(screen, 2);
        QVERIFY(player);
        QCOMPARE(player->currentIndex(), 2);
        QCOMPARE(player->appBar()->title(), QStringLiteral("Lecture 3"));
        QCOMPARE(app->context().session().positionId, 103);
        FakePlayerBackend* engine = FakePlayerBackend::last();
        QVERIFY(engine);
        QCOMPARE(engine->calls.mid(0, 2),
                 (QStringList{QStringLiteral("setSource ") + media("code3"), "play"}));
        QVERIFY(engine->isPlaying());
        // Nothing is sent to the engine before it can seek (it would drop it).
        QCOMPARE(engine->calls.size(), 2);

        engine->becomeSeekable();
        QCOMPARE(engine->position(), startMs);
        QCOMPARE(engine->calls.filter("dropped").size(), 0);
        QCOMPARE(engine->calls.filter("seek").size(), startMs ? 1 : 0);
        // `position` follows the player from then on.
        engine->advance(2000);
        QCOMPARE(qint64(app->context().session().position.count()), startMs + 2000);
    }

    void switchingAndStoringUnderTheLastLecture()
    {
        start();
        Preferences::save(QStringLiteral("101"), QStringLiteral("30"));
        LecturesScreen* screen = openLectures();
        QPointer<LecturePlayerScreen> player = tap(screen, 2);
        FakePlayerBackend* engine = FakePlayerBackend::last();
        engine->becomeSeekable();
        engine->advance(100000);

        // The other lectures are listed, the playing one hidden.
        QCOMPARE(player->rows()->count(), 2);
        QCOMPARE(nameOf(player->rows(), 0), QStringLiteral("Lecture 1"));
        QCOMPARE(nameOf(player->rows(), 1), QStringLiteral("Lecture 2"));
        QCOMPARE(descriptionOf(player->rows(), 1), QStringLiteral("12 Minutes"));

        engine->calls.clear();
        QVERIFY(Tiles::click(QStringLiteral("lectureRow_101"), player));
        // Same screen, same engine, another lecture.
        QCOMPARE(app->top(), player.data());
        QCOMPARE(FakePlayerBackend::made().size(), 1);
        QCOMPARE(player->currentIndex(), 0);
        QCOMPARE(engine->calls.mid(0, 3),
                 (QStringList{"pause", QStringLiteral("setSource ") + media("code1"), "play"}));
        QCOMPARE(player->findChild<ElidedLabel*>("playerTitle")->text(),
                 QStringLiteral("Lecture 1"));
        QCOMPARE(player->rows()->count(), 2);
        QCOMPARE(nameOf(player->rows(), 0), QStringLiteral("Lecture 2"));
        QCOMPARE(app->context().session().positionId, 101);
        // The switch stores nothing; lecture 1 resumes at its own saved place.
        QCOMPARE(savedPosition(103), QStringLiteral("<absent>"));
        engine->becomeSeekable();
        QCOMPARE(engine->position(), qint64(30000));
        engine->advance(12900);

        // Back: the player is paused and released, and the position (whole seconds) is
        // stored under the lecture shown last.
        FakePlayerBackend::journal().clear();
        app->navigator().back();
        QCOMPARE(app->top(), screen);
        QCOMPARE(FakePlayerBackend::journal(), (QStringList{"pause", "stop", "released"}));
        QTRY_VERIFY(player.isNull());
        QCOMPARE(savedPosition(101), QStringLiteral("42"));
        QCOMPARE(savedPosition(103), QStringLiteral("<absent>"));
        QTRY_VERIFY(FakePlayerBackend::made().first().isNull());
    }

    // Played past its first minute, a lecture is watched: its card says so in the player's
    // list and in the lectures list. A lecture switched to is not marked by the position the
    // previous one had reached.
    void watchedPastTheFirstMinute()
    {
        start();
        WatchedLectures& watched = app->context().watchedLectures();
        watched.clear();
        LecturesScreen* screen = openLectures();
        QPointer<LecturePlayerScreen> player = tap(screen, 2);
        FakePlayerBackend* engine = FakePlayerBackend::last();
        engine->becomeSeekable();
        engine->advance(59000);
        QVERIFY(!watched.isWatched(4, 103));
        engine->advance(1000);
        QVERIFY(watched.isWatched(4, 103));
        QVERIFY(watchedAt(screen->grid(), 2));
        QCOMPARE(descriptionOf(screen->grid(), 2), QStringLiteral("13 Minutes, Watched"));

        QVERIFY(Tiles::click(QStringLiteral("lectureRow_101"), player));
        QCOMPARE(player->currentIndex(), 0);
        // Pausing the previous lecture reported its place past the minute: not the new one's.
        QVERIFY(!watched.isWatched(4, 101));
        QCOMPARE(Tiles::showing(QStringLiteral("lectureRow_"), player).at(1),
                 QStringLiteral("lectureRow_103"));
        QVERIFY(watchedAt(player->rows(), 1));
        QCOMPARE(descriptionOf(player->rows(), 1), QStringLiteral("13 Minutes, Watched"));
        QVERIFY(!watchedAt(player->rows(), 0));
        engine->becomeSeekable();
        engine->advance(30000);
        QVERIFY(!watched.isWatched(4, 101));
        engine->advance(31000);
        QVERIFY(watched.isWatched(4, 101));

        app->navigator().back();
        QTRY_VERIFY(player.isNull());
        QCOMPARE(app->top(), screen);
        QList<bool> marks;
        for (int row = 0; row < screen->grid()->count(); ++row)
            marks << watchedAt(screen->grid(), row);
        QCOMPARE(marks, (QList<bool>{true, false, true}));
    }

    // The student is signed out while a lecture plays: the saved positions go, and the
    // player closing after that stores nothing for the next student to resume from.
    void signOutWhilePlayingLeavesNoPosition()
    {
        start();
        Preferences::save(QStringLiteral("101"), QStringLiteral("30"));
        QPointer<LecturePlayerScreen> player = tap(openLectures(), 2);
        FakePlayerBackend* engine = FakePlayerBackend::last();
        engine->becomeSeekable();
        engine->advance(50000);
        app->bloc().add(OnLogout{});
        QVERIFY(app->waitIdle());
        QCOMPARE(app->context().session().positionId, -1);
        QCOMPARE(savedPosition(101), QStringLiteral("<absent>"));
        // The shell replaces the stack, as the sign-out reset does.
        app->navigator().replaceAll(new Page);
        QTRY_VERIFY(player.isNull());
        QCOMPARE(savedPosition(103), QStringLiteral("<absent>"));
    }

    void pausesWhenCovered()
    {
        start();
        LecturePlayerScreen* player = tap(openLectures(), 0);
        FakePlayerBackend* engine = FakePlayerBackend::last();
        QVERIFY(engine->isPlaying());
        app->navigator().push(new Page);
        QVERIFY(!engine->isPlaying());
        QVERIFY(!player->controller()->isDisposed());
    }

    void defaultVideoOutOfRange()
    {
        start();
        app->context().session().positionId = 55;
        auto* player = new LecturePlayerScreen(
            app->screens(), {.id = 4, .name = QStringLiteral("x")}, 7, lecturesRequest);
        app->navigator().push(player);
        FakePlayerBackend* engine = FakePlayerBackend::last();
        QCOMPARE(engine->source().toString(), media("qxOkaU6RVz4"));
        QCOMPARE(app->context().session().positionId, 55);
        QVERIFY(!player->showsSpinner());
        QCOMPARE(player->rows()->count(), 3);

        // No lectures at all: the spinner in place of the player.
        start(QJsonArray{});
        auto* empty = new LecturePlayerScreen(
            app->screens(), {.id = 4, .name = QStringLiteral("x")}, 0, lecturesRequest);
        app->navigator().push(empty);
        QVERIFY(empty->showsSpinner());
        QCOMPARE(FakePlayerBackend::last()->source().toString(), media("qxOkaU6RVz4"));
    }

    // The failure of the request that brings their lectures closes the list and the player
    // opened from it; another lecture list's failure leaves both open.
    void lectureFailureClosesItsOwnScreens_data()
    {
        QTest::addColumn<bool>("own");
        QTest::newRow("their own request") << true;
        QTest::newRow("another subject's request") << false;
    }

    void lectureFailureClosesItsOwnScreens()
    {
        QFETCH(bool, own);
        start();
        const int depth = app->navigator().depth();
        const quint64 failing = app->bloc().add(
            OnFetchLectures{reply(ApiReplies::error(QStringLiteral("Unauthenticated.")))});
        // Both open before the failure is handled; the lectures shown meanwhile are start()'s.
        QPointer<LecturesScreen> screen = openLectures(own ? failing : lecturesRequest);
        QVERIFY(screen);
        screen->open(1);
        QPointer<LecturePlayerScreen> player = qobject_cast<LecturePlayerScreen*>(app->top());
        QVERIFY(player);
        QCOMPARE(app->navigator().depth(), depth + 2);
        QVERIFY(app->waitIdle());
        QCOMPARE(app->bloc().state().notice().kind, Notice::Kind::Failure);
        if (own) {
            QTRY_VERIFY(screen.isNull() && player.isNull());
            QCOMPARE(app->navigator().depth(), depth);
            return;
        }
        QTest::qWait(50); // a closing screen would be deleted later: let that run
        QVERIFY(screen && player);
        QCOMPARE(app->top(), player.data());
    }

    // The failures of other requests (a purchase, the profile) are not the lectures': the
    // list and the player stay open.
    void otherFailuresLeaveBothScreensOpen()
    {
        start();
        QPointer<LecturesScreen> screen = openLectures();
        QPointer<LecturePlayerScreen> player = tap(screen, 1);
        server->route("/api/buy/course",
                      FixtureResponse::json(200, ApiReplies::error(QStringLiteral("Used code"))));
        server->route("/api/me", FixtureResponse::text(503, "down"));
        app->bloc().add(OnBuyCourse{3, QStringLiteral("0123456789")});
        app->bloc().add(OnFetchProfile{});
        QVERIFY(app->waitIdle());
        QCOMPARE(app->bloc().state().notice().kind, Notice::Kind::Failure);
        QTest::qWait(50); // a closing screen would be deleted later: let that run
        QVERIFY(screen && player);
        QCOMPARE(app->top(), player.data());
    }

    void playerKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus"); // the control with the focus
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<qint64>("from"); // where the video stands; -1: it cannot play yet
        QTest::addColumn<qint64>("position");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("said");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const QString player = QStringLiteral("videoPlayer");
        const QString others = QStringLiteral("lectureRow");
        const QString speed = QStringLiteral("speedRates");
        const QString add = QStringLiteral("addNote");
        const qint64 at = 61500;
        QTest::newRow("Space pauses") << int(Qt::Key_Space) << none << player << false << at << at
                                      << 1.0 << false << "Paused";
        QTest::newRow("K on the other lectures pauses")
            << int(Qt::Key_K) << none << others << false << at << at << 1.0 << false << "Paused";
        QTest::newRow("Left goes back") << int(Qt::Key_Left) << none << speed << false << at
                                        << at - 5000 << 1.0 << true << "5 seconds back";
        QTest::newRow("Right goes forward") << int(Qt::Key_Right) << none << player << false << at
                                            << at + 5000 << 1.0 << true << "5 seconds forward";
        QTest::newRow("J") << int(Qt::Key_J) << none << add << false << at << at - 10000 << 1.0
                           << true << "10 seconds back";
        QTest::newRow("L") << int(Qt::Key_L) << none << others << false << at << at + 10000 << 1.0
                           << true << "10 seconds forward";
        QTest::newRow("Left at the start stays at it")
            << int(Qt::Key_Left) << none << player << false << qint64(3000) << qint64(0) << 1.0
            << true << "5 seconds back";
        QTest::newRow("L at the end stays at it")
            << int(Qt::Key_L) << none << player << false << kLectureMs - 4000 << kLectureMs << 1.0
            << true << "10 seconds forward";
        QTest::newRow("Shift+. faster") << int(Qt::Key_Greater) << shift << player << false << at
                                        << at << 1.25 << true << "Speed 1.25x";
        QTest::newRow("Shift+, slower") << int(Qt::Key_Less) << shift << others << false << at << at
                                        << 0.75 << true << "Speed 0.75x";
        QTest::newRow("Arabic: Space pauses") << int(Qt::Key_Space) << none << player << true << at
                                              << at << 1.0 << false << "متوقف مؤقتاً";
        QTest::newRow("Arabic: Left still goes back")
            << int(Qt::Key_Left) << none << player << true << at << at - 5000 << 1.0 << true
            << "رجوع 5 ثوانٍ";
        QTest::newRow("Arabic: L still goes forward")
            << int(Qt::Key_L) << none << speed << true << at << at + 10000 << 1.0 << true
            << "تقدّم 10 ثوانٍ";
        QTest::newRow("Arabic: Shift+. faster") << int(Qt::Key_Greater) << shift << player << true
                                                << at << at << 1.25 << true << "السرعة 1.25×";
        QTest::newRow("Left before the video can play")
            << int(Qt::Key_Left) << none << player << false << qint64(-1) << qint64(0) << 1.0
            << true << "The video is not ready to play";
        QTest::newRow("Space before the video can play")
            << int(Qt::Key_Space) << none << others << false << qint64(-1) << qint64(0) << 1.0
            << true << "The video is not ready to play";
        QTest::newRow("Arabic: Shift+. before the video can play")
            << int(Qt::Key_Greater) << shift << player << true << qint64(-1) << qint64(0) << 1.0
            << true << "الفيديو غير جاهز للتشغيل بعد";
    }

    void playerKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(bool, arabic);
        QFETCH(qint64, from);
        QFETCH(qint64, position);
        QFETCH(double, rate);
        QFETCH(bool, playing);
        QFETCH(QString, said);
        start();
        openNotes();
        if (arabic)
            app->context().languageHost().setLocale(
                QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates));
        LecturePlayerScreen* player = from >= 0 ? playingLecture(2, from) : tap(openLectures(), 2);
        QVERIFY(player);
        QCOMPARE(player->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        FakePlayerBackend* engine = FakePlayerBackend::last();
        auto* focused = player->findChild<QWidget*>(focus);
        QVERIFY(focused);
        focused->setFocus();
        QVERIFY(focused->hasFocus());
        engine->calls.clear();

        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers::fromInt(modifiers));
        QCOMPARE(engine->position(), position);
        QCOMPARE(engine->playbackRate(), rate);
        QCOMPARE(notes().playbackRate(), rate);
        QCOMPARE(player->study()->speedControl()->rate(), rate);
        QCOMPARE(engine->isPlaying(), playing);
        QCOMPARE(spoken(player), said);
        QCOMPARE(player->study()->announcer()->accessibleName(), said);
        if (from < 0)
            QCOMPARE(engine->calls, QStringList());
        // The key went to the video alone: the focus stayed, the other lectures stayed put.
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(app->top(), player);
        QCOMPARE(player->currentIndex(), 2);
    }

    // N notes the video's moment under the player; a tap on a note plays from it; the notes
    // follow the lecture switched to in place; the panel stays closed once closed.
    void notesBelowThePlayer()
    {
        start();
        openNotes();
        LecturePlayerScreen* player = playingLecture(2, 61500);
        QVERIFY(player);
        LectureNotesPanel* panel = player->study()->notesPanel();
        QVERIFY(panel->isExpanded());
        // Below the player, above the other lectures.
        QVERIFY(panel->mapTo(player, QPoint()).y() >=
                player->player()->mapTo(player, QPoint(0, player->player()->height())).y());
        QVERIFY(panel->mapTo(player, QPoint(0, panel->height())).y() <=
                player->rows()->mapTo(player, QPoint()).y());
        auto* list = panel->findChild<QListView*>(QStringLiteral("lectureNotesList"));
        auto* editor = panel->findChild<QLineEdit*>(QStringLiteral("noteEditor"));
        auto* empty = panel->findChild<QLabel*>(QStringLiteral("lectureNotesEmpty"));
        QVERIFY(empty->isVisible());
        QVERIFY(!list->isVisible());

        // Esc drops a note being written; the player stays.
        player->player()->setFocus();
        QTest::keyClick(player->player(), Qt::Key_N);
        QCOMPARE(QApplication::focusWidget(), editor);
        typeText(editor, QStringLiteral("draft"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QCOMPARE(app->top(), player);
        QVERIFY(notes().all().isEmpty());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
        QCOMPARE(QApplication::focusWidget(), editor);
        QVERIFY(editor->text().isEmpty());
        const QString mixed = QStringLiteral("ضغط الدم blood pressure");
        typeText(editor, mixed);
        QCOMPARE(editor->text(), mixed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(spoken(player), QStringLiteral("Note saved at 1:01"));
        const QList<StudyNote> onThird = notes().ofLecture(103);
        QCOMPARE(onThird.size(), 1);
        QCOMPARE(onThird.first().moment, std::chrono::milliseconds(61500));
        QCOMPARE(onThird.first().lecture.name, QStringLiteral("Lecture 3"));
        QCOMPARE(onThird.first().subject.id, 4);
        QVERIFY(list->isVisible());
        QVERIFY(!empty->isVisible());
        QCOMPARE(accessibleRowNames(list), QStringList{QStringLiteral("1:01  ") + mixed});

        // Typing played nothing; a tap on the note plays from its moment.
        FakePlayerBackend* engine = FakePlayerBackend::last();
        QVERIFY(engine->isPlaying());
        engine->pause();
        engine->advance(100000);
        const QModelIndex row = list->model()->index(0, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        QCOMPARE(engine->position(), qint64(61500));
        QVERIFY(engine->isPlaying());
        QCOMPARE(spoken(player), QStringLiteral("Playing from 1:01"));

        // Another lecture in place: its own notes (none), a note needs its video first.
        QVERIFY(Tiles::click(QStringLiteral("lectureRow_101"), player));
        QCOMPARE(player->currentIndex(), 0);
        QVERIFY(!list->isVisible());
        QVERIFY(empty->isVisible());
        auto* add = panel->findChild<QAbstractButton*>(QStringLiteral("addNote"));
        QVERIFY(!add->isEnabled());
        QCOMPARE(add->accessibleDescription(), QStringLiteral("A note needs the lecture's video"));
        QTest::keyClick(player->player(), Qt::Key_N);
        QCOMPARE(spoken(player), QStringLiteral("The video is not ready to play"));
        engine->becomeSeekable(kLectureMs);
        engine->advance(5000);
        QVERIFY(add->isEnabled());
        add->click();
        typeText(editor, QStringLiteral("Start"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(notes().ofLecture(101).size(), 1);
        QCOMPARE(notes().ofLecture(101).first().lecture.name, QStringLiteral("Lecture 1"));
        QCOMPARE(notes().ofLecture(103).size(), 1);
        QCOMPARE(accessibleRowNames(list), QStringList{QStringLiteral("0:05  Start")});

        // Closed, the panel stays closed for the next lecture opened.
        QTest::mouseClick(panel->findChild<ExpandablePanel*>()->header(), Qt::LeftButton);
        QVERIFY(!panel->isExpanded());
        app->navigator().back();
        LecturePlayerScreen* next = tap(qobject_cast<LecturesScreen*>(app->top()), 1);
        QVERIFY(next);
        QVERIFY(!next->study()->notesPanel()->isExpanded());
    }

    // The student's speed goes with them: given to the lecture as soon as it can play, to the
    // lecture switched to, and to the next one opened; unavailable, with the reason, until then.
    void speedGoesWithTheStudent()
    {
        start();
        openNotes(1.5);
        app->resize(360, 740);
        LecturePlayerScreen* player = tap(openLectures(), 2);
        QVERIFY(player);
        FakePlayerBackend* engine = FakePlayerBackend::last();
        SpeedControl* speed = player->study()->speedControl();
        auto* rates = speed->findChild<QComboBox*>(QStringLiteral("speedRates"));
        auto* reason = speed->findChild<QLabel*>(QStringLiteral("speedUnavailable"));
        QCOMPARE(speed->rate(), 1.5);
        QVERIFY(!rates->isEnabled());
        QVERIFY(reason->isVisible());
        QCOMPARE(rates->accessibleDescription(), QStringLiteral("Available once the video plays"));
        // The reason fits a phone's width.
        QVERIFY2(app->window().minimumSizeHint().width() <= 360,
                 qPrintable(QString::number(app->window().minimumSizeHint().width())));
        QCOMPARE(engine->calls.filter(QStringLiteral("rate")), QStringList());

        engine->becomeSeekable(kLectureMs);
        QCOMPARE(engine->playbackRate(), 1.5);
        QVERIFY(rates->isEnabled());
        QVERIFY(!reason->isVisible());

        // Switched in place: the new source plays at normal speed until given the rate again.
        QVERIFY(Tiles::click(QStringLiteral("lectureRow_101"), player));
        QCOMPARE(engine->playbackRate(), 1.0);
        QVERIFY(!rates->isEnabled());
        engine->becomeSeekable(kLectureMs);
        QCOMPARE(engine->playbackRate(), 1.5);

        // Chosen from the list: kept for the student and the next lecture.
        rates->setCurrentIndex(rates->findData(2.0));
        Q_EMIT rates->activated(rates->currentIndex());
        QCOMPARE(engine->playbackRate(), 2.0);
        QCOMPARE(notes().playbackRate(), 2.0);
        QCOMPARE(spoken(player), QStringLiteral("Speed 2x"));
        app->navigator().back();
        LecturePlayerScreen* next = tap(qobject_cast<LecturesScreen*>(app->top()), 1);
        QVERIFY(next);
        FakePlayerBackend* nextEngine = FakePlayerBackend::last();
        QVERIFY(nextEngine != engine);
        QCOMPARE(next->study()->speedControl()->rate(), 2.0);
        nextEngine->becomeSeekable(kLectureMs);
        QCOMPARE(nextEngine->playbackRate(), 2.0);

        // A video that fails cannot be sped.
        nextEngine->fail(QStringLiteral("no codec"));
        QVERIFY(!next->study()->speedControl()->isAvailable());
    }

    void fullScreenThenEscThenBack()
    {
        start();
        openNotes();
        LecturePlayerScreen* player = playingLecture(0, 1000);
        QVERIFY(player);
        LecturesScreen* lectures = nullptr;
        const int depth = app->navigator().depth();
        player->rows()->setFocus();
        QTest::keyClick(player->rows(), Qt::Key_F);
        QVERIFY(player->study()->isFullScreen());
        QVERIFY(app->window().windowState().testFlag(Qt::WindowFullScreen));
        QVERIFY(!player->appBar()->isVisible());
        QVERIFY(!player->study()->notesPanel()->isVisible());
        QVERIFY(!player->study()->bar()->isVisible());
        QVERIFY(!player->rows()->isVisible());
        QCOMPARE(spoken(player), QStringLiteral("Full screen. Esc leaves it."));
        QCOMPARE(player->player()->fullScreenButton()->accessibleName(),
                 QStringLiteral("Exit full screen"));
        // The video takes the window, at 16:9.
        QVERIFY(player->player()->width() == app->window().width() ||
                player->player()->height() >= app->window().height() - 1);
        QCOMPARE(player->player()->height(), player->player()->width() * 9 / 16);

        // Esc leaves full screen first, then the player; the player's button does as F.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!player->study()->isFullScreen());
        QVERIFY(!app->window().windowState().testFlag(Qt::WindowFullScreen));
        QVERIFY(player->appBar()->isVisible());
        QVERIFY(player->rows()->isVisible());
        QCOMPARE(app->navigator().depth(), depth);
        player->player()->showControls();
        QTest::mouseClick(player->player()->fullScreenButton(), Qt::LeftButton);
        QVERIFY(player->study()->isFullScreen());
        app->navigator().back();
        QVERIFY(!player->study()->isFullScreen());
        QCOMPARE(app->top(), player);

        // ? shows the sheet of keys, the same as the lecture page's.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Question, Qt::ShiftModifier);
        PlainDialog* sheet = nullptr;
        QTRY_VERIFY((sheet = dialogNamed(QStringLiteral("playerKeysDialog"))));
        QVERIFY(sheet->accessibleDescription().contains(QStringLiteral("Left always goes back")));
        sheet->reject();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(app->navigator().depth(), depth - 1);
        lectures = qobject_cast<LecturesScreen*>(app->top());
        QVERIFY(lectures);
    }

    // A run lasts 7000 ms and v is the share of it that has passed: 3500 gives .5, 1750 gives .25.
    // The offset is what the label has moved from its anchor, which watermark() works out from the
    // real sizes.
    void watermark_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("label");
        QTest::addColumn<QPointF>("offset");
        // Landscape 1000×600.
        QTest::newRow("landscape 1 v=0") << QSize(1000, 600) << 0 << 0 << QPointF(0, 0);
        QTest::newRow("landscape 1 v=.5") << QSize(1000, 600) << 3500 << 0 << QPointF(-500, 300);
        QTest::newRow("landscape 2 v=.25") << QSize(1000, 600) << 1750 << 1 << QPointF(250, 150);
        // Sideways this label hardly moves, as v itself is the only changing part: 0.5 - 270.27 is
        // about -269.77. Downwards it covers the window height times v, here 300.
        QTest::newRow("landscape 3 v=.5")
            << QSize(1000, 600) << 3500 << 2 << QPointF(0.5 - 1000 / 3.7, 300);
        // Portrait 420×800.
        QTest::newRow("portrait 1 v=.5")
            << QSize(420, 800) << 3500 << 0 << QPointF(-420 / 1.3 / 2, 800 / 4.2 / 2);
        QTest::newRow("portrait 2 v=.5")
            << QSize(420, 800) << 3500 << 1 << QPointF(420 / 1.3 / 2, 800 / 4.2 / 2);
        // One second of seven gives v = 1/7. The label moves about 0.14 across and 800 / 4.2 / 7,
        // about 27.2, down.
        QTest::newRow("portrait 3 v=1/7")
            << QSize(420, 800) << 1000 << 2 << QPointF(1 / 7.0, 800 / 4.2 / 7);
    }

    void watermark()
    {
        QFETCH(QSize, window);
        QFETCH(int, ms);
        QFETCH(int, label);
        QFETCH(QPointF, offset);
        start();
        app->context().session().waterMark = QStringLiteral("0599 123 456");
        app->resize(window.width(), window.height());
        LecturePlayerScreen* player = tap(openLectures(), 0);
        WatermarkOverlay* mark = player->player()->watermark();
        QVERIFY(mark);
        QCOMPARE(mark->label(0)->text(), QStringLiteral("0599 123 456"));
        QCOMPARE(mark->label(0)->font().pixelSize(), 18);
        QCOMPARE(mark->label(0)->font().weight(), QFont::Bold);
        // Over the picture, under the controls: a later sibling draws on top.
        const QObjectList layers = player->player()->children();
        QVERIFY(layers.indexOf(mark) <
                layers.indexOf(player->player()->findChild<QWidget*>("playerControls")));
        QVERIFY(layers.indexOf(mark) > layers.indexOf(player->player()->thumbnail()));

        // Still until the picture shows; label 1 first.
        QVERIFY(!mark->isStarted());
        QVERIFY(player->player()->showsThumbnail());
        FakePlayerBackend::last()->showPicture();
        QVERIFY(mark->isStarted());
        QVERIFY(!player->player()->showsThumbnail());
        mark->animation()->pause();
        mark->animation()->setCurrentTime(0);
        QCOMPARE(mark->visibleLabel(), 0);

        // Runs to the wanted label: each end of a 7-s run shows the next one.
        for (int i = 0; i < label; ++i) {
            mark->animation()->setCurrentTime(WatermarkOverlay::kRunMs);
            QCOMPARE(mark->visibleLabel(), i + 1);
            mark->animation()->pause();
        }
        mark->animation()->setCurrentTime(ms);
        QCOMPARE(mark->visibleLabel(), label);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(mark->label(i)->isVisible(), i == label);

        const QSize frame = mark->size();
        QCOMPARE(frame, player->player()->size());
        const QSize box = mark->label(label)->size();
        const QPointF anchors[] = {{qreal(frame.width() - box.width()), 0},
                                   {-2, 0},
                                   {qreal(frame.width() - 150 - box.width()), 0}};
        const QPointF expected = anchors[label] + offset;
        QCOMPARE(mark->label(label)->pos(), QPoint(qRound(expected.x()), qRound(expected.y())));

        // After label 3 comes label 1 again.
        for (int i = label; i < 3; ++i) {
            mark->animation()->setCurrentTime(WatermarkOverlay::kRunMs);
            mark->animation()->pause();
        }
        QCOMPARE(mark->visibleLabel(), 0);
    }

    void howToFullScreen()
    {
        start();
        Routes::openHowToRegister(app->screens(), QStringLiteral("howto01"));
        auto* screen = qobject_cast<HowRegisterScreen*>(app->top());
        QVERIFY(screen);
        QCOMPARE(FakePlayerBackend::last()->source().toString(), media("howto01"));
        QVERIFY(FakePlayerBackend::last()->isPlaying());
        QCOMPARE(screen->appBar()->title(), QStringLiteral("How To Register?"));
        VideoPlayerView* view = screen->player();
        // 16:9 in whole numbers, so the fraction is dropped: a width of 420 would give a height of
        // 236.
        QCOMPARE(view->height(), view->width() * 9 / 16);

        // The bar's arrow does nothing outside full screen.
        view->showControls();
        QTest::mouseClick(screen->topBackButton(), Qt::LeftButton);
        QCOMPARE(app->top(), screen);
        QVERIFY(!screen->isFullScreen());

        QTest::mouseClick(view->fullScreenButton(), Qt::LeftButton);
        QVERIFY(screen->isFullScreen());
        QVERIFY(!screen->appBar()->isVisible());
        // Full screen concerns the page and the window together: the app bar goes away and the
        // window state changes. The arrow in the player's bar has to undo both.
        QVERIFY(app->window().windowState() & Qt::WindowFullScreen);
        QCOMPARE(view->fullScreenButton()->accessibleName(), QStringLiteral("Exit full screen"));
        // The controls (and the bar with them) hide again on their own.
        QTRY_VERIFY_WITH_TIMEOUT(!view->controlsShown(), 4000);
        QVERIFY(!view->topBar()->isVisible());
        // The controls hid on their own above, and the arrow sits in the bar that hides with them,
        // so they are brought back before the click.
        view->showControls();
        QVERIFY(view->topBar()->isVisible());

        QTest::mouseClick(screen->topBackButton(), Qt::LeftButton);
        QVERIFY(!screen->isFullScreen());
        QVERIFY(screen->appBar()->isVisible());
        QVERIFY(!(app->window().windowState() & Qt::WindowFullScreen));

        // Esc in full screen leaves full screen, not the page.
        screen->setFullScreen(true);
        // The first back() is used up by leaving full screen, and only the second one closes the
        // page.
        app->navigator().back();
        QCOMPARE(app->top(), screen);
        QVERIFY(!screen->isFullScreen());
        app->navigator().back();
        QVERIFY(app->top() != screen);
    }
};

// QTEST_MAIN supplies main() with an application object. The class with Q_OBJECT is declared in a
// .cpp, so its moc file has to be included after it.
QTEST_MAIN(TestScreenLectures)
#include "tst_screen_lectures.moc"
