// The student's notes at moments of lectures: adding, editing, removing and bringing back,
// their order, each student's own file (another student never sees them, leaving and coming
// back keeps them), files that must not be trusted, and the list a panel shows.
#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

#include "core/number_display.h"
#include "core/translator.h"
#include "log_capture.h"
#include "student/study_notes.h"
#include "student/study_notes_file.h"
#include "student/study_notes_model.h"

using namespace velarin;

using namespace std::chrono_literals;

// Lets a note be taken out of a signal's QVariant arguments with value<StudyNote>(), as
// timesAndSignals() does.
Q_DECLARE_METATYPE(StudyNote)
Q_DECLARE_METATYPE(StudyNotesModel::Scope)

namespace {

// The same instant as the "created" and "edited" texts in entry(). UTC keeps it independent of the
// machine's time zone.
const QDateTime kStart(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC);

// A clock that moves on a second each time it is read.
StudyNotes::Clock ticking()
{
    // The counter lives in the lambda, so each call of ticking() gives a clock that begins at
    // kStart again: the first reading is kStart, the second kStart plus one second. A test can
    // therefore tell how often the clock was read.
    return [n = 0]() mutable { return kStart.addSecs(n++); };
}

// "id:subject/lecture@ms:text" for each note, in the list's order.
QString summary(const QList<StudyNote>& notes)
{
    // Names and times are left out, so tests that care about them compare whole notes instead.
    QStringList out;
    for (const StudyNote& note : notes)
        out << QStringLiteral("%1:%2/%3@%4:%5")
                   .arg(note.id)
                   .arg(note.subject.id)
                   .arg(note.lecture.id)
                   .arg(note.moment.count())
                   .arg(note.text);
    return out.join(u' ');
}

// One step of a script: "+S/L@MS TEXT" adds, "~ID TEXT" edits, "-ID" removes, "u" undoes the
// last removal; a TEXT of "_" stands for a blank one. What each step returned: the new id,
// or T/F.
QString run(StudyNotes& notes, const QString& step)
{
    // The numbers may be negative here so that a script can try values add() must refuse.
    // "+7/101@1000 a" gives subject 7, lecture 101, 1000 ms and the text "a".
    static const QRegularExpression add(QStringLiteral(R"(^\+(-?\d+)/(-?\d+)@(-?\d+) (.*)$)"));
    static const QRegularExpression edit(QStringLiteral(R"(^~(\d+) (.*)$)"));
    // Blank means whitespace of several kinds, not an empty text, so a check for emptiness alone
    // would not refuse it.
    const auto text = [](const QString& t) { return t == u"_" ? QStringLiteral(" \n\t ") : t; };
    const auto flag = [](bool ok) { return ok ? QStringLiteral("T") : QStringLiteral("F"); };
    if (const auto m = add.match(step); m.hasMatch()) {
        const int subject = m.captured(1).toInt();
        const int lecture = m.captured(2).toInt();
        return QString::number(notes.add({subject, QStringLiteral("S%1").arg(subject)},
                                         {lecture, QStringLiteral("L%1").arg(lecture)},
                                         std::chrono::milliseconds(m.captured(3).toLongLong()),
                                         text(m.captured(4))));
    }
    if (const auto m = edit.match(step); m.hasMatch())
        return flag(notes.edit(m.captured(1).toInt(), text(m.captured(2))));
    // Only a removal starts with a minus; the negative ids in an add come after its plus sign.
    if (step.startsWith(u'-'))
        return flag(notes.remove(step.mid(1).toInt()));
    if (step == u"u")
        return flag(notes.undoRemove());
    // Ends the program, so a mistyped step cannot pass for a result.
    qFatal("unknown step %s", qPrintable(step));
}

// The file is closed when the function returns, so whatever is opened next reads the full content.
// The folder is made first because init() only chooses its name.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One good entry, with fields replaced or ("!" as the value) removed.
QByteArray entry(int id, const QJsonObject& changes = {})
{
    // The moment follows from the id, so good entries sort by id: entry(2) is at 2000 ms with the
    // text "n2".
    QJsonObject o{{"id", id},
                  {"subjectId", 7},
                  {"subjectName", "S7"},
                  {"lectureId", 101},
                  {"lectureName", "L101"},
                  {"moment", id * 1000},
                  {"text", QStringLiteral("n%1").arg(id)},
                  {"created", "2026-12-18T09:00:00.000Z"},
                  {"edited", "2026-12-18T09:00:00.000Z"}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // Removing a field is a different case from setting it to null, which callers get by
        // passing QJsonValue::Null.
        if (it.value() == QJsonValue(QStringLiteral("!")))
            o.remove(it.key());
        else
            o.insert(it.key(), it.value());
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Entries are joined as raw bytes, not built as JSON, so a test can also put in "17", "null" or a
// run of spaces.
QByteArray file(const QList<QByteArray>& entries)
{
    return R"({"studyNotes":1,"notes":[)" + entries.join(',') + "]}";
}

} // namespace

// Most tests drive a StudyNotes and then open a second one over the same folder, which stands for
// the next run of the app: what the second one holds can only have come from the student's file.
class TstStudentStudyNotes : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString folder;
    // Counts up before every test function and every data row, so no row finds files written by
    // another. The folder is only named here, which leaves its creation to the first save or to
    // writeFile().
    int round = 0;

private Q_SLOTS:
    void init() { folder = dir.filePath(QStringLiteral("notes-%1").arg(++round)); }

    void changes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("expected");
        // c comes first for its subject 2, then lecture 101 before 102. d and e share 3000 ms, so
        // the lower id, 4, goes ahead of 5.
        QTest::newRow("by subject, lecture, moment, then oldest first")
            << "+7/102@5000 a; +7/101@9000 b; +2/201@1000 c; +7/101@3000 d; +7/101@3000 e"
            << "1 2 3 4 5"
            << "3:2/201@1000:c 4:7/101@3000:d 5:7/101@3000:e 2:7/101@9000:b 1:7/102@5000:a";
        // The last step sets the text note 2 already has: it succeeds although nothing changes.
        QTest::newRow("an edit keeps the note's id and place")
            << "+7/101@1000 a; +7/101@2000 b; ~1 A; ~2 b"
            << "1 2 T T"
            << "1:7/101@1000:A 2:7/101@2000:b";
        QTest::newRow("undo brings the removed note back where it was")
            << "+7/101@1000 a; +7/101@2000 b; +7/101@3000 c; -2; u"
            << "1 2 3 T T"
            << "1:7/101@1000:a 2:7/101@2000:b 3:7/101@3000:c";
        // Removing 3 takes the place of 1 as what can be undone. The first u returns 3, the second
        // finds nothing, and 1 stays gone.
        QTest::newRow("undo brings back the last removed only, once")
            << "+7/101@1000 a; +7/101@2000 b; +7/101@3000 c; -1; -3; u; u"
            << "1 2 3 T T T F"
            << "2:7/101@2000:b 3:7/101@3000:c";
        // 2 was the highest id when it was removed, so taking the highest id left plus one would
        // hand it out again.
        QTest::newRow("ids are not reused after a removal")
            << "+7/101@1000 a; +7/101@2000 b; -2; +7/101@2000 c"
            << "1 2 T 3"
            << "1:7/101@1000:a 3:7/101@2000:c";
        // Undo puts 1 back before 3 although 3 was in the list first: notes at the same moment are
        // ordered by id, not by when they entered the list.
        QTest::newRow("a note with the same moment as another goes after it")
            << "+7/101@2000 a; +7/101@1000 b; -1; +7/101@2000 c; u"
            << "1 2 T 3 T"
            << "2:7/101@1000:b 1:7/101@2000:a 3:7/101@2000:c";
        // 86400000 ms is 24 hours. Both ends of the range are accepted; the next row tries one
        // millisecond outside each.
        QTest::newRow("a lecture's first and last moment")
            << "+7/101@86400000 end; +7/101@0 start"
            << "1 2"
            << "2:7/101@0:start 1:7/101@86400000:end";
        // A refused add returns 0, which is therefore never a note's id.
        QTest::newRow("refused: no subject, no lecture, outside a lecture, blank text")
            << "+0/101@0 x; +7/-1@0 x; +7/101@-1 x; +7/101@86400001 x; +7/101@0 _"
            << "0 0 0 0 0"
            << "";
        // The refused removal of 2 leaves nothing behind for undo, so the last step fails as well.
        QTest::newRow("refused: no such note, a blank edit, nothing to undo")
            << "+7/101@0 a; ~2 b; -2; ~1 _; u"
            << "1 F F F F"
            << "1:7/101@0:a";
        // The last text mixes right-to-left and left-to-right words and the first has a vowel
        // mark; both must come back through the file unchanged.
        QTest::newRow("Arabic, English and both kept as written")
            << QStringLiteral("+7/101@1000 الأُذين الأيمن; +7/101@2000 Right atrium; "
                              "+7/101@3000 الـ SA node في الأذين")
            << "1 2 3"
            << QStringLiteral("1:7/101@1000:الأُذين الأيمن 2:7/101@2000:Right atrium "
                              "3:7/101@3000:الـ SA node في الأذين");
    }

