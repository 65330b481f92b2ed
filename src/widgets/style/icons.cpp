/*
 * Draws the bundled SVG icons in a given colour and recolours bitmap pictures. The SVG path runs
 * from svgSource(), which caches the file, through tintedSvg(), which puts the colour into the
 * text, to renderSvg(). icon() and setPixmap() keep a role and look its colour up at each drawing,
 * while pixmap() and tinted() take a fixed colour.
 */
#include "widgets/style/icons.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include "core/logging.h"
#include "pictures/picture_file.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

QByteArray svgSource(const QString& name)
{
    // Filled on first use and kept until the program ends. It has no lock, so icons must be drawn
    // from one thread.
    static QHash<QString, QByteArray> sources;
    auto it = sources.find(name);
    if (it == sources.end()) {
        QFile file(QStringLiteral(":/assets/icons/%1.svg").arg(name));
        if (!file.open(QIODevice::ReadOnly))
            qCWarning(lcUi) << "icon missing:" << name;
        // A file that did not open is stored as empty data, so its warning comes once per name and
        // the icon draws nothing.
        it = sources.insert(name, file.readAll());
    }
    return *it;
}

QByteArray tintedSvg(const QString& name, const QColor& color)
{
    // A copy: replace() changes this one and leaves "currentColor" in the cached source for the
    // next tint.
    QByteArray svg = svgSource(name);
    return svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
}

void renderSvg(QPainter& painter, const QByteArray& svg, const QRectF& rect)
{
    QSvgRenderer renderer(svg);
    // An icon that is not square is fitted, not stretched: 320 x 512 in a 32 x 32 area is drawn 20
    // x 32.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, rect);
}

class TintedSvgEngine : public QIconEngine
{
public:
    TintedSvgEngine(QString name, ColorRole role) : m_name(std::move(name)), m_role(role) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        renderSvg(*painter, tintedSvg(m_name, colorFor(mode)), rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // A new pixmap has undefined content, so it is cleared before the icon is drawn.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        paint(&p, QRect(QPoint(), size), mode, state);
        return pm;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // A size of 16 x 16 at scale 2 is drawn with 32 x 32 pixels, then marked with ratio 2.
        QPixmap pm = pixmap(size * scale, mode, state);
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QIconEngine* clone() const override { return new TintedSvgEngine(*this); }
    QString key() const override { return QStringLiteral("velarin-tinted-svg"); }

private:
    QColor colorFor(QIcon::Mode mode) const
    {
        const QColor color = Theme::color(m_role);
        if (mode != QIcon::Disabled)
            return color;
        QColor c = color;
        c.setAlphaF(0.38f);
        return c;
    }

    TintedSvgEngine(const TintedSvgEngine&) = default;

    QString m_name;
    ColorRole m_role; // read when drawn, so the icon follows the theme
};

} // namespace

namespace Icons {

QIcon icon(const QString& name, ColorRole role)
{
    // The QIcon owns the engine and deletes it.
    return QIcon(new TintedSvgEngine(name, role));
}

void setPixmap(QLabel* label, const QString& name, ColorRole role, int size)
{
    Theme::follow(
        label,
        [label, name, role, size] {
            // The colour and the pixel ratio are read inside the callback, so each run uses the
            // current ones.
            label->setPixmap(pixmap(name, Theme::color(role), size, label->devicePixelRatioF()));
        },
        QStringLiteral("velarinIconPixmap"));
}

QPixmap pixmap(const QString& name, const QColor& color, int size, qreal dpr)
{
    QPixmap pm(QSize(size, size) * dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    renderSvg(p, tintedSvg(name, color), QRectF(QPointF(), QSizeF(pm.size())));
    p.end();
    // Set only after painting has ended: the drawing above works in raw pixels, such as 36 x 36
    // for size 24 at ratio 1.5.
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QPixmap tinted(const QString& resourcePath, const QColor& color, QSize size)
{
    const QPixmap source = QPixmap::fromImage(readPictureFile(resourcePath));
    if (source.isNull())
        return {};
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(QPoint(), size), source);
    // From here on the fill keeps the alpha already drawn and replaces just the colour, so the
    // shape stays. The picture was stretched to the given size without regard to its proportions.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), color);
    return pm;
}

QString backArrow(Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft ? QStringLiteral("arrow-right")
                                        : QStringLiteral("arrow-left");
}

} // namespace Icons

} // namespace velarin
