/*
 * Offers the table's themes as a segmented row with the enum value as option id: a pick is cast
 * back and given to Appearance, whose change signal in turn moves the checked option.
 */
#include "screens/profile/theme_choice.h"

#include <QEvent>

#include "core/translation.h"
#include "widgets/controls/buttons.h"
#include "widgets/style/appearance.h"

namespace velarin {

namespace {

using Choice = Appearance::Choice;

// QT_TRANSLATE_NOOP only marks a text for extraction and leaves the English source in the table;
// retranslate() looks it up at run time, so the same rows serve each language.
const struct
{
    Choice choice;
    const char* objectName;
    const char* text;
} kChoices[] = {
    {Choice::Light, "themeLight", QT_TRANSLATE_NOOP("Velarin", "Light")},
    {Choice::Dark, "themeDark", QT_TRANSLATE_NOOP("Velarin", "Dark")},
    {Choice::System, "themeSystem", QT_TRANSLATE_NOOP("Velarin", "Follow the system")},
};

} // namespace

ThemeChoice::ThemeChoice(Appearance& appearance, QWidget* parent)
    : SegmentedChoice(parent), m_appearance(appearance)
{
    setObjectName(QStringLiteral("profileTheme"));
    for (const auto& c : kChoices)
        addOption(int(c.choice), QString::fromLatin1(c.objectName));
    setChecked(int(m_appearance.choice()));
    retranslate();
    // The lambdas convert between int and Choice; with this as context object, both connections
    // end when the widget is destroyed.
    connect(this, &SegmentedChoice::chosen, this,
            [this](int id) { m_appearance.choose(Choice(id)); });
    connect(&m_appearance, &Appearance::choiceChanged, this,
            [this](Choice choice) { setChecked(int(choice)); });
}

void ThemeChoice::retranslate()
{
    setHeading(Velarin::tr("Theme"));
    for (const auto& c : kChoices)
        option(int(c.choice))->setText(Velarin::tr(c.text));
}

void ThemeChoice::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    SegmentedChoice::changeEvent(event);
}

} // namespace velarin
