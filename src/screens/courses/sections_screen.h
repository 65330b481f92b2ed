#pragma once
#include "screens/screen_context.h"
#include "state/home_state.h"
#include "widgets/frame/page.h"

class QLabel;

namespace velarin {

class SectionTile;
class SliderArea;

// The first step of the catalogue: the slider, then "Global" (countries) and "Local"
// (the universities of the home country, id 1).
class SectionsScreen : public Page
{
    Q_OBJECT
public:
    static constexpr int kLocalCountryId = 1;

    explicit SectionsScreen(CatalogueContext context, QWidget* parent = nullptr);

    SliderArea* slider() const { return m_slider; }
    SectionTile* globalTile() const { return m_global; }
    SectionTile* localTile() const { return m_local; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state);
    void retranslate();

    const CatalogueContext m_context;
    SliderArea* m_slider;
    QLabel* m_heading;
    SectionTile* m_global;
    SectionTile* m_local;
};

} // namespace velarin
