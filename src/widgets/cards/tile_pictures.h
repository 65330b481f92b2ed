#pragma once
#include <QCache>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPixmap>

#include <QCoroTask>

namespace velarin {

class ImageCache;

// The pixmaps every tile look draws, shared by the looks: pictures fetched through the
// picture cache and scaled to cover their area (once per picture, size and pixel ratio),
// and icons drawn once per name, colour, size and pixel ratio.
class TilePictures : public QObject
{
    Q_OBJECT
public:
    explicit TilePictures(ImageCache& pictures, QObject* parent = nullptr);

    // The picture at that address covering `size`; null until it has arrived (the first
    // call asks for it). One that failed shows the logo.
    QPixmap picture(const QString& url, QSize size, qreal dpr);
    // The picture of that file or resource covering `size`.
    QPixmap resource(const QString& path, QSize size, qreal dpr);
    QPixmap icon(const QString& name, const QColor& color, int size, qreal dpr);
    // Whether the picture of that address has arrived (decoded or failed for good).
    bool settled(const QString& url) const;

Q_SIGNALS:
    // A picture arrived: the tiles showing it paint again.
    void arrived(const QString& url);

private:
    struct Picture
    {
        bool settled = false;
        QPixmap pixmap; // null when it failed
    };
    QCoro::Task<> load(QString url);
    // The source, named by `source`, covering that size: scaled once, then kept.
    template <typename Load> QPixmap cover(const QString& source, QSize size, qreal dpr, Load load);

    ImageCache& m_cache;
    QHash<QString, Picture> m_loaded;  // by address
    QCache<QString, QPixmap> m_covers; // by source, size and scale; cost in KiB
    QHash<QString, QPixmap> m_icons;   // by name, colour, size and scale
};

} // namespace velarin
