/*
 * Draws the service's pictures in code. draw() picks a size, colour and motif for the subject and
 * hands them to tile() or banner(), which paint a gradient background, then the motif, then a
 * caption if there is one; the placeholder gets flat grey instead. Motifs are laid out in
 * fractions of their box, so the same figure serves a small icon and a wide slide. The helpers
 * share one QPainter and leave its pen and brush changed, so each sets its own. Captions use
 * fonts, which need a QGuiApplication to exist.
 */
#include "picture_painter.h"

#include <QCryptographicHash>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace PicturePainter {

namespace {

constexpr QRgb kAcademyBlue = qRgb(0x0E, 0x46, 0x90);

// Each value needs a case in drawMotif(), whose switch has no default: a value without one draws
// nothing.
enum class Motif {
    Heart,
    Tooth,
    Capsule,
    Cross,
    Flask,
    Globe,
    Building,
    Book,
    Notes,
    Play,
    Photo,
    News,
    Logo
};

// Covers the whole image, which matters because a new QImage starts with undefined pixels. The
// gradient runs from a lighter top left to a darker bottom right.
void drawBackground(QPainter& p, const QSize& size, const QColor& base)
{
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base.darker(140));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    // Soft rings for texture.
    p.setPen(QPen(QColor(255, 255, 255, 28), size.height() / 30.0));
    p.setBrush(Qt::NoBrush);
    // Four circles around a point near the top right, cut off by the image edge. At 400x300 the
    // centre is (340, 30) and the radii are 105, 210, 315 and 420.
    for (int i = 1; i <= 4; ++i) {
        const double r = size.height() * 0.35 * i;
        p.drawEllipse(QPointF(size.width() * 0.85, size.height() * 0.1), r, r);
    }
}