    void changes()
    {
        QFETCH(QString, script);
        QFETCH(QString, results);
        QFETCH(QString, expected);
        StudyNotes notes(folder, ticking());
        notes.open(1);
        QSignalSpy failed(&notes, &StudyNotes::saveFailed);
        QStringList got;
        // Steps are separated by a semicolon and a space, so a note's text in a script cannot
        // contain that pair.
        const QStringList steps = script.split(QStringLiteral("; "));
        for (const QString& step : steps)
            got << run(notes, step);
        QCOMPARE(got.join(u' '), results);
        QCOMPARE(summary(notes.all()), expected);
        QCOMPARE(failed.size(), 0);

        // A subject's and a lecture's notes are the list's, in its order.
        for (const int subject : {2, 7}) {
            // The expected list is filtered from all(), so its order is checked too. Where a
            // script has no note of subject 2, this covers the empty answer.
            QList<StudyNote> of;
            std::copy_if(notes.all().cbegin(), notes.all().cend(), std::back_inserter(of),
                         [subject](const StudyNote& n) { return n.subject.id == subject; });
            QCOMPARE(summary(notes.ofSubject(subject)), summary(of));
        }
        QList<StudyNote> of101;
        std::copy_if(notes.all().cbegin(), notes.all().cend(), std::back_inserter(of101),
                     [](const StudyNote& n) { return n.lecture.id == 101; });
        QCOMPARE(summary(notes.ofLecture(101)), summary(of101));

        // Every change was saved: the file read afresh holds the same notes, times and all.
        StudyNotes reread(folder);
        // This one has no ticking clock: its times can match only if they were read from the file.
        reread.open(1);
        QCOMPARE(reread.all(), notes.all());

        // Notes read from the file and a note changed since are saved alike.
        if (reread.all().isEmpty())
            return;
        // constLast() needs a list with something in it, hence the return above for the scripts
        // that leave no notes.
        QVERIFY(reread.edit(reread.all().constLast().id, QStringLiteral("edited after a read")));
        StudyNotes again(folder);
        again.open(1);
        QCOMPARE(again.all(), reread.all());
    }

