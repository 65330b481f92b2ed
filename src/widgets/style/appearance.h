#pragma once
#include <QObject>
#include <QString>
#include <optional>

#include "core/color_scheme.h"

namespace velarin {

// The theme the student chose for this install, Light, Dark or Follow the system, kept in
// Preferences under "theme" ("light", "dark", "system"; absent or unreadable: "system"), and
// the theme it shows (Theme::activate). Following the system starts the desktop's colour
// scheme only once that choice is made or restored; where the desktop says nothing, Light.
// The light theme shows again when it ends.
class Appearance : public QObject
{
    Q_OBJECT
public:
    enum class Choice { Light, Dark, System };
    Q_ENUM(Choice)

    explicit Appearance(ColorScheme& system, QObject* parent = nullptr);
    ~Appearance() override;
    Appearance(const Appearance&) = delete;
    Appearance& operator=(const Appearance&) = delete;

    // Reads the stored choice (the settings store must be open) and shows its theme.
    void restore();
    Choice choice() const { return m_choice; }
    // Stores the choice and shows its theme at once in every window.
    void choose(Choice choice);
    // The dark theme shows.
    bool isDark() const;

    static QString key(Choice choice);
    static std::optional<Choice> choiceFromKey(const QString& key);
    static const QString kPreferenceKey; // "theme"

Q_SIGNALS:
    void choiceChanged(Appearance::Choice choice);

private:
    void show();

    ColorScheme& m_system;
    Choice m_choice = Choice::System;
};

} // namespace velarin
