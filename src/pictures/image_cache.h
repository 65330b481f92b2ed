#pragma once
#include <QCache>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace velarin {

template <typename T> class InFlight;

// What one picture transfer may take, and how much the cache keeps on disk.
struct PictureLimits
{
    qint64 maxPictureBytes = qint64(8) * 1024 * 1024;
    std::chrono::milliseconds deadline = std::chrono::seconds(30); // the whole transfer
    qint64 maxDiskBytes = qint64(100) * 1024 * 1024;
};

// Pictures from web servers (any host), kept on disk under AppDataLocation +
// "/cached_images/" and served from there ever after. A file is named by a hash of the whole
// address plus the extension of its path, so two addresses never share a file and every name
// is safe on any file system. Past maxDiskBytes the oldest files are removed (by their last
// write), whatever their names. One cache serves the whole app: the screens and views get it
// handed in.
//
// A transfer that passes maxPictureBytes or its deadline is stopped (and logged); the bytes
// are counted as they arrive, so a server that streams without end holds little memory.
// One transfer per address at a time: asks that come while it runs wait for it and get the
// same result. A failed transfer is forgotten, so the next ask tries again.
//
// A lookup ends with the cached file's full path, with an error text beginning ":error:",
// or with the empty text when it ended without a result (no answer, deadline, write failed).
class ImageCache : public QObject
{
    Q_OBJECT
public:
    explicit ImageCache(QString directory = defaultDirectory(), PictureLimits limits = {},
                        QObject* parent = nullptr);
    ~ImageCache() override;

    static QString defaultDirectory(); // ends with "/"
    const QString& directory() const { return m_directory; }

    static QStringList defaultExtensions(); // jpg jpeg gif png
    static QStringList allExtensions();     // the same in both cases: what most views pass
    // "(.jpg)|(.jpeg)|…": dots and blanks dropped from each entry; "." stays a wildcard.
    static QString extensionPattern(const QStringList& extensions);

    // The file an address is kept under: a hash of the whole address, then the extension of
    // its path when that is a plain one (letters and digits). Empty for an address without a
    // last "/" segment, which is never fetched.
    static QString fileNameFor(const QString& url);

    // The full path when the address's picture is cached, else empty.
    QString cachedPath(const QString& url) const;

    QCoro::Task<QString> lookup(QString url, QStringList extensions = defaultExtensions());
    // The picture by its full address, never written to disk by this call; kept decoded in
    // memory for the run, unless a lookup stored it on disk: then it is read from there.
    // Null on any failure.
    QCoro::Task<QImage> fetchImage(QString url);

    static bool isError(const QString& result) { return result.startsWith(u":error:"); }

private:
    // What one transfer brought; shared by every ask for its address.
    struct Download
    {
        bool answered = false; // an HTTP status arrived
        int status = 0;
        bool ok = false; // no transfer error: a success status and the whole body
        bool tooLarge = false;
        QByteArray contentType;
        QByteArray body;
        QString errorText;
    };

    QCoro::Task<Download> download(QString url);
    QCoro::Task<Download> transfer(QString url);
    QCoro::Task<QString> fetchAndStore(QString url, QString path);
    // Removes the oldest files until the folder is within maxDiskBytes again; `kept` (just
    // stored) goes last of all, never.
    void ageOut(const QString& kept, qint64 added);

    QString m_directory;
    PictureLimits m_limits;
    qint64 m_diskBytes = -1; // the folder's size as last counted; -1 before the first count
    std::unique_ptr<QNetworkAccessManager> m_network;
    // Transfers under way by address, lookups under way by file path.
    QHash<QString, std::shared_ptr<InFlight<Download>>> m_downloads;
    QHash<QString, std::shared_ptr<InFlight<QString>>> m_lookups;
    QCache<QString, QImage> m_images; // by address; cost in KiB
};

} // namespace velarin
