/*
 * Builds the subject tiles of a course and decides, from the session and the lists of owned
 * courses and subjects, whether a tap opens the lectures or the purchase dialog. tileFor() marks a
 * tile for sale through forSale(); tap() goes through mayOpen(), which adds demonstration mode and
 * the sign-in to the same test. refresh() asks the bloc for fresh lists.
 */
#include "screens/courses/subjects_screen.h"

#include <algorithm>

#include "core/session.h"
#include "screens/courses/purchase_dialog.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "state/lecture_opening.h"
#include "widgets/style/theme.h"

namespace velarin {

SubjectsScreen::SubjectsScreen(CatalogueContext context, int courseId, int countryId, int levelId,
                               int universityId, QWidget* parent)
    : CatalogueListScreen(std::move(context), QT_TRANSLATE_NOOP("Velarin", "Subjects"),
                          QT_TRANSLATE_NOOP("Velarin", "There is no subjects to show"),
                          Theme::gridColumns, QStringLiteral("subjectsScreen"),
                          QStringLiteral("subjectTile"), parent),
      m_courseId(courseId), m_countryId(countryId), m_levelId(levelId), m_universityId(universityId)
{
    // A tile's sale state depends on the two owned lists as well, so their slices are named beside
    // the subjects.
    start(HomeSlice::Subjects | HomeSlice::MyCourses | HomeSlice::MySubjects);
}

// A course is matched by courseId, a subject by its id against materialId. A subject with id 12 in
// course 3 is not for sale once an owned course has courseId 3 or an owned material has materialId
// 12; with two empty lists it is for sale.
bool SubjectsScreen::forSale(const HomeState& state, const CatalogueEntry& subject)
{
    const auto& courses = *state.myCourses();
    const auto& materials = *state.mySubjects();
    const bool courseOwned =
        std::any_of(courses.begin(), courses.end(),
                    [&](const CatalogueEntry& c) { return c.courseId == subject.courseId; });
    const bool subjectOwned =
        std::any_of(materials.begin(), materials.end(),
                    [&](const MaterialModel& m) { return m.materialId == subject.id; });
    return !courseOwned && !subjectOwned;
}

// Demonstration mode wins before the token is looked at; without a token the answer is no, and the
// owned lists are not read.
bool SubjectsScreen::mayOpen(const Session& s, const HomeState& state,
                             const CatalogueEntry& subject)
{
    return s.isDemo || (!s.token.isEmpty() && !forSale(state, subject));
}

CatalogueTile SubjectsScreen::tileFor(const CatalogueEntry& entry, const HomeState& state)
{
    return {.title = entry.name,
            .imageUrl = cataloguePicture(entry),
            .color = entry.color,
            .onTap = [this, entry] { tap(entry); },
            .showBuy = forSale(state, entry),
            .buyLabel = priceLabel(m_context.numbers, entry.price),
            .onBuy =
                [this, entry] {
                    // Like onTap, works on its own copy of the entry, since the reference given to
                    // tileFor() may be gone by the time of a press.
                    PurchaseDialog::open(m_context, this, PurchaseDialog::Kind::Subject, entry);
                }};
}

void SubjectsScreen::tap(const CatalogueEntry& subject)
{
    const HomeState& state = m_context.bloc.state();
    // One lecture request at a time.
    if (LectureOpening::busy(state))
        return;
    // Judged afresh from the current state, so a purchase that reached it after the tile was built
    // counts.
    if (!mayOpen(m_context.session, state, subject)) {
        PurchaseDialog::open(m_context, this, PurchaseDialog::Kind::Subject, subject);
        return;
    }
    Routes::openSubjectLectures(m_context, this, {.id = subject.id, .name = subject.name});
}

void SubjectsScreen::refresh()
{
    HomeBloc& bloc = m_context.bloc;
    if (!m_context.session.token.isEmpty())
        bloc.add(OnFetchMySubjects{});
    // University comes before level here, the reverse of the constructor's order; both are ints,
    // so a swap would compile unnoticed.
    bloc.add(OnFetchSubjects{m_courseId, m_countryId, m_universityId, m_levelId, false});
}

} // namespace velarin
