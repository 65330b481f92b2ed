#include "pictures/picture_view.h"

#include <QPainter>
#include <QPixmapCache>

#include "pictures/cover_crop.h"
#include "pictures/image_cache.h"
#include "pictures/picture_file.h"

PictureView::PictureView(Fit fit, QWidget* parent) : QWidget(parent), m_fit(fit)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

PictureView::PictureView(const QString& path, Fit fit, QWidget* parent) : PictureView(fit, parent)
{
    setPath(path);
}

void PictureView::setPath(const QString& path)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap = QPixmap::fromImage(readPictureFile(path));
        if (!pixmap.isNull())
            QPixmapCache::insert(path, pixmap);
    }
    setPixmap(pixmap);
}

void PictureView::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    updateGeometry();
    update();
}

QSize PictureView::sizeHint() const
{
    return m_pixmap.isNull() ? QSize(64, 64) : m_pixmap.deviceIndependentSize().toSize();
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    // Scaled once per size and picture: a sliding carousel repaints its pages every frame
    // while their size stays the same, and smooth scaling each time kept a core busy.
    const qreal dpr = devicePixelRatioF();
    if (m_scaled.isNull() || m_scaledFor != size() || m_scaledDpr != dpr ||
        m_scaledFrom != m_pixmap.cacheKey()) {
        m_scaled = scaledPicture(dpr);
        m_scaledFor = size();
        m_scaledDpr = dpr;
        m_scaledFrom = m_pixmap.cacheKey();
    }
    QPainter p(this);
    const QSizeF shown = m_scaled.deviceIndependentSize();
    p.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), m_scaled);
}

void PictureView::hideEvent(QHideEvent* event)
{
    // A carousel keeps its hidden pages: their scaled copies would only take memory.
    m_scaled = QPixmap();
    QWidget::hideEvent(event);
}

QPixmap PictureView::scaledPicture(qreal dpr) const
{
    if (m_fit == Fit::Cover)
        return coverCrop(m_pixmap, size(), dpr);
    const QSizeF source = m_pixmap.size();
    const QSizeF target = QSizeF(size()) * dpr;
    const QSizeF to = m_fit == Fit::Contain ? source.scaled(target, Qt::KeepAspectRatio) : target;
    QPixmap out(qMax(1, qRound(to.width())), qMax(1, qRound(to.height())));
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(QPointF(), out.size()), m_pixmap, QRectF(m_pixmap.rect()));
    p.end();
    out.setDevicePixelRatio(dpr);
    return out;
}

NetworkPictureView::NetworkPictureView(ImageCache& cache, const QString& url, Fit fit,
                                       QWidget* parent)
    : PictureView(fit, parent), m_cache(cache)
{
    setUrl(url);
}

void NetworkPictureView::setUrl(const QString& url)
{
    if (url == m_url)
        return;
    m_url = url;
    setPixmap({});
    if (url.isEmpty())
        return;
    QCoro::connect(m_cache.fetchImage(url), this, [this, url](const QImage& image) {
        if (m_url != url)
            return; // an older address answered late
        setPixmap(QPixmap::fromImage(image));
        Q_EMIT loaded(!image.isNull());
    });
}
