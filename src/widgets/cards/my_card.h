#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "widgets/cards/tile.h"

class ActionButton;
class CachedNetworkImageBuilder;
class ElidedLabel;
class ImageCache;
class QFrame;
struct Session;

// The catalogue tile (countries, universities, levels, courses, subjects): the picture
// (through the picture cache it is given, the placeholder address when there is none), a white
// divider, the caption in white. The whole tile is a button named by its caption.
//
// The buy button shows only when showBuy is asked AND someone is signed in
// (the session's token not empty) AND demonstration mode is off; it lies on the tile's right
// edge (physical, also in Arabic) below the picture's top, and is named "Buy <title>".
// A colour that is not "#" and six hex digits gives brand blue.
class MyCard : public Tile
{
    Q_OBJECT
public:
    struct Params
    {
        QString title = {};
        std::optional<QString> imageUrl = {}; // absent: placeholderUrl
        QString placeholderUrl = {};
        QString color = {}; // "#RRGGBB"
        std::function<void()> onTap = {};
        bool showBuy = false;
        QString buyLabel = {}; // price and "Point"
        std::function<void()> onBuy = {};
        bool compact = false; // level tiles: 1-unit divider instead of 8
    };

    MyCard(ImageCache& pictures, const Session& session, Params params, QWidget* parent = nullptr);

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
