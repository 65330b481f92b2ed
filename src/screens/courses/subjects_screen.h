#pragma once
#include "screens/courses/catalogue_list_screen.h"

namespace velarin {

// The subjects of one course. A subject opens when the student owns it or its course (or in
// demonstration mode): its lectures are fetched and the lecture screen opens (one opening at a
// time, a spinner over the tiles meanwhile); otherwise the tap offers the subject for purchase.
class SubjectsScreen : public CatalogueListScreen
{
    Q_OBJECT
public:
    SubjectsScreen(CatalogueContext context, int courseId, int countryId, int levelId,
                   int universityId, QWidget* parent = nullptr);

    // Neither the subject nor its course is owned: the tile offers it for sale.
    static bool forSale(const HomeState& state, const CatalogueEntry& subject);
    // The student may open the subject.
    static bool mayOpen(const Session& session, const HomeState& state,
                        const CatalogueEntry& subject);

protected:
    CoursesList listOf(const HomeState& state) const override { return state.subjects(); }
    CatalogueTile tileFor(const CatalogueEntry& entry, const HomeState& state) override;
    bool overlayOn(const HomeState& state) const override { return state.isLoadingLectures(); }
    void refresh() override;

private:
    void tap(const CatalogueEntry& subject);

    int m_courseId;
    int m_countryId;
    int m_levelId;
    int m_universityId;
};

} // namespace velarin
