/*
 * Fills the shared own-purchases tab with the courses in the bloc's state and turns a tap into an
 * opened subjects page. The base class asks for the list size, then for names and tiles by row,
 * and hands a tapped tile back by its course id. Opening dispatches the fetch events first and
 * pushes the page after them.
 */
#include "screens/mycourses/my_courses_screen.h"

#include "core/number_display.h"
#include "core/session.h"
#include "core/translation.h"
#include "screens/courses/subjects_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"

namespace velarin {

MyCoursesScreen::MyCoursesScreen(CatalogueContext context, QWidget* parent)
    : OwnPurchasesTab(std::move(context), QT_TRANSLATE_NOOP("Velarin", "Courses"),
                      QStringLiteral("myCoursesScreen"), QStringLiteral("myCourseTile"), parent)
{
    // Comes last, since it calls sizeOf() and fetch(), which must already resolve to this class.
    start(HomeSlice::MyCourses);
}

int MyCoursesScreen::sizeOf(const HomeState& state) const
{
    return state.myCourses() ? int(state.myCourses()->size()) : 0;
}

// Needs an index below sizeOf(), which is 0 for a missing list, so the list is not tested again.
QString MyCoursesScreen::nameOf(const HomeState& state, int index) const
{
    return state.myCourses()->at(index).course;
}

TileModel::Entry MyCoursesScreen::entryOf(const HomeState& state, int index) const
{
    const CatalogueEntry& course = state.myCourses()->at(index);
    return {.id = course.courseId,
            .caption = course.course,
            .color = overlayColor(course.color),
            .lines = {{QStringLiteral("graduation-cap"), course.course},
                      {QStringLiteral("wallet"),
                       m_context.numbers.number(course.price) + Velarin::tr("Point")}}};
}

void MyCoursesScreen::fetch()
{
    m_context.bloc.add(OnFetchMyCourses{});
}

void MyCoursesScreen::open(int id)
{
    HomeBloc& bloc = m_context.bloc;
    // Held here: the events below may replace the state's list.
    const CoursesList courses = bloc.state().myCourses();
    if (!courses)
        return;
    // Looked up by id, as a row of the filtered grid is not an index into this list; an id no
    // longer listed opens nothing.
    const auto found = std::find_if(courses->cbegin(), courses->cend(),
                                    [id](const CatalogueEntry& c) { return c.courseId == id; });
    if (found == courses->cend())
        return;
    const CatalogueEntry& course = *found;
    bloc.add(OnFetchSubjects{course.courseId, course.countryId, course.universityId, course.levelId,
                             true});
    if (bloc.state().mySubjects()->isEmpty() && !m_context.session.token.isEmpty())
        bloc.add(OnFetchMySubjects{});
    Routes::push(m_context.navigator,
                 new SubjectsScreen(m_context, course.courseId, course.countryId, course.levelId,
                                    course.universityId));
}

} // namespace velarin
