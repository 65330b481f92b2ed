/*
 * Draws the tiles of a list in one of three looks, works out how tall their cells must be, and
 * turns clicks on the buy button into a signal. Painting does not wait for pictures: the first
 * request for a URL starts a coroutine, the tile is drawn without its picture, and pictureArrived
 * announces the result. Scaled pictures, laid-out captions and icons are cached from within the
 * const paint methods. The height functions and the paint methods share the same constants and
 * helpers, so a change to one side's spacing must be made on the other too.
 */
#include "widgets/cards/tile_delegate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>

#include "core/logging.h"
#include "core/number_display.h"
#include "core/translation.h"
#include "pictures/image_cache.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/elided_label.h"
#include "widgets/controls/pictures.h"
#include "widgets/style/icons.h"
#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

namespace {
constexpr double kPictureRatio = 0.62; // picture height / card width
constexpr int kInset = 4;              // the card inside its cell
constexpr int kBottom = 10;            // below the caption
constexpr int kBuyTop = 12;            // the buy button below the picture's top
constexpr int kBuyPadX = 8;
constexpr int kBuyPadY = 4;

TextStyle captionStyle()
{
    return MyText::display1().withColor(Qt::white);
}

TextStyle buyStyle()
{
    return MyText::display2().withColor(Theme::brandBlue()).withWeight(QFont::Bold);
}

// Takes the cell's width, not the card's: the inset comes off both sides first. A cell of 200
// gives (200 - 8) * 0.62 = 119.04, cut to 119.
int pictureHeight(int width)
{
    return int((width - 2 * kInset) * kPictureRatio);
}

int dividerHeight(bool compact)
{
    return compact ? 1 : 8;
}

// The lecture look.
constexpr int kLecturePad = 8;      // inside the card
constexpr int kLectureGap = 10;     // between the thumbnail and the texts
constexpr int kLectureMinimum = 96; // the card's least height
constexpr int kPlayMark = 28;
constexpr int kCheckMark = 14;

TextStyle lectureTitleStyle()
{
    return MyText::body1().withColor(Qt::white);
}

// The lecture's description and the own-purchase lines.
TextStyle lineStyle()
{
    return MyText::display2().withColor(Qt::white);
}

// The own-purchase look.
const QString kPurchaseBackground = QStringLiteral(":/assets/Images/my_courses.jpg");
constexpr int kPurchaseMinimum = 120;
constexpr int kPurchasePadX = 10;
constexpr int kPurchasePadY = 12;
constexpr int kLineIcon = 20;
constexpr int kLineGap = 10;
constexpr int kProgressBar = 4;

int purchaseLineHeight()
{
    // The taller of icon and text decides, so a small font cannot squeeze the 20 pixel icon.
    return qMax(kLineIcon, QFontMetrics(lineStyle().font).lineSpacing());
}

// Two title lines, the description and the watched mark.
int lectureTextHeight()
{
    // Each of the two extra lines has 2 pixels above it, the same steps paintLecture() takes;
    // change them together or a full tile no longer fits its card.
    return 2 * QFontMetrics(lectureTitleStyle().font).lineSpacing() +
           2 * (2 + QFontMetrics(lineStyle().font).lineSpacing());
}
} // namespace

// The limit counts KiB, because pictures are inserted at a cost of their bytes divided by 1024. So
// 32 * 1024 stands for 32 MiB of scaled pictures.
TileDelegate::TileDelegate(ImageCache& pictures, QObject* parent)
    : QStyledItemDelegate(parent), m_pictures(pictures), m_scaled(qsizetype(32) * 1024)
{}

// Adds up what paintCatalogue() stacks from top to bottom, including the 4 pixels between divider
// and caption. With a width of 200, two lines and a line spacing of 20 that is 4 + 119 + 8 + 4 +
// 40 + 10 = 185. Line counts outside 1 to 2 are clamped.
int TileDelegate::heightFor(int width, int lines)
{
    // The tallest divider: rows of one list share one height.
    return kInset + pictureHeight(width) + dividerHeight(false) + 4 +
           qBound(1, lines, 2) * QFontMetrics(captionStyle().font).lineSpacing() + kBottom;
}

