/*
 * Measures and paints a catalogue tile, with the measuring and the painting built on the same
 * static geometry functions so that they agree. For the height, cellHeight has captionLines
 * measure the longest captions and passes the line count to heightFor. paint works from back to
 * front: shadow, card, picture, divider, caption, buy button, focus ring. Pictures and laid-out
 * caption lines come from the helpers inherited from TilePainter.
 */
#include "widgets/cards/catalogue_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "widgets/cards/tile_captions.h"
#include "widgets/cards/tile_model.h"
#include "widgets/cards/tile_pictures.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
constexpr double kPictureRatio = 0.62; // picture height / card width
constexpr int kBottom = 10;            // below the caption
constexpr int kBuyTop = 12;            // the buy button below the picture's top
constexpr int kBuyPadX = 8;
constexpr int kBuyPadY = 4;
constexpr int kInset = TilePainter::kInset;

// On the card's own colour: light text unless that colour is too light for it.
TextStyle captionStyle(const QColor& card = {})
{
    return TextStyles::body().withRole(card.isValid() ? Theme::textOn(card) : ColorRole::OnColor);
}

TextStyle buyStyle()
{
    return TextStyles::detail().withRole(ColorRole::BrandText).withWeight(QFont::Bold);
}

int pictureHeight(int width)
{
    // The ratio applies to the width left between the insets: 200 units there give a picture 124
    // high.
    return int((width - 2 * kInset) * kPictureRatio);
}

int dividerHeight(bool compact)
{
    return compact ? 1 : 8;
}
} // namespace

// Adds up the same parts that captionTop steps over, so the gap of 4 has to change in both. With a
// picture 124 high, a line spacing of 20 and two lines, it is 124 + 8 + 4 + 40 + 10 = 186 plus the
// inset. A line count outside 1 to 2 is clamped.
int CataloguePainter::heightFor(int width, int lines)
{
    // The tallest divider: rows of one list share one height.
    return kInset + pictureHeight(width) + dividerHeight(false) + 4 +
           qBound(1, lines, 2) * QFontMetrics(captionStyle().font).lineSpacing() + kBottom;
}

int CataloguePainter::cellHeight(int width, const QStringList& captions) const
{
    return heightFor(width, captionLines(captions, width));
}

QStringList CataloguePainter::longestCaptions(const QStringList& captions)
{
    constexpr qsizetype kMeasured = 32;
    if (captions.size() <= kMeasured)
        return captions;
    // Sorting pointers avoids moving the strings about; they point into captions, which outlives
    // this call. Only the first 32 places need to be in order.
    QList<const QString*> longest;
    longest.reserve(captions.size());
    for (const QString& caption : captions)
        longest << &caption;
    std::partial_sort(longest.begin(), longest.begin() + kMeasured, longest.end(),
                      [](const QString* a, const QString* b) { return a->size() > b->size(); });
    QStringList kept;
    kept.reserve(kMeasured);
    for (qsizetype i = 0; i < kMeasured; ++i)
        kept << *longest.at(i);
    return kept;
}

int CataloguePainter::captionLines(const QStringList& captions, int width)
{
    const QFontMetrics fm(captionStyle().font);
    // The room is the picture's width, the same width paint gives the caption lines. One caption
    // that is too wide settles the answer for the whole list, and an empty list gives 1.
    const int room = width - 2 * kInset;
    for (const QString& caption : longestCaptions(captions))
        if (fm.horizontalAdvance(caption.simplified()) > room)
            return 2;
    return 1;
}

// The rectangle ends at the card's right inset in both directions. With a font height of 16 and a
// label 60 wide, the button is 8 + 16 + 4 + 60 + 4 + 8 = 100 wide and 16 + 2 * 4 = 24 high. On a
// narrow cell the width is capped, and paintBuy elides the label.
QRect CataloguePainter::buyRect(const QRect& cell, const QString& buyLabel)
{
    if (buyLabel.isEmpty())
        return {};
    const QFontMetrics fm(buyStyle().font);
    const int icon = fm.height();
    // A few pixels spare: a mixed-direction label measures a little wider when drawn.
    const int w = qMin(kBuyPadX + icon + 4 + fm.horizontalAdvance(buyLabel) + 4 + kBuyPadX,
                       cell.width() - 2 * kInset);
    const int h = icon + 2 * kBuyPadY;
    return {cell.right() + 1 - kInset - w, cell.top() + kInset + kBuyTop, w, h};
}

QRect CataloguePainter::pictureRect(const QRect& cell)
{
    return {cell.left() + kInset, cell.top() + kInset, cell.width() - 2 * kInset,
            pictureHeight(cell.width())};
}