// Draws one figure fitted to box. The pen is 1/18 of the box's width, so the line weight grows
// with the figure: a 165-pixel box gets about 9 pixels.
void drawMotif(QPainter& p, Motif motif, const QRectF& box)
{
    const QColor ink(255, 255, 255, 230);
    p.setPen(QPen(ink, box.width() / 18.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    const double w = box.width(), h = box.height();
    switch (motif) {
    case Motif::Heart: {
        // Starts at the bottom tip, curves up the left side to the dip at 30% of the height and
        // returns down the right. The outer control points lie 10% outside the box to pull the
        // sides wide.
        QPainterPath path;
        path.moveTo(c.x(), box.bottom() - h * 0.1);
        path.cubicTo(box.left() - w * 0.1, c.y(), box.left() + w * 0.15, box.top(), c.x(),
                     box.top() + h * 0.3);
        path.cubicTo(box.right() - w * 0.15, box.top(), box.right() + w * 0.1, c.y(), c.x(),
                     box.bottom() - h * 0.1);
        p.drawPath(path);
        p.drawPolyline(
            QPolygonF({QPointF(box.left() + w * 0.2, c.y()), QPointF(c.x() - w * 0.1, c.y()),
                       QPointF(c.x() - w * 0.02, c.y() - h * 0.15),
                       QPointF(c.x() + w * 0.06, c.y() + h * 0.12),
                       QPointF(c.x() + w * 0.12, c.y()), QPointF(box.right() - w * 0.2, c.y())}));
        break;
    }
    case Motif::Tooth: {
        // One closed outline: the crown with a shallow dip in the middle, the right root, the
        // notch between the roots at 60% of the height, then the left root and back to the start.
        QPainterPath path;
        path.moveTo(box.left() + w * 0.2, box.top() + h * 0.25);
        path.cubicTo(box.left() + w * 0.2, box.top(), c.x(), box.top() + h * 0.1, c.x(),
                     box.top() + h * 0.15);
        path.cubicTo(c.x(), box.top() + h * 0.1, box.right() - w * 0.2, box.top(),
                     box.right() - w * 0.2, box.top() + h * 0.25);
        path.cubicTo(box.right() - w * 0.2, c.y() + h * 0.1, box.right() - w * 0.3, box.bottom(),
                     box.right() - w * 0.35, box.bottom());
        path.lineTo(c.x(), c.y() + h * 0.1);
        path.lineTo(box.left() + w * 0.35, box.bottom());
        path.cubicTo(box.left() + w * 0.3, box.bottom(), box.left() + w * 0.2, c.y() + h * 0.1,
                     box.left() + w * 0.2, box.top() + h * 0.25);
        p.drawPath(path);
        break;
    }
    case Motif::Capsule: {
        // save() and restore() keep the shift and tilt to this figure; otherwise a caption drawn
        // later would be moved and turned too. With the origin at the box centre, the pill turns
        // about its own middle.
        p.save();
        p.translate(c);
        p.rotate(-35);
        const QRectF pill(-w * 0.4, -h * 0.15, w * 0.8, h * 0.3);
        p.drawRoundedRect(pill, h * 0.15, h * 0.15);
        p.drawLine(QPointF(0, -h * 0.15), QPointF(0, h * 0.15));
        p.restore();
        break;
    }
    case Motif::Cross: {
        p.drawEllipse(box.adjusted(w * 0.05, h * 0.05, -w * 0.05, -h * 0.05));
        p.drawLine(QPointF(c.x(), box.top() + h * 0.25), QPointF(c.x(), box.bottom() - h * 0.25));
        p.drawLine(QPointF(box.left() + w * 0.25, c.y()), QPointF(box.right() - w * 0.25, c.y()));
        break;
    }
    case Motif::Flask: {
        // The path ends at the right rim instead of closing, which leaves the neck open at the
        // top.
        QPainterPath path;
        path.moveTo(c.x() - w * 0.1, box.top() + h * 0.1);
        path.lineTo(c.x() - w * 0.1, c.y() - h * 0.05);
        path.lineTo(box.left() + w * 0.15, box.bottom() - h * 0.1);
        path.lineTo(box.right() - w * 0.15, box.bottom() - h * 0.1);
        path.lineTo(c.x() + w * 0.1, c.y() - h * 0.05);
        path.lineTo(c.x() + w * 0.1, box.top() + h * 0.1);
        p.drawPath(path);
        // The liquid line sits at 70% of the height, where the sloping wall is about 26% in from
        // the side, so an inset of 27% ends just inside it.
        p.drawLine(QPointF(box.left() + w * 0.27, c.y() + h * 0.2),
                   QPointF(box.right() - w * 0.27, c.y() + h * 0.2));
        break;
    }
    case Motif::Globe: {
        const QRectF r = box.adjusted(w * 0.1, h * 0.1, -w * 0.1, -h * 0.1);
        p.drawEllipse(r);
        p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
        p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
        break;
    }
    case Motif::Building: {
        p.drawPolygon(QPolygonF({QPointF(box.left() + w * 0.1, box.top() + h * 0.35),
                                 QPointF(c.x(), box.top() + h * 0.1),
                                 QPointF(box.right() - w * 0.1, box.top() + h * 0.35)}));
        for (int i = 0; i < 4; ++i) {
            // Columns stand at 22%, 40.7%, 59.4% and 78.1% of the width, which leaves nearly equal
            // margins on both sides.
            const double x = box.left() + w * (0.22 + i * 0.187);
            p.drawLine(QPointF(x, box.top() + h * 0.45), QPointF(x, box.bottom() - h * 0.2));
        }
        p.drawLine(QPointF(box.left() + w * 0.08, box.bottom() - h * 0.1),
                   QPointF(box.right() - w * 0.08, box.bottom() - h * 0.1));
        break;
    }
    case Motif::Book: {
        QPainterPath path;
        path.moveTo(c.x(), box.top() + h * 0.25);
        path.quadTo(box.left() + w * 0.3, box.top() + h * 0.1, box.left() + w * 0.05,
                    box.top() + h * 0.2);
        path.lineTo(box.left() + w * 0.05, box.bottom() - h * 0.15);
        path.quadTo(box.left() + w * 0.3, box.bottom() - h * 0.25, c.x(), box.bottom() - h * 0.1);
        path.quadTo(box.right() - w * 0.3, box.bottom() - h * 0.25, box.right() - w * 0.05,
                    box.bottom() - h * 0.15);
        path.lineTo(box.right() - w * 0.05, box.top() + h * 0.2);
        path.quadTo(box.right() - w * 0.3, box.top() + h * 0.1, c.x(), box.top() + h * 0.25);
        // The outline is already back at the top centre, so this last stroke draws the spine.
        path.lineTo(c.x(), box.bottom() - h * 0.1);
        p.drawPath(path);
        break;
    }
    case Motif::Notes: {
        p.drawRoundedRect(box.adjusted(w * 0.2, h * 0.05, -w * 0.2, -h * 0.05), w * 0.05, w * 0.05);
        for (int i = 0; i < 4; ++i) {
            // Lines lie at 25%, 42%, 59% and 76% of the height. The last stops at 55% of the width
            // instead of 68%, like the end of a paragraph.
            const double y = box.top() + h * (0.25 + i * 0.17);
            p.drawLine(QPointF(box.left() + w * 0.32, y),
                       QPointF(box.right() - w * (i == 3 ? 0.45 : 0.32), y));
        }
        break;
    }
    case Motif::Play: {
        p.setBrush(QColor(255, 255, 255, 210));
        p.setPen(Qt::NoPen);
        p.drawEllipse(box);
        p.setBrush(QColor(20, 20, 20, 200));
        // The tip reaches 25% right of centre and the flat side 15% left, which puts the
        // triangle's centre of mass within 2% of the disc's centre.
        p.drawPolygon(QPolygonF({QPointF(c.x() - w * 0.15, c.y() - h * 0.22),
                                 QPointF(c.x() + w * 0.25, c.y()),
                                 QPointF(c.x() - w * 0.15, c.y() + h * 0.22)}));
        break;
    }
    case Motif::Photo: {
        p.drawRoundedRect(box.adjusted(0, h * 0.1, 0, -h * 0.1), w * 0.08, w * 0.08);
        p.drawPolyline(
            QPolygonF({QPointF(box.left() + w * 0.1, box.bottom() - h * 0.25),
                       QPointF(c.x() - w * 0.1, c.y()), QPointF(c.x() + w * 0.05, c.y() + h * 0.12),
                       QPointF(c.x() + w * 0.2, c.y() - h * 0.05),
                       QPointF(box.right() - w * 0.1, box.bottom() - h * 0.25)}));
        p.drawEllipse(QPointF(box.right() - w * 0.28, box.top() + h * 0.32), w * 0.07, w * 0.07);
        break;
    }
    case Motif::News: {
        p.drawRoundedRect(box.adjusted(0, h * 0.1, 0, -h * 0.1), w * 0.05, w * 0.05);
        p.drawRect(QRectF(box.left() + w * 0.1, box.top() + h * 0.22, w * 0.35, h * 0.3));
        for (int i = 0; i < 3; ++i) {
            // Text lines at 25%, 37% and 49% of the height stay level with the small picture
            // frame, which spans 22% to 52%.
            const double y = box.top() + h * (0.25 + i * 0.12);
            p.drawLine(QPointF(c.x() + w * 0.05, y), QPointF(box.right() - w * 0.1, y));
        }
        p.drawLine(QPointF(box.left() + w * 0.1, box.bottom() - h * 0.25),
                   QPointF(box.right() - w * 0.1, box.bottom() - h * 0.25));
        break;
    }
    case Motif::Logo: {
        p.drawLine(QPointF(box.left() + w * 0.15, box.top() + h * 0.15),
                   QPointF(c.x(), box.bottom() - h * 0.1));
        p.drawLine(QPointF(c.x(), box.bottom() - h * 0.1),
                   QPointF(box.right() - w * 0.15, box.top() + h * 0.15));
        p.drawLine(QPointF(c.x(), box.top() + h * 0.1), QPointF(c.x(), box.top() + h * 0.4));
        p.drawLine(QPointF(c.x() - w * 0.15, box.top() + h * 0.25),
                   QPointF(c.x() + w * 0.15, box.top() + h * 0.25));
        break;
    }
    }
}

void drawCaption(QPainter& p, const QRectF& box, const QString& text, double pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(pixelSize));
    font.setBold(true);
    p.setFont(font);
    // The dark copy goes first, shifted 2 pixels, so the white text lands on top and stands out on
    // light colours.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(box.translated(2, 2), Qt::AlignCenter | Qt::TextWordWrap, text);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The colour a row names, or the academy's blue when it names none.
QColor colorFromText(const QString& text)
{
    // QColor reads forms such as #rrggbb and SVG colour names; empty or unknown text gives an
    // invalid colour and so the fallback.
    const QColor c(text);
    return c.isValid() ? c : QColor(kAcademyBlue);
}

// A stable colour for any text, for pictures whose row has no colour of its own.
QColor colorFromSeed(const QString& seed)
{
    const QByteArray h = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Md5);
    // char may be signed, so quint8 keeps the bytes at 0 to 255; a negative hue or saturation
    // would be invalid. The hue tops out at 255 * 360 / 256 = 358, the saturation runs from 150 to
    // 229 and the value from 120 to 199, so no seed gives a pale or near-black base.
    return QColor::fromHsv(quint8(h[0]) * 360 / 256, 150 + quint8(h[1]) % 80,
                           120 + quint8(h[2]) % 80);
}

// The motif centred, or above the caption when there is one.
QImage tile(const QSize& size, const QColor& base, Motif motif, const QString& caption = {})
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackground(p, size, base);
    // The shorter side sets the motif's size, so it fits both ways. Without a caption, a 400x300
    // tile gets a 165-pixel motif at (117.5, 67.5), which centres it.
    const double side = qMin(size.width(), size.height()) * (caption.isEmpty() ? 0.55 : 0.4);
    const double top = caption.isEmpty() ? (size.height() - side) / 2 : size.height() * 0.12;
    drawMotif(p, motif, QRectF((size.width() - side) / 2, top, side, side));
    if (!caption.isEmpty())
        drawCaption(p,
                    QRectF(size.width() * 0.05, size.height() * 0.6, size.width() * 0.9,
                           size.height() * 0.35),
                    caption, size.height() * 0.09);
    return image;
}

