#include "screens/courses/levels_screen.h"

#include "app/app_bloc.h"
#include "core/session.h"
#include "screens/courses/courses_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/theme.h"

LevelsScreen::LevelsScreen(int universityId, int countryId, QWidget* parent)
    : CatalogueListScreen(QT_TRANSLATE_NOOP("Velarin", "Levels"),
                          QT_TRANSLATE_NOOP("Velarin", "There is no levels to show"),
                          Theme::listColumns, QStringLiteral("levelsScreen"),
                          QStringLiteral("levelTile"), parent),
      m_universityId(universityId), m_countryId(countryId)
{
    start();
}

MyCard::Params LevelsScreen::tileFor(const CoursesModel& entry, const HomeState&)
{
    const int levelId = entry.id;
    const int universityId = m_universityId;
    const int countryId = m_countryId;
    return plainTile(
        entry,
        [levelId, universityId, countryId] {
            const int categoryId = session().categoryId;
            HomeBloc& bloc = AppBloc::homeBloc();
            bloc.add(OnFetchCourses{levelId, categoryId, universityId, countryId});
            // The courses screen tells bought courses apart by the student's own list.
            if (bloc.state().myCourses()->isEmpty() && !session().token.isEmpty())
                bloc.add(OnFetchMyCourses{});
            Routes::push(new CoursesScreen(levelId, categoryId, countryId, universityId));
        },
        true);
}

void LevelsScreen::refresh()
{
    AppBloc::homeBloc().add(OnFetchLevels{m_universityId, m_countryId});
}
