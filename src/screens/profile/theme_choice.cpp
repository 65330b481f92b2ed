#include "screens/profile/theme_choice.h"

#include <QEvent>

#include "core/translation.h"
#include "widgets/controls/buttons.h"
#include "widgets/style/appearance.h"

namespace {

using Choice = Appearance::Choice;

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
    : ChoiceGroup(parent), m_appearance(appearance)
{
    setObjectName(QStringLiteral("profileTheme"));
    for (const auto& c : kChoices)
        addChoice(int(c.choice), {})->setObjectName(QString::fromLatin1(c.objectName));
    setChosen(int(m_appearance.choice()));
    retranslate();
    connect(this, &ChoiceGroup::choiceMade, this,
            [this](int id) { m_appearance.choose(Choice(id)); });
    connect(&m_appearance, &Appearance::choiceChanged, this,
            [this](Choice choice) { setChosen(int(choice)); });
}

void ThemeChoice::retranslate()
{
    setTitle(Velarin::tr("Theme"));
    for (const auto& c : kChoices)
        choice(int(c.choice))->setText(Velarin::tr(c.text));
}

void ThemeChoice::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    ChoiceGroup::changeEvent(event);
}