// A wide banner: the motif at the leading third, the caption centred in the rest, so that a
// slider cropping top and bottom (scaled to cover a low strip) keeps both whole.
QImage banner(const QSize& size, const QColor& base, Motif motif, const QString& caption)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackground(p, size, base);
    // At 1200x300 the motif is 150 pixels wide and spans 825 to 975, while the caption box ends at
    // 720, so the two boxes do not meet. Both take the middle half of the height, so a quarter can
    // be cropped from the top and from the bottom.
    const double side = size.height() * 0.5;
    const double motifX = size.width() * 0.75 - side / 2; // right side: Arabic captions lead
    drawMotif(p, motif, QRectF(motifX, (size.height() - side) / 2, side, side));
    drawCaption(
        p,
        QRectF(size.width() * 0.08, size.height() * 0.25, size.width() * 0.52, size.height() * 0.5),
        caption, size.height() * 0.13);
    return image;
}

Motif categoryMotif(const QString& type)
{
    // Built once, on the first call. The match is exact and case-sensitive, and an unknown type
    // gets the Book motif.
    static const QHash<QString, Motif> motifs{
        {QStringLiteral("medicine"), Motif::Heart},     {QStringLiteral("dentistry"), Motif::Tooth},
        {QStringLiteral("pharmacy"), Motif::Capsule},   {QStringLiteral("nursing"), Motif::Cross},
        {QStringLiteral("laboratories"), Motif::Flask}, {QStringLiteral("news"), Motif::News},
        {QStringLiteral("quiz"), Motif::Notes},         {QStringLiteral("about"), Motif::Building},
        {QStringLiteral("contact"), Motif::Globe},      {QStringLiteral("howto"), Motif::Play}};
    return motifs.value(type, Motif::Book);
}

