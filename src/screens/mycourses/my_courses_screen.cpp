#include "screens/mycourses/my_courses_screen.h"

#include "core/number_display.h"
#include "core/session.h"
#include "core/translation.h"
#include "screens/courses/subjects_screen.h"
#include "screens/mycourses/own_purchase_tile.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/style/my_text.h"

MyCoursesScreen::MyCoursesScreen(ScreenContext context, QWidget* parent)
    : OwnPurchasesTab(std::move(context), QT_TRANSLATE_NOOP("Velarin", "Courses"),
                      QStringLiteral("myCoursesScreen"), parent)
{
    start();
}

int MyCoursesScreen::sizeOf(const HomeState& state) const
{
    return state.myCourses() ? int(state.myCourses()->size()) : 0;
}

QString MyCoursesScreen::nameOf(const HomeState& state, int index) const
{
    return state.myCourses()->at(index).course;
}

QWidget* MyCoursesScreen::tile(const HomeState& state, int index)
{
    const CoursesModel course = state.myCourses()->at(index);
    auto* t = new OwnPurchaseTile(course.course, course.color);
    t->setObjectName(QStringLiteral("myCourseTile_%1").arg(course.courseId));
    t->addRow(QStringLiteral("graduation-cap"), course.course, MyText::display2());
    t->addRow(QStringLiteral("wallet"), display(course.price) + Velarin::tr("Point"),
              MyText::display2());
    connect(t, &QAbstractButton::clicked, t, [this, course] { open(course); });
    return t;
}

void MyCoursesScreen::fetch()
{
    m_context.bloc.add(OnFetchMyCourses{});
}

void MyCoursesScreen::open(const CoursesModel& course)
{
    HomeBloc& bloc = m_context.bloc;
    bloc.add(OnFetchMaterials{course.courseId, course.countryId, course.universityId,
                              course.levelId, true});
    if (bloc.state().myMaterial()->isEmpty() && !m_context.session.token.isEmpty())
        bloc.add(OnFetchMyMaterials{});
    Routes::push(m_context, new SubjectsScreen(m_context, course.courseId, course.countryId,
                                               course.levelId, course.universityId));
}
