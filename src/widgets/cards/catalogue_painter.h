#pragma once
#include <QRect>
#include <QString>

#include "widgets/cards/tile_painter.h"

namespace velarin {

// The catalogue card: a rounded card in the row's colour with a soft shadow, the picture
// (the logo when it fails), a white divider, the caption in white on at most two lines,
// elided, and — when the row has a buy label — the white buy button with the wallet on the
// card's right edge (physical, also right to left). The button shows held down while the
// option's state has QStyle::State_Sunken.
class CataloguePainter : public TilePainter
{
public:
    using TilePainter::TilePainter;

    int cellHeight(int width, const QStringList& captions) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
               const QRectF& card) const override;

    // The height of a tile of that width whose caption takes `lines` lines (1 or 2).
    static int heightFor(int width, int lines);
    // The captions that decide the height: measuring shapes the text (slow for thousands of
    // Arabic names), so only the longest few, by characters, are kept and measured.
    static QStringList longestCaptions(const QStringList& captions);
    // How many caption lines (1 or 2) the longest of these captions needs at that tile width.
    static int captionLines(const QStringList& captions, int width);
    // Where the buy button lies in a tile's cell (empty without a buy label).
    static QRect buyRect(const QRect& cell, const QString& buyLabel);
    // Where the picture lies in a tile's cell.
    static QRect pictureRect(const QRect& cell);
    // The top of the caption's first line in a tile's cell.
    static int captionTop(const QRect& cell, bool compact);

private:
    void paintBuy(QPainter* p, const QStyleOptionViewItem& option, const QRect& buy,
                  const QString& label) const;
};

} // namespace velarin