// The grey picture frame shown for entries without a picture of their own.
QImage placeholder()
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(0xCF, 0xD4, 0xDA));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawMotif(p, Motif::Photo, QRectF(130, 80, 140, 140));
    p.end();
    return image;
}

} // namespace

// The subject decides which facts count: catalogue pictures and slides take their colour from
// color, news and thumbnails from seed, and the logo, icon and placeholder use none. text picks
// the motif for a category but is the printed caption for a slide.
QImage draw(Subject subject, const Facts& facts)
{
    const QSize catalogueSize(400, 300);
    const QSize videoSize(320, 180);
    switch (subject) {
    case Subject::Placeholder:
        return placeholder();
    case Subject::Logo:
        return tile(QSize(512, 512), QColor(kAcademyBlue), Motif::Logo);
    case Subject::Icon:
        return tile(QSize(128, 128), QColor(kAcademyBlue), Motif::Logo);
    case Subject::Category:
        return tile(catalogueSize, colorFromText(facts.color), categoryMotif(facts.text));
    case Subject::Country:
        return tile(catalogueSize, colorFromText(facts.color), Motif::Globe);
    case Subject::University:
        return tile(catalogueSize, colorFromText(facts.color), Motif::Building);
    case Subject::Course:
        return tile(catalogueSize, colorFromText(facts.color), Motif::Book);
    case Subject::Material:
        return tile(catalogueSize, colorFromText(facts.color), Motif::Notes);
    case Subject::News:
        return tile(QSize(640, 360), colorFromSeed(facts.seed), Motif::News);
    case Subject::NewsInline:
        return tile(videoSize, colorFromSeed(facts.seed),
                    facts.id % 2 ? Motif::Heart : Motif::Flask);
    case Subject::Slide: {
        static const Motif slideMotifs[] = {Motif::Heart, Motif::Book, Motif::Notes,
                                            Motif::Capsule};
        // The motif rotates with the id: 4 gives Heart, 5 gives Book.
        return banner(QSize(1200, 300), colorFromText(facts.color), slideMotifs[facts.id % 4],
                      facts.text);
    }
    case Subject::Thumbnail:
        return tile(videoSize, colorFromSeed(facts.seed), Motif::Play);
    }
    // A subject without a case gives a null image.
    return {};
}

} // namespace PicturePainter