    void timesAndSignals()
    {
        StudyNotes notes(folder, ticking());
        notes.open(1);
        QSignalSpy added(&notes, &StudyNotes::added);
        QSignalSpy edited(&notes, &StudyNotes::edited);
        QSignalSpy removed(&notes, &StudyNotes::removed);
        // The spies count signals from here on; open() came before them.
        const int id = notes.add({7, "S7"}, {101, "L101"}, 754s, QStringLiteral("a"));
        QCOMPARE(added.size(), 1);
        const StudyNote made = *notes.find(id);
        QCOMPARE(made.created, kStart);
        // Both times come from one reading of the clock. A second reading would have made this one
        // second later.
        QCOMPARE(made.edited, kStart);
        QCOMPARE(made.subject.name, QStringLiteral("S7"));
        QCOMPARE(made.lecture.name, QStringLiteral("L101"));

        QVERIFY(notes.edit(id, QStringLiteral("b")));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(notes.find(id)->created, kStart);
        // The second reading of the clock, one second on. The creation time stays as it was.
        QCOMPARE(notes.find(id)->edited, kStart.addSecs(1));
        // The same text again is no edit.
        QVERIFY(notes.edit(id, QStringLiteral("b")));
        // Setting the same text reports success but sends no signal, so the count is still one.
        QCOMPARE(edited.size(), 1);

        // Copied before the removal, since afterwards the list no longer has the note to compare
        // with.
        const StudyNote before = *notes.find(id);
        QVERIFY(notes.remove(id));
        QCOMPARE(removed.size(), 1);
        // The signal carries the whole note as it was, because a receiver can no longer look it up
        // by id.
        QCOMPARE(removed.first().first().value<StudyNote>(), before);
        QVERIFY(notes.canUndoRemove());
        QVERIFY(notes.undoRemove());
        // An undo is announced as an added note, the same signal as for a new one: one from add()
        // and one from here.
        QCOMPARE(added.size(), 2);
        // The edit time is still that of the edit, so bringing a note back does not count as
        // changing it.
        QCOMPARE(*notes.find(id), before);
        QVERIFY(!notes.canUndoRemove());
    }

