/*
 * Paints a pixmap into whatever rectangle the widget is given: stretched, cropped or letterboxed
 * by the fit mode. A path and a fetched image both end in setPixmap, which stores the picture and
 * asks for a new layout and repaint; paintEvent then scales from the stored pixmap, so a resize
 * needs no reload. The network variant fetches through the app's image cache and blanks the view
 * in the meantime.
 */
#include "plugins/picture_view.h"

#include <QPainter>
#include <QPixmapCache>

#include "app/app_context.h"
#include "plugins/image_cache.h"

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
    // A file that fails to load is not cached, so the next call tries it again; the null pixmap
    // still goes on and clears the old picture.
    if (!QPixmapCache::find(path, &pixmap) && pixmap.load(path))
        QPixmapCache::insert(path, pixmap);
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
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF source = m_pixmap.size();
    const QRectF target = rect();
    switch (m_fit) {
    case Fit::Fill:
        p.drawPixmap(target, m_pixmap, QRectF(QPointF(), source));
        break;
    case Fit::Cover: {
        // The largest part of the source with the widget's proportions: a 400x200 picture in a
        // 100x100 widget gives 200x200, centred from x = 100, so both sides are cropped.
        const QSizeF shown = target.size().scaled(source, Qt::KeepAspectRatio);
        QRectF from(QPointF(), shown);
        from.moveCenter(QRectF(QPointF(), source).center());
        p.drawPixmap(target, m_pixmap, from);
        break;
    }
    case Fit::Contain: {
        // Here the picture shrinks or grows to fit whole: 400x200 in a 100x100 widget becomes
        // 100x50, drawn from y = 25 with the strips above and below left unpainted.
        QRectF to(QPointF(), source.scaled(target.size(), Qt::KeepAspectRatio));
        to.moveCenter(target.center());
        p.drawPixmap(to, m_pixmap, QRectF(QPointF(), source));
        break;
    }
    }
}

NetworkPictureView::NetworkPictureView(const QString& url, Fit fit, QWidget* parent)
    : PictureView(fit, parent)
{
    setUrl(url);
}

void NetworkPictureView::setUrl(const QString& url)
{
    if (url == m_url)
        return;
    // Recorded before the fetch, because the answer is compared with it to tell whether it is
    // still wanted.
    m_url = url;
    setPixmap({});
    if (url.isEmpty())
        return;
    QCoro::connect(AppContext::current()->imageCache().fetchImage(url), this,
                   [this, url](const QImage& image) {
                       if (m_url != url)
                           return; // an older address answered late
                       setPixmap(QPixmap::fromImage(image));
                       // A null image leaves the view blank and is reported as loaded(false).
                       Q_EMIT loaded(!image.isNull());
                   });
}
