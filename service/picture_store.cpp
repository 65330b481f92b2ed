/*
 * Turns a picture's file name or a video code into encoded image bytes. image() and thumbnail()
 * both take the mutex, look in the shared cache and, on a miss, draw and encode only what stands
 * for something. For file names that decision is made by lookUp(), which parses the name, checks
 * the extension and reads the row's colour and text. Cached entries stay for the life of the
 * store.
 */
#include "picture_store.h"
#include "database.h"
#include "picture_painter.h"
#include "settings_store.h"

#include <QBuffer>
#include <QRegularExpression>

using PicturePainter::Subject;

namespace {

Picture encode(const QImage& image, bool jpeg)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A quality of -1 leaves the choice to Qt; only JPEG gets an explicit one.
    image.save(&buffer, jpeg ? "JPEG" : "PNG", jpeg ? 85 : -1);
    return Picture{bytes, jpeg ? "image/jpeg" : "image/png"};
}

// A numbered picture stands for a row; its query gives the row's colour and text.
struct Source
{
    // Takes the row id as its one parameter and must name its columns color and text, since
    // lookUp() reads both. Tables that lack one select '' in its place.
    const char* sql;
    bool jpeg;
    Subject subject;
};

const QHash<QString, Source>& numberedSources()
{
    static const QHash<QString, Source> sources{
        {QStringLiteral("category"),
         {"SELECT color AS color, type AS text FROM categories WHERE id = ?", false,
          Subject::Category}},
        {QStringLiteral("country"),
         {"SELECT color AS color, '' AS text FROM countries WHERE id = ?", false,
          Subject::Country}},
        {QStringLiteral("university"),
         {"SELECT color AS color, '' AS text FROM universities WHERE id = ?", false,
          Subject::University}},
        {QStringLiteral("course"),
         {"SELECT color AS color, '' AS text FROM courses WHERE id = ?", false, Subject::Course}},
        {QStringLiteral("material"),
         {"SELECT color AS color, '' AS text FROM materials WHERE id = ?", false,
          Subject::Material}},
        {QStringLiteral("news"),
         {"SELECT '' AS color, '' AS text FROM news WHERE id = ?", true, Subject::News}},
        {QStringLiteral("slide"),
         {"SELECT color AS color, title AS text FROM slides WHERE id = ?", true, Subject::Slide}},
    };
    return sources;
}

} // namespace

PictureStore::PictureStore(Database& db) : m_db(db) {}

std::optional<Picture> PictureStore::image(const QString& fileName)
{
    // Held while drawing too, so simultaneous requests for one picture draw it once. lookUp() runs
    // under this lock and must not take it again: std::mutex is not recursive.
    std::lock_guard guard(m_mutex);
    if (const auto it = m_cache.constFind(fileName); it != m_cache.constEnd())
        return *it;
    auto picture = lookUp(fileName);
    // Misses are not cached, so a row added later is found and unknown names take no space.
    if (picture)
        m_cache.insert(fileName, *picture);
    return picture;
}

std::optional<Picture> PictureStore::thumbnail(const QString& videoCode)
{
    // File names that lookUp() accepts contain no slash, so the two kinds of key cannot meet in
    // the cache.
    const QString key = QStringLiteral("vi/") + videoCode;
    std::lock_guard guard(m_mutex);
    if (const auto it = m_cache.constFind(key); it != m_cache.constEnd())
        return *it;
    const bool known =
        m_db.queryOne("SELECT 1 FROM lectures WHERE video_code = ?", {videoCode}).has_value() ||
        (!videoCode.isEmpty() && videoCode == SettingsStore::howToVideoCode(m_db));
    if (!known)
        return std::nullopt;
    PicturePainter::Facts facts;
    facts.seed = videoCode;
    const Picture picture = encode(PicturePainter::draw(Subject::Thumbnail, facts), true);
    m_cache.insert(key, picture);
    return picture;
}

std::optional<Picture> PictureStore::lookUp(const QString& fileName)
{
    // "news-inline-3.png" splits into "news-inline", "3" and "png"; "logo.png" has an empty
    // number. Nine digits at most always fit the id.
    static const QRegularExpression pattern(
        QStringLiteral(R"(\A([a-z]+(?:-inline)?)(?:-([0-9]{1,9}))?\.(png|jpg)\z)"));
    const auto match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    const QString kind = match.captured(1);
    const bool jpeg = match.captured(3) == QLatin1String("jpg");
    PicturePainter::Facts facts;
    facts.seed = fileName;

    if (match.captured(2).isEmpty()) {
        if (kind == QLatin1String("placeholder") && jpeg)
            return encode(PicturePainter::draw(Subject::Placeholder), true);
        if (kind == QLatin1String("logo") && !jpeg)
            return encode(PicturePainter::draw(Subject::Logo), false);
        if (kind == QLatin1String("icon") && !jpeg)
            return encode(PicturePainter::draw(Subject::Icon), false);
        return std::nullopt;
    }

    facts.id = match.captured(2).toLongLong();
    // Pictures inside news texts stand for no row: a few numbers only.
    if (kind == QLatin1String("news-inline")) {
        if (jpeg || facts.id < 1 || facts.id > 9)
            return std::nullopt;
        return encode(PicturePainter::draw(Subject::NewsInline, facts), false);
    }
    // The extension must be the one in the table: "news-4.jpg" goes on to the query, "news-4.png"
    // ends here.
    const auto source = numberedSources().constFind(kind);
    if (source == numberedSources().constEnd() || source->jpeg != jpeg)
        return std::nullopt;
    const auto row = m_db.queryOne(source->sql, {facts.id});
    if (!row)
        return std::nullopt;
    facts.color = row->value("color").toString();
    facts.text = row->value("text").toString();
    return encode(PicturePainter::draw(source->subject, facts), jpeg);
}
