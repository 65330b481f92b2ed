#include "screens/courses/universities_screen.h"

#include "app/app_bloc.h"
#include "screens/courses/levels_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/theme.h"

UniversitiesScreen::UniversitiesScreen(int countryId, QWidget* parent)
    : CatalogueListScreen(QT_TRANSLATE_NOOP("Velarin", "Universities"),
                          QT_TRANSLATE_NOOP("Velarin", "There is no universities to show"),
                          Theme::gridColumns, QStringLiteral("universitiesScreen"),
                          QStringLiteral("universityTile"), parent),
      m_countryId(countryId)
{
    start();
}

MyCard::Params UniversitiesScreen::tileFor(const CoursesModel& entry, const HomeState&)
{
    const int universityId = entry.id;
    const int countryId = m_countryId;
    return plainTile(entry, [universityId, countryId] {
        AppBloc::homeBloc().add(OnFetchLevels{universityId, countryId});
        Routes::push(new LevelsScreen(universityId, countryId));
    });
}

void UniversitiesScreen::refresh()
{
    AppBloc::homeBloc().add(OnFetchUniversities{m_countryId});
}
