#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "widgets/tile.h"

class ActionButton;
class CachedNetworkImageBuilder;
class ElidedLabel;
class QFrame;

// The catalogue tile (countries, universities, levels, courses, subjects): the picture
// (cached, the placeholder address when there is none), a white divider, the caption in
// white. The whole tile is a button named by its caption.
//
// The buy button shows only when showBuy is asked AND someone is signed in
// (session().token not empty) AND demonstration mode is off; it lies on the tile's right
// edge (physical, also in Arabic) below the picture's top, and is named "Buy <title>".
// A colour that is not "#" and six hex digits gives brand blue.
class MyCard : public Tile
{
    Q_OBJECT
public:
    struct Params
    {
        QString title = {};
        std::optional<QString> imageUrl = {}; // absent: configuration's placeholderImageUrl
        QString color = {};                   // "#RRGGBB"
        std::function<void()> onTap = {};
        bool showBuy = false;
        QString buyLabel = {}; // price and "Point"
        std::function<void()> onBuy = {};
        bool compact = false; // level tiles: 1-unit divider instead of 8
    };

    explicit MyCard(Params params, QWidget* parent = nullptr);

    const Params& params() const { return m_params; }
    QString pictureUrl() const;
    ActionButton* buyButton() const { return m_buy; } // null when not shown
    CachedNetworkImageBuilder* picture() const { return m_picture; }
    int dividerHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBuyButton();

    Params m_params;
    CachedNetworkImageBuilder* m_picture;
    QFrame* m_divider;
    ElidedLabel* m_title;
    ActionButton* m_buy = nullptr;
};
