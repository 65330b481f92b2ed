#pragma once
#include <QToolButton>

#include "widgets/style/text_styles.h"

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
ActionButton* icon(const QString& iconName, const QString& accessibleName, const QColor& color,
                   int size, QWidget* parent = nullptr);
// A flat text button ("Cancel", "Skip >>").
ActionButton* text(const QString& text, const TextStyle& style, QWidget* parent = nullptr);
// Icon beside the text, both following the reading direction.
ActionButton* iconText(const QString& iconName, const QString& text, const TextStyle& style,
                       const QColor& iconColor, QWidget* parent = nullptr);
// A filled button: white text on a colour (dialog buttons, "Ok" bars).
ActionButton* filled(const QString& text, const QColor& background, QWidget* parent = nullptr);

} // namespace Buttons
