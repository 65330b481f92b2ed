#pragma once
#include "widgets/controls/segmented_choice.h"

namespace velarin {

class NumberDisplay;
class TextSize;

// "Text size": 100 %, 115 %, 130 % and 150 % (100 % follows the system's text size), the
// student's choice applied at once and kept. Follows a choice made elsewhere; the shares are
// written in the digits shown.
class TextSizeChoice : public SegmentedChoice
{
    Q_OBJECT
public:
    // textSize and numbers must outlive the choice.
    TextSizeChoice(TextSize& textSize, const NumberDisplay& numbers, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    TextSize& m_textSize;
    const NumberDisplay& m_numbers;
};

} // namespace velarin
