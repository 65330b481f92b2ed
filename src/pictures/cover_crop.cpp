#include "pictures/cover_crop.h"

#include <QPainter>

QPixmap coverCrop(const QPixmap& source, QSize size, qreal dpr)
{
    const QSizeF target = QSizeF(size) * dpr;
    QPixmap out(qMax(1, qRound(target.width())), qMax(1, qRound(target.height())));
    // The crop covers every pixel: only a picture with alpha needs a transparent start.
    if (source.isNull() || source.hasAlphaChannel())
        out.fill(Qt::transparent);
    if (!source.isNull()) {
        const QSizeF from = QSizeF(source.size());
        QRectF crop(QPointF(), target.scaled(from, Qt::KeepAspectRatio));
        crop.moveCenter(QRectF(QPointF(), from).center());
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRectF(QPointF(), QSizeF(out.size())), source, crop);
    }
    out.setDevicePixelRatio(dpr);
    return out;
}