// Gives one height for a whole list. In the catalogue look it depends on the width and the
// captions, and a single caption that needs two lines makes every cell taller; the other two looks
// depend on font metrics and a minimum alone.
int TileDelegate::cellHeight(int width, const QStringList& captions) const
{
    if (m_look == Look::Lecture)
        return 2 * kInset + qMax(kLectureMinimum, 2 * kLecturePad + lectureTextHeight());
    if (m_look == Look::Purchase)
        // Two lines and the progress row.
        return 2 * kInset +
               qMax(kPurchaseMinimum, 2 * kPurchasePadY + 3 * purchaseLineHeight() + 2 * kLineGap);
    return heightFor(width, captionLines(captions, width));
}

// Keeps the cost of measuring bounded for long lists: the number of characters picks the 32
// candidates, and only those are measured with the font. Lists of up to 32 come back unchanged.
QStringList TileDelegate::longestCaptions(const QStringList& captions)
{
    constexpr qsizetype kMeasured = 32;
    if (captions.size() <= kMeasured)
        return captions;
    // Pointers into the caller's list avoid shuffling the strings themselves; they stay valid
    // because the list is not changed during the call.
    QList<const QString*> longest;
    longest.reserve(captions.size());
    for (const QString& caption : captions)
        longest << &caption;
    // Puts just the first 32 places in order, which is cheaper than a full sort. The early return
    // above guarantees more than 32 entries, without which begin() + kMeasured would pass the end.
    std::partial_sort(longest.begin(), longest.begin() + kMeasured, longest.end(),
                      [](const QString* a, const QString* b) { return a->size() > b->size(); });
    QStringList kept;
    kept.reserve(kMeasured);
    for (qsizetype i = 0; i < kMeasured; ++i)
        kept << *longest.at(i);
    return kept;
}

// Answers 2 as soon as one caption is wider than the card, else 1, also for an empty list.
// Whitespace is collapsed before measuring, so line breaks and double spaces in a caption do not
// count.
int TileDelegate::captionLines(const QStringList& captions, int width)
{
    const QFontMetrics fm(captionStyle().font);
    const int room = width - 2 * kInset;
    for (const QString& caption : longestCaptions(captions))
        if (fm.horizontalAdvance(caption.simplified()) > room)
            return 2;
    return 1;
}

// Used both for painting and for hit testing, so the clickable area is the drawn one. The button
// ends flush with the card's right edge in either text direction: in a cell from 0 to 199, a
// button 90 wide starts at 199 + 1 - 4 - 90 = 106 and its last pixel is 195. An empty label gives
// a null rectangle, which contains no point and is not painted.
QRect TileDelegate::buyRect(const QRect& cell, const QString& buyLabel)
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

// A failed load counts as settled too. Asking does not start a load, as value() adds no entry to
// the hash.
bool TileDelegate::pictureSettled(const QString& url) const
{
    return m_loaded.value(url).settled;
}

QSize TileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Until a cell size is set, the estimate is a cell 200 wide, with a one-line caption in the
    // catalogue look.
    return m_cell.isValid() ? m_cell : QSize(200, cellHeight(200, {}));
}

// The reference points into the cache, and a later call with another caption may evict that entry.
// A caller that asks for a second caption must copy the first list.
const QList<QStaticText>& TileDelegate::captionFor(const QString& caption, const QFont& font,
                                                   int width, int lines) const
{
    // Laid out once per caption, width and font size: painting the shaped glyphs again is
    // cheap. (The looks' fonts differ in size or weight; QFont::key() is too slow per frame.)
    const QChar bar = QLatin1Char('|');
    // The caption comes last in the key, so a bar inside it cannot be mistaken for a separator
    // between the numbers.
    const QString key = QString::number(width) + bar + QString::number(lines) + bar +
                        QString::number(font.pointSizeF()) + bar + QString::number(font.weight()) +
                        bar + caption;
    if (const QList<QStaticText>* known = m_captions.object(key))
        return *known;
    auto* laid = new QList<QStaticText>;
    // The lines are already broken and elided, so the text must not wrap again. The direction
    // follows the caption itself, not the widget's layout.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    for (const QString& line : ElidedLabel::linesFor(caption, font, width, lines)) {
        QStaticText text(line);
        text.setTextFormat(Qt::PlainText);
        text.setTextOption(option);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), font);
        laid->append(text);
    }
    m_captions.insert(key, laid);
    // The cache owns the list from insert() on, so the reference is taken from there.
    return *m_captions.object(key);
}

