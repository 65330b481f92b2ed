/*
 * Fills the catalogue list with the state's countries: refresh() requests them, and tileFor()
 * turns an entry into a plain tile whose tap requests that country's universities and then pushes
 * their screen.
 */
#include "screens/courses/countries_screen.h"

#include "screens/courses/universities_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/style/theme.h"

namespace velarin {

CountriesScreen::CountriesScreen(CatalogueContext context, QWidget* parent)
    : CatalogueListScreen(std::move(context), QT_TRANSLATE_NOOP("Velarin", "Countries"),
                          QT_TRANSLATE_NOOP("Velarin", "There is no countries to show"),
                          Theme::gridColumns, QStringLiteral("countriesScreen"),
                          QStringLiteral("countryTile"), parent)
{
    start(HomeSlice::Countries);
}

CatalogueTile CountriesScreen::tileFor(const CatalogueEntry& entry, const HomeState&)
{
    // Taken by value for the tap, which comes after this call has returned and entry may be gone.
    const int countryId = entry.id;
    return plainTile(entry, [this, countryId] {
        m_context.bloc.add(OnFetchUniversities{countryId});
        Routes::push(m_context.navigator, new UniversitiesScreen(m_context, countryId));
    });
}

void CountriesScreen::refresh()
{
    m_context.bloc.add(OnFetchCountries{});
}

} // namespace velarin
