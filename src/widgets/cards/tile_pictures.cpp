/*
 * Hands out pixmaps at once and fetches in the background. The first request for an address
 * records it as unsettled, starts a coroutine and returns null; when the lookup ends, the entry is
 * settled and a signal tells callers to ask again. Scaled covers are cached apart from the
 * sources, so a new size or pixel ratio needs no new fetch.
 */
#include "widgets/cards/tile_pictures.h"

#include <QPointer>

#include "core/logging.h"
#include "pictures/cover_crop.h"
#include "pictures/image_cache.h"
#include "pictures/picture_file.h"
#include "widgets/controls/pictures.h"
#include "widgets/style/icons.h"

namespace velarin {

TilePictures::TilePictures(ImageCache& pictures, QObject* parent)
    : QObject(parent), m_cache(pictures), m_covers(qsizetype(32) * 1024)
{}

bool TilePictures::settled(const QString& url) const
{
    return m_loaded.value(url).settled;
}

template <typename Load>
QPixmap TilePictures::cover(const QString& source, QSize size, qreal dpr, Load load)
{
    const QString key =
        QStringLiteral("%1|%2x%3@%4").arg(source).arg(size.width()).arg(size.height()).arg(dpr);
    if (const QPixmap* known = m_covers.object(key))
        return *known;
    QPixmap out = coverCrop(load(), size, dpr);
    // The cache may delete an entry at once if its cost exceeds the limit, so it gets its own copy
    // and `out` is returned. A 100x100 pixmap costs 40000 / 1024 = 39; qMax keeps tiny ones from
    // costing 0.
    m_covers.insert(key, new QPixmap(out), qMax(1, int(out.width() * out.height() * 4 / 1024)));
    return out;
}

QPixmap TilePictures::picture(const QString& url, QSize size, qreal dpr)
{
    if (url.isEmpty() || size.isEmpty())
        return {};
    const auto known = m_loaded.constFind(url);
    if (known == m_loaded.cend()) {
        // Recorded before load() starts: a QCoro task runs at once, so it may finish inside the
        // call, and inserting afterwards would overwrite its result. The entry also stops repeated
        // calls from fetching again.
        m_loaded.insert(url, {});
        load(url);
        return {};
    }
    if (!known->settled)
        return {};
    const QPixmap source = known->pixmap;
    return cover(url, size, dpr, [&source] {
        return source.isNull() ? QPixmap::fromImage(readPictureFile(Pictures::kLogo)) : source;
    });
}

QPixmap TilePictures::resource(const QString& path, QSize size, qreal dpr)
{
    if (size.isEmpty())
        return {};
    return cover(path, size, dpr, [&path] { return QPixmap::fromImage(readPictureFile(path)); });
}

QPixmap TilePictures::icon(const QString& name, const QColor& color, int size, qreal dpr)
{
    const QString key =
        QStringLiteral("%1|%2|%3@%4").arg(name, color.name(QColor::HexArgb)).arg(size).arg(dpr);
    auto known = m_icons.constFind(key);
    if (known == m_icons.cend())
        known = m_icons.insert(key, Icons::pixmap(name, color, size, dpr));
    return *known;
}

QCoro::Task<> TilePictures::load(QString url)
{
    QPointer<TilePictures> self(this);
    QString path;
    try {
        const QStringList extensions = ImageCache::defaultExtensions();
        path = co_await m_cache.lookup(url, extensions);
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "tile picture" << url << "failed:" << e.what();
    }
    // The object may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    Picture picture;
    // A failure settles too, with a null pixmap, so the address is not asked for again.
    picture.settled = true;
    if (!path.isEmpty() && !ImageCache::isError(path))
        picture.pixmap = QPixmap(path);
    if (picture.pixmap.isNull())
        qCDebug(lcUi) << "tile picture" << url << "shows the logo:" << path;
    m_loaded.insert(url, picture);
    Q_EMIT arrived(url);
}

} // namespace velarin
