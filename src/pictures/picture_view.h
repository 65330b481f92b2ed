#pragma once
#include <QFutureWatcher>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>

namespace velarin {

class ImageCache;

// Paints one picture into its rectangle.
//   Cover   — fills the rectangle, keeps the aspect ratio, crops the overflow (centred)
//   Fill    — stretched to the rectangle (aspect ratio not kept)
//   Contain — whole picture, aspect ratio kept, centred
// Decoration only: not focusable; mouse clicks pass through to the tile under it.
//
// One decoded copy is kept where it can be: a picture file (a downloaded picture) is read
// when first shown, on the thread pool (the view paints nothing, or its last copy, until it
// arrives, so a screen of pictures shows at once), and kept at the size it is shown, also
// while hidden (a carousel's next page shows without scaling again); it is read from its file
// again when that size changes. A given pixmap or one of the app's own pictures (":/…"; the
// small ones shared through QPixmapCache) is kept whole, and its shown copy goes while the
// view is hidden.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    enum class Fit { Cover, Fill, Contain };

    explicit PictureView(Fit fit = Fit::Cover, QWidget* parent = nullptr);
    PictureView(const QString& path, Fit fit, QWidget* parent = nullptr);

    // Reads a file or a ":/…" resource.
    void setPath(const QString& path);
    void setPixmap(const QPixmap& pixmap);
    // The whole picture (a file's is read again once the view keeps only its shown size).
    QPixmap pixmap() const;
    bool hasPicture() const { return !m_size.isEmpty(); }
    Fit fit() const { return m_fit; }

    QSize sizeHint() const override;
    // Whether a picture file is being read for the view.
    bool isReading() const { return m_reading != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Reads the file at this size on the thread pool, unless a read is already under way.
    void readFile(QSize size, qreal dpr);

    // The picture scaled for `size`; any thread.
    static QImage scaledPicture(const QImage& source, QSize size, qreal dpr, Fit fit);

    std::unique_ptr<QFutureWatcher<QImage>> m_reading;

    QPixmap m_pixmap; // the whole picture; none for a file
    QString m_file;   // a picture file that can give the picture again
    QSize m_size;     // the whole picture's size (device-independent); empty without one
    Fit m_fit;
    // The picture as last painted, for the size and pixel ratio it was made for.
    QPixmap m_scaled;
    QSize m_scaledFor;
    qreal m_scaledDpr = 0;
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

} // namespace velarin
