/*
 * Fills the shared own-purchases tab with the subjects in the bloc's state and adds each one's
 * watched-lecture progress. Names, prices and colours come from the state while the counts come
 * from the watched-lectures record, so a change in either makes the tiles again. A tap goes to the
 * lecture-opening route with the subject's id and name.
 */
#include "screens/mycourses/my_subjects_screen.h"

#include "core/number_display.h"
#include "core/translation.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "student/watched_lectures.h"

namespace velarin {

MySubjectsScreen::MySubjectsScreen(CatalogueContext context, QWidget* parent)
    : OwnPurchasesTab(std::move(context), QT_TRANSLATE_NOOP("Velarin", "Subjects"),
                      QStringLiteral("mySubjectsScreen"), QStringLiteral("mySubjectTile"), parent)
{
    // The counts follow the lectures watched meanwhile, without fetching the subjects again.
    connect(&m_context.watched, &WatchedLectures::changed, this, [this] { remakeTiles(); });
    start(HomeSlice::MySubjects);
}

// A missing list counts as empty, so there is no valid row to ask nameOf() and entryOf() for.
int MySubjectsScreen::sizeOf(const HomeState& state) const
{
    return state.mySubjects() ? int(state.mySubjects()->size()) : 0;
}

QString MySubjectsScreen::nameOf(const HomeState& state, int index) const
{
    return state.mySubjects()->at(index).material;
}

TileModel::Entry MySubjectsScreen::entryOf(const HomeState& state, int index) const
{
    const MaterialModel& subject = state.mySubjects()->at(index);
    TileModel::Entry entry{
        .id = subject.materialId,
        .caption = subject.material,
        .color = overlayColor(subject.color),
        .lines = {{QStringLiteral("book"), subject.material},
                  {QStringLiteral("wallet"),
                   m_context.numbers.number(subject.price) + Velarin::tr("Point")}}};
    // Known once the subject's lectures have been listed.
    if (const std::optional<int> total = m_context.watched.lectureCount(subject.materialId)) {
        // The total is raised to 0 first because qBound needs an upper limit that is not below the
        // lower one. A total of 12 with 15 watched gives 12 of 12; a total of -1 gives 0 of 0.
        const int count = qMax(0, *total);
        const int watched = qBound(0, m_context.watched.watchedCount(subject.materialId), count);
        const NumberDisplay& numbers = m_context.numbers;
        // A listed subject without lectures still gets a progress of 0 of 0; for an unlisted one
        // the progress, its text and the description keep their defaults.
        entry.progress = QPoint(watched, count);
        entry.progressText = numbers.progress(watched, count);
        entry.description =
            Velarin::tr("Watched %1 of %2").arg(numbers.count(watched), numbers.count(count));
    }
    return entry;
}

void MySubjectsScreen::open(int id)
{
    const auto subjects = m_context.bloc.state().mySubjects();
    if (!subjects)
        return;
    for (const MaterialModel& subject : *subjects) {
        // Ignored while an opening runs (the flow turns it away).
        if (subject.materialId == id) {
            Routes::openSubjectLectures(m_context, this,
                                        {.id = subject.materialId, .name = subject.material});
            return;
        }
    }
}

void MySubjectsScreen::fetch()
{
    m_context.bloc.add(OnFetchMySubjects{});
}

} // namespace velarin
