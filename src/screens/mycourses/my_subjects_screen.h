#pragma once
#include <QCoroTask>

#include "screens/mycourses/own_purchases_tab.h"

// The home shell's third tab: the subjects the student bought. A tap fetches the subject's
// lectures and opens them directly (no ownership test, no purchase dialog); the tiles stay
// tappable while the request runs.
class MySubjectsScreen : public OwnPurchasesTab
{
    Q_OBJECT
public:
    explicit MySubjectsScreen(QWidget* parent = nullptr);

    // The lectures request, OnFetchVideos with its reply, the profile when the watermark is
    // unknown, then the lecture screen of the platform.
    static QCoro::Task<> openSubject(MaterialModel subject);

protected:
    const void* listOf(const HomeState& state) const override { return state.myMaterial().get(); }
    int sizeOf(const HomeState& state) const override;
    QWidget* tile(const HomeState& state, int index) override;
    void fetch() override;
};
