// The lecture page as the lecture's player, against a scripted stand-in for the lecture helper
// that records every command the client sends it (the video's state and the page's keys are
// given as the helper's process client reports them): the speed control, disabled with its
// reason until there is a video, and the student's rate sent to each lecture's video; the
// player's keys wherever the focus is (the client's widgets, the helper's page), each said to
// screen readers; full screen and Esc; the sheet of keys; the lecture's notes panel over the
// accessibility tree (a note added by key at the video's moment, edited, deleted and brought
// back, each row named by its text; a note chosen by one click, a double click or Enter moves
// the video there and plays, once; the panel's open or closed state kept for the next lecture
// and the next run, a stored state that cannot be read opening it); and, in the Arabic
// interface (right to left), the arrows still going back and forward along the video's
// timeline and every change said in Arabic.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "app/app_context.h"
#include "core/preferences.h"
#include "lecture_link/lecture_process.h"
#include "lecture_link/lecture_protocol.h"
#include "screen_harness.h"
#include "student/study_notes.h"
#include "widget_probes.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/expandable_panel.h"
#include "widgets/controls/live_announcer.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/lecture_page.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"
#include "widgets/player/lecture_notes_panel.h"
#include "widgets/player/speed_control.h"

using namespace velarin;

namespace P = LectureProtocol;

namespace {

// The student whose notes startApp() opens. The 7 that the tests pass as the first part of the
// subject is a separate value, so changing one does not call for changing the other.
constexpr int kStudent = 7;
// openLecture() and openLectureWithNotes() must use the same number, or the notes added beforehand
// would not belong to the lecture that is opened.
constexpr int kLecture = 101;

// Stands in for velarin-lecture: reports a window, then writes each line it is sent to
// $DIR/commands until it is closed.
const char* const kScriptedHelper = R"(#!/bin/sh
IFS= read -r line
echo '{"winId": 1}'
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$DIR/commands"
  case "$line" in *'"close"'*) break ;; esac
done
echo '{"closed": true}'
)";

// The half second is deliberate. It shows as 1:01 in labels, but a note taken at this moment seeks
// to 61.5, while one added at 61 whole seconds seeks to 61, so the tests can tell the two apart.
const P::Playback kPlaying{.video = true, .time = 61.5, .rate = 1, .playing = true};

