/*
 * Paints a button as a rounded card with a shadow and lets Enter press it like a tap.
 */
#include "widgets/cards/tile.h"

#include <QKeyEvent>
#include <QPainter>

#include "widgets/style/theme.h"

namespace velarin {

Tile::Tile(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void Tile::setCardColor(const QColor& color)
{
    m_color = color;
    update();
}

void Tile::setCardRole(ColorRole role)
{
    // An invalid colour is what makes cardColor fall back to the role, looked up anew at each
    // call.
    m_color = {};
    m_role = role;
    update();
}

QColor Tile::cardColor() const
{
    return m_color.isValid() ? m_color : Theme::color(m_role);
}

void Tile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin leaves room for the shadow, which reaches 2 px below the card.
    const QRectF card = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(ColorRole::Shadow)); // a soft shadow under the card
    p.drawRoundedRect(card.translated(0, 2), 6, 6);
    QColor fill = cardColor();
    if (isDown())
        fill = fill.darker(115); // tap feedback
    p.setBrush(fill);
    p.drawRoundedRect(card, 6, 6);
}

void Tile::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // Holds the button down briefly before clicked is emitted, so the darker fill shows for
        // keys too.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace velarin
