#include "pictures/picture_view.h"

#include <QPainter>
#include <QPixmapCache>
#include <QtConcurrent/QtConcurrentRun>

#include "pictures/cover_crop.h"
#include "pictures/image_cache.h"
#include "pictures/picture_file.h"

namespace velarin {

namespace {
constexpr qint64 kSharedPixels = qint64(256) * 256;
}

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
    if (!path.startsWith(u':')) {
        // A picture file is read when it is first shown, at that size: only its size now.
        setPixmap({});
        const QSize size = pictureFileSize(path);
        if (size.isEmpty())
            return;
        m_file = path;
        m_size = size;
        updateGeometry();
        return;
    }
    // The app's small pictures (logos, icons) are shown in many places: one copy for all. A
    // large one (the splash) goes with its view.
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap = QPixmap::fromImage(readPictureFile(path));
        if (!pixmap.isNull() && qint64(pixmap.width()) * pixmap.height() <= kSharedPixels)
            QPixmapCache::insert(path, pixmap);
    }
    setPixmap(pixmap);
}

void PictureView::setPixmap(const QPixmap& pixmap)
{
    m_reading.reset(); // a file read under way is for the picture before
    m_pixmap = pixmap;
    m_file.clear();
    m_size = pixmap.deviceIndependentSize().toSize();
    m_scaled = QPixmap();
    updateGeometry();
    update();
}

QPixmap PictureView::pixmap() const
{
    if (m_pixmap.isNull() && !m_file.isEmpty())
        return QPixmap::fromImage(readPictureFile(m_file));
    return m_pixmap;
}

QSize PictureView::sizeHint() const
{
    return m_size.isEmpty() ? QSize(64, 64) : m_size;
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (m_size.isEmpty() || width() <= 0 || height() <= 0)
        return;
    // Scaled once per size and picture: a sliding carousel repaints its pages every frame
    // while their size stays the same, and smooth scaling each time kept a core busy.
    const qreal dpr = devicePixelRatioF();
    if (m_scaled.isNull() || m_scaledFor != size() || m_scaledDpr != dpr) {
        if (m_file.isEmpty()) {
            m_scaled = QPixmap::fromImage(scaledPicture(m_pixmap.toImage(), size(), dpr, m_fit));
            m_scaledFor = size();
            m_scaledDpr = dpr;
        } else {
            readFile(size(), dpr);
        }
    }
    if (m_scaled.isNull())
        return;
    QPainter p(this);
    const QSizeF shown = m_scaled.deviceIndependentSize();
    p.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), m_scaled);
}

void PictureView::readFile(QSize size, qreal dpr)
{
    if (m_reading)
        return; // its end paints again, and reads again if the size changed meanwhile
    m_reading = std::make_unique<QFutureWatcher<QImage>>();
    connect(m_reading.get(), &QFutureWatcherBase::finished, this, [this, size, dpr] {
        QImage read = m_reading->result();
        m_reading.reset();
        if (read.isNull()) {
            // The file went meanwhile (the cache aged it out): the last copy, scaled again.
            if (m_scaled.isNull())
                return;
            read = scaledPicture(m_scaled.toImage(), size, dpr, m_fit);
        }
        m_scaled = QPixmap::fromImage(read);
        m_scaledFor = size;
        m_scaledDpr = dpr;
        update();
    });
    m_reading->setFuture(QtConcurrent::run(
        [](const QString& file, QSize at, qreal ratio, Fit fit) {
            const QImage whole = readPictureFile(file);
            return whole.isNull() ? QImage() : scaledPicture(whole, at, ratio, fit);
        },
        m_file, size, dpr, m_fit));
}

void PictureView::hideEvent(QHideEvent* event)
{
    // The whole picture is kept: its shown copy would only double it while hidden.
    if (m_file.isEmpty())
        m_scaled = QPixmap();
    QWidget::hideEvent(event);
}

QImage PictureView::scaledPicture(const QImage& source, QSize size, qreal dpr, Fit fit)
{
    if (fit == Fit::Cover)
        return coverCrop(source, size, dpr);
    if (source.isNull())
        return {};
    const QSizeF from = source.size();
    const QSizeF target = QSizeF(size) * dpr;
    const QSizeF to = fit == Fit::Contain ? from.scaled(target, Qt::KeepAspectRatio) : target;
    // The picture covers every pixel: only one with alpha needs a transparent start.
    const bool alpha = source.hasAlphaChannel();
    QImage out(qMax(1, qRound(to.width())), qMax(1, qRound(to.height())),
               alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (alpha)
        out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(), out.size()), source, QRectF(source.rect()));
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
    // The old picture goes at once, so it never stands in for the new address while the fetch
    // runs.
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

} // namespace velarin
