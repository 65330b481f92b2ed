// The student's notes of a subject on its lecture screens (desktop and mobile, "My notes" beside
// "Lectures"): rows as a screen reader has them, following the notes as they change; the find
// field with Arabic typed as students type it; the empty states; a row opening its lecture at
// the note's moment (the desktop page's start, the mobile player's seek) in place of where the
// student stopped; the notes exported through the save dialog (the golden files) and a file
// that cannot be written said and logged.
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "api/reply_decoder.h"
#include "api_replies.h"
#include "app/app_context.h"
#include "core/preferences.h"
#include "fake_player_backend.h"
#include "fixture_server.h"
#include "log_capture.h"
#include "models/main_api_model.h"
#include "screen_harness.h"
#include "screens/courses/desktop_lectures_screen.h"
#include "screens/courses/lecture_player_screen.h"
#include "screens/courses/lectures_screen.h"
#include "screens/courses/subject_notes_view.h"
#include "screens/courses/subject_panes.h"
#include "screens/routes.h"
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

namespace {

// The anatomy lectures 101 to 103, with codes code101…
QJsonArray anatomyLectures()
{
    // Ids and names come from the same constants the notes are added with, so a note and its
    // lecture agree on both.
    QJsonArray out;
    for (const LectureRef& lecture : {kHeart, kGlands, kUrinary})
        out.append(QJsonObject{{"id", lecture.id},
                               {"name", lecture.name},
                               {"video_code", QStringLiteral("code%1").arg(lecture.id)},
                               {"duration", 70}});
    return out;
}

// Runs the body through the app's own list decoder instead of building entries by hand, so the
// test lectures have the shape a real reply would give. A body that is not a JSON object decodes
// as an empty object.
ApiResult<QList<CatalogueEntry>> reply(const QByteArray& body)
{
    return ReplyDecoder::list<CatalogueEntry>(QJsonDocument::fromJson(body).object());
}

// What the web view's opener was handed for one opened lecture. The desktop rows check this
// record, since the opener set in start() takes the place of a real page.
struct Opened
{
    QString url;
    std::optional<WebView::Lecture> lecture;
};

} // namespace

// Each test calls start() for a clean app and student, then openAnatomy() to bring the notes pane
// up, and then works on the list found in the window. The order of adding notes and opening the
// pane differs between tests on purpose: rowsFollowTheNotes() adds to an open list, the others
// fill the notes first.
class TestScreenSubjectNotes : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Declared after the server so that it is destroyed first; the app holds the server's address
    // and must not outlive it.
    std::unique_ptr<ScreenHarness> app;
    QList<Opened> opened;

    // The reference belongs to the current app's context, so it must not be kept across start() or
    // cleanup(), which destroy that app.
    StudyNotes& notes() { return app->context().studyNotes(); }

    // Gives the test a fresh server, app and empty notes for student 1. A QVERIFY that fails in
    // here returns from this helper alone; the calling test goes on, though it is already marked
    // as failed.
    void start(const QString& platform)
    {
        // The previous app goes before its server is replaced below, so it never runs against a
        // server that is gone.
        app.reset();
        server = std::make_unique<FixtureServer>();
        // Requests with no reply of their own get a successful empty list, so background loads of
        // the screens end without an error.
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        app = std::make_unique<ScreenHarness>(server->url(), QStringLiteral("notes-device"),
                                              platform);
        app->resize(platform == u"android" ? 420 : 900, 800);
        app->navigator().push(new Page); // the home shell's place
        // The notes are closed and opened again after the folder is removed, so that student 1 is
        // read from an empty folder and not from what an earlier row left there.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        notes().close();
        notes().open(1);
        QVERIFY(notes().all().isEmpty());
        opened.clear();
        // The opener is set on the class, not on an instance, and captures this test object. It
        // therefore lasts beyond the app and has to be cleared in cleanup().
        WebView::setLectureOpener([this](const QString& url, const QString&,
                                         const std::optional<WebView::Lecture>& lecture) {
            opened.append({url, lecture});
        });
    }

    // The subject's lecture screen of the platform, its notes showing.
    QWidget* openAnatomy(const QString& platform)
    {
        // The event carries an already decoded reply, and its request number is passed to the
        // screen so that the screen can tell which load it belongs to.
        const quint64 request =
            app->bloc().add(OnFetchLectures{reply(envelope(anatomyLectures()))});
        SubjectPanes* panes = nullptr;
        if (platform == u"android") {
            if (!app->waitIdle())
                return nullptr;
            Routes::openLectures(app->screens(), kAnatomy, request);
            // If another screen is on top the cast gives null, panes stays null, and the caller's
            // QVERIFY on the returned pointer reports it.
            auto* screen = qobject_cast<LecturesScreen*>(app->top());
            panes = screen ? screen->panes() : nullptr;
        } else {
            auto* screen = new DesktopLecturesScreen(app->screens(), kAnatomy, request);
            app->navigator().push(screen);
            panes = screen->panes();
        }
        // The button is enabled some time after the screen is pushed, and a click on a disabled
        // button does nothing, so the click has to wait for it.
        if (!panes || !QTest::qWaitFor([panes] { return panes->notesButton()->isEnabled(); }))
            return nullptr;
        panes->notesButton()->click();
        return panes->showsNotes() ? panes : nullptr;
    }

    // Looked up afresh on each call, because the list belongs to the screen that is open. It is
    // null when no screen with notes is in the window.
    NotesList* list() { return app->window().findChild<NotesList*>(); }

