#include "pictures/image_cache.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <coroutine>
#include <optional>
#include <vector>

#include "core/limited_reply.h"
#include "core/logging.h"

namespace velarin {

namespace {

const QString kUnknownError = QStringLiteral(":error: unknown error occured");

// An extension kept at the end of a file name: letters and digits only, so the name stays safe.
constexpr qsizetype kMaxExtension = 8;

// Decoded pictures fetched by address stay in memory up to this size.
constexpr int kMemoryKiB = 16 * 1024;

} // namespace

// The result of one piece of work under way, for every ask that came while it ran. Waiters
// resume from the event loop, each in its own turn, and only while `context` lives: when the
// cache goes away first they never resume (their owners go with it).
template <typename T> class InFlight
{
public:
    explicit InFlight(QObject* context) : m_context(context) {}

    struct Awaiter
    {
        std::shared_ptr<InFlight> pending;
        bool await_ready() const noexcept { return pending->m_result.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) { pending->m_waiters.push_back(waiter); }
        T await_resume() const { return *pending->m_result; }
    };

    void finish(const T& result)
    {
        m_result = result;
        for (const std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
            QMetaObject::invokeMethod(
                m_context, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }

private:
    QObject* m_context;
    std::optional<T> m_result;
    std::vector<std::coroutine_handle<>> m_waiters;
};

namespace {

// Runs `work` for `key` unless work for it is already under way; then waits for that one.
// Whatever the outcome, the key is free again afterwards, so a failure is not kept.
template <typename T, typename Work>
QCoro::Task<T> shared(QObject* context, QHash<QString, std::shared_ptr<InFlight<T>>>& underWay,
                      QString key, Work work)
{
    if (std::shared_ptr<InFlight<T>> pending = underWay.value(key)) {
        typename InFlight<T>::Awaiter waiting{std::move(pending)};
        co_return co_await waiting;
    }
    auto pending = std::make_shared<InFlight<T>>(context);
    underWay.insert(key, pending);
    T result{};
    try {
        QCoro::Task<T> task = work();
        result = co_await task;
    } catch (...) {
        underWay.remove(key);
        pending->finish(T{});
        throw;
    }
    underWay.remove(key);
    pending->finish(result);
    co_return result;
}

} // namespace

ImageCache::ImageCache(QString directory, PictureLimits limits, QObject* parent)
    : QObject(parent), m_directory(std::move(directory)), m_limits(limits),
      m_network(std::make_unique<QNetworkAccessManager>()), m_images(kMemoryKiB)
{
    if (!m_directory.endsWith(u'/'))
        m_directory += u'/';
}

ImageCache::~ImageCache()
{
    // Fetches still running never resume: their owners are going away with us.
    for (auto* reply : m_network->findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

QString ImageCache::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/cached_images/");
}

QStringList ImageCache::defaultExtensions()
{
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
            QStringLiteral("png")};
}

QStringList ImageCache::allExtensions()
{
    QStringList all = defaultExtensions();
    for (const QString& e : defaultExtensions())
        all << e.toUpper();
    return all;
}

QString ImageCache::extensionPattern(const QStringList& extensions)
{
    QStringList parts;
    for (QString e : extensions) {
        e.remove(u'.');
        e.remove(u' ');
        parts << QStringLiteral("(.") + e + u')';
    }
    return parts.join(u'|');
}

QString ImageCache::fileNameFor(const QString& url)
{
    if (url.endsWith(u'/') || url.isEmpty())
        return {};
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
    const QString segment = QUrl(url).path().section(u'/', -1);
    const qsizetype dot = segment.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : segment.mid(dot + 1);
    const bool plain = !extension.isEmpty() && extension.size() <= kMaxExtension &&
                       std::all_of(extension.begin(), extension.end(), [](QChar c) {
                           return c.unicode() < 0x80 && c.isLetterOrNumber();
                       });
    return plain ? digest + u'.' + extension : digest;
}

QString ImageCache::cachedPath(const QString& url) const
{
    const QString name = fileNameFor(url);
    if (name.isEmpty())
        return {};
    const QString path = m_directory + name;
    return QFileInfo(path).isFile() ? path : QString();
}

QCoro::Task<QString> ImageCache::lookup(QString url, QStringList extensions)
{
    const QString name = fileNameFor(url);
    if (name.isEmpty())
        co_return kUnknownError; // no file name: nothing to find, nothing to write
    if (!QDir().mkpath(m_directory)) {
        qCWarning(lcCache) << "cannot create" << m_directory;
        co_return QString();
    }
    const QString path = m_directory + name;
    if (QFileInfo(path).isFile())
        co_return path;

    static const QRegularExpression scheme(QStringLiteral("^http(s)?://"));
    const QRegularExpression pattern(extensionPattern(extensions));
    if (!scheme.match(url).hasMatch() || !pattern.match(url).hasMatch())
        co_return kUnknownError;
    // Named locals: GCC 12 miscompiles temporaries inside co_await expressions.
    auto work = [this, url, path] { return fetchAndStore(url, path); };
    QCoro::Task<QString> task = shared(this, m_lookups, path, std::move(work));
    co_return co_await task;
}

QCoro::Task<ImageCache::Download> ImageCache::download(QString url)
{
    auto work = [this, url] { return transfer(url); };
    QCoro::Task<Download> task = shared(this, m_downloads, url, std::move(work));
    co_return co_await task;
}

QCoro::Task<ImageCache::Download> ImageCache::transfer(QString url)
{
    Download got;
    QPointer<QNetworkReply> reply = m_network->get(QNetworkRequest(QUrl(url)));
    LimitedReply limited(reply, {m_limits.maxPictureBytes, m_limits.deadline});
    co_await reply.get();
    if (!reply)
        co_return got;
    reply->deleteLater();
    std::optional<QByteArray> body = limited.takeBody();
    if (!body) {
        // Past the deadline it ends as a fetch without an answer (the placeholder stays).
        qCWarning(lcCache).noquote() << "transfer stopped for" << url << limited.reason();
        got.tooLarge = limited.stop() == LimitedReply::Stop::TooLarge;
        got.errorText = limited.reason();
        co_return got;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    got.answered = status.isValid();
    got.status = status.toInt();
    got.ok = reply->error() == QNetworkReply::NoError;
    got.contentType = reply->rawHeader("content-type");
    got.body = std::move(*body);
    got.errorText = reply->errorString();
    co_return got;
}

QCoro::Task<QString> ImageCache::fetchAndStore(QString url, QString path)
{
    const Download got = co_await download(url);
    if (got.tooLarge)
        co_return QStringLiteral(":error: image is too large");
    if (!got.answered) {
        qCDebug(lcCache) << "no answer for" << url << got.errorText;
        co_return QString();
    }
    if (got.status != 200)
        co_return QStringLiteral(":error: Failed to load image : statusCode: ") +
            QString::number(got.status);
    if (!got.contentType.startsWith("image"))
        co_return QStringLiteral(":error: url does not contain image");
    if (!got.ok) {
        // A body cut short would be served broken for ever: keep nothing.
        qCWarning(lcCache) << "transfer failed for" << url << got.errorText;
        co_return QString();
    }
    // The header alone is the server's word: bytes that are no picture would be served
    // broken for ever from the cache.
    QBuffer buffer;
    buffer.setData(got.body);
    if (!QImageReader(&buffer).canRead())
        co_return QStringLiteral(":error: url does not contain image");
    // Written under a temporary name and renamed, so an interrupted write leaves nothing.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(got.body) < 0 || !file.commit()) {
        qCWarning(lcCache) << "cannot write" << path << file.errorString();
        co_return QString();
    }
    qCDebug(lcCache) << "stored" << url;
    // Views read it from the disk now: a decoded copy of the same transfer is not kept.
    m_images.remove(url);
    ageOut(path, got.body.size());
    co_return path;
}

void ImageCache::ageOut(const QString& kept, qint64 added)
{
    if (m_diskBytes >= 0 && m_diskBytes + added <= m_limits.maxDiskBytes) {
        m_diskBytes += added;
        return;
    }
    // The first store of the run, or past the cap: the folder as it is on disk, oldest first.
    // Files under names of earlier versions are counted and removed like any other.
    const QFileInfoList files =
        QDir(m_directory)
            .entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Time | QDir::Reversed);
    const QString keptName = QFileInfo(kept).fileName();
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    for (const QFileInfo& file : files) {
        if (total <= m_limits.maxDiskBytes)
            break;
        if (file.fileName() == keptName)
            continue;
        if (QFile::remove(file.filePath())) {
            total -= file.size();
            qCDebug(lcCache) << "aged out" << file.fileName();
        } else {
            qCWarning(lcCache) << "cannot remove" << file.filePath();
        }
    }
    m_diskBytes = total;
}

QCoro::Task<QImage> ImageCache::fetchImage(QString url)
{
    if (const QImage* kept = m_images.object(url))
        co_return *kept;
    // Decoded on a worker thread: a dozen pictures arriving at start would otherwise hold the
    // first frame back while the main thread inflates them.
    QPointer<ImageCache> self(this);
    if (const QString path = cachedPath(url); !path.isEmpty()) {
        QFuture<QImage> reading = QtConcurrent::run([path] { return QImage(path); });
        QImage stored = co_await reading;
        if (!stored.isNull())
            co_return stored;
    }
    if (!self)
        co_return QImage();
    const Download got = co_await download(url);
    if (!got.ok)
        co_return QImage();
    QFuture<QImage> decoding =
        QtConcurrent::run([body = got.body] { return QImage::fromData(body); });
    QImage image = co_await decoding;
    // A picture that a lookup of the same transfer stored on disk is read from there next time.
    if (self && !image.isNull() && cachedPath(url).isEmpty())
        m_images.insert(url, new QImage(image), qMax(qsizetype(1), image.sizeInBytes() / 1024));
    co_return image;
}

} // namespace velarin
