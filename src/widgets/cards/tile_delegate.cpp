/*
 * Hands measuring and painting of a tile to the painter of the current look, and turns mouse
 * events on the buy button into buyClicked. paint() and cellHeight() both go through painter(), so
 * a tile is measured and drawn by the same look. editorEvent() keeps the button held down in
 * m_pressedBuy, which paint() reads to show it pressed.
 */
#include "widgets/cards/tile_delegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/cards/tile_model.h"

namespace velarin {

TileDelegate::TileDelegate(ImageCache& pictures, QObject* parent)
    : QStyledItemDelegate(parent), m_pictures(pictures)
{
    connect(&m_pictures, &TilePictures::arrived, this, &TileDelegate::pictureArrived);
}

const TilePainter& TileDelegate::painter() const
{
    switch (m_look) {
    case Look::Lecture:
        return m_lecture;
    case Look::Purchase:
        return m_purchase;
    case Look::Catalogue:
        break;
    }
    return m_catalogue;
}

int TileDelegate::cellHeight(int width, const QStringList& captions) const
{
    return painter().cellHeight(width, captions);
}

QSize TileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Until a cell size is set, m_cell is a default QSize, which is invalid, so a cell 200 pixels
    // wide measured without captions stands in.
    return m_cell.isValid() ? m_cell : QSize(200, cellHeight(200, {}));
}

void TileDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyleOptionViewItem shown(option);
    // State_Sunken tells the painter that this row's buy button is held down, not the tile as a
    // whole.
    shown.state.setFlag(QStyle::State_Sunken, m_pressedBuy.isValid() && m_pressedBuy == index);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    painter().paint(p, shown, index, TilePainter::cardIn(option.rect));
    p->restore();
}

bool TileDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QRect buy = buyRect(option.rect, index.data(TileModel::BuyLabelRole).toString());
        const bool onBuy = e->button() == Qt::LeftButton && buy.contains(e->position().toPoint());
        if (type == QEvent::MouseButtonRelease) {
            const bool wasHeld = m_pressedBuy.isValid() && m_pressedBuy == index;
            // The hold is cleared before buyClicked goes out, so whatever the signal sets off
            // already finds the button released.
            m_pressedBuy = QPersistentModelIndex();
            if (wasHeld && onBuy) {
                Q_EMIT buyClicked(index);
                return true;
            }
            if (wasHeld)
                return true; // pressed on the buy button, let go elsewhere: nothing
        } else if (onBuy) {
            m_pressedBuy = index;
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace velarin
