// Finding the student's notes as Arabic is typed (the catalogue's matching) in a subject and
// across subjects, and a subject's notes exported to Markdown and HTML (tests/data/study-notes).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "student/study_notes.h"
#include "student/study_notes_export.h"
#include "student/study_notes_find.h"
#include "test_env.h"

using namespace velarin;

using namespace std::chrono_literals;

namespace {

// The two subjects have ids 7 and 2, so the order by id (physiology first) differs from the order
// in which initTestCase adds their notes.
const SubjectRef kAnatomy{7, QStringLiteral("علم التشريح")};
const SubjectRef kPhysiology{2, QStringLiteral("علم وظائف الأعضاء")};

// The ids are joined in the order of the list, so comparing the result checks both which notes
// were found and their sequence. An empty list gives an empty string, which the row expecting no
// match relies on.
QString ids(const QList<StudyNote>& notes)
{
    QStringList out;
    for (const StudyNote& note : notes)
        out << QString::number(note.id);
    return out.join(u' ');
}

// A file that can't be opened yields a null string, so a missing golden file shows up as a
// mismatch in exportSubject.
QString golden(const QString& name)
{
    QFile file(QString::fromUtf8(kTestDataDir) + QStringLiteral("/study-notes/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// A single store is filled in initTestCase and then only read, so the rows can run in any order.
// The expected strings name notes by id, which ties them to the sequence of the add calls.
class TstStudentStudyNotesText : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first and the store is gone before its folder is
    // removed.
    std::unique_ptr<StudyNotes> notes;

private Q_SLOTS:
    void initTestCase()
    {
        // The clock handed to the store always answers this one moment, so nothing taken from it
        // varies between runs.
        const QDateTime start = QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC);
        notes = std::make_unique<StudyNotes>(dir.path(), [start] { return start; });
        notes->open(1);
        const LectureRef heart{101, QStringLiteral("القلب والأوعية")};
        const LectureRef glands{102, QStringLiteral("الغدد الصماء")};
        const LectureRef urinary{103, QStringLiteral("الجهاز البولي")};
        const LectureRef circulation{201, QStringLiteral("الدورة الدموية")};
        // Ids 1 to 8, in this order.
        notes->add(kAnatomy, heart, 75s, QStringLiteral("الأُذَيْن الأيمن يستقبل الدم"));
        notes->add(kAnatomy, heart, 10min, QStringLiteral("Right Atrium receives blood"));
        notes->add(kAnatomy, glands, 30s, QStringLiteral("إفراز الأنسولين من البنكرياس"));
        notes->add(kAnatomy, glands, 90s, QStringLiteral("الغدة الدرقية: الفقرة ٧ عن T3 و T4"));
        notes->add(kAnatomy, urinary, 10s, QStringLiteral("الكلى والحالب"));
        notes->add(kAnatomy, urinary, 20s, QStringLiteral("ضغط الـدم والكلى"));
        notes->add(kPhysiology, circulation, 5s, QStringLiteral("blood pressure و الأذين"));
        // Added last but belonging to the first lecture, at 3723 seconds, so it must be listed
        // after note 2 and before note 3. Its angle brackets, ampersand, quotes and blank line
        // give the exporters characters that have a meaning in HTML or Markdown.
        notes->add(kAnatomy, heart, 1h + 2min + 3s,
                   QStringLiteral("Mitral valve <MV> & \"tricuspid\"\n\n"
                                  "الصمام التاجي بين الأذين والبطين الأيسر"));
        QCOMPARE(notes->all().size(), 8);
    }

    void find_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("inSubject"); // the anatomy notes found
        QTest::addColumn<QString>("inAll");
        QTest::newRow("diacritics and hamza in the note, not in the query")
            << QStringLiteral("الاذين") << "1 8"
            << "7 1 8";
        QTest::newRow("diacritics in the query, not in the note")
            << QStringLiteral("الأُذَين") << "1 8"
            << "7 1 8";
        QTest::newRow("alef with hamza below, any order of words")
            << QStringLiteral("الانسولين افراز") << "3"
            << "3";
        QTest::newRow("ta marbuta typed as ha") << QStringLiteral("الغده الدرقيه") << "4"
                                                << "4";
        // Note 6 has the word with a joined "and" in front of it, so a match may begin inside a
        // word.
        QTest::newRow("alef maqsura typed as ya") << QStringLiteral("الكلي") << "5 6"
                                                  << "5 6";
        // Note 7 lacks the word in its own text; its lecture's name has a longer word that begins
        // with it.
        QTest::newRow("tatweel in the note; a lecture's name counts")
            << QStringLiteral("الدم") << "1 6"
            << "7 1 6";
        // Only the digit inside note 4's text counts: the subject's id and another note's id are
        // also 7, and neither is matched.
        QTest::newRow("Arabic-Indic digits typed as Latin") << QStringLiteral("7") << "4"
                                                            << "4";
        QTest::newRow("English in any case") << QStringLiteral("right ATRIUM") << "2"
                                             << "2";
        QTest::newRow("a word of the lecture's name") << QStringLiteral("الأوعية") << "1 2 8"
                                                      << "1 2 8";
        // Each word of the query must be found, though not in the same place. Note 7 also has
        // "blood", but its lecture's name lacks the other word.
        QTest::newRow("one word in the text, one in the lecture's name")
            << QStringLiteral("blood والأوعية") << "2"
            << "2";
        QTest::newRow("a word between quotes in the note") << QStringLiteral("tricuspid") << "8"
                                                           << "8";
        QTest::newRow("blank finds all, by lecture then moment")
            << QStringLiteral("  ") << "1 2 8 3 4 5 6"
            << "7 1 2 8 3 4 5 6";
        QTest::newRow("nothing") << QStringLiteral("kidney") << ""
                                 << "";
    }

    void find()
    {
        QFETCH(QString, query);
        QFETCH(QString, inSubject);
        QFETCH(QString, inAll);
        QCOMPARE(ids(StudyNotesFind::inSubject(*notes, kAnatomy.id, query)), inSubject);
        QCOMPARE(ids(StudyNotesFind::inAll(*notes, query)), inAll);
    }

    void exportSubject_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("markdown") << "md";
        QTest::newRow("html") << "html";
    }

    void exportSubject()
    {
        QFETCH(QString, format);
        const QList<StudyNote> ofSubject = notes->ofSubject(kAnatomy.id);
        // The format column selects the exporter here and also serves as the extension of the
        // golden file.
        const QString made = format == u"md" ? StudyNotesExport::markdown(kAnatomy, ofSubject)
                                             : StudyNotesExport::html(kAnatomy, ofSubject);
        const QString expected = golden(QStringLiteral("anatomy.") + format);
        if (made != expected) {
            // Left for a look beside the golden file.
            QFile out(QDir::temp().filePath(QStringLiteral("study-notes-anatomy.") + format));
            if (out.open(QIODevice::WriteOnly))
                out.write(made.toUtf8());
            qWarning().noquote() << "made:" << out.fileName();
        }
        // Compared only after the output is written, because a failing QCOMPARE returns from the
        // function at once.
        QCOMPARE(made, expected);
    }
};

QTEST_GUILESS_MAIN(TstStudentStudyNotesText)
#include "tst_student_study_notes_text.moc"
