#pragma once
#include "screens/mycourses/own_purchases_tab.h"

namespace velarin {

// The home shell's third tab: the subjects the student bought. A tap opens the subject's
// lectures (no ownership test, no purchase dialog) the way the subjects screen does: one
// opening at a time, a spinner over the tiles meanwhile. Each tile shows how many of the
// subject's lectures the student watched, once the subject's lectures have been listed.
class MySubjectsScreen : public OwnPurchasesTab
{
    Q_OBJECT
public:
    explicit MySubjectsScreen(CatalogueContext context, QWidget* parent = nullptr);

protected:
    int sizeOf(const HomeState& state) const override;
    QString nameOf(const HomeState& state, int index) const override;
    TileModel::Entry entryOf(const HomeState& state, int index) const override;
    void open(int id) override;
    void fetch() override;
    bool overlayOn(const HomeState& state) const override { return state.isLoadingLectures(); }
};

} // namespace velarin
