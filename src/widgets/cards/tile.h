#pragma once
#include <QAbstractButton>

#include "widgets/style/theme_colors.h"

namespace velarin {

// Base of the tappable cards: the whole card is one button (Tab reaches it, Enter and Space
// press it, its accessible name is its caption), painted as a rounded card in a colour.
// Child widgets laid on it are decoration, except buttons of their own (a buy button),
// which stay reachable inside it.
class Tile : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Tile(QWidget* parent = nullptr);

    // A colour of its own (from the service), or a role of the theme (Card until set).
    void setCardColor(const QColor& color);
    void setCardRole(ColorRole role);
    QColor cardColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_color; // invalid: m_role's
    ColorRole m_role = ColorRole::Card;
};

} // namespace velarin