    void eachStudentHasOwnNotes()
    {
        StudyNotes notes(folder, ticking());
        QSignalSpy reset(&notes, &StudyNotes::reset);
        // Nobody signed in: nothing to add to.
        QCOMPARE(notes.add({7, "S7"}, {101, "L101"}, 1s, QStringLiteral("x")), 0);

        notes.open(11);
        QCOMPARE(notes.studentId(), 11);
        notes.add({7, "S7"}, {101, "L101"}, 1s, QStringLiteral("first student's"));
        notes.open(22);
        // One reset for each open(). Going from student 11 straight to 22 sends one, not one for
        // leaving and another for arriving.
        QCOMPARE(reset.size(), 2);
        QCOMPARE(notes.all(), QList<StudyNote>());
        notes.add({7, "S7"}, {101, "L101"}, 2s, QStringLiteral("second student's"));
        // Ids are counted for each student apart: this note is 1 although the first student has a
        // 1 too.
        QCOMPARE(summary(notes.all()), QStringLiteral("1:7/101@2000:second student's"));
        // Opening the open student again changes nothing.
        notes.open(22);
        QCOMPARE(reset.size(), 2);
        notes.open(11);
        QCOMPARE(summary(notes.all()), QStringLiteral("1:7/101@1000:first student's"));

        // One file each, named so the folder does not say whose it is.
        const QStringList files = QDir(folder).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        // Anchored at both ends, so nothing but the 64 hex digits and the extension may appear, a
        // student's number included.
        static const QRegularExpression hashed(QStringLiteral("^[0-9a-f]{64}\\.json$"));
        for (const QString& name : files)
            QVERIFY2(hashed.match(name).hasMatch(), qPrintable(name));
        const QByteArray first = contentOf(StudyNotesFile::forStudent(folder, 11));
        QVERIFY(first.contains("first student's"));
        QVERIFY(!first.contains("second student's"));
    }

