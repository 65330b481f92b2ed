#pragma once
#include "screens/mycourses/own_purchases_tab.h"

namespace velarin {

// The home shell's second tab: the courses the student bought. A tap opens the course's
// subjects (first list from "materials/by/course").
class MyCoursesScreen : public OwnPurchasesTab
{
    Q_OBJECT
public:
    explicit MyCoursesScreen(CatalogueContext context, QWidget* parent = nullptr);

protected:
    int sizeOf(const HomeState& state) const override;
    QString nameOf(const HomeState& state, int index) const override;
    TileModel::Entry entryOf(const HomeState& state, int index) const override;
    void open(int id) override;
    void fetch() override;
};

} // namespace velarin