// Returns a null pixmap while the picture is on its way, the scaled logo if loading failed, and
// otherwise the picture cut to the asked size. The size is in logical pixels; the result carries
// dpr, so callers draw it at a point without scaling.
QPixmap TileDelegate::pictureFor(const QString& url, QSize size, qreal dpr) const
{
    if (url.isEmpty() || size.isEmpty())
        return {};
    const auto known = m_loaded.constFind(url);
    if (known == m_loaded.cend()) {
        // The entry goes in before load() starts, for two reasons: repaints during the load find
        // it and do not start another, and a load that finishes without suspending is not
        // overwritten by the empty entry.
        m_loaded.insert(url, {});
        const_cast<TileDelegate*>(this)->load(url);
        return {};
    }
    if (!known->settled)
        return {};
    const QPixmap source = known->pixmap.isNull() ? QPixmap(Pictures::kLogo) : known->pixmap;
    const QString key =
        QStringLiteral("%1|%2x%3@%4").arg(url).arg(size.width()).arg(size.height()).arg(dpr);
    if (const QPixmap* scaled = m_scaled.object(key))
        return *scaled;
    // Cover: fill the whole picture area, cutting what overflows around the centre.
    const QSizeF target = QSizeF(size) * dpr;
    // The largest part of the source with the target's proportions. For a target of 192 x 119 and
    // a source of 400 x 400 it is 400 x 247.9, and centring it cuts about 76 pixels off the top
    // and the bottom.
    QRectF from(QPointF(), target.scaled(QSizeF(source.size()), Qt::KeepAspectRatio));
    from.moveCenter(QRectF(QPointF(), QSizeF(source.size())).center());
    QPixmap out(qMax(1, qRound(target.width())), qMax(1, qRound(target.height())));
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(QPointF(), QSizeF(out.size())), source, from);
    p.end();
    // Set after painting, so the painter above works in device pixels; set earlier, its
    // coordinates would count as logical ones and the picture would come out too large.
    out.setDevicePixelRatio(dpr);
    // The cache gets its own copy, because QCache deletes an object at once when its cost exceeds
    // the limit. The copy shares its pixels with the one returned.
    m_scaled.insert(key, new QPixmap(out), qMax(1, int(out.width() * out.height() * 4 / 1024)));
    return out;
}

// The URL is taken by value, as the coroutine can outlive the paint call that started it. An
// exception, an error path and an unreadable file all end the same way: a settled entry with a
// null pixmap, which pictureFor() shows as the logo.
QCoro::Task<> TileDelegate::load(QString url)
{
    // The delegate may be destroyed while the lookup is awaited, so no member may be touched after
    // co_await until this pointer has been checked.
    QPointer<TileDelegate> self(this);
    QString path;
    try {
        const QStringList extensions = ImageCache::defaultExtensions();
        path = co_await m_pictures.lookup(url, extensions);
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "tile picture" << url << "failed:" << e.what();
    }
    if (!self)
        co_return;
    Picture picture;
    picture.settled = true;
    if (!path.isEmpty() && !ImageCache::isError(path))
        picture.pixmap = QPixmap(path);
    if (picture.pixmap.isNull())
        qCDebug(lcUi) << "tile picture" << url << "shows the logo:" << path;
    // Stored before the signal goes out, so that a slot which repaints already finds the picture.
    m_loaded.insert(url, picture);
    Q_EMIT pictureArrived(url);
}

void TileDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    // The looks change pen, brush, font and, for purchases, the clip. The view goes on to use the
    // same painter for other cells, so without restore() a purchase card's clip would cut them
    // off.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(kInset, kInset, -kInset, -kInset);
    switch (m_look) {
    case Look::Catalogue:
        paintCatalogue(p, option, index, card);
        break;
    case Look::Lecture:
        paintLecture(p, option, index, card);
        break;
    case Look::Purchase:
        paintPurchase(p, option, index, card);
        break;
    }
    p->restore();
}

