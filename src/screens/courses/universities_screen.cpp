/*
 * Lists the universities of a country as plain tiles; tapping one requests its levels from the
 * bloc and pushes the levels screen for the same university and country. The country id given at
 * construction is what refresh() fetches by.
 */
#include "screens/courses/universities_screen.h"

#include "screens/courses/levels_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/style/theme.h"

namespace velarin {

UniversitiesScreen::UniversitiesScreen(CatalogueContext context, int countryId, QWidget* parent)
    : CatalogueListScreen(std::move(context), QT_TRANSLATE_NOOP("Velarin", "Universities"),
                          QT_TRANSLATE_NOOP("Velarin", "There is no universities to show"),
                          Theme::gridColumns, QStringLiteral("universitiesScreen"),
                          QStringLiteral("universityTile"), parent),
      m_countryId(countryId)
{
    start(HomeSlice::Universities);
}

CatalogueTile UniversitiesScreen::tileFor(const CatalogueEntry& entry, const HomeState&)
{
    // Taken as plain ints for the callback, which runs at a later tap, when the entry reference
    // may no longer be valid.
    const int universityId = entry.id;
    const int countryId = m_countryId;
    return plainTile(entry, [this, universityId, countryId] {
        m_context.bloc.add(OnFetchLevels{universityId, countryId});
        Routes::push(m_context.navigator, new LevelsScreen(m_context, universityId, countryId));
    });
}

void UniversitiesScreen::refresh()
{
    m_context.bloc.add(OnFetchUniversities{m_countryId});
}

} // namespace velarin
