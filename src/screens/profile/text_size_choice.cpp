/*
 * Offers one option per size in TextSize::choices() and ties the row to the shared TextSize in
 * both directions, so a pick here and a change made elsewhere lead to the same checked option.
 */
#include "screens/profile/text_size_choice.h"

#include <QEvent>

#include "core/number_display.h"
#include "core/translation.h"
#include "widgets/controls/buttons.h"
#include "widgets/style/text_size.h"

namespace velarin {

TextSizeChoice::TextSizeChoice(TextSize& textSize, const NumberDisplay& numbers, QWidget* parent)
    : SegmentedChoice(parent), m_textSize(textSize), m_numbers(numbers)
{
    setObjectName(QStringLiteral("profileTextSize"));
    for (const int percent : TextSize::choices())
        addOption(percent, QStringLiteral("textSize_%1").arg(percent));
    setChecked(m_textSize.percent());
    // The option id is the percentage itself, so it passes between the two objects unconverted:
    // picking the 115 option calls choose(115).
    connect(this, &SegmentedChoice::chosen, &m_textSize, &TextSize::choose);
    connect(&m_textSize, &TextSize::changed, this, &SegmentedChoice::setChecked);
    retranslate();
}

// Finds the options by id, so it can run only after the constructor's loop has added them.
void TextSizeChoice::retranslate()
{
    setHeading(Velarin::tr("Text size"));
    for (const int percent : TextSize::choices())
        option(percent)->setText(m_numbers.percent(percent));
    const QString followsSystem = Velarin::tr("Follows the system's text size");
    option(TextSize::kStandard)->setToolTip(followsSystem);
    option(TextSize::kStandard)->setAccessibleDescription(followsSystem);
}

void TextSizeChoice::changeEvent(QEvent* event)
{
    SegmentedChoice::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace velarin
