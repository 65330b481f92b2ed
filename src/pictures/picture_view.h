#pragma once
#include <QPixmap>
#include <QWidget>

class ImageCache;

// Paints one picture into its rectangle.
//   Cover   — fills the rectangle, keeps the aspect ratio, crops the overflow (centred)
//   Fill    — stretched to the rectangle (aspect ratio not kept)
//   Contain — whole picture, aspect ratio kept, centred
// Decoration only: not focusable; mouse clicks pass through to the tile under it.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    enum class Fit { Cover, Fill, Contain };

    explicit PictureView(Fit fit = Fit::Cover, QWidget* parent = nullptr);
    PictureView(const QString& path, Fit fit, QWidget* parent = nullptr);

    // Reads a file or a ":/…" resource; decoded pictures are shared through QPixmapCache.
    void setPath(const QString& path);
    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return m_pixmap; }
    bool hasPicture() const { return !m_pixmap.isNull(); }
    Fit fit() const { return m_fit; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPixmap scaledPicture(qreal dpr) const;

    QPixmap m_pixmap;
    Fit m_fit;
    // The picture as last painted, for the size, pixel ratio and picture it was made for.
    QPixmap m_scaled;
    QSize m_scaledFor;
    qreal m_scaledDpr = 0;
    qint64 m_scaledFrom = 0;
};

// A picture fetched by its full address through ImageCache::fetchImage (one transfer per
// address, kept decoded in memory), never written to the disk cache. Shows nothing until
// (and unless) the picture arrives.
class NetworkPictureView : public PictureView
{
    Q_OBJECT
public:
    explicit NetworkPictureView(ImageCache& cache, const QString& url = {}, Fit fit = Fit::Cover,
                                QWidget* parent = nullptr);
    void setUrl(const QString& url);
    const QString& url() const { return m_url; }

Q_SIGNALS:
    void loaded(bool ok);

private:
    ImageCache& m_cache;
    QString m_url;
};
