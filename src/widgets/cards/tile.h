#pragma once
#include <QAbstractButton>

// Base of the tappable cards: the whole card is one button (Tab reaches it, Enter and Space
// press it, its accessible name is its caption), painted as a rounded card in a colour.
// Child widgets laid on it are decoration, except buttons of their own (a buy button),
// which stay reachable inside it.
class Tile : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Tile(QWidget* parent = nullptr);

    void setCardColor(const QColor& color);
    QColor cardColor() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_color = Qt::white;
};