int CataloguePainter::captionTop(const QRect& cell, bool compact)
{
    // QRect::bottom is the last row inside the rectangle, so + 1 gives the first row below the
    // picture.
    return pictureRect(cell).bottom() + 1 + dividerHeight(compact) + 4;
}

void CataloguePainter::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index, const QRectF& card) const
{
    const QRect cell = option.rect;
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QColor color = index.data(TileModel::ColorRole).value<QColor>();
    const bool compact = index.data(TileModel::CompactRole).toBool();

    p->setPen(Qt::NoPen);
    p->setBrush(Theme::color(ColorRole::Shadow)); // a soft shadow under the card
    p->drawRoundedRect(card.translated(0, 2), 6, 6);
    // The caption's colour is chosen against this fill, so a row without a valid colour gets text
    // that suits the brand colour.
    const QColor fill = color.isValid() ? color : Theme::color(ColorRole::Brand);
    p->setBrush(fill);
    p->drawRoundedRect(card, 6, 6);

    // The picture, the divider, the caption: top to bottom inside the card.
    const QRect picture = pictureRect(cell);
    const QPixmap pixmap = m_pictures.picture(index.data(TileModel::PictureRole).toString(),
                                              picture.size(), p->device()->devicePixelRatioF());
    // Without a pixmap the card's fill shows in the picture's place.
    if (!pixmap.isNull())
        p->drawPixmap(picture.topLeft(), pixmap);
    const QRect divider(picture.left(), picture.bottom() + 1, picture.width(),
                        dividerHeight(compact));
    p->fillRect(divider, Theme::color(ColorRole::Card));

    const TextStyle text = captionStyle(fill);
    p->setFont(text.font);
    p->setPen(text.color());
    const int lineHeight = QFontMetrics(text.font).lineSpacing();
    int y = captionTop(cell, compact);
    for (const QStaticText& line : m_captions.lines(caption, text.font, picture.width())) {
        // Each line is centred on its own: one 140 wide under a picture 200 wide starts 30 in.
        const qreal x = picture.left() + (picture.width() - line.size().width()) / 2;
        p->drawStaticText(QPointF(x, y + (lineHeight - line.size().height()) / 2), line);
        y += lineHeight;
    }

    const QString buyLabel = index.data(TileModel::BuyLabelRole).toString();
    const QRect buy = buyRect(cell, buyLabel);
    if (!buy.isEmpty())
        paintBuy(p, option, buy, buyLabel);

    if (option.state & QStyle::State_HasFocus) {
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(Theme::color(ColorRole::Focus), 2));
        p->drawRoundedRect(card.adjusted(-1, -1, 1, 1), 7, 7);
    }
}

void CataloguePainter::paintBuy(QPainter* p, const QStyleOptionViewItem& option, const QRect& buy,
                                const QString& buyLabel) const
{
    // White, rounded on the left, square where it meets the card's edge.
    const qreal r = qMin<qreal>(14, buy.height() / 2.0);
    QPainterPath path;
    path.moveTo(buy.right() + 1, buy.top());
    path.lineTo(buy.left() + r, buy.top());
    path.arcTo(QRectF(buy.left(), buy.top(), 2 * r, 2 * r), 90, 90);
    path.lineTo(buy.left(), buy.bottom() + 1 - r);
    path.arcTo(QRectF(buy.left(), buy.bottom() + 1 - 2 * r, 2 * r, 2 * r), 180, 90);
    path.lineTo(buy.right() + 1, buy.bottom() + 1);
    path.closeSubpath();
    const bool held = option.state & QStyle::State_Sunken;
    p->fillPath(path, Theme::color(held ? ColorRole::CardPressed : ColorRole::Card));
    const TextStyle label = buyStyle();
    const int icon = QFontMetrics(label.font).height();
    // The icon on the leading side, as a tool button with text beside its icon has it.
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRect inner = buy.adjusted(kBuyPadX, 0, -kBuyPadX, 0);
    const QRect iconRect(rtl ? inner.right() + 1 - icon : inner.left(), buy.top() + kBuyPadY, icon,
                         icon);
    p->drawPixmap(iconRect, m_pictures.icon(QStringLiteral("wallet"), label.color(), icon,
                                            p->device()->devicePixelRatioF()));
    p->setFont(label.font);
    p->setPen(label.color());
    // In a button 100 wide, inner is 84, and an icon of 16 with its gap of 4 leaves 64 for the
    // text: a label of 60 and the 4 spare from buyRect.
    const QRect textRect(rtl ? inner.left() : iconRect.right() + 1 + 4, buy.top(),
                         inner.width() - icon - 4, buy.height());
    // The side is already chosen from rtl; without AlignAbsolute, a right-to-left painter would
    // swap left and right once more.
    p->drawText(textRect,
                Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                QFontMetrics(label.font).elidedText(buyLabel, Qt::ElideRight, textRect.width()));
}

} // namespace velarin