private Q_SLOTS:
    // Qt Test runs this before each data row, so the fake is in place before start() builds an app
    // that could create a player.
    void init() { FakePlayerBackend::install(); }

    // Runs after failed rows too. The opener goes first as it refers to this object, then the app
    // before its server, and the fake player last, when no screen can still be using it.
    void cleanup()
    {
        WebView::setLectureOpener({});
        app.reset();
        server.reset();
        FakePlayerBackend::uninstall();
    }

    // openAnatomy() takes "android" as the mobile screen and any other platform as the desktop
    // one.
    void rowsFollowTheNotes_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::newRow("desktop") << "linux";
        QTest::newRow("mobile") << "android";
    }

    // Named by their text, described by lecture and moment, in lecture then moment order; the
    // other subject's note never shows; adds, edits and removes show at once.
    void rowsFollowTheNotes()
    {
        QFETCH(QString, platform);
        start(platform);
        QVERIFY(openAnatomy(platform));
        NotesList* notesList = list();
        QVERIFY(notesList->showsEmptyText());
        QCOMPARE(notesList->emptyText()->text(), QStringLiteral("No notes yet"));
        // With no notes there is nothing to find or export, so both controls stay hidden until the
        // first note arrives.
        QVERIFY(!notesList->filterField()->isVisible());
        QVERIFY(
            !app->window().findChild<ActionButton*>(QStringLiteral("exportNotes"))->isVisible());

        add(notes());
        QVERIFY(!notesList->showsEmptyText());
        QVERIFY(notesList->filterField()->isVisible());
        // The order is by lecture and moment, not by id: notes 1, 2 and 8 are at 75, 600 and 3723
        // seconds of lecture 101, so 8 comes before 3, which is in lecture 102. Note 7 is missing
        // because it belongs to the other subject.
        QCOMPARE(ids(notesList->view()), QStringLiteral("1 2 8 3 4 5 6"));
        const QStringList names = StudyNotesFixture::names(notesList->view());
        QCOMPARE(names.size(), 7);
        QCOMPARE(names.at(0), QStringLiteral("الأُذَيْن الأيمن يستقبل الدم"));
        QCOMPARE(names.at(3), QStringLiteral("إفراز الأنسولين من البنكرياس"));
        const QStringList described = descriptions(notesList->view());
        // Hours are written only when there are some: 75 seconds reads 1:15, while 3723 seconds
        // reads 1:02:03.
        QCOMPARE(described.at(0), QStringLiteral("القلب والأوعية, 1:15"));
        QCOMPARE(described.at(2), QStringLiteral("القلب والأوعية, 1:02:03"));

        // An edit changes the text but not the moment, so the note keeps its place at row 3.
        QVERIFY(notes().edit(3, QStringLiteral("الأنسولين")));
        QCOMPARE(StudyNotesFixture::names(notesList->view()).at(3), QStringLiteral("الأنسولين"));
        QVERIFY(notes().remove(1));
        QCOMPARE(ids(notesList->view()), QStringLiteral("2 8 3 4 5 6"));
        // At 5 seconds the new note comes before the one at 600, so it takes the first row
        // although it was added last. A positive result is the id of a note that was stored.
        QVERIFY(notes().add(kAnatomy, kHeart, std::chrono::seconds(5), QStringLiteral("أول")) > 0);
        QCOMPARE(StudyNotesFixture::names(notesList->view()).first(), QStringLiteral("أول"));
        // Another student's notes in their place: none of the first one's.
        notes().open(2);
        QVERIFY(notesList->showsEmptyText());
        // The model itself must be empty; a screen reader could still reach rows that were merely
        // hidden behind the empty text.
        QCOMPARE(notesList->view()->model()->rowCount(), 0);
    }

    // Each row covers one way in which typed text may differ from the stored text. The ids found
    // are in list order, and an empty string means that the "No notes found" text must show.
    void findAsYouType_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("found");
        QTest::newRow("hamza and diacritics in the note") << QStringLiteral("الاذين") << "1 8";
        QTest::newRow("diacritics in the query") << QStringLiteral("الأُذَين") << "1 8";
        QTest::newRow("alef with hamza below, words in any order")
            << QStringLiteral("الانسولين افراز") << "3";
        QTest::newRow("ta marbuta typed as ha") << QStringLiteral("الغده الدرقيه") << "4";
        QTest::newRow("alef maqsura typed as ya") << QStringLiteral("الكلي") << "5 6";
        QTest::newRow("tatweel in the note, a lecture's name") << QStringLiteral("الدم") << "1 6";
        QTest::newRow("Latin digit for an Arabic-Indic one") << QStringLiteral("7") << "4";
        QTest::newRow("Arabic-Indic digit for a Latin one") << QStringLiteral("٣") << "4";
        // The name has this word with a joined "و" in front and a hamza on the alef, so the match
        // must work inside a word and not just at its start. It finds the three notes of lecture
        // 101.
        QTest::newRow("a word of the lecture's name") << QStringLiteral("الاوعية") << "1 2 8";
        QTest::newRow("English in any case") << QStringLiteral("MITRAL valve") << "8";
        QTest::newRow("another subject's note is not found") << QStringLiteral("pressure") << "";
        QTest::newRow("nothing") << QStringLiteral("kidney") << "";
    }

    void findAsYouType()
    {
        QFETCH(QString, query);
        QFETCH(QString, found);
        start(QStringLiteral("linux"));
        add(notes());
        QVERIFY(openAnatomy(QStringLiteral("linux")));
        NotesList* notesList = list();
        // The rows are compared right after the text is set, without waiting, so narrowing has to
        // happen within the call.
        notesList->filterField()->setText(query);
        QCOMPARE(ids(notesList->view()), found);
        QCOMPARE(notesList->showsEmptyText(), found.isEmpty());
        if (found.isEmpty())
            QCOMPARE(notesList->emptyText()->text(), QStringLiteral("No notes found"));
        // A note added while narrowed shows only when it matches.
        notes().add(kAnatomy, kUrinary, std::chrono::seconds(1), QStringLiteral("nothing alike"));
        QCOMPARE(ids(notesList->view()), found);
        notesList->filterField()->clear();
        // Seven notes of the subject and the one just added; the other subject's note stays out
        // even with the field cleared.
        QCOMPARE(notesList->view()->model()->rowCount(), 8);
    }

    // Row numbers count from 0 in the listed order, so row 2 is note 8, at 1:02:03, which is 3723
    // seconds. No expected moment is 500, the saved position, so resuming there cannot pass for
    // opening at the note.
    void opensAtTheMoment_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<int>("row"); // of 1 2 8 3 4 5 6
        QTest::addColumn<int>("lecture");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("desktop, click") << "linux" << false << 2 << 101 << qint64(3723);
        QTest::newRow("desktop, Enter") << "linux" << true << 4 << 102 << qint64(90);
        QTest::newRow("mobile, click") << "android" << false << 5 << 103 << qint64(10);
        QTest::newRow("mobile, Enter") << "android" << true << 1 << 101 << qint64(600);
    }

    void opensAtTheMoment()
    {
        QFETCH(QString, platform);
        QFETCH(bool, keyboard);
        QFETCH(int, row);
        QFETCH(int, lecture);
        QFETCH(qint64, seconds);
        start(platform);
        Preferences::init();
        // Where the student stopped; the note's moment wins.
        StudentStore::savePosition(lecture, 500);
        add(notes());
        QVERIFY(openAnatomy(platform));
        QAbstractItemView* view = list()->view();
        const QModelIndex index = view->model()->index(row, 0);
        if (keyboard) {
            // Return acts on the view's current row, so focus and current index are both set
            // before the key is sent.
            view->setFocus();
            view->setCurrentIndex(index);
            QTest::keyClick(view, Qt::Key_Return);
        } else {
            // An item view takes its mouse events on the viewport, and visualRect() is in the
            // viewport's coordinates; clicking the view itself would be off by its frame.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(index).center());
        }
        if (platform == u"android") {
            QTRY_COMPARE(app->topClass(), QStringLiteral("LecturePlayerScreen"));
            auto* player = qobject_cast<LecturePlayerScreen*>(app->top());
            // The player knows its lecture by index, so the index is looked up in the loaded list
            // to compare ids.
            QCOMPARE(app->bloc().state().lectures()->at(player->currentIndex()).id, lecture);
            FakePlayerBackend* engine = FakePlayerBackend::last();
            // The seek can take effect only once the engine reports that it is seekable, so the
            // position is checked after this. It is in milliseconds: 10 seconds becomes 10000.
            engine->becomeSeekable();
            QTRY_COMPARE(engine->position(), seconds * 1000);
        } else {
            QCOMPARE(opened.size(), 1);
            QVERIFY2(opened[0].url.contains(QStringLiteral("videoId=code%1").arg(lecture)),
                     qPrintable(opened[0].url));
            // Checked before the lines below dereference it; QVERIFY leaves the test when the
            // lecture was not passed.
            QVERIFY(opened[0].lecture.has_value());
            QCOMPARE(opened[0].lecture->id, lecture);
            QCOMPARE(opened[0].lecture->start, std::optional(std::chrono::seconds(seconds)));
        }
    }

    // A note of a lecture the subject no longer lists says so and opens nothing.
    void lectureNoLongerListed()
    {
        start(QStringLiteral("linux"));
        // Lecture 109 is not among 101 to 103. The note carries its own lecture reference, so it
        // is still listed and can be activated.
        notes().add(kAnatomy, {109, QStringLiteral("محذوفة")}, std::chrono::seconds(3),
                    QStringLiteral("ملاحظة قديمة"));
        QVERIFY(openAnatomy(QStringLiteral("linux")));
        QAbstractItemView* view = list()->view();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(opened.isEmpty());
        QTRY_VERIFY(SnackBar::current(&app->window()));
        QCOMPARE(SnackBar::current(&app->window())->text(),
                 QStringLiteral("This lecture is no longer available"));
        // Failing to open the lecture must not cost the student the note.
        QCOMPARE(notes().all().size(), 1);
    }

    // The type is an index into the dialog's name filters. It decides the format and the extension
    // only for a name without one: "old.md" stays Markdown with the web page chosen, and
    // "notes.HTM" becomes a web page, its spelling kept.
    void exportsThroughTheDialog_data()
    {
        QTest::addColumn<QString>("name");    // typed in the dialog
        QTest::addColumn<int>("type");        // chosen in the dialog: Markdown, web page
        QTest::addColumn<QString>("written"); // the file made
        QTest::addColumn<QString>("golden");
        QTest::newRow("Markdown by type") << "anatomy" << 0 << "anatomy.md"
                                          << "anatomy.md";
        QTest::newRow("web page by type") << "anatomy" << 1 << "anatomy.html"
                                          << "anatomy.html";
        QTest::newRow("the name's extension wins") << "notes.HTM" << 0 << "notes.HTM"
                                                   << "anatomy.html";
        QTest::newRow("an existing file replaced") << "old.md" << 1 << "old.md"
                                                   << "anatomy.md";
    }

    void exportsThroughTheDialog()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QString, golden);
        start(QStringLiteral("linux"));
        add(notes());
        QVERIFY(openAnatomy(QStringLiteral("linux")));
        QTemporaryDir dir;
        // This file is there in each row, so the count at the end is two files, or one when the
        // export replaces it.
        QFile old(dir.filePath(QStringLiteral("old.md")));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old notes") > 0);
        old.close();

        auto* exportButton = app->window().findChild<ActionButton*>(QStringLiteral("exportNotes"));
        QVERIFY(exportButton->isVisible());
        exportButton->click();
        QFileDialog* dialog = nullptr;
        // The dialog opens without blocking the click, so the test can poll for it and then drive
        // it.
        QVERIFY(QTest::qWaitFor([&] {
            dialog = app->window().findChild<QFileDialog*>(QStringLiteral("exportNotesDialog"));
            return dialog && dialog->isVisible();
        }));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The row that replaces old.md would otherwise stop at a question box inside accept(),
        // with nobody to answer it.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        // The type chosen as a student does, in the dialog's list of types.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // The combo box is part of Qt's own file dialog; a native system dialog would not have it.
        QVERIFY(types);
        types->setFocus();
        // One Down for each step from the first type: none for Markdown, one for the web page.
        for (int i = 0; i < type; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(dialog->selectedNameFilter(), dialog->nameFilters().at(type));
        dialog->setDirectory(dir.path());
        dialog->selectFile(dir.filePath(name));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();

        QFile file(dir.filePath(written));
        QVERIFY2(file.open(QIODevice::ReadOnly),
                 qPrintable(QDir(dir.path()).entryList().join(u' ')));
        // The whole file is compared, so text left over from "old notes" would show as a
        // difference.
        QCOMPARE(QString::fromUtf8(file.readAll()), StudyNotesFixture::golden(golden));
        QTRY_VERIFY(SnackBar::current(&app->window()));
        QCOMPARE(SnackBar::current(&app->window())->text(),
                 QStringLiteral("Your notes were saved"));
        // Nothing else left beside it (no half-written file).
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), name == u"old.md" ? 1 : 2);
    }

    // A place that cannot be written: said in a dialog, logged without the path, no file made.
    void exportFailureIsSaid()
    {
        start(QStringLiteral("linux"));
        add(notes());
        QVERIFY(openAnatomy(QStringLiteral("linux")));
        QTemporaryDir dir;
        // An ordinary file stands where the path needs a folder, so the write fails whatever
        // rights the user running the tests has.
        QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto* view = app->window().findChild<SubjectNotesView*>();
        // Started just before the export, so the log text checked below is not mixed with that of
        // the setup.
        LogCapture log;
        // Calls the export directly, past the save dialog, which would not let a path under a file
        // be chosen. Type 0 is Markdown.
        view->exportTo(dir.filePath(QStringLiteral("not-a-folder/anatomy.md")), 0);
        PlainDialog* error = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            error = app->window().findChild<PlainDialog*>(QStringLiteral("exportNotesError"));
            return error != nullptr;
        }));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"not-a-folder"});
        QVERIFY(log.text().contains(QStringLiteral("could not export the notes of subject 7")));
        // The path can hold the user's folder names, so the log names the subject by its number
        // instead.
        QVERIFY(!log.text().contains(dir.path()));
        // A failed export leaves the notes as they were: the seven of this subject, the eighth
        // being the other subject's.
        QCOMPARE(notes().ofSubject(kAnatomy.id).size(), 7);
    }
};

// Creates the application object and runs the slots. The include after it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestScreenSubjectNotes)
#include "tst_screen_subject_notes.moc"