void TileDelegate::paintLecture(QPainter* p, const QStyleOptionViewItem& option,
                                const QModelIndex& index, const QRectF& card) const
{
    const bool rtl = option.direction == Qt::RightToLeft;
    const qreal dpr = p->device()->devicePixelRatioF();
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0, 0, 0, 28));
    p->drawRoundedRect(card.translated(0, 2), 6, 6);
    p->setBrush(Theme::brandBlue());
    p->drawRoundedRect(card, 6, 6);

    // Thumbnail on the leading two fifths, the texts on the rest (mirrored right to left).
    const QRect inner =
        card.toRect().adjusted(kLecturePad, kLecturePad, -kLecturePad, -kLecturePad);
    // Multiplying before dividing keeps the integer result close: an inner width of 176 gives (176
    // - 10) * 2 / 5 = 66 for the picture and leaves 100 for the texts.
    const int pictureWidth = (inner.width() - kLectureGap) * 2 / 5;
    const QRect picture(rtl ? inner.right() + 1 - pictureWidth : inner.left(), inner.top(),
                        pictureWidth, inner.height());
    const QRect texts(rtl ? inner.left() : picture.right() + 1 + kLectureGap, inner.top(),
                      inner.width() - pictureWidth - kLectureGap, inner.height());
    const QPixmap pixmap =
        pictureFor(index.data(TileModel::PictureRole).toString(), picture.size(), dpr);
    if (!pixmap.isNull())
        p->drawPixmap(picture.topLeft(), pixmap);
    // Rendered again only when the pixel ratio changes, as when the window moves to another
    // screen: at a ratio of 1.5 the expected height is 42.
    if (m_play.isNull() || m_play.height() != qRound(kPlayMark * dpr))
        m_play = Icons::pixmap(QStringLiteral("play"), Qt::white, kPlayMark, dpr);
    QRect play(0, 0, kPlayMark, kPlayMark);
    play.moveCenter(picture.center());
    p->drawPixmap(play, m_play);

    // Title (two lines at most) over the description, centred as a block, on the leading side.
    const TextStyle title = lectureTitleStyle();
    const TextStyle line = lineStyle();
    const int titleHeight = QFontMetrics(title.font).lineSpacing();
    const int lineHeight = QFontMetrics(line.font).lineSpacing();
    // Both lists are held by value, since the second captionFor() call may evict what the first
    // one returned.
    const QList<QStaticText> titleLines =
        captionFor(index.data(Qt::DisplayRole).toString(), title.font, texts.width());
    const QString description = index.data(Qt::AccessibleDescriptionRole).toString();
    const QList<QStaticText> descriptionLines =
        description.isEmpty() ? QList<QStaticText>()
                              : captionFor(description, line.font, texts.width(), 1);
    const bool watched = index.data(TileModel::WatchedRole).toBool();
    // Parts that are absent take no room. With two title lines of 20, a description and the
    // watched mark at 16 each, the block is 40 + 18 + 18 = 76, so in a height of 100 it starts 12
    // pixels down.
    const int block = int(titleLines.size()) * titleHeight +
                      (descriptionLines.isEmpty() ? 0 : 2 + lineHeight) +
                      (watched ? 2 + lineHeight : 0);
    int y = texts.top() + (texts.height() - block) / 2;
    // Draws one line and moves y on by its height, so the order of the calls is the order on the
    // card. Static text is placed by its top left corner, which is why right alignment is worked
    // out from the measured width.
    const auto draw = [&](const QStaticText& text, const TextStyle& style, int height) {
        p->setFont(style.font);
        p->setPen(style.color);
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
        if (m_check.isNull() || m_check.height() != qRound(kCheckMark * dpr))
            m_check = Icons::pixmap(QStringLiteral("circle-check"), Qt::white, kCheckMark, dpr);
        const QRect check(rtl ? texts.right() + 1 - kCheckMark : texts.left(),
                          y + (lineHeight - kCheckMark) / 2, kCheckMark, kCheckMark);
        p->drawPixmap(check, m_check);
        const QRect word(rtl ? texts.left() : check.right() + 1 + 4, y,
                         texts.width() - kCheckMark - 4, lineHeight);
        p->setFont(line.font);
        p->setPen(line.color);
        // AlignAbsolute stops Qt from swapping left and right in a right-to-left layout; the side
        // has already been chosen here.
        p->drawText(word,
                    Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                    fm.elidedText(Velarin::tr("Watched"), Qt::ElideRight, word.width()));
    }

    // The ring lies outside the card but within the cell's 4 pixel inset: a pen of 2 centred one
    // pixel out reaches 2 pixels.
    if (option.state & QStyle::State_HasFocus) {
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(Theme::brandBlue().darker(140), 2));
        p->drawRoundedRect(card.adjusted(-1, -1, 1, 1), 7, 7);
    }
}

