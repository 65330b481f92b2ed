/*
 * Fills the catalogue list with the levels of a university and opens the courses of the level
 * tapped. The base class runs the list, while this code supplies its texts, its tiles and the
 * request that reloads it. A tap posts the fetches to HomeBloc first and then pushes the courses
 * screen with the same ids.
 */
#include "screens/courses/levels_screen.h"

#include "core/session.h"
#include "screens/courses/courses_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/style/theme.h"

namespace velarin {

LevelsScreen::LevelsScreen(CatalogueContext context, int universityId, int countryId,
                           QWidget* parent)
    : CatalogueListScreen(std::move(context), QT_TRANSLATE_NOOP("Velarin", "Levels"),
                          QT_TRANSLATE_NOOP("Velarin", "There is no levels to show"),
                          Theme::listColumns, QStringLiteral("levelsScreen"),
                          QStringLiteral("levelTile"), parent),
      m_universityId(universityId), m_countryId(countryId)
{
    // Called here and not while the base is constructed, when virtual calls would not yet reach
    // this class and the two ids would not be set.
    start(HomeSlice::Levels);
}

CatalogueTile LevelsScreen::tileFor(const CatalogueEntry& entry, const HomeState&)
{
    const int levelId = entry.id;
    const int universityId = m_universityId;
    const int countryId = m_countryId;
    return plainTile(
        entry,
        [this, levelId, universityId, countryId] {
            // The category is read from the session at the tap, whereas the level, university and
            // country are fixed when the tile is made.
            const int categoryId = m_context.session.categoryId;
            HomeBloc& bloc = m_context.bloc;
            bloc.add(OnFetchCourses{levelId, categoryId, universityId, countryId});
            // The courses screen tells bought courses apart by the student's own list.
            if (bloc.state().myCourses()->isEmpty() && !m_context.session.token.isEmpty())
                bloc.add(OnFetchMyCourses{});
            Routes::push(m_context.navigator, new CoursesScreen(m_context, levelId, categoryId,
                                                                countryId, universityId));
        },
        true);
}

void LevelsScreen::refresh()
{
    m_context.bloc.add(OnFetchLevels{m_universityId, m_countryId});
}

} // namespace velarin
