/*
 * Declares a catalogue list bound to a university and a country; both ids are set at construction
 * and go into the request for levels and into that for a level's courses.
 */
#pragma once
#include "screens/courses/catalogue_list_screen.h"

namespace velarin {

// The study levels of one university; a level opens its courses.
class LevelsScreen : public CatalogueListScreen
{
    Q_OBJECT
public:
    LevelsScreen(CatalogueContext context, int universityId, int countryId,
                 QWidget* parent = nullptr);
    int universityId() const { return m_universityId; }
    int countryId() const { return m_countryId; }

protected:
    // Picks the levels, the same slice of the state that the constructor names in start.
    CoursesList listOf(const HomeState& state) const override { return state.levels(); }
    CatalogueTile tileFor(const CatalogueEntry& entry, const HomeState& state) override;
    void refresh() override;

private:
    int m_universityId;
    int m_countryId;
};

} // namespace velarin
