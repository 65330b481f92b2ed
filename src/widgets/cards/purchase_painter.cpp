/*
 * Paints a purchase card straight from the model's roles: a cover picture, a colour over it, lines
 * with icons, an optional progress row and a focus ring. Every row has the height given by
 * lineHeight, which cellHeight also uses to reserve space, so the two stay in step when the font
 * grows. Positions are mirrored by hand for right-to-left. The painter's clip, pen, brush and font
 * are changed and not put back, so a caller that goes on painting must save them first.
 */
#include "widgets/cards/purchase_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

#include "widgets/cards/tile_model.h"
#include "widgets/cards/tile_pictures.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
const QString kBackground = QStringLiteral(":/assets/Images/my_courses.jpg");
constexpr int kMinimum = 120;
constexpr int kPadX = 10;
constexpr int kPadY = 12;
constexpr int kLineIcon = 20;
constexpr int kLineGap = 10;
constexpr int kProgressBar = 4;

TextStyle lineStyle()
{
    return TextStyles::detail().withRole(ColorRole::OnColor);
}

// The taller of icon and text, so neither overflows its row.
int lineHeight()
{
    return qMax(kLineIcon, QFontMetrics(lineStyle().font).lineSpacing());
}
} // namespace

// Width and captions don't matter here. With 20 px rows the content needs 24 + 60 + 20 = 104, so
// the minimum of 120 applies; with 30 px rows it needs 134 and the card grows.
int PurchasePainter::cellHeight(int, const QStringList&) const
{
    // Two lines and the progress row.
    return 2 * kInset + qMax(kMinimum, 2 * kPadY + 3 * lineHeight() + 2 * kLineGap);
}

void PurchasePainter::paint(QPainter* p, const QStyleOptionViewItem& option,
                            const QModelIndex& index, const QRectF& card) const
{
    const bool rtl = option.direction == Qt::RightToLeft;
    const qreal dpr = p->device()->devicePixelRatioF();
    QPainterPath clip;
    clip.addRoundedRect(card, 6, 6);
    p->setClipPath(clip);
    const QPixmap cover = m_pictures.resource(kBackground, card.size().toSize(), dpr);
    if (!cover.isNull())
        p->drawPixmap(card.topLeft(), cover);
    // Painted over the cover, so the colour must be partly transparent for the picture to show.
    // Without a cover it is the whole background.
    p->fillPath(clip, index.data(TileModel::ColorRole).value<QColor>());

    // The lines, then the progress row, as one block centred in the card.
    const QRect inner = card.toRect().adjusted(kPadX, kPadY, -kPadX, -kPadY);
    const auto lines = index.data(TileModel::LinesRole).value<QList<TileModel::Line>>();
    const QVariant progress = index.data(TileModel::ProgressRole);
    const int height = lineHeight();
    const int rows = int(lines.size()) + (progress.isValid() ? 1 : 0);
    // Centres the block: three rows of 20 with two gaps of 10 make 80, so in 96 px it starts 8
    // below the top. qMax keeps the gap count from going negative when there are no rows.
    int y = inner.top() + (inner.height() - rows * height - qMax(0, rows - 1) * kLineGap) / 2;
    const TextStyle text = lineStyle();
    const QFontMetrics fm(text.font);
    p->setFont(text.font);
    p->setPen(text.color());
    for (const TileModel::Line& line : lines) {
        // QRect::right() is left + width - 1, hence the + 1. For inner from 10 to 209 the icon
        // covers 10 to 29, or 190 to 209 when mirrored.
        const QRect icon(rtl ? inner.right() + 1 - kLineIcon : inner.left(),
                         y + (height - kLineIcon) / 2, kLineIcon, kLineIcon);
        p->drawPixmap(icon, m_pictures.icon(line.icon, text.color(), kLineIcon, dpr));
        const QRect words(rtl ? inner.left() : icon.right() + 1 + 8, y,
                          inner.width() - kLineIcon - 8, height);
        // AlignAbsolute stops Qt from swapping left and right a second time under a right-to-left
        // painter.
        p->drawText(words,
                    Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                    fm.elidedText(line.text, Qt::ElideRight, words.width()));
        y += height + kLineGap;
    }
    if (progress.isValid()) {
        // The point is a pair of numbers, not a position: x is done, y is total.
        const QPoint doneOfTotal = progress.toPoint();
        const TextStyle small = TextStyles::caption().withRole(ColorRole::OnColor);
        const QString count = index.data(TileModel::ProgressTextRole).toString();
        const int countWidth = QFontMetrics(small.font).horizontalAdvance(count) + 2;
        const int barWidth = qMax(0, inner.width() - countWidth - 8);
        const QRect bar(rtl ? inner.right() + 1 - barWidth : inner.left(),
                        y + (height - kProgressBar) / 2, barWidth, kProgressBar);
        p->setPen(Qt::NoPen);
        p->setBrush(Theme::color(ColorRole::ColorTrack));
        p->drawRoundedRect(bar, 2, 2);
        // A total of 0 would divide by zero, and a count above the total would overrun the bar. On
        // a 150 px bar, 3 of 12 fills 37 px, 15 of 12 fills 150 and 0 of 0 fills none.
        const int total = qMax(1, doneOfTotal.y());
        const int filled = bar.width() * qBound(0, doneOfTotal.x(), total) / total;
        if (filled > 0) {
            p->setBrush(Theme::color(ColorRole::OnColor));
            p->drawRoundedRect(
                QRect(rtl ? bar.right() + 1 - filled : bar.left(), bar.top(), filled, bar.height()),
                2, 2);
        }
        p->setFont(small.font);
        p->setPen(small.color());
        const QRect words(rtl ? inner.left() : inner.right() + 1 - countWidth, y, countWidth,
                          height);
        p->drawText(words, Qt::AlignCenter, count);
    }

    if (option.state & QStyle::State_HasFocus) {
        // The ring is drawn last and unclipped. Its 2 px pen spreads 1 px to each side of the
        // path, so the inset of 1 keeps it within the card.
        p->setClipping(false);
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(Theme::color(ColorRole::OnColor), 2));
        p->drawRoundedRect(card.adjusted(1, 1, -1, -1), 6, 6);
    }
}

} // namespace velarin
