// Whether the student's notes slow down as they grow.
//  1. finding in one subject's notes (StudyNotesFind::inSubject, an Arabic query), the subject
//     holding 50 notes: a student with 5,000 notes across 50 subjects against a student with
//     those 50 notes alone (baseline, same run).
//  2. adding a note, saved at once through a temporary file: the median over 50 adds to the
//     5,000-note student against 50 adds to the 50-note student (baseline, same run).
// Usage: bench_study_notes [REPEATS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "student/study_notes.h"
#include "student/study_notes_file.h"
#include "student/study_notes_find.h"

namespace {

constexpr int kSubjects = 50;
constexpr int kSubjectNotes = 50; // in the subject searched, for both students
constexpr int kAdds = 50;
constexpr int kSearched = 1;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median nanoseconds per operation over `repeats` rounds of `batch` operations.
double medianNs(int repeats, int batch, const std::function<void()>& op)
{
    std::vector<double> rounds;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < batch; ++i)
            op();
        rounds.push_back(double(t.nsecsElapsed()) / batch);
    }
    return median(rounds);
}

StudyNote made(int id, int subject, int lecture, int second)
{
    const QDateTime at = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC).addSecs(id);
    return {.id = id,
            .subject = {subject, QStringLiteral("المادة %1").arg(subject)},
            .lecture = {lecture, QStringLiteral("المحاضرة %1: الجهاز الدوري").arg(lecture)},
            .moment = std::chrono::seconds(second),
            .text = QStringLiteral("ملاحظة %1: الأُذَيْن الأيمن يستقبل الدم من الوريد الأجوف، "
                                   "Right atrium %2, ثم ينتقل إلى البُطَيْن عبر الصمام.")
                        .arg(id)
                        .arg(id % 7 == 0 ? QStringLiteral("valve") : QStringLiteral("wall")),
            .created = at,
            .edited = at};
}

// A student's file: 50 notes in the searched subject, the rest spread over the others.
void writeStudent(const QString& folder, int studentId, int total)
{
    QList<StudyNote> notes;
    for (int i = 0; i < total; ++i) {
        const int subject = i < kSubjectNotes ? kSearched : 2 + i % (kSubjects - 1);
        notes.append(made(i + 1, subject, subject * 100 + i % 10, i % 5400));
    }
    StudyNotesFile file(StudyNotesFile::forStudent(folder, studentId));
    file.write(notes);
}

// Median milliseconds of one add (with its save) over kAdds adds.
double addMs(StudyNotes& notes)
{
    std::vector<double> times;
    for (int i = 0; i < kAdds; ++i) {
        QElapsedTimer t;
        t.start();
        notes.add({kSearched, QStringLiteral("المادة")}, {100, QStringLiteral("المحاضرة")},
                  std::chrono::seconds(i), QStringLiteral("ملاحظة جديدة عن الصمام التاجي"));
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(3, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    writeStudent(dir.path(), 1, kSubjectNotes);
    writeStudent(dir.path(), 2, 5000);
    StudyNotes small(dir.path());
    small.open(1);
    StudyNotes large(dir.path());
    large.open(2);

    const QString query = QStringLiteral("الاذين valve");
    std::printf("Finding in a subject's %d notes (median us per find, %d rounds)\n", kSubjectNotes,
                repeats);
    qsizetype found[2] = {};
    const double base =
        medianNs(repeats, 200,
                 [&] { found[0] = StudyNotesFind::inSubject(small, kSearched, query).size(); }) /
        1e3;
    const double many =
        medianNs(repeats, 200,
                 [&] { found[1] = StudyNotesFind::inSubject(large, kSearched, query).size(); }) /
        1e3;
    std::printf("  baseline: student with %4lld notes   %9.1f  (%lld found)\n",
                qint64(small.all().size()), base, qint64(found[0]));
    std::printf("  student with %4lld notes, %d subjects %6.1f  (%lld found, x%.2f of baseline)\n",
                qint64(large.all().size()), kSubjects, many, qint64(found[1]), many / base);

    std::printf("Adding a note, saved atomically (median ms over %d adds)\n", kAdds);
    const double addBase = addMs(small);
    const double addMany = addMs(large);
    std::printf("  baseline: student with %4d notes   %9.2f\n", kSubjectNotes, addBase);
    std::printf("  student with %4d notes             %9.2f  (x%.2f of baseline)\n", 5000, addMany,
                addMany / addBase);
    return 0;
}
