#pragma once
#include "widgets/controls/segmented_choice.h"

namespace velarin {

class LanguageHost;
class NumberDisplay;

// "Digits": as the system has them, Eastern Arabic (١٢٣) or Western (123), the student's choice
// shown at once and kept. Shown only while the app is in Arabic: in English numbers are always
// written in Western digits, and a choice that changes nothing would only mislead.
class DigitsChoice : public SegmentedChoice
{
    Q_OBJECT
public:
    // numbers and languages must outlive the choice.
    DigitsChoice(NumberDisplay& numbers, const LanguageHost& languages, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    NumberDisplay& m_numbers;
    const LanguageHost& m_languages;
};

} // namespace velarin