// The Arabic interface (right to left) while it lives, then English again.
class ArabicInterface
{
public:
    // Holds only a reference, so the context must outlive this object. The tests make it a local
    // variable, which is gone before cleanup() destroys the app.
    explicit ArabicInterface(AppContext& context) : m_context(context)
    {
        m_context.chooseLanguage(QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates));
    }
    // Restoring in the destructor also covers a QVERIFY or QCOMPARE that fails and returns early;
    // otherwise the tests after it, which compare English strings, would fail too.
    ~ArabicInterface()
    {
        m_context.chooseLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // A copy would switch the language back when it died, while the first object still counted on
    // Arabic.
    ArabicInterface(const ArabicInterface&) = delete;
    ArabicInterface& operator=(const ArabicInterface&) = delete;

private:
    AppContext& m_context;
};

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name and
// "_data", with init() before and cleanup() after each row. The members above the slots are
// helpers: a test opens a page over the scripted helper, emits the helper client's signals to play
// the video's part, then checks the page, the announcer and the file of commands.
class TestLecturePlayer : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenHarness> app;
    // Holds the helper script and the file of commands it writes. init() makes a new one each
    // time, so no test counts the commands of another.
    std::unique_ptr<QTemporaryDir> dir;
    QString program;

    // The reference is into the app's context and dies with it, so it is fetched anew on each use,
    // which matters when a test destroys the app and starts it again.
    StudyNotes& notes() { return app->context().studyNotes(); }

    // Returns null if the top page is not a lecture page or its window does not show within 10
    // seconds. QVERIFY cannot be used here because it returns without a value, so each caller
    // checks the pointer itself.
    LecturePage* openLecture()
    {
        // The script reads the lines it is sent but loads no address, so nothing has to be serving
        // this one.
        openWebView(&app->navigator(), {program, {QUrl(QStringLiteral("http://127.0.0.1:1/"))}},
                    QStringLiteral("http://127.0.0.1:1/video/"), QStringLiteral("Anatomy"),
                    WebView::Lecture{.id = kLecture,
                                     .positions = &app->context().lecturePositions(),
                                     .notes = &notes(),
                                     .subject = {7, QStringLiteral("Anatomy")},
                                     .name = QStringLiteral("The heart"),
                                     .numbers = &app->context().numbers()});
        auto* page = qobject_cast<LecturePage*>(app->top());
        if (page && !QTest::qWaitFor(
                        [&] { return page->showing() == LecturePage::Showing::OwnWindow; }, 10000))
            return nullptr;
        return page;
    }

    static LectureProcess* helperOf(LecturePage* page)
    {
        // Found by type among the page's children. The tests emit this client's signals directly,
        // so it must exist: call this only on a page that openLecture() returned.
        return page->findChild<LectureProcess*>();
    }

    // The helper reports the video's state, as its process client says it.
    static void report(LecturePage* page, const P::Playback& state)
    {
        // The script itself prints only its window and its closing, never a playback state, so the
        // page learns of a video only through this call.
        Q_EMIT helperOf(page)->playbackReported(state);
    }

    // The commands the helper was sent after it opened the page, one line each.
    QList<QByteArray> commands() const
    {
        // The script creates this file with the first command it appends, so a file that cannot be
        // opened is read as no commands yet. The first line the script reads comes before its loop
        // and is not recorded.
        QFile file(dir->filePath(QStringLiteral("commands")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Every line ends in a newline, so the split leaves an empty last item: "a\n" gives "a"
        // and "". It is removed, as is the command to show the window, so that tests can compare
        // the whole list with exactly what the player sent.
        QList<QByteArray> lines = file.readAll().split('\n');
        lines.removeAll(QByteArray());
        lines.removeAll(QByteArray(R"({"show":"window"})"));
        return lines;
    }

    // The script writes from its own process, so the file is polled for up to 5 seconds. The whole
    // line must match byte for byte, so a rate of 2.0 is looked for as 2. A line sent earlier in
    // the same test matches as well.
    bool sent(const QByteArray& line) const
    {
        return QTest::qWaitFor([&] { return commands().contains(line); }, 5000);
    }

    // The app over this test's home, the student's notes open.
    void startApp()
    {
        app = std::make_unique<ScreenHarness>(QUrl(QStringLiteral("http://127.0.0.1:1/")));
        // The lecture page opens above this one, so going back from it has a page to land on.
        app->navigator().push(new Page);
        app->window().activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the tests send their
        // keys to that widget.
        QVERIFY(QTest::qWaitForWindowActive(&app->window()));
        notes().open(kStudent);
    }

    // Notes at 0:05 and 1:01 on the lecture, in the open panel; the video playing at 1:01.5.
    LecturePage* openLectureWithNotes()
    {
        // Added before the page opens, so the panel has to find them in the store. They become row
        // 0 (5 seconds) and row 1 (61 seconds).
        notes().add({7, QStringLiteral("Anatomy")}, {kLecture, QStringLiteral("The heart")},
                    std::chrono::seconds(5), QStringLiteral("Start"));
        notes().add({7, QStringLiteral("Anatomy")}, {kLecture, QStringLiteral("The heart")},
                    std::chrono::seconds(61), QStringLiteral("ضغط الدم"));
        LecturePage* page = openLecture();
        if (!page)
            return nullptr;
        report(page, kPlaying);
        // Opened explicitly, so the tests of the notes do not depend on the remembered state of
        // the panel.
        page->notesPanel()->setExpanded(true);
        return page;
    }

private Q_SLOTS:
    // The order matters: the script must be written and executable before a page starts it, and
    // the app must be running before notes() can be used.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        program = dir->filePath(QStringLiteral("helper"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The folder's path is written into the script's text, so the helper needs no environment
        // variable to find its commands file. encodeName() gives the path in the bytes the file
        // system uses.
        script.write(QByteArray(kScriptedHelper).replace("$DIR", QFile::encodeName(dir->path())));
        // Closing flushes the text to disk, and Linux refuses to execute a file that is still open
        // for writing.
        script.close();
        // The script is started directly through its #! line, so the owner needs the right to
        // execute it.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Each test starts with the notes panel as a first run has it.
        Preferences::remove(QLatin1String(LectureNotesPanel::kExpandedKey));
        startApp();
        // Some rows of speedControlNeedsAVideo() set 1.5. At 1, the rate kPlaying reports, no rate
        // command goes out when the video appears, and the tests that compare the whole command
        // list depend on that.
        QVERIFY(notes().setPlaybackRate(1));
        // Each test starts without the notes an earlier one left.
        const QList<StudyNote> earlier = notes().all();
        // Walks the copy taken above, since each removal changes the store itself.
        for (const StudyNote& note : earlier)
            notes().remove(note.id);
    }

    void cleanup()
    {
        // The notes are closed while the app that holds them still exists, and the folder goes
        // last because the helper's script and commands file are in it.
        notes().close();
        app.reset();
        dir.reset();
    }

    void speedControlNeedsAVideo_data()
    {
        QTest::addColumn<int>("reports"); // 0: none yet, 1: a page without video, 2: a video
        QTest::addColumn<double>("studentsRate");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QByteArray>("rateSent");
        QTest::newRow("before the page says") << 0 << 1.0 << false << QByteArray();
        QTest::newRow("a page without video") << 1 << 1.5 << false << QByteArray();
        // kPlaying reports a rate of 1, so a student's rate of 1 needs no command, while 1.5 in
        // the next row does.
        QTest::newRow("a video at the student's rate") << 2 << 1.0 << true << QByteArray();
        QTest::newRow("a video, the student's rate sent to it")
            << 2 << 1.5 << true << QByteArray(R"({"rate":1.5})");
    }

    void speedControlNeedsAVideo()
    {
        QFETCH(int, reports);
        QFETCH(double, studentsRate);
        QFETCH(bool, enabled);
        QFETCH(QByteArray, rateSent);
        QVERIFY(notes().setPlaybackRate(studentsRate));
        LecturePage* page = openLecture();
        QVERIFY(page);
        SpeedControl* speed = page->speedControl();
        QVERIFY(speed);
        // The control shows the student's rate from the start, before any page has reported a
        // video.
        QCOMPARE(speed->rate(), studentsRate);
        // The reports add up: with 2, the page first hears that there is no video and then that
        // there is one, so those rows also cover the control becoming enabled after it was
        // disabled for a reason.
        if (reports >= 1)
            report(page, {});
        if (reports >= 2)
            report(page, kPlaying);
        auto* rates = speed->findChild<QWidget*>(QStringLiteral("speedRates"));
        auto* reason = speed->findChild<QLabel*>(QStringLiteral("speedUnavailable"));
        QCOMPARE(rates->isEnabled(), enabled);
        QCOMPARE(reason->isVisible(), !enabled);
        // While disabled, the list carries its reason as the accessible description; once enabled,
        // the description must be empty.
        QCOMPARE(rates->accessibleDescription().isEmpty(), enabled);
        // While disabled, the tooltip must equal the reason. While enabled the two must differ,
        // and as the description is then empty, the tooltip must have a text of its own.
        QCOMPARE(rates->toolTip() == rates->accessibleDescription(), !enabled);
        if (!rateSent.isEmpty())
            QVERIFY(sent(rateSent));
        if (reports < 2)
            return;
        // Sent once, not again with every report; the close follows whatever was sent before.
        report(page, kPlaying);
        QVERIFY(app->navigator().back());
        QVERIFY(sent(R"({"close":true})"));
        // The repeated report still gives the video's rate as 1, although 1.5 was sent. The page
        // must therefore remember that it has sent the rate rather than compare it with each
        // report.
        QCOMPARE(commands().count(R"({"rate":1.5})"), rateSent.isEmpty() ? 0 : 1);
    }

    void chosenRateIsTheStudents()
    {
        LecturePage* page = openLecture();
        QVERIFY(page);
        report(page, kPlaying);
        auto* rates = page->speedControl()->findChild<QComboBox*>(QStringLiteral("speedRates"));
        QVERIFY(rates);
        rates->setCurrentIndex(rates->findData(2.0));
        // QComboBox emits activated() only when a user picks an item, not on setCurrentIndex(), so
        // the pick is completed by hand.
        Q_EMIT rates->activated(rates->currentIndex());
        QVERIFY(sent(R"({"rate":2})"));
        // The choice is stored for the student as well as sent to the video, which is how the next
        // lecture gets it.
        QCOMPARE(notes().playbackRate(), 2.0);
        QCOMPARE(page->announcer()->text(), QStringLiteral("Speed 2x"));
        auto* reset =
            page->speedControl()->findChild<QAbstractButton*>(QStringLiteral("speedReset"));
        // The test starts at rate 1 without sending it, so a rate command of 1 can only come from
        // this click.
        reset->click();
        QVERIFY(sent(R"({"rate":1})"));
        QCOMPARE(notes().playbackRate(), 1.0);
    }

    void playerKeys_data()
    {
        // Holds a Qt::Key, or a P::PlayerKey in the rows where fromHelper is true; playerKeys()
        // converts it back accordingly.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fromHelper"); // pressed inside the helper's page
        QTest::addColumn<bool>("video");
        // An empty command means that nothing at all may be sent, whereas an empty "said" only
        // means that the announcement is not checked.
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("said");
        const int none = Qt::NoModifier;
        // Nothing is expected to be said for the toggle: "Paused" and "Playing" follow the video's
        // own report, which playPauseIsSaidAsTheVideoChanges() covers.
        QTest::newRow("Space") << int(Qt::Key_Space) << none << false << true
                               << QByteArray(R"({"play":"toggle"})") << QString();
        QTest::newRow("K") << int(Qt::Key_K) << none << false << true
                           << QByteArray(R"({"play":"toggle"})") << QString();
        QTest::newRow("Left goes back") << int(Qt::Key_Left) << none << false << true
                                        << QByteArray(R"({"seekBy":-5})") << "5 seconds back";
        QTest::newRow("Right goes forward") << int(Qt::Key_Right) << none << false << true
                                            << QByteArray(R"({"seekBy":5})") << "5 seconds forward";
        QTest::newRow("J") << int(Qt::Key_J) << none << false << true
                           << QByteArray(R"({"seekBy":-10})") << "10 seconds back";
        QTest::newRow("L") << int(Qt::Key_L) << none << false << true
                           << QByteArray(R"({"seekBy":10})") << "10 seconds forward";
        // Shift with the full stop key arrives from Qt as Key_Greater, and with the comma as
        // Key_Less. From the starting rate of 1, one step is 0.25: up to 1.25, down to 0.75.
        QTest::newRow("Shift+. faster") << int(Qt::Key_Greater) << int(Qt::ShiftModifier) << false
                                        << true << QByteArray(R"({"rate":1.25})") << "Speed 1.25x";
        QTest::newRow("Shift+, slower") << int(Qt::Key_Less) << int(Qt::ShiftModifier) << false
                                        << true << QByteArray(R"({"rate":0.75})") << "Speed 0.75x";
        QTest::newRow("L in the page") << int(P::PlayerKey::ForwardFar) << none << true << true
                                       << QByteArray(R"({"seekBy":10})") << "10 seconds forward";
        QTest::newRow("Space in the page") << int(P::PlayerKey::PlayPause) << none << true << true
                                           << QByteArray(R"({"play":"toggle"})") << QString();
        QTest::newRow("Space without a video") << int(Qt::Key_Space) << none << false << false
                                               << QByteArray() << "This page has no video to play";
        QTest::newRow("Left without a video") << int(Qt::Key_Left) << none << false << false
                                              << QByteArray() << "This page has no video to play";
    }

    void playerKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fromHelper);
        QFETCH(bool, video);
        QFETCH(QByteArray, command);
        QFETCH(QString, said);
        LecturePage* page = openLecture();
        QVERIFY(page);
        report(page, video ? kPlaying : P::Playback{});
        // The focus on one of the page's own controls.
        page->speedControl()->findChild<QWidget*>(QStringLiteral("speedReset"))->setFocus();
        // Created after the report, so anything said while the page opened or the video appeared
        // is not counted.
        QSignalSpy announced(page->announcer(), &LiveAnnouncer::announced);
        // A key pressed in the helper's page reaches the client as a signal, not as a key event.
        // In the other case the focused control is a button, which Space would normally press; the
        // Space row shows that the player takes the key first.
        if (fromHelper)
            Q_EMIT helperOf(page)->keyPressed(P::PlayerKey(key));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                            Qt::KeyboardModifiers::fromInt(modifiers));
        if (!command.isEmpty())
            QVERIFY2(sent(command), commands().join(' ').constData());
        else
            QCOMPARE(commands(), QList<QByteArray>());
        if (!said.isEmpty()) {
            // Exactly one announcement, so a key is not said twice, and the announcer's accessible
            // name must carry the same text.
            QCOMPARE(announced.size(), 1);
            QCOMPARE(announced.first().first().toString(), said);
            QCOMPARE(page->announcer()->accessibleName(), said);
        }
    }

    void playPauseIsSaidAsTheVideoChanges()
    {
        LecturePage* page = openLecture();
        QVERIFY(page);
        report(page, kPlaying);
        QSignalSpy announced(page->announcer(), &LiveAnnouncer::announced);
        // Both reports are at 62 seconds, up from 61.5. Only the two changes of "playing" may be
        // announced, hence the count of 2: a moving time says nothing.
        report(page, {.video = true, .time = 62, .rate = 1, .playing = false});
        report(page, {.video = true, .time = 62, .rate = 1, .playing = true});
        QCOMPARE(announced.size(), 2);
        QCOMPARE(announced.at(0).first().toString(), QStringLiteral("Paused"));
        QCOMPARE(announced.at(1).first().toString(), QStringLiteral("Playing"));
    }

    void fullScreenThenEscThenBack()
    {
        LecturePage* page = openLecture();
        QVERIFY(page);
        const int depth = app->navigator().depth();
        page->speedControl()->findChild<QWidget*>(QStringLiteral("speedRates"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
        QVERIFY(page->isFullScreen());
        QVERIFY(app->window().windowState().testFlag(Qt::WindowFullScreen));
        QVERIFY(!page->notesPanel()->isVisible());
        // Esc leaves full screen first, then the page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!page->isFullScreen());
        QVERIFY(!app->window().windowState().testFlag(Qt::WindowFullScreen));
        QCOMPARE(app->navigator().depth(), depth);
        // The helper's page asks to go back the same way.
        Q_EMIT helperOf(page)->keyPressed(P::PlayerKey::FullScreen);
        QVERIFY(page->isFullScreen());
        // The same signal does two things depending on the state: here it only leaves full screen
        // and the depth stays, and the next one leaves the lecture page.
        Q_EMIT helperOf(page)->backRequested();
        QVERIFY(!page->isFullScreen());
        QCOMPARE(app->navigator().depth(), depth);
        Q_EMIT helperOf(page)->backRequested();
        // From here the page may be gone, so only the navigator is read.
        QCOMPARE(app->navigator().depth(), depth - 1);
    }

    void keysSheet()
    {
        LecturePage* page = openLecture();
        QVERIFY(page);
        Q_EMIT helperOf(page)->keyPressed(P::PlayerKey::Help);
        PlainDialog* sheet = nullptr;
        // The sheet is polled for, as it need not be up when the signal returns. The inner
        // parentheses make the assignment itself the condition.
        QTRY_VERIFY((sheet = dialogNamed(QStringLiteral("playerKeysDialog"))));
        QStringList texts;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            texts << label->text();
        // Joined with line breaks, so that a phrase cannot match across the end of one label and
        // the start of the next.
        const QString all = texts.join(u'\n');
        for (const char* line : {"Space or K: play or pause", "J / L: 10 seconds back / forward",
                                 "Left always goes back"})
            QVERIFY2(all.contains(QLatin1String(line)), qPrintable(all));
        // The rule about the arrows must also be in the dialog's accessible description, not only
        // in a label.
        QVERIFY(sheet->accessibleDescription().contains(QStringLiteral("Left always goes back")));
        sheet->reject();
    }

    // One long scenario in which each step works on the rows the earlier ones left, so a step
    // cannot be moved or removed without changing the expected lists after it.
    void notesPanel()
    {
        LecturePage* page = openLecture();
        QVERIFY(page);
        LectureNotesPanel* panel = page->notesPanel();
        QVERIFY(panel);
        panel->setExpanded(true);
        auto* add = panel->findChild<QAbstractButton*>(QStringLiteral("addNote"));
        auto* list = panel->findChild<QListView*>(QStringLiteral("lectureNotesList"));
        auto* editor = panel->findChild<QLineEdit*>(QStringLiteral("noteEditor"));
        // No video yet: no moment to note.
        QVERIFY(!add->isEnabled());
        QVERIFY(!add->accessibleDescription().isEmpty());
        report(page, kPlaying);
        QVERIFY(add->isEnabled());
        QSignalSpy announced(page->announcer(), &LiveAnnouncer::announced);

        // N from the page's controls opens the editor at the video's moment; Space types there.
        page->speedControl()->findChild<QWidget*>(QStringLiteral("speedRates"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
        QCOMPARE(QApplication::focusWidget(), editor);
        const QString mixed = QStringLiteral("ضغط الدم blood pressure");
        typeText(editor, mixed);
        QCOMPARE(editor->text(), mixed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(commands(), QList<QByteArray>()); // typing played nothing
        // The row's name is the moment, two spaces and the text. The video is at 61.5 seconds,
        // which is shown rounded down as 1:01.
        QCOMPARE(accessibleRowNames(list), QStringList{QStringLiteral("1:01  ") + mixed});
        QCOMPARE(announced.last().first().toString(), QStringLiteral("Note saved at 1:01"));
        QCOMPARE(notes().ofLecture(kLecture).size(), 1);

        // Edit the chosen note.
        report(page, {.video = true, .time = 5, .rate = 1, .playing = true});
        // Saving must hand the focus back to the list; the next N is then pressed there and has to
        // open the editor from a list view, too.
        QVERIFY2(QApplication::focusWidget() == list,
                 QApplication::focusWidget()
                     ? QApplication::focusWidget()->metaObject()->className()
                     : "none");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
        QCOMPARE(QApplication::focusWidget(), editor);
        typeText(editor, QStringLiteral("Start"));
        QCOMPARE(editor->text(), QStringLiteral("Start"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(notes().ofLecture(kLecture).size(), 2);
        QCOMPARE(list->model()->rowCount(), 2);
        // Rows are ordered by moment, not by when they were added: the note at 0:05 was written
        // second but comes first.
        QCOMPARE(accessibleRowNames(list),
                 (QStringList{QStringLiteral("0:05  Start"), QStringLiteral("1:01  ") + mixed}));
        list->setCurrentIndex(list->model()->index(1, 0));
        panel->findChild<QAbstractButton*>(QStringLiteral("editNote"))->click();
        QCOMPARE(editor->text(), mixed);
        editor->setText(QStringLiteral("الضغط الانقباضي"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The video is at 5 seconds by now, but the edited note keeps its own 1:01; editing
        // changes only the text.
        QCOMPARE(accessibleRowNames(list), (QStringList{QStringLiteral("0:05  Start"),
                                                        QStringLiteral("1:01  الضغط الانقباضي")}));

        // Delete, then undo.
        list->setCurrentIndex(list->model()->index(0, 0));
        panel->findChild<QAbstractButton*>(QStringLiteral("deleteNote"))->click();
        QCOMPARE(accessibleRowNames(list), QStringList{QStringLiteral("1:01  الضغط الانقباضي")});
        QCOMPARE(announced.last().first().toString(), QStringLiteral("Note deleted"));
        auto* undo = panel->findChild<QAbstractButton*>(QStringLiteral("undoDeleteNote"));
        QVERIFY(undo->isVisible());
        undo->click();
        // Undo brings the note back with its moment and text, so it returns to row 0, and the
        // button then disappears.
        QCOMPARE(accessibleRowNames(list), (QStringList{QStringLiteral("0:05  Start"),
                                                        QStringLiteral("1:01  الضغط الانقباضي")}));
        QVERIFY(!undo->isVisible());

        // Enter on a note moves the video there and plays.
        list->setFocus();
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        // The label says 1:01, but the note kept the exact 61.5 at which it was taken, and the
        // seek uses that value.
        QVERIFY2(sent(R"({"seekTo":61.5})"), commands().join(' ').constData());
        // A plain "true" rather than the toggle, which would pause a video that is already
        // playing.
        QVERIFY(sent(R"({"play":true})"));
    }

    // However the student chooses a note, the video goes to its moment and plays, once.
    void aChosenNoteSeeksAndPlays_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("one click") << "click";
        QTest::newRow("a double click") << "double click";
        QTest::newRow("Return") << "Return";
        QTest::newRow("keypad Enter") << "Enter";
    }

    void aChosenNoteSeeksAndPlays()
    {
        QFETCH(QString, how);
        LecturePage* page = openLectureWithNotes();
        QVERIFY(page);
        auto* list = page->notesPanel()->findChild<QListView*>(QStringLiteral("lectureNotesList"));
        QVERIFY(list);
        // The click below is aimed at the row's rectangle, which means something only once the
        // list is on screen.
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), 2);
        const QModelIndex second = list->model()->index(1, 0);
        // Through the window, as the platform delivers a pointer's presses and releases.
        QWindow* window = app->window().windowHandle();
        // The events go to the QWindow, so the centre of the row is converted from the viewport's
        // coordinates to the window's.
        const QPoint at =
            list->viewport()->mapTo(&app->window(), list->visualRect(second).center());
        if (how == QLatin1String("click")) {
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        } else if (how == QLatin1String("double click")) {
            // A double click contains an ordinary first click, so a panel that answered both would
            // send the commands twice; the comparison at the end rules that out.
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        } else {
            list->setFocus();
            list->setCurrentIndex(second);
            // Qt reports the main key as Key_Return and the keypad's as Key_Enter with
            // KeypadModifier, so both must be handled.
            QTest::keyClick(list, how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Enter,
                            how == QLatin1String("Enter") ? Qt::KeypadModifier : Qt::NoModifier);
        }
        QVERIFY2(sent(R"({"seekTo":61})"), commands().join(' ').constData());
        QVERIFY(sent(R"({"play":true})"));
        QCOMPARE(page->announcer()->text(), QStringLiteral("Playing from 1:01"));
        QTest::qWait(100); // a second choice would be sent by now
        // The whole list is compared, which checks the order as well: the seek comes before the
        // play.
        QCOMPARE(commands(), (QList<QByteArray>{R"({"seekTo":61})", R"({"play":true})"}));
    }

    // The panel opens the first time; closed or opened, it stays so for the next lecture and
    // the next run of the app.
    void notesPanelIsRememberedOpenOrClosed()
    {
        LecturePage* page = openLecture();
        QVERIFY(page);
        QVERIFY(page->notesPanel()->isExpanded());
        auto* header = page->notesPanel()->findChild<ExpandablePanel*>()->header();
        header->click();
        QVERIFY(!page->notesPanel()->isExpanded());
        QVERIFY(app->navigator().back());
        page = openLecture();
        QVERIFY(page);
        QVERIFY(!page->notesPanel()->isExpanded());

        // Ends the run in the same order as cleanup(), but keeps the folder, since the helper
        // script is needed again. Pointers into the old app, "page" among them, are dead after the
        // reset, so the page is opened anew.
        notes().close();
        app.reset();
        startApp();
        page = openLecture();
        QVERIFY(page);
        QVERIFY(!page->notesPanel()->isExpanded());
        page->notesPanel()->findChild<ExpandablePanel*>()->header()->click();
        QVERIFY(page->notesPanel()->isExpanded());
        QVERIFY(app->navigator().back());
        page = openLecture();
        QVERIFY(page);
        QVERIFY(page->notesPanel()->isExpanded());
    }

    // The Arabic interface, right to left: the arrows still follow the video's timeline (Left
    // goes back) and every change is said in Arabic.
    void playerInArabic_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("said");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("Left goes back")
            << int(Qt::Key_Left) << none << true << QByteArray(R"({"seekBy":-5})") << "رجوع 5 ثوانٍ";
        QTest::newRow("Right goes forward")
            << int(Qt::Key_Right) << none << true << QByteArray(R"({"seekBy":5})") << "تقدّم 5 ثوانٍ";
        QTest::newRow("J goes back")
            << int(Qt::Key_J) << none << true << QByteArray(R"({"seekBy":-10})") << "رجوع 10 ثوانٍ";
        QTest::newRow("L goes forward")
            << int(Qt::Key_L) << none << true << QByteArray(R"({"seekBy":10})") << "تقدّم 10 ثوانٍ";
        QTest::newRow("Shift+. faster") << int(Qt::Key_Greater) << shift << true
                                        << QByteArray(R"({"rate":1.25})") << "السرعة 1.25×";
        QTest::newRow("Shift+, slower") << int(Qt::Key_Less) << shift << true
                                        << QByteArray(R"({"rate":0.75})") << "السرعة 0.75×";
        // Full screen is the client's own affair, so no command is expected, only the
        // announcement.
        QTest::newRow("F") << int(Qt::Key_F) << none << true << QByteArray()
                           << "ملء الشاشة. اضغط Esc للخروج منه.";
        QTest::newRow("K without a video") << int(Qt::Key_K) << none << false << QByteArray()
                                           << "لا يوجد في هذه الصفحة فيديو لتشغيله";
    }

    void playerInArabic()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, video);
        QFETCH(QByteArray, command);
        QFETCH(QString, said);
        // Made before the page opens, so the page is built right to left. It is declared const
        // only to live until the end of the test.
        const ArabicInterface arabic(app->context());
        LecturePage* page = openLecture();
        QVERIFY(page);
        QVERIFY(page->isRightToLeft());
        report(page, video ? kPlaying : P::Playback{});
        page->findChild<QWidget*>(QStringLiteral("playerKeysButton"))->setFocus();
        QSignalSpy announced(page->announcer(), &LiveAnnouncer::announced);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers::fromInt(modifiers));
        if (!command.isEmpty())
            QVERIFY2(sent(command), commands().join(' ').constData());
        else
            QCOMPARE(commands(), QList<QByteArray>());
        // One announcement per key here as well. Unlike in playerKeys(), every row expects a text,
        // so this is checked each time.
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().first().toString(), said);
        QCOMPARE(page->announcer()->accessibleName(), said);
    }

    // In Arabic the notes panel sits on the page's left, and a note saved and the video
    // pausing are said in Arabic.
    void notesAndPlaybackSaidInArabic()
    {
        const ArabicInterface arabic(app->context());
        LecturePage* page = openLecture();
        QVERIFY(page);
        report(page, kPlaying);
        LectureNotesPanel* panel = page->notesPanel();
        panel->setExpanded(true);
        auto* container = page->findChild<QStackedWidget*>();
        QVERIFY(container);
        QTRY_VERIFY(panel->isVisible());
        // Both left edges are converted to the page's coordinates, because the two widgets need
        // not share a parent.
        QVERIFY(panel->mapTo(page, QPoint(0, 0)).x() < container->mapTo(page, QPoint(0, 0)).x());
        QSignalSpy announced(page->announcer(), &LiveAnnouncer::announced);
        page->findChild<QWidget*>(QStringLiteral("playerKeysButton"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
        auto* editor = panel->findChild<QLineEdit*>(QStringLiteral("noteEditor"));
        QCOMPARE(QApplication::focusWidget(), editor);
        // The name read out for the editor includes the moment the note will be saved at, 61.5
        // seconds shown as 1:01.
        QCOMPARE(editor->accessibleName(), QStringLiteral("ملاحظتك عند 1:01"));
        typeText(editor, QStringLiteral("الصمام التاجي mitral valve"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(announced.last().first().toString(), QStringLiteral("تم حفظ الملاحظة عند 1:01"));
        report(page, {.video = true, .time = 62, .rate = 1, .playing = false});
        QCOMPARE(announced.last().first().toString(), QStringLiteral("متوقف مؤقتاً"));
    }

    // A stored state that is not one (a value some other build wrote) opens the panel.
    void unreadablePanelStateOpensIt_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::newRow("a JSON true") << QJsonValue(true);
        // This and the 0 below would be the natural ways to say "closed", yet both must open the
        // panel: only the form the panel itself stores counts as closed.
        QTest::newRow("a JSON false") << QJsonValue(false);
        QTest::newRow("a number") << QJsonValue(0);
    }

    void unreadablePanelStateOpensIt()
    {
        QFETCH(QJsonValue, stored);
        // Stored after the app has started but before the page opens, so the value has to be read
        // when the lecture opens.
        Preferences::save(QLatin1String(LectureNotesPanel::kExpandedKey), stored);
        LecturePage* page = openLecture();
        QVERIFY(page);
        QVERIFY(page->notesPanel()->isExpanded());
    }

    void addNeedsAStudent()
    {
        // With no student's notes open, there is a video but nowhere to keep a note. cleanup()
        // calls close() again, so a second call must do no harm.
        notes().close();
        LecturePage* page = openLecture();
        QVERIFY(page);
        report(page, kPlaying);
        auto* add = page->notesPanel()->findChild<QAbstractButton*>(QStringLiteral("addNote"));
        QVERIFY(!add->isEnabled());
        QCOMPARE(add->accessibleDescription(), QStringLiteral("Log in to keep notes"));
        QSignalSpy announced(page->announcer(), &LiveAnnouncer::announced);
        // The button is disabled, but the key still arrives from the helper's page, and it must
        // give the same reason aloud instead of opening the editor.
        Q_EMIT helperOf(page)->keyPressed(P::PlayerKey::Note);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().first().toString(), QStringLiteral("Log in to keep notes"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestLecturePlayer)
#include "tst_lecture_player.moc"
