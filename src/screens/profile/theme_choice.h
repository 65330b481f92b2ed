#pragma once
#include "widgets/controls/segmented_choice.h"

namespace velarin {

class Appearance;

// The profile's theme: Light, Dark or Follow the system, as the install's Appearance keeps
// it; a choice switches every open window at once.
class ThemeChoice : public SegmentedChoice
{
    Q_OBJECT
public:
    explicit ThemeChoice(Appearance& appearance, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    Appearance& m_appearance;
};

} // namespace velarin
