#include "widgets/controls/buttons.h"

#include <QKeyEvent>

#include "widgets/style/icons.h"
#include "widgets/style/theme.h"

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
        animateClick();
        return;
    }
    QToolButton::keyPressEvent(event);
}

namespace Buttons {

ActionButton* icon(const QString& iconName, const QString& accessibleName, const QColor& color,
                   int size, QWidget* parent)
{
    auto* b = new ActionButton(parent);
    b->setIcon(Icons::icon(iconName, color));
    b->setIconSize(QSize(size, size));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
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
                       const QColor& iconColor, QWidget* parent)
{
    auto* b = new ActionButton(parent);
    b->setText(text);
    b->setIcon(Icons::icon(iconName, iconColor));
    const int size = QFontMetrics(style.font).height();
    b->setIconSize(QSize(size, size));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TextStyles::apply(b, style);
    return b;
}

ActionButton* filled(const QString& text, const QColor& background, QWidget* parent)
{
    auto* b = new ActionButton(parent);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(40);
    TextStyles::apply(b, TextStyles::detail().withColor(Qt::white).withWeight(QFont::Bold));
    QPalette p = b->palette();
    p.setColor(QPalette::Button, background);
    // A disabled "Ok" must look unavailable, not like the enabled bar.
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0xBD, 0xBD, 0xBD));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xF5, 0xF5, 0xF5));
    b->setPalette(p);
    return b;
}

} // namespace Buttons
