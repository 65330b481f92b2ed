#pragma once
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QNetworkAccessManager;

// Pictures from web servers, kept on disk under AppDataLocation + "/cached_images/" and
// served from there ever after (nothing is aged out). The cache key is the last "/" segment
// of the address, made safe for the file system. One cache serves the whole app: the
// screens and views get it handed in.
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
    // The picture straight from the network, never written to disk (null on any failure).
    QCoro::Task<QImage> fetchImage(QString url);

    static bool isError(const QString& result) { return result.startsWith(u":error:"); }

private:
    QCoro::Task<QString> fetchAndStore(QString url, QString path);

    QString m_directory;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
