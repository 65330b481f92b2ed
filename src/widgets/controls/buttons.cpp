/*
 * Defines the button and the factory functions that dress it as icon, text, icon with text, or
 * filled. Each factory starts from the same constructor defaults (focusable, flat, hand cursor)
 * and overrides what its look needs. A filled button takes its colours from setFill(), which can
 * be called again later to change them.
 */
#include "widgets/controls/buttons.h"

#include <QKeyEvent>

#include "widgets/style/icons.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/theme.h"

namespace velarin {

ActionButton::ActionButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
}

void ActionButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // Shows the button pressed for a moment and emits clicked when it is released, so the
        // click comes after this handler returns. Returning without the base class keeps the event
        // accepted, so Enter does not travel on to the parent, where a dialog could press its
        // default button. With Ctrl or Shift held, Enter goes to the base class.
        animateClick();
        return;
    }
    QToolButton::keyPressEvent(event);
}

namespace Buttons {

ActionButton* icon(const QString& iconName, const QString& accessibleName, ColorRole color,
                   int size, QWidget* parent)
{
    auto* b = new ActionButton(parent);
    b->setIcon(Icons::icon(iconName, color));
    b->setIconSize(QSize(size, size));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // With no visible text, this name is what a screen reader has to announce, so it should not be
    // empty.
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    return b;
}

ActionButton* text(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* b = new ActionButton(parent);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TextStyles::apply(b, style);
    return b;
}

ActionButton* iconText(const QString& iconName, const QString& text, const TextStyle& style,
                       ColorRole iconColor, QWidget* parent)
{
    auto* b = new ActionButton(parent);
    b->setText(text);
    b->setIcon(Icons::icon(iconName, iconColor));
    // The icon is a square as tall as the font, so it grows with the text: a font height of 18
    // gives an 18x18 icon.
    const int size = QFontMetrics(style.font).height();
    b->setIconSize(QSize(size, size));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TextStyles::apply(b, style);
    return b;
}

ActionButton* filled(const QString& text, ColorRole background, QWidget* parent)
{
    auto* b = new ActionButton(parent);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Undoes the constructor's setting: an auto-raised tool button typically draws its panel only
    // under the mouse, and the fill has to show at rest.
    b->setAutoRaise(false);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(40);
    setFill(b, background);
    return b;
}

void setFill(ActionButton* b, ColorRole background)
{
    // The text's role depends on the fill's colour in the theme showing.
    Theme::follow(
        b,
        [b, background] {
            // The callback captures the role, not a colour, and looks the colour up on each run. A
            // text role chosen outside would stay fixed when the fill's colour changes.
            TextStyles::apply(b, TextStyles::detail()
                                     .withRole(Theme::textOn(Theme::color(background)))
                                     .withWeight(QFont::Bold));
            RolePalette::set(b, QPalette::Button, background);
            // A disabled "Ok" must look unavailable, not like the enabled bar.
            RolePalette::set(b, QPalette::Disabled, QPalette::Button, ColorRole::DisabledFill);
            RolePalette::set(b, QPalette::Disabled, QPalette::ButtonText, ColorRole::DisabledText);
        },
        QStringLiteral("velarinFill"));
}

} // namespace Buttons

} // namespace velarin
