// Whether the student's notes slow down as they grow.
//  1. finding in one subject's notes (StudyNotesFind::inSubject, an Arabic query), the subject
//     holding 50 notes: a student with 5,000 notes across 50 subjects against a student with
//     those 50 notes alone (baseline, same run).
//  2. the subject's notes list as the subject screen shows it (SubjectNotesView): from building
//     it to its first painted frame, and from a query typed into its find field to the frame
//     that shows what it found; the median of the openings, for the same two students.
//  3. adding a note, saved at once through a temporary file: the median over 50 adds to the
//     5,000-note student against 50 adds to the 50-note student (baseline, same run).
// Then the goals (the list's first frame and found frame within 1.2x of the 50-note
// student's, an add within 20 ms), each with its ratio and met/missed.
// Usage: bench_study_notes [REPEATS]   (offscreen unless QT_QPA_PLATFORM)
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/number_display.h"
#include "core/translator.h"
#include "paint_watch.h"
#include "screens/courses/subject_notes_view.h"
#include "student/study_notes.h"
#include "student/study_notes_file.h"
#include "student/study_notes_find.h"
#include "widgets/cards/notes_list.h"
#include "widgets/controls/filter_field.h"

using namespace velarin;

namespace {

constexpr int kSubjects = 50;
constexpr int kSubjectNotes = 50; // in the subject searched, for both students
constexpr int kAdds = 50;
constexpr int kSearched = 1;
constexpr int kLargeStudent = 5000;
constexpr double kFrameGoalRatio = 1.2;
constexpr double kAddGoalMs = 20;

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

// Milliseconds from `clock`'s start until `watch` has seen a paint.
double untilPainted(const PaintWatch& watch, const QElapsedTimer& clock)
{
    while (watch.paints == 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(clock.nsecsElapsed()) / 1e6;
}

struct ListFrames
{
    double opened = 0; // ms to the first painted frame
    double found = 0;  // ms from the query to the frame showing what it found
    qsizetype shown = 0;
};

// The subject's notes list built inside `window`, to its first painted frame; then `query`
// typed into its find field, to the next painted frame.
ListFrames listFrames(StudyNotes& notes, QWidget& window, const QString& query)
{
    ListFrames frames;
    PaintWatch watch;
    QElapsedTimer clock;
    clock.start();
    LanguageHost languages;
    const NumberDisplay numbers(languages, QLocale::c());
    auto* view = new SubjectNotesView(notes, numbers, {kSearched, QStringLiteral("المادة 1")});
    view->list()->view()->viewport()->installEventFilter(&watch);
    window.layout()->addWidget(view);
    frames.opened = untilPainted(watch, clock);
    watch.paints = 0;
    clock.restart();
    view->list()->filterField()->setText(query);
    frames.found = untilPainted(watch, clock);
    frames.shown = view->list()->shown()->rowCount();
    delete view;
    QCoreApplication::processEvents();
    return frames;
}

double median(std::vector<ListFrames>& all, double ListFrames::*field)
{
    std::vector<double> values;
    for (const ListFrames& f : all)
        values.push_back(f.*field);
    return median(values);
}

void goal(const char* what, double value, double limit, const char* unit, bool met)
{
    std::printf("  %-56s %7.2f %-2s ratio %5.2fx  %s\n", what, value, unit, value / limit,
                met ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "velarin.*=false");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(3, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    writeStudent(dir.path(), 1, kSubjectNotes);
    writeStudent(dir.path(), 2, kLargeStudent);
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

    // The list in a shown window, as on the subject screen; one opening of each to warm up
    // fonts and styles, then the two students in turn.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    window.resize(1000, 800);
    window.show();
    listFrames(small, window, query);
    listFrames(large, window, query);
    std::vector<ListFrames> smallFrames;
    std::vector<ListFrames> largeFrames;
    for (int r = 0; r < repeats; ++r) {
        smallFrames.push_back(listFrames(small, window, query));
        largeFrames.push_back(listFrames(large, window, query));
    }
    const double openedBase = median(smallFrames, &ListFrames::opened);
    const double openedMany = median(largeFrames, &ListFrames::opened);
    const double foundBase = median(smallFrames, &ListFrames::found);
    const double foundMany = median(largeFrames, &ListFrames::found);
    std::printf("The subject's notes list, %d notes (median ms over %d openings)\n", kSubjectNotes,
                repeats);
    std::printf("  baseline: student with %4lld notes   first frame %7.2f, found frame %7.2f  "
                "(%lld shown)\n",
                qint64(small.all().size()), openedBase, foundBase,
                qint64(smallFrames.front().shown));
    std::printf("  student with %4lld notes            first frame %7.2f, found frame %7.2f  "
                "(%lld shown; x%.2f, x%.2f of baseline)\n",
                qint64(large.all().size()), openedMany, foundMany,
                qint64(largeFrames.front().shown), openedMany / openedBase, foundMany / foundBase);

    std::printf("Adding a note, saved atomically (median ms over %d adds)\n", kAdds);
    const double addBase = addMs(small);
    const double addMany = addMs(large);
    std::printf("  baseline: student with %4d notes   %9.2f\n", kSubjectNotes, addBase);
    std::printf("  student with %4d notes             %9.2f  (x%.2f of baseline)\n", kLargeStudent,
                addMany, addMany / addBase);

    std::printf("goals (a subject of %d notes; a student with %d notes across %d subjects "
                "against one with those %d alone):\n",
                kSubjectNotes, kLargeStudent, kSubjects, kSubjectNotes);
    const double openedRatio = openedMany / openedBase;
    const double foundRatio = foundMany / foundBase;
    goal("subject notes list: first frame within 1.2x", openedRatio, kFrameGoalRatio, "x",
         openedRatio <= kFrameGoalRatio);
    goal("subject notes list: found frame within 1.2x", foundRatio, kFrameGoalRatio, "x",
         foundRatio <= kFrameGoalRatio);
    goal("adding a note to the large student: median <= 20 ms", addMany, kAddGoalMs, "ms",
         addMany <= kAddGoalMs);
    return 0;
}
