#include "screens/courses/countries_screen.h"

#include "app/app_bloc.h"
#include "screens/courses/universities_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/theme.h"

CountriesScreen::CountriesScreen(QWidget* parent)
    : CatalogueListScreen(QT_TRANSLATE_NOOP("Velarin", "Countries"),
                          QT_TRANSLATE_NOOP("Velarin", "There is no countries to show"),
                          Theme::gridColumns, QStringLiteral("countriesScreen"),
                          QStringLiteral("countryTile"), parent)
{
    start();
}

MyCard::Params CountriesScreen::tileFor(const CoursesModel& entry, const HomeState&)
{
    const int countryId = entry.id;
    return plainTile(entry, [countryId] {
        AppBloc::homeBloc().add(OnFetchUniversities{countryId});
        Routes::push(new UniversitiesScreen(countryId));
    });
}

void CountriesScreen::refresh()
{
    AppBloc::homeBloc().add(OnFetchCountries{});
}