    void leavingDropsTheNotesFromMemoryAndKeepsThem()
    {
        StudyNotes notes(folder, ticking());
        notes.open(11);
        notes.add({7, "S7"}, {101, "L101"}, 1s, QStringLiteral("kept"));
        // Removed again right away, so that an undo is pending when the student leaves.
        const int gone = notes.add({7, "S7"}, {101, "L101"}, 2s, QStringLiteral("removed"));
        notes.remove(gone);
        QSignalSpy reset(&notes, &StudyNotes::reset);

        notes.close();
        QCOMPARE(reset.size(), 1);
        QCOMPARE(notes.studentId(), 0);
        QCOMPARE(notes.all(), QList<StudyNote>());
        QCOMPARE(notes.ofSubject(7), QList<StudyNote>());
        // What undo would have brought back went with the student.
        QVERIFY(!notes.canUndoRemove());
        QVERIFY(!notes.undoRemove());
        QCOMPARE(notes.add({7, "S7"}, {101, "L101"}, 3s, QStringLiteral("x")), 0);
        QVERIFY(QFile::exists(StudyNotesFile::forStudent(folder, 11)));

        notes.open(11);
        // Only note 1 was in the file, so the next add below gets 2, the number the removed note
        // once had. Ids are kept from reuse while the notes stay open, not across a close.
        QCOMPARE(summary(notes.all()), QStringLiteral("1:7/101@1000:kept"));
        QVERIFY(!notes.canUndoRemove());
        // A new note after coming back takes an id of its own.
        QCOMPARE(notes.add({7, "S7"}, {101, "L101"}, 3s, QStringLiteral("new")), 2);
    }

