#pragma once
#include <QRectF>
#include <QStringList>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

namespace velarin {

class TileCaptions;
class TilePictures;

// One look of a TileModel row. The looks share the pictures, icons and laid-out captions
// they are handed.
class TilePainter
{
public:
    static constexpr int kInset = 4; // the card inside its cell

    TilePainter(TilePictures& pictures, TileCaptions& captions)
        : m_pictures(pictures), m_captions(captions)
    {}
    virtual ~TilePainter() = default;
    TilePainter(const TilePainter&) = delete;
    TilePainter& operator=(const TilePainter&) = delete;

    // The height every tile of this look takes at that cell width, given the captions shown.
    virtual int cellHeight(int width, const QStringList& captions) const = 0;
    // Paints the row into option.rect; `card` is the card inside it.
    virtual void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
                       const QRectF& card) const = 0;

    static QRectF cardIn(const QRect& cell)
    {
        return QRectF(cell).adjusted(kInset, kInset, -kInset, -kInset);
    }

protected:
    TilePictures& m_pictures;
    TileCaptions& m_captions;
};

} // namespace velarin
