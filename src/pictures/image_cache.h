#pragma once
#include <QCache>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QNetworkAccessManager;
template <typename T> class InFlight;

// Pictures from web servers, kept on disk under AppDataLocation + "/cached_images/" and
// served from there ever after (nothing is aged out). The cache key is the last "/" segment
// of the address, made safe for the file system. One cache serves the whole app: the
// screens and views get it handed in.
//
// One transfer per address at a time: asks that come while it runs wait for it and get the
// same result. A failed transfer is forgotten, so the next ask tries again.
//
// A lookup ends with the cached file's full path, with an error text beginning ":error:",
// or with the empty text when it ended without a result (no answer, write failed).
class ImageCache : public QObject
{
    Q_OBJECT
public:
    explicit ImageCache(QString directory = defaultDirectory(), QObject* parent = nullptr);
    ~ImageCache() override;

    static QString defaultDirectory(); // ends with "/"
    const QString& directory() const { return m_directory; }

    static QStringList defaultExtensions(); // jpg jpeg gif png
    static QStringList allExtensions();     // the same in both cases: what most views pass
    // "(.jpg)|(.jpeg)|…": dots and blanks dropped from each entry; "." stays a wildcard.
    static QString extensionPattern(const QStringList& extensions);

    // The address's last "/" segment (query included), unchanged.
    static QString fileNameOf(const QString& url);
    // A name the file system accepts, inside the directory: ordinary names come back
    // unchanged, distinct names stay distinct. Empty in → empty out.
    static QString safeFileName(const QString& name);

    // The full path when the address's file is cached (exact name), else empty.
    QString cachedPath(const QString& url) const;

    QCoro::Task<QString> lookup(QString url, QStringList extensions = defaultExtensions());
    // The picture by its full address, never written to disk (many addresses share a file
    // name); kept decoded in memory for the run. Null on any failure.
    QCoro::Task<QImage> fetchImage(QString url);

    static bool isError(const QString& result) { return result.startsWith(u":error:"); }

private:
    // What one transfer brought; shared by every ask for its address.
    struct Download
    {
        bool answered = false; // an HTTP status arrived
        int status = 0;
        bool ok = false; // no transfer error: a success status and the whole body
        QByteArray contentType;
        QByteArray body;
        QString errorText;
    };

    QCoro::Task<Download> download(QString url);
    QCoro::Task<Download> transfer(QString url);
    QCoro::Task<QString> fetchAndStore(QString url, QString path);

    QString m_directory;
    std::unique_ptr<QNetworkAccessManager> m_network;
    // Transfers under way by address, lookups under way by file path.
    QHash<QString, std::shared_ptr<InFlight<Download>>> m_downloads;
    QHash<QString, std::shared_ptr<InFlight<QString>>> m_lookups;
    QCache<QString, QImage> m_images; // by address; cost in KiB
};
