/*
 * Measures and paints a lecture tile, with the thumbnail on the leading side and the texts beside
 * it. pictureRect and textsRect both divide the rectangle from innerOf, so the two areas keep
 * their gap in either direction. paint first lays out the title and description, adds up the
 * height of the text block, and then draws downwards from a y that centres the block. Pictures,
 * icons and laid-out lines come from the helpers inherited from TilePainter.
 */
#include "widgets/cards/lecture_painter.h"

#include <QPainter>
#include <QStyleOptionViewItem>

#include "core/translation.h"
#include "widgets/cards/tile_captions.h"
#include "widgets/cards/tile_model.h"
#include "widgets/cards/tile_pictures.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
constexpr int kPad = 8;      // inside the card
constexpr int kGap = 10;     // between the thumbnail and the texts
constexpr int kMinimum = 96; // the card's least height
constexpr int kPlayMark = 28;
constexpr int kCheckMark = 14;

TextStyle titleStyle()
{
    return TextStyles::emphasis().withRole(ColorRole::OnBrand);
}

TextStyle lineStyle()
{
    return TextStyles::detail().withRole(ColorRole::OnBrand);
}

QRect innerOf(const QRectF& card)
{
    return card.toRect().adjusted(kPad, kPad, -kPad, -kPad);
}

int pictureWidth(const QRect& inner)
{
    // The gap comes off before the split: an inner width of 310 gives the thumbnail 300 * 2 / 5 =
    // 120 and leaves 180 for the texts.
    return (inner.width() - kGap) * 2 / 5;
}
} // namespace

// Width and captions are ignored, so each row gets room for the fullest card whatever it holds.
// With line spacings of 20 and 16, the texts need 40 + 36 = 76, and 92 with the padding, so the
// minimum of 96 applies; spacings of 24 and 18 need 88 + 16 = 104.
int LecturePainter::cellHeight(int, const QStringList&) const
{
    // Two title lines, the description and the watched mark.
    const int texts = 2 * QFontMetrics(titleStyle().font).lineSpacing() +
                      2 * (2 + QFontMetrics(lineStyle().font).lineSpacing());
    return 2 * kInset + qMax(kMinimum, 2 * kPad + texts);
}

QRect LecturePainter::pictureRect(const QRectF& card, bool rtl)
{
    const QRect inner = innerOf(card);
    const int width = pictureWidth(inner);
    // QRect::right is the last column inside, so + 1 gives the edge from which the width is taken
    // off.
    return {rtl ? inner.right() + 1 - width : inner.left(), inner.top(), width, inner.height()};
}

QRect LecturePainter::textsRect(const QRectF& card, bool rtl)
{
    const QRect inner = innerOf(card);
    const int width = pictureWidth(inner);
    return {rtl ? inner.left() : inner.left() + width + kGap, inner.top(),
            inner.width() - width - kGap, inner.height()};
}

void LecturePainter::paint(QPainter* p, const QStyleOptionViewItem& option,
                           const QModelIndex& index, const QRectF& card) const
{
    const bool rtl = option.direction == Qt::RightToLeft;
    const qreal dpr = p->device()->devicePixelRatioF();
    p->setPen(Qt::NoPen);
    p->setBrush(Theme::color(ColorRole::Shadow));
    p->drawRoundedRect(card.translated(0, 2), 6, 6);
    p->setBrush(Theme::color(ColorRole::Brand));
    p->drawRoundedRect(card, 6, 6);

    // Thumbnail on the leading two fifths, the texts on the rest.
    const QRect picture = pictureRect(card, rtl);
    const QRect texts = textsRect(card, rtl);
    const QPixmap pixmap =
        m_pictures.picture(index.data(TileModel::PictureRole).toString(), picture.size(), dpr);
    // Without a pixmap the card's blue stays in its place, and the play mark is still drawn over
    // it.
    if (!pixmap.isNull())
        p->drawPixmap(picture.topLeft(), pixmap);
    QRect play(0, 0, kPlayMark, kPlayMark);
    play.moveCenter(picture.center());
    p->drawPixmap(play, m_pictures.icon(QStringLiteral("play"), Theme::color(ColorRole::OnColor),
                                        kPlayMark, dpr));

    // Title (two lines at most) over the description, centred as a block, on the leading side.
    const TextStyle title = titleStyle();
    const TextStyle line = lineStyle();
    const int titleHeight = QFontMetrics(title.font).lineSpacing();
    const int lineHeight = QFontMetrics(line.font).lineSpacing();
    const QList<QStaticText> titleLines =
        m_captions.lines(index.data(Qt::DisplayRole).toString(), title.font, texts.width());
    // The painted description is read from the accessibility role, so the text on screen is the
    // one a screen reader is given.
    const QString description = index.data(Qt::AccessibleDescriptionRole).toString();
    const QList<QStaticText> descriptionLines =
        description.isEmpty() ? QList<QStaticText>()
                              : m_captions.lines(description, line.font, texts.width(), 1);
    const bool watched = index.data(TileModel::WatchedRole).toBool();
    // Only the parts this row has are counted, and the description counts as one line, matching
    // the limit of 1 passed above. In a text area 80 high, one title line of 20 with a description
    // of 2 + 16 makes 38, so drawing starts 21 below the top.
    const int block = int(titleLines.size()) * titleHeight +
                      (descriptionLines.isEmpty() ? 0 : 2 + lineHeight) +
                      (watched ? 2 + lineHeight : 0);
    int y = texts.top() + (texts.height() - block) / 2;
    // Draws one line at the current y and moves y down by its height, so the order of the calls is
    // the order on the card. The x is worked out by hand from rtl, as drawStaticText takes a plain
    // position and no alignment.
    const auto draw = [&](const QStaticText& text, const TextStyle& style, int height) {
        p->setFont(style.font);
        p->setPen(style.color());
        const qreal x = rtl ? texts.right() + 1 - text.size().width() : texts.left();
        p->drawStaticText(QPointF(x, y + (height - text.size().height()) / 2), text);
        y += height;
    };
    for (const QStaticText& text : titleLines)
        draw(text, title, titleHeight);
    y += 2;
    for (const QStaticText& text : descriptionLines)
        draw(text, line, lineHeight);
    if (watched) {
        // The check and "Watched" on the leading side.
        y += 2;
        const QFontMetrics fm(line.font);
        // The mark is centred on the line's height: 14 units in a line of 16 start 1 lower.
        const QRect check(rtl ? texts.right() + 1 - kCheckMark : texts.left(),
                          y + (lineHeight - kCheckMark) / 2, kCheckMark, kCheckMark);
        p->drawPixmap(
            check, m_pictures.icon(QStringLiteral("circle-check"), line.color(), kCheckMark, dpr));
        // The word gets what the mark and a gap of 4 leave: 162 of 180 units. A longer translation
        // is elided to that width.
        const QRect word(rtl ? texts.left() : check.right() + 1 + 4, y,
                         texts.width() - kCheckMark - 4, lineHeight);
        p->setFont(line.font);
        p->setPen(line.color());
        p->drawText(word,
                    Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                    fm.elidedText(Velarin::tr("Watched"), Qt::ElideRight, word.width()));
    }

    if (option.state & QStyle::State_HasFocus) {
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(Theme::color(ColorRole::TileFocus), 2));
        // The ring lies just outside the card, so it hides none of the thumbnail or texts; it
        // needs the cell to leave 2 units free around the card.
        p->drawRoundedRect(card.adjusted(-1, -1, 1, 1), 7, 7);
    }
}

} // namespace velarin
