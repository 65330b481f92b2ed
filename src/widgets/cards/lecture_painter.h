#pragma once
#include <QRect>

#include "widgets/cards/tile_painter.h"

namespace velarin {

// The lecture card: brand blue, the thumbnail with a white play mark on the leading two
// fifths, the caption (two lines at most), the description (one line) and, on a watched
// row, a check and "Watched", in white on the rest.
class LecturePainter : public TilePainter
{
public:
    using TilePainter::TilePainter;

    int cellHeight(int width, const QStringList& captions) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
               const QRectF& card) const override;

    // Where the thumbnail and the texts lie on a card (mirrored right to left).
    static QRect pictureRect(const QRectF& card, bool rtl);
    static QRect textsRect(const QRectF& card, bool rtl);
};

} // namespace velarin