// The colour is missing from the key because the icons made here are white without exception;
// another colour would need a key of its own.
QPixmap TileDelegate::iconFor(const QString& name, int size, qreal dpr) const
{
    const QString key = QStringLiteral("%1|%2@%3").arg(name).arg(size).arg(dpr);
    auto known = m_icons.constFind(key);
    if (known == m_icons.cend())
        known = m_icons.insert(key, Icons::pixmap(name, Qt::white, size, dpr));
    return *known;
}

void TileDelegate::paintPurchase(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index, const QRectF& card) const
{
    const bool rtl = option.direction == Qt::RightToLeft;
    const qreal dpr = p->device()->devicePixelRatioF();
    QPainterPath clip;
    clip.addRoundedRect(card, 6, 6);
    // Set before anything is drawn, so that both the picture and the colour over it get the
    // rounded corners.
    p->setClipPath(clip);
    // The picture covers the card, cut around its centre; scaled once per card size.
    const QSize size = card.size().toSize();
    // The prefix keeps these entries apart from the ones pictureFor() puts in the same cache under
    // a URL.
    const QString key =
        QStringLiteral("purchase|%1x%2@%3").arg(size.width()).arg(size.height()).arg(dpr);
    QPixmap* cover = m_scaled.object(key);
    if (!cover) {
        const QPixmap source(kPurchaseBackground);
        auto* scaled = new QPixmap(QSize(qRound(size.width() * dpr), qRound(size.height() * dpr)));
        scaled->fill(Qt::transparent);
        if (!source.isNull()) {
            QPainter s(scaled);
            s.setRenderHint(QPainter::SmoothPixmapTransform);
            QRectF from(QPointF(),
                        QSizeF(scaled->size()).scaled(QSizeF(source.size()), Qt::KeepAspectRatio));
            from.moveCenter(QRectF(source.rect()).center());
            s.drawPixmap(QRectF(scaled->rect()), source, from);
        }
        scaled->setDevicePixelRatio(dpr);
        m_scaled.insert(key, scaled, qMax(1, int(scaled->width() * scaled->height() * 4 / 1024)));
        // Looked up again because the cache now owns the pixmap and may have dropped it at once
        // for its size. In that case cover is null and only the colour is painted.
        cover = m_scaled.object(key);
    }
    if (cover)
        p->drawPixmap(card.topLeft(), *cover);
    // Lies over the picture, which shows through only as far as the colour's alpha allows.
    p->fillPath(clip, index.data(TileModel::ColorRole).value<QColor>());

    // The lines, then the progress row, as one block centred in the card.
    const QRect inner =
        card.toRect().adjusted(kPurchasePadX, kPurchasePadY, -kPurchasePadX, -kPurchasePadY);
    const auto lines = index.data(TileModel::LinesRole).value<QList<TileModel::Line>>();
    const QVariant progress = index.data(TileModel::ProgressRole);
    const int lineHeight = purchaseLineHeight();
    const int rows = int(lines.size()) + (progress.isValid() ? 1 : 0);
    // Three rows of 20 with two gaps of 10 take 80, so in an inner height of 96 the block starts 8
    // pixels down. qMax keeps the gap count from going negative when there are no rows.
    // cellHeight() reserves room for three rows in all, so more lines from the model would run
    // into the padding.
    int y = inner.top() + (inner.height() - rows * lineHeight - qMax(0, rows - 1) * kLineGap) / 2;
    const TextStyle text = lineStyle();
    const QFontMetrics fm(text.font);
    p->setFont(text.font);
    p->setPen(text.color);
    for (const TileModel::Line& line : lines) {
        const QRect icon(rtl ? inner.right() + 1 - kLineIcon : inner.left(),
                         y + (lineHeight - kLineIcon) / 2, kLineIcon, kLineIcon);
        p->drawPixmap(icon, iconFor(line.icon, kLineIcon, dpr));
        const QRect words(rtl ? inner.left() : icon.right() + 1 + 8, y,
                          inner.width() - kLineIcon - 8, lineHeight);
        p->drawText(words,
                    Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                    fm.elidedText(line.text, Qt::ElideRight, words.width()));
        y += lineHeight + kLineGap;
    }
    if (progress.isValid()) {
        // The model packs two numbers into a point: x is what is done, y the total. An invalid
        // variant means the tile has no progress row.
        const QPoint doneOfTotal = progress.toPoint();
        const TextStyle small = MyText::display3().withColor(Qt::white);
        const QString count = progressText(doneOfTotal.x(), doneOfTotal.y());
        const int countWidth = QFontMetrics(small.font).horizontalAdvance(count) + 2;
        // The count gets the width it needs and the bar takes the rest, down to nothing on a very
        // narrow card.
        const int barWidth = qMax(0, inner.width() - countWidth - 8);
        const QRect bar(rtl ? inner.right() + 1 - barWidth : inner.left(),
                        y + (lineHeight - kProgressBar) / 2, barWidth, kProgressBar);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(255, 255, 255, 70));
        p->drawRoundedRect(bar, 2, 2);
        // A total of 0 is raised to 1 to avoid dividing by zero, and the done count is held
        // between 0 and the total. On a bar of 160, 3 of 12 fills 160 * 3 / 12 = 40 pixels, and 15
        // of 12 fills the full 160 without overshooting.
        const int total = qMax(1, doneOfTotal.y());
        const int filled = bar.width() * qBound(0, doneOfTotal.x(), total) / total;
        if (filled > 0) {
            p->setBrush(Qt::white);
            p->drawRoundedRect(
                QRect(rtl ? bar.right() + 1 - filled : bar.left(), bar.top(), filled, bar.height()),
                2, 2);
        }
        p->setFont(small.font);
        p->setPen(small.color);
        const QRect words(rtl ? inner.left() : inner.right() + 1 - countWidth, y, countWidth,
                          lineHeight);
        p->drawText(words, Qt::AlignCenter, count);
    }

    if (option.state & QStyle::State_HasFocus) {
        // Lifts the rounded clip so it cannot trim the ring, which is drawn just inside the card
        // here.
        p->setClipping(false);
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(Qt::white, 2));
        p->drawRoundedRect(card.adjusted(1, 1, -1, -1), 6, 6);
    }
}

