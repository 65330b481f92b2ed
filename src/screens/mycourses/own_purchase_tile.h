#pragma once
#include <QPixmap>

#include "widgets/cards/tile.h"
#include "widgets/style/my_text.h"

class QVBoxLayout;

// A tile of the own-purchase tabs: the courses picture scaled to cover, under a card in the
// record's colour at 60 % opacity, darkened; rows of white icon and text laid on it.
class OwnPurchaseTile : public Tile
{
    Q_OBJECT
public:
    OwnPurchaseTile(const QString& name, const QString& colorText, QWidget* parent = nullptr);

    // One row: the icon, then "text" as a ShowText in the style (no row text, no text shown).
    void addRow(const QString& iconName, const QString& text, const TextStyle& style);

    // The card colour for "#RRGGBB": 60 % opacity, then darkened.
    static QColor overlayColor(const QString& colorText);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_rows;
    QColor m_overlay;
};
