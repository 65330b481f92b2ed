/*
 * Turns the stored or chosen theme setting into the theme that shows. restore() and choose() both
 * set m_choice and then call show(), which works out light or dark and activates it; a change
 * reported by the system scheme calls show() again while the choice is System. The active theme
 * itself is held by Theme, not here.
 */
#include "widgets/style/appearance.h"

#include <QTimer>

#include "core/logging.h"
#include "core/preferences.h"
#include "widgets/style/theme.h"

namespace velarin {

const QString Appearance::kPreferenceKey = QStringLiteral("theme");

Appearance::Appearance(ColorScheme& system, QObject* parent) : QObject(parent), m_system(system)
{
    connect(&m_system, &ColorScheme::preferenceChanged, this, [this] {
        if (m_choice == Choice::System)
            show();
    });
}

Appearance::~Appearance()
{
    if (Theme::colors().isDark())
        Theme::activate(ThemeColors::light());
}

QString Appearance::key(Choice choice)
{
    switch (choice) {
    case Choice::Light:
        return QStringLiteral("light");
    case Choice::Dark:
        return QStringLiteral("dark");
    case Choice::System:
        break;
    }
    return QStringLiteral("system");
}

std::optional<Appearance::Choice> Appearance::choiceFromKey(const QString& key)
{
    // Goes through key(), so the spellings are kept in one place. The match is exact: "Dark" gives
    // nullopt.
    for (Choice c : {Choice::Light, Choice::Dark, Choice::System})
        if (key == Appearance::key(c))
            return c;
    return std::nullopt;
}

void Appearance::restore()
{
    Choice choice = Choice::System;
    try {
        const QString stored = Preferences::getString(kPreferenceKey);
        // An unknown value is logged, an empty one is passed over quietly; both leave the choice
        // at System.
        if (const std::optional<Choice> known = choiceFromKey(stored))
            choice = *known;
        else if (!stored.isEmpty())
            qCWarning(lcUi).noquote()
                << "stored theme" << stored << "is not light, dark or system: following the system";
    } catch (const PreferencesReadError& error) {
        qCWarning(lcUi).noquote() << "stored theme cannot be read:" << error.what();
    }
    m_choice = choice;
    show();
    // The desktop is asked once the event loop runs: a message bus is no part of the start.
    if (m_choice == Choice::System)
        QTimer::singleShot(0, this, [this] {
            // Checked again because choose() may have run before the event loop got here.
            if (m_choice == Choice::System)
                m_system.start();
        });
}

void Appearance::choose(Choice choice)
{
    // Saved first, so if this throws, the choice and the theme stay as they were.
    Preferences::save(kPreferenceKey, key(choice));
    const bool changed = choice != m_choice;
    m_choice = choice;
    qCInfo(lcUi).noquote() << "theme chosen:" << key(choice);
    if (choice == Choice::System)
        m_system.start();
    show();
    // Sent after show(), so a listener that calls isDark() gets the new theme. Choosing the same
    // value again is saved but not announced.
    if (changed)
        Q_EMIT choiceChanged(choice);
}

bool Appearance::isDark() const
{
    return Theme::colors().isDark();
}

void Appearance::show()
{
    // Following the system: light until it says dark (its answer may come later).
    const bool dark =
        m_choice == Choice::Dark ||
        (m_choice == Choice::System && m_system.preference() == ColorScheme::Preference::Dark);
    const ThemeColors& theme = dark ? ThemeColors::dark() : ThemeColors::light();
    // Themes are compared by address, which spares a switch to the theme already showing.
    if (&theme != &Theme::colors())
        Theme::activate(theme);
}

} // namespace velarin
