/*
 * Offers the ways of writing digits as a segmented control bound to the shared NumberDisplay. A
 * pick goes to setChoice, and the display's changed signal sets the checked segment, so the
 * control also follows a choice made elsewhere. retranslate writes the texts and decides from the
 * app's locale whether the control is visible.
 */
#include "screens/profile/digits_choice.h"

#include <QEvent>

#include "core/number_display.h"
#include "core/translation.h"
#include "core/translator.h"
#include "widgets/controls/buttons.h"

namespace velarin {

namespace {

// The options in reading order, each shown by its digits where they say what it is.
struct Option
{
    DigitChoice choice;
    const char* objectName;
    const char* name;
};
// System must stay first, because retranslate takes its visible text from kOptions[0]. The enum
// values serve as option ids and are cast back in the chosen handler.
const Option kOptions[] = {
    {DigitChoice::System, "digitsSystem", QT_TRANSLATE_NOOP("Velarin", "As the system")},
    {DigitChoice::Eastern, "digitsEastern", QT_TRANSLATE_NOOP("Velarin", "Eastern Arabic digits")},
    {DigitChoice::Western, "digitsWestern", QT_TRANSLATE_NOOP("Velarin", "Western digits")},
};

} // namespace

DigitsChoice::DigitsChoice(NumberDisplay& numbers, const LanguageHost& languages, QWidget* parent)
    : SegmentedChoice(parent), m_numbers(numbers), m_languages(languages)
{
    setObjectName(QStringLiteral("profileDigits"));
    for (const Option& o : kOptions)
        addOption(int(o.choice), QString::fromLatin1(o.objectName));
    option(int(DigitChoice::Eastern))->setText(QStringLiteral("١٢٣"));
    option(int(DigitChoice::Western))->setText(QStringLiteral("123"));
    // Set before the connections below, so the initial state cannot come back through chosen as a
    // new choice.
    setChecked(int(m_numbers.choice()));
    connect(this, &SegmentedChoice::chosen, &m_numbers,
            [this](int id) { m_numbers.setChoice(DigitChoice(id)); });
    connect(&m_numbers, &NumberDisplay::changed, this,
            [this] { setChecked(int(m_numbers.choice())); });
    retranslate();
}

void DigitsChoice::retranslate()
{
    setHeading(Velarin::tr("Digits"));
    option(int(DigitChoice::System))->setText(Velarin::tr(kOptions[0].name));
    // Two segments show bare digits, so a screen reader needs the name in words.
    for (const Option& o : kOptions)
        option(int(o.choice))->setAccessibleName(Velarin::tr(o.name));
    const bool arabic = m_languages.locale().language() == QLocale::Arabic;
    // Not shown as a window of its own before it has a parent.
    if (!arabic || !isWindow())
        setVisible(arabic);
}

void DigitsChoice::changeEvent(QEvent* event)
{
    SegmentedChoice::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace velarin