QString TileDelegate::progressText(int done, int total)
{
    return display(double(done)) + QStringLiteral(" / ") + display(double(total));
}

void TileDelegate::paintCatalogue(QPainter* p, const QStyleOptionViewItem& option,
                                  const QModelIndex& index, const QRectF& card) const
{
    const QRect cell = option.rect;
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QColor color = index.data(TileModel::ColorRole).value<QColor>();
    const bool compact = index.data(TileModel::CompactRole).toBool();
    const QString buyLabel = index.data(TileModel::BuyLabelRole).toString();

    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0, 0, 0, 28)); // a soft shadow under the card
    p->drawRoundedRect(card.translated(0, 2), 6, 6);
    // A tile without a valid colour of its own falls back to the brand colour.
    const QColor fill = color.isValid() ? color : Theme::brandBlue();
    p->setBrush(fill);
    p->drawRoundedRect(card, 6, 6);

    // The picture, the divider, the caption: top to bottom inside the card.
    const int innerWidth = cell.width() - 2 * kInset;
    const QRect picture(cell.left() + kInset, cell.top() + kInset, innerWidth,
                        pictureHeight(cell.width()));
    const QPixmap pixmap = pictureFor(index.data(TileModel::PictureRole).toString(), picture.size(),
                                      p->device()->devicePixelRatioF());
    if (!pixmap.isNull())
        p->drawPixmap(picture.topLeft(), pixmap);
    // Cell heights are reckoned with the 8 pixel divider, so a compact tile, whose divider is 1
    // pixel, has 7 pixels more below its caption.
    const QRect divider(picture.left(), picture.bottom() + 1, innerWidth, dividerHeight(compact));
    p->fillRect(divider, Qt::white);

    const TextStyle text = captionStyle();
    p->setFont(text.font);
    p->setPen(text.color);
    const int lineHeight = QFontMetrics(text.font).lineSpacing();
    // A reference is enough here, as this method asks for one caption only and nothing can evict
    // it while the lines are drawn.
    const QList<QStaticText>& lines = captionFor(caption, text.font, innerWidth);
    int y = divider.bottom() + 1 + 4;
    for (const QStaticText& line : lines) {
        const qreal x = picture.left() + (innerWidth - line.size().width()) / 2;
        p->drawStaticText(QPointF(x, y + (lineHeight - line.size().height()) / 2), line);
        y += lineHeight;
    }

    // The buy button: white, rounded on the left, square where it meets the card's edge.
    const QRect buy = buyRect(cell, buyLabel);
    if (!buy.isEmpty()) {
        // At most half the height, so the two left corners cannot overlap: a button 24 high gets
        // 12, one 40 high gets 14.
        const qreal r = qMin<qreal>(14, buy.height() / 2.0);
        QPainterPath path;
        path.moveTo(buy.right() + 1, buy.top());
        path.lineTo(buy.left() + r, buy.top());
        // Qt's angles run anticlockwise from three o'clock: this arc goes from the top (90) to the
        // left (180), and the one below goes on to the bottom (270). The + 1 at the right and
        // bottom is there because QRect's right() and bottom() name the last pixel, not the edge.
        path.arcTo(QRectF(buy.left(), buy.top(), 2 * r, 2 * r), 90, 90);
        path.lineTo(buy.left(), buy.bottom() + 1 - r);
        path.arcTo(QRectF(buy.left(), buy.bottom() + 1 - 2 * r, 2 * r, 2 * r), 180, 90);
        path.lineTo(buy.right() + 1, buy.bottom() + 1);
        path.closeSubpath();
        // The validity check comes first so that an empty pressed index can never match.
        const bool held = m_pressedBuy.isValid() && m_pressedBuy == index;
        p->fillPath(path, held ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
        const TextStyle label = buyStyle();
        const int icon = QFontMetrics(label.font).height();
        // The icon on the leading side, as a tool button with text beside its icon has it.
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect inner = buy.adjusted(kBuyPadX, 0, -kBuyPadX, 0);
        const QRect iconRect(rtl ? inner.right() + 1 - icon : inner.left(), buy.top() + kBuyPadY,
                             icon, icon);
        const qreal dpr = p->device()->devicePixelRatioF();
        if (m_wallet.isNull() || m_wallet.height() != qRound(icon * dpr))
            m_wallet = Icons::pixmap(QStringLiteral("wallet"), label.color, icon, dpr);
        p->drawPixmap(iconRect, m_wallet);
        p->setFont(label.font);
        p->setPen(label.color);
        // When buyRect() had to cap the button to the card's width, the label no longer fits whole
        // and is elided to what the icon leaves.
        const QRect textRect(rtl ? inner.left() : iconRect.right() + 1 + 4, buy.top(),
                             inner.width() - icon - 4, buy.height());
        p->drawText(
            textRect, Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
            QFontMetrics(label.font).elidedText(buyLabel, Qt::ElideRight, textRect.width()));
    }

    if (option.state & QStyle::State_HasFocus) {
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(Theme::brandBlue(), 2));
        p->drawRoundedRect(card.adjusted(-1, -1, 1, 1), 7, 7);
    }
}

// A click on the buy button needs a press and a release on the same tile's button. Both events are
// then reported as handled, so they skip the base class; whatever does not concern the button is
// passed on to it.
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
            // Read before the reset on the next line. Any release that arrives here ends the hold,
            // even one over a different tile.
            const bool wasHeld = m_pressedBuy.isValid() && m_pressedBuy == index;
            m_pressedBuy = QPersistentModelIndex();
            if (wasHeld && onBuy) {
                Q_EMIT buyClicked(index);
                return true;
            }
            if (wasHeld)
                return true; // pressed on the buy button, let go elsewhere: nothing
        } else if (onBuy) {
            // A double click lands here as well: Qt sends it in place of the second press, so
            // without it the second of two quick clicks would be lost. The persistent index
            // follows its tile if the model changes before the release, and turns invalid if the
            // tile is removed.
            m_pressedBuy = index;
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
