#pragma once
#include <QToolButton>

#include "widgets/style/text_styles.h"

namespace velarin {

// The one button class of the app. A QToolButton (a QPushButton with icon and text draws
// wrongly right to left in Qt 6.4) that also clicks on Enter/Return, so every control
// works from the keyboard the same way. Focusable with Tab.
class ActionButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ActionButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

namespace Buttons {

// Icon only; the accessible name (and tooltip) is the translated name given.
ActionButton* icon(const QString& iconName, const QString& accessibleName, ColorRole color,
                   int size, QWidget* parent = nullptr);
// A flat text button ("Cancel", "Skip >>").
ActionButton* text(const QString& text, const TextStyle& style, QWidget* parent = nullptr);
// Icon beside the text, both following the reading direction.
ActionButton* iconText(const QString& iconName, const QString& text, const TextStyle& style,
                       ColorRole iconColor, QWidget* parent = nullptr);
// A filled button: text on a colour (dialog buttons, "Ok" bars), light text unless it would
// not read on that colour (Theme::textOn).
ActionButton* filled(const QString& text, ColorRole background, QWidget* parent = nullptr);
// Gives a filled button another colour.
void setFill(ActionButton* button, ColorRole background);

} // namespace Buttons

} // namespace velarin
