/*
 * Scales a picture to fill a given size without distortion, cutting off what sticks out evenly on
 * both sides.
 */
#include "pictures/cover_crop.h"

#include <QPainter>

namespace velarin {

QImage coverCrop(const QImage& source, QSize size, qreal dpr)
{
    const QSizeF target = QSizeF(size) * dpr;
    // The crop covers every pixel: only a picture with alpha needs a transparent start.
    const bool alpha = source.isNull() || source.hasAlphaChannel();
    QImage out(qMax(1, qRound(target.width())), qMax(1, qRound(target.height())),
               alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (alpha)
        out.fill(Qt::transparent);
    if (!source.isNull()) {
        const QSizeF from = QSizeF(source.size());
        // The largest area of the target's shape that fits the source: for 400x300 and a square
        // target it is 300x300, centred at x = 50.
        QRectF crop(QPointF(), target.scaled(from, Qt::KeepAspectRatio));
        crop.moveCenter(QRectF(QPointF(), from).center());
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(), QSizeF(out.size())), source, crop);
    }
    // Set after painting, because the painter would otherwise take the pixel rectangle above as
    // logical units.
    out.setDevicePixelRatio(dpr);
    return out;
}

QPixmap coverCrop(const QPixmap& source, QSize size, qreal dpr)
{
    return QPixmap::fromImage(coverCrop(source.toImage(), size, dpr));
}

} // namespace velarin
