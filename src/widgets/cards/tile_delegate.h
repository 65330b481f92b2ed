#pragma once
#include <QStyledItemDelegate>
#include <memory>

#include "widgets/cards/catalogue_painter.h"
#include "widgets/cards/lecture_painter.h"
#include "widgets/cards/purchase_painter.h"
#include "widgets/cards/tile_captions.h"
#include "widgets/cards/tile_pictures.h"

namespace velarin {

class ImageCache;

// Paints a TileModel row in one of three looks (CataloguePainter, LecturePainter,
// PurchasePainter), which share one set of pictures, icons and laid-out captions. Pictures
// arrive later: the tiles showing one paint again then (pictureArrived). A click on a
// catalogue tile's buy button asks for the buy (buyClicked) instead of opening the tile.
class TileDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Look { Catalogue, Lecture, Purchase };

    explicit TileDelegate(ImageCache& pictures, QObject* parent = nullptr);

    void setLook(Look look) { m_look = look; }
    Look look() const { return m_look; }
    // The height every tile of this look takes at that width, given the captions shown.
    int cellHeight(int width, const QStringList& captions) const;

    // Every tile takes one cell of this size (the view sets it from its columns).
    void setCellSize(QSize size) { m_cell = size; }
    QSize cellSize() const { return m_cell; }
    static int heightFor(int width, int lines) { return CataloguePainter::heightFor(width, lines); }
    static QStringList longestCaptions(const QStringList& captions)
    {
        return CataloguePainter::longestCaptions(captions);
    }
    static int captionLines(const QStringList& captions, int width)
    {
        return CataloguePainter::captionLines(captions, width);
    }
    static QRect buyRect(const QRect& cell, const QString& buyLabel)
    {
        return CataloguePainter::buyRect(cell, buyLabel);
    }
    // Whether the picture of that address has arrived (decoded or failed for good).
    bool pictureSettled(const QString& url) const { return m_pictures.settled(url); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    // A picture arrived: the tiles showing it paint again.
    void pictureArrived(const QString& url);
    void buyClicked(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    const TilePainter& painter() const;

    TilePictures m_pictures;
    TileCaptions m_captions;
    CataloguePainter m_catalogue{m_pictures, m_captions};
    LecturePainter m_lecture{m_pictures, m_captions};
    PurchasePainter m_purchase{m_pictures, m_captions};
    Look m_look = Look::Catalogue;
    QSize m_cell;
    QPersistentModelIndex m_pressedBuy; // the buy button held down
};

} // namespace velarin
