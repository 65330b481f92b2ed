#pragma once
#include <QString>

#include "widgets/cards/tile_painter.h"

namespace velarin {

// The own-purchase card: the courses picture scaled to cover, under the row's colour (given
// with its opacity), its lines of white icon and text centred from the top, and — when the
// row has progress — a thin white bar with its text ("done / total") under them.
class PurchasePainter : public TilePainter
{
public:
    using TilePainter::TilePainter;

    int cellHeight(int width, const QStringList& captions) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
               const QRectF& card) const override;
};

} // namespace velarin
