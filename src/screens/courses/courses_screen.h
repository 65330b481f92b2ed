#pragma once
#include "screens/courses/catalogue_list_screen.h"

namespace velarin {

// The courses of one study level, each with a buy button unless the student owns it.
// A course opens its subjects; a visitor is sent to sign in first.
class CoursesScreen : public CatalogueListScreen
{
    Q_OBJECT
public:
    CoursesScreen(CatalogueContext context, int levelId, int categoryId, int countryId,
                  int universityId, QWidget* parent = nullptr);

    static bool owns(const HomeState& state, const CatalogueEntry& course);

protected:
    CoursesList listOf(const HomeState& state) const override { return state.courses(); }
    CatalogueTile tileFor(const CatalogueEntry& entry, const HomeState& state) override;
    void refresh() override;

private:
    void openCourse(const CatalogueEntry& course) const;

    int m_levelId;
    int m_categoryId;
    int m_countryId;
    int m_universityId;
};

} // namespace velarin
