#pragma once
#include "screens/courses/catalogue_list_screen.h"

namespace velarin {

// The countries of global study; a country opens its universities.
class CountriesScreen : public CatalogueListScreen
{
    Q_OBJECT
public:
    explicit CountriesScreen(CatalogueContext context, QWidget* parent = nullptr);

protected:
    CoursesList listOf(const HomeState& state) const override { return state.countries(); }
    CatalogueTile tileFor(const CatalogueEntry& entry, const HomeState& state) override;
    void refresh() override;
};

} // namespace velarin
