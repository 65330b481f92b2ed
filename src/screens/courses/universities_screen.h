#pragma once
#include "screens/courses/catalogue_list_screen.h"

namespace velarin {

// The universities of one country; a university opens its study levels.
class UniversitiesScreen : public CatalogueListScreen
{
    Q_OBJECT
public:
    UniversitiesScreen(CatalogueContext context, int countryId, QWidget* parent = nullptr);
    int countryId() const { return m_countryId; }

protected:
    CoursesList listOf(const HomeState& state) const override { return state.universities(); }
    CatalogueTile tileFor(const CatalogueEntry& entry, const HomeState& state) override;
    void refresh() override;

private:
    int m_countryId;
};

} // namespace velarin