    void untrustedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("damaged");
        const QByteArray good = file({entry(1), entry(2)});
        // The only row that is not damaged: it must log nothing and leave no copy beside the file.
        QTest::newRow("good") << good << "1:7/101@1000:n1 2:7/101@2000:n2" << false;
        QTest::newRow("empty") << QByteArray() << "" << true;
        QTest::newRow("not JSON") << QByteArray("notes: n1, n2") << "" << true;
        // Half a document does not parse, so even the entry that is complete in it is not
        // recovered.
        QTest::newRow("truncated") << good.left(good.size() / 2) << "" << true;
        QTest::newRow("a list at the top") << "[" + entry(1) + "]"
                                           << "" << true;
        // A different format number makes the whole file unread, however good its entries look.
        QTest::newRow("another format")
            << QByteArray(good).replace(R"("studyNotes":1)", R"("studyNotes":2)") << "" << true;
        QTest::newRow("notes not a list") << R"({"studyNotes":1,"notes":)" + entry(1) + "}"
                                          << "" << true;
        // Numbers written as text are not converted and 101.5 is not rounded. Each bad entry is
        // dropped alone, so 8 is still read, but the file counts as damaged.
        QTest::newRow("wrong types")
            << file({entry(1, {{"id", "2"}}), entry(3, {{"moment", "3000"}}),
                     entry(4, {{"text", 4}}), entry(5, {{"subjectName", QJsonValue::Null}}),
                     entry(6, {{"lectureId", 101.5}}), entry(7, {{"created", 7}}), "17", "null",
                     "[]", entry(8)})
            << "8:7/101@8000:n8" << true;
        // Each of the first six lacks a different field. No default is filled in, not even for a
        // name or a time.
        QTest::newRow("a note missing fields")
            << file({entry(1, {{"created", "!"}}), entry(2, {{"lectureName", "!"}}),
                     entry(3, {{"moment", "!"}}), entry(4, {{"subjectId", "!"}}),
                     entry(5, {{"edited", "!"}}), entry(6, {{"id", "!"}}), entry(7)})
            << "7:7/101@7000:n7" << true;
        // The second entry with id 1 is dropped, so the text stays "n1" and not "again". One
        // duplicate is enough to count the file as damaged.
        QTest::newRow("duplicate ids: the first is kept")
            << file({entry(1), entry(2), entry(1, {{"text", "again"}}), entry(3)})
            << "1:7/101@1000:n1 2:7/101@2000:n2 3:7/101@3000:n3" << true;
        // The limits are those of add(): 0 and 86400000 are read, one past either end is not. Note
        // 6 is listed before 5 because its moment is earlier.
        QTest::newRow("absurd moments")
            << file({entry(1, {{"moment", -1}}), entry(2, {{"moment", 1e300}}),
                     entry(3, {{"moment", 86400001}}), entry(4, {{"moment", 1.5}}),
                     entry(5, {{"moment", 86400000}}), entry(6, {{"moment", 0}})})
            << "6:7/101@0:n6 5:7/101@86400000:n5" << true;
        // In turn: an id of 0, a negative subject, a time that is no date, a text of whitespace
        // only, and an id too large for an int.
        QTest::newRow("ids, times and text that are not ones")
            << file({entry(1, {{"id", 0}}), entry(2, {{"subjectId", -7}}),
                     entry(3, {{"created", "yesterday"}}), entry(4, {{"text", "  \n"}}),
                     entry(5, {{"id", 1e12}}), entry(6)})
            << "6:7/101@6000:n6" << true;
        // Spaces between entries are valid JSON, so only the size, over 65 MiB, can be the reason
        // to refuse it. Not even the first entry is taken.
        QTest::newRow("too long") << file({entry(1), QByteArray(65 * 1024 * 1024, ' ') + entry(2)})
                                  << "" << true;
    }

    void untrustedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QFETCH(bool, damaged);
        const QString path = StudyNotesFile::forStudent(folder, 1);
        writeFile(path, content);
        StudyNotes notes(folder, ticking());
        {
            // The capture covers the opening alone, so messages from the later save cannot satisfy
            // the check.
            const LogCapture log;
            notes.open(1);
            QCOMPARE(summary(notes.all()), expected);
            // Checked both ways: damage must be logged, and a good file must not be reported.
            QCOMPARE(log.text().contains(QStringLiteral("study notes file")), damaged);
        }
        // Reading and leaving leave the file as it was.
        notes.close();
        // Compared byte for byte. A damaged file must not be rewritten just because it was opened,
        // as its content may still be of use.
        QCOMPARE(contentOf(path), content);

        // The first save keeps what was believed and the new note, and the damaged file
        // beside it.
        notes.open(1);
        const int id = notes.add({7, "S7"}, {101, "L101"}, 500ms, QStringLiteral("new"));
        QVERIFY(id > 0);
        StudyNotes reread(folder);
        reread.open(1);
        QCOMPARE(reread.all(), notes.all());
        QList<StudyNote> believed = reread.all();
        // Without the new note, what is left must be what the first opening believed: nothing was
        // lost by saving over the file.
        believed.removeIf([id](const StudyNote& note) { return note.id == id; });
        QCOMPARE(summary(believed), expected);
        // The copy appears with the first save and only for a damaged file; its content is the
        // file's from before that save.
        QCOMPARE(QFile::exists(path + ".damaged"), damaged);
        if (damaged)
            QCOMPARE(contentOf(path + ".damaged"), content);
    }

    // The playback rate the student chose goes with their notes: read back at the next
    // sign-in, never seen by another student, only the rates the player offers.
    void playbackRateIsTheStudents_data()
    {
        // "taken" is what setPlaybackRate() returns; "nextSignIn" is the rate a fresh StudyNotes
        // reads for the same student.
        QTest::addColumn<double>("chosen");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("nextSignIn");
        QTest::newRow("faster") << 1.75 << true << 1.75;
        QTest::newRow("the slowest") << 0.5 << true << 0.5;
        QTest::newRow("the fastest") << 2.5 << true << 2.5;
        QTest::newRow("back to normal") << 1.0 << true << 1.0;
        // Inside the range but not one of the steps: it is refused, not rounded to the nearest,
        // and the rate stays 1.0.
        QTest::newRow("between steps") << 1.1 << false << 1.0;
        QTest::newRow("too slow") << 0.25 << false << 1.0;
        QTest::newRow("too fast") << 3.0 << false << 1.0;
        // NaN compares false with everything, so a check that only asks whether the rate is below
        // the lowest or above the highest would let it through.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << 1.0;
    }

    void playbackRateIsTheStudents()
    {
        QFETCH(double, chosen);
        QFETCH(bool, taken);
        QFETCH(double, nextSignIn);
        StudyNotes notes(folder, ticking());
        QCOMPARE(notes.setPlaybackRate(1.5), false); // nobody signed in
        notes.open(11);
        QCOMPARE(notes.playbackRate(), 1.0);
        QCOMPARE(notes.setPlaybackRate(chosen), taken);
        // Student 12 has no file yet and must start at the normal rate, not at the one student 11
        // just chose.
        notes.open(12);
        QCOMPARE(notes.playbackRate(), 1.0);
        notes.close();
        QCOMPARE(notes.playbackRate(), 1.0);
        StudyNotes again(folder, ticking());
        // No note was ever added, so the rate must have been saved on its own account.
        again.open(11);
        QCOMPARE(again.playbackRate(), nextSignIn);
    }

    void damagedPlaybackRateReadsAsNormal_data()
    {
        QTest::addColumn<QByteArray>("rate");
        // The column holds raw JSON, so the quotes inside make this a string. It is not read as
        // the number 1.5, although that is a rate on offer.
        QTest::newRow("a text") << QByteArray(R"("1.5")");
        QTest::newRow("between steps") << QByteArray("1.3");
        QTest::newRow("too fast") << QByteArray("9");
        QTest::newRow("null") << QByteArray("null");
    }

    void damagedPlaybackRateReadsAsNormal()
    {
        QFETCH(QByteArray, rate);
        // The file is good in all but the rate, so a bad rate must not cost the student the notes.
        writeFile(StudyNotesFile::forStudent(folder, 11),
                  R"({"studyNotes":1,"playbackRate":)" + rate + R"(,"notes":[)" + entry(1) + "]}");
        StudyNotes notes(folder, ticking());
        notes.open(11);
        QCOMPARE(notes.playbackRate(), 1.0);
        QCOMPARE(notes.all().size(), 1); // the notes are still read
    }

    void aSaveThatFailsKeepsTheChangeAndSaysSo()
    {
        // A folder where the student's file should be: it can be neither read nor replaced.
        const QString path = StudyNotesFile::forStudent(folder, 1);
        QVERIFY(QDir().mkpath(path));
        StudyNotes notes(folder, ticking());
        notes.open(1);
        // Set up after open(), so that the one signal counted below belongs to the save.
        QSignalSpy failed(&notes, &StudyNotes::saveFailed);
        const LogCapture log;
        const int id = notes.add({7, "S7"}, {101, "L101"}, 1s, QStringLiteral("kept in memory"));
        QCOMPARE(failed.size(), 1);
        QVERIFY(log.text().contains(QStringLiteral("the study notes cannot be saved")));
        // The add still returned a real id and the note stays in the list, so the student can go
        // on with it although it is not on disk.
        QCOMPARE(summary(notes.all()), QStringLiteral("%1:7/101@1000:kept in memory").arg(id));
        // The failed save must not have cleared away what stood at the path.
        QVERIFY(QFileInfo(path).isDir());
    }

    void momentText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "0:00";
        // 5999 ms is one short of six seconds; it is cut down to 5, not rounded up.
        QTest::newRow("part of a second is not shown") << qint64(5999) << "0:05";
        // 754 seconds are 12 times 60 plus 34. Below an hour there is no hours part.
        QTest::newRow("minutes") << qint64(754000) << "12:34";
        QTest::newRow("last second of the first hour") << qint64(3599999) << "59:59";
        QTest::newRow("an hour") << qint64(3600000) << "1:00:00";
        // 3723 seconds are 3600, 2 times 60 and 3. Once hours are shown the minutes take two
        // digits.
        QTest::newRow("hours") << qint64(3723000) << "1:02:03";
        QTest::newRow("ten hours") << qint64(36000000) << "10:00:00";
    }

    void momentText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        // The leading colons are needed: inside this class the plain name finds the test function
        // itself, not the one under test.
        QCOMPARE(::momentText(std::chrono::milliseconds(ms)), text);
    }

    void listFollowsTheNotes_data()
    {
        QTest::addColumn<StudyNotesModel::Scope>("scope");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("rows"); // "momentText text [lecture]" per row, by " | "
        // The list groups by lecture before moment, so b at over an hour comes ahead of a at one
        // second, which belongs to lecture 102.
        QTest::newRow("a subject's notes, by lecture then moment")
            << StudyNotesModel::Scope::Subject << 7
            << "0:03 c [L101] | 1:02:03 b [L101] | 0:01 a [L102] | 0:02 e [L102]";
        QTest::newRow("a lecture's notes, by moment")
            << StudyNotesModel::Scope::Lecture << 101 << "0:03 c [L101] | 1:02:03 b [L101]";
    }

    void listFollowsTheNotes()
    {
        QFETCH(StudyNotesModel::Scope, scope);
        QFETCH(int, id);
        QFETCH(QString, rows);
        StudyNotes notes(folder, ticking());
        notes.open(1);
        // Added before the model exists, so the model must pick it up when it is built; the notes
        // after it arrive through signals.
        notes.add({7, "S7"}, {102, "L102"}, 1s, QStringLiteral("a"));
        LanguageHost languages;
        // The C locale fixes the digits and separators, whatever the locale of the machine that
        // runs the test.
        const NumberDisplay numbers(languages, QLocale::c());
        StudyNotesModel model(notes, numbers, scope, id);
        // Checks the model's signals against its rows at every change from here on and fails the
        // test if they disagree.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto shown = [&model] {
            QStringList out;
            for (int row = 0; row < model.rowCount(); ++row) {
                const QModelIndex i = model.index(row);
                out << QStringLiteral("%1 %2 [%3]")
                           .arg(i.data(StudyNotesModel::MomentTextRole).toString(),
                                i.data(StudyNotesModel::TextRole).toString(),
                                i.data(StudyNotesModel::LectureNameRole).toString());
            }
            return out.join(QStringLiteral(" | "));
        };
        const int b = notes.add({7, "S7"}, {101, "L101"}, 1h + 2min + 3s, QStringLiteral("b"));
        notes.add({7, "S7"}, {101, "L101"}, 3s, QStringLiteral("c"));
        // Belongs to neither scope, so it must add no row in either case.
        notes.add({2, "S2"}, {201, "L201"}, 1s, QStringLiteral("other subject"));
        const int d = notes.add({7, "S7"}, {102, "L102"}, 2s, QStringLiteral("d"));
        // In the lecture scope this note is not listed, so the edit must pass without touching a
        // row.
        notes.edit(d, QStringLiteral("e"));
        QCOMPARE(shown(), rows);
        // Looked up in the shown rows, not written down; with c at 0, it is 1 in both scopes.
        const int rowOfB = int(shown().split(QStringLiteral(" | ")).indexOf(u"1:02:03 b [L101]"));
        const QModelIndex ofB = model.index(rowOfB);
        QCOMPARE(ofB.data(Qt::DisplayRole).toString(), QStringLiteral("b"));
        // The raw milliseconds, next to the formatted text of the same moment: 1 h 2 min 3 s is
        // 3723000.
        QCOMPARE(ofB.data(StudyNotesModel::MomentRole).toLongLong(), qint64(3723000));
        QCOMPARE(ofB.data(StudyNotesModel::IdRole).toInt(), b);

        // A removed row comes back at its place.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        notes.remove(b);
        // One removed row, not a rebuilt list. Argument 1 of the signal is the first row
        // concerned, after the parent index.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), rowOfB);
        notes.undoRemove();
        QCOMPARE(inserted.size(), 1);
        // The row is inserted where it was, between its neighbours, and not appended and sorted
        // afterwards.
        QCOMPARE(inserted.first().at(1).toInt(), rowOfB);
        QCOMPARE(shown(), rows);

        // The student leaves: an empty list; back: the same rows.
        notes.close();
        QCOMPARE(model.rowCount(), 0);
        // The rows come from the student's file this time, since closing emptied the list.
        notes.open(1);
        QCOMPARE(shown(), rows);
    }
};

// These tests use no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TstStudentStudyNotes)
#include "tst_student_study_notes.moc"
