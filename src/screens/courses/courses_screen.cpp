/*
 * Lists the courses picked by four ids and offers to sell those the student does not own. The ids
 * are fixed at construction: refresh() sends all four, and openCourse() passes on all but the
 * category. A tile draws on two lists of the state, the courses and the student's own courses.
 */
#include "screens/courses/courses_screen.h"

#include <algorithm>

#include "core/session.h"
#include "screens/courses/purchase_dialog.h"
#include "screens/courses/subjects_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/style/theme.h"

namespace velarin {

CoursesScreen::CoursesScreen(CatalogueContext context, int levelId, int categoryId, int countryId,
                             int universityId, QWidget* parent)
    : CatalogueListScreen(std::move(context), QT_TRANSLATE_NOOP("Velarin", "Courses"),
                          QT_TRANSLATE_NOOP("Velarin", "There is no courses to show"),
                          Theme::gridColumns, QStringLiteral("coursesScreen"),
                          QStringLiteral("courseTile"), parent),
      m_levelId(levelId), m_categoryId(categoryId), m_countryId(countryId),
      m_universityId(universityId)
{
    // Called here, once the ids that refresh() sends are set and virtual calls reach this class's
    // overrides.
    start(HomeSlice::Courses | HomeSlice::MyCourses);
}

bool CoursesScreen::owns(const HomeState& state, const CatalogueEntry& course)
{
    // An own entry names its course in courseId, not id: course 7 is owned once some entry has
    // courseId 7. The list must not be null; an empty one owns nothing.
    const auto& mine = *state.myCourses();
    return std::any_of(mine.begin(), mine.end(),
                       [&](const CatalogueEntry& m) { return m.courseId == course.id; });
}

CatalogueTile CoursesScreen::tileFor(const CatalogueEntry& entry, const HomeState& state)
{
    return {.title = entry.name,
            .imageUrl = cataloguePicture(entry),
            .color = entry.color,
            .onTap = [this, entry] { openCourse(entry); },
            .showBuy = !owns(state, entry),
            .buyLabel = priceLabel(m_context.numbers, entry.price),
            .onBuy =
                [this, entry] {
                    PurchaseDialog::open(m_context, this, PurchaseDialog::Kind::Course, entry);
                }};
}

void CoursesScreen::openCourse(const CatalogueEntry& course) const
{
    // Every signed-in student may list a course's subjects; access is decided per subject.
    if (m_context.session.token.isEmpty()) {
        Routes::openLogin(m_context, true);
        return;
    }
    HomeBloc& bloc = m_context.bloc;
    bloc.add(OnFetchSubjects{course.id, m_countryId, m_universityId, m_levelId, false});
    if (bloc.state().mySubjects()->isEmpty())
        bloc.add(OnFetchMySubjects{});
    // The ids are plain ints, so a swap would compile: this constructor takes the level before the
    // university, OnFetchSubjects the university before the level.
    Routes::push(m_context.navigator,
                 new SubjectsScreen(m_context, course.id, m_countryId, m_levelId, m_universityId));
}

void CoursesScreen::refresh()
{
    HomeBloc& bloc = m_context.bloc;
    // Here the university goes before the country, the reverse of this screen's own constructor.
    bloc.add(OnFetchCourses{m_levelId, m_categoryId, m_universityId, m_countryId});
    // A visitor has no own lists to fetch (the service would refuse without a login).
    if (!m_context.session.token.isEmpty()) {
        bloc.add(OnFetchMySubjects{});
        bloc.add(OnFetchMyCourses{});
    }
}

} // namespace velarin
