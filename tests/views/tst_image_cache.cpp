// The picture cache against a loopback server: hits, refusals, error answers, files named by
// the whole address (safe names, write under a temporary name), ageing past the cap, the
// limits of a transfer, and one transfer per address however many ask at once.
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include "fixture_server.h"
#include "peak_memory.h"
#include "pictures/cached_network_image_builder.h"
#include "pictures/image_cache.h"
#include "widgets/controls/pictures.h"

using namespace velarin;

namespace {

QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

void captureLog(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    g_log << QString::fromLatin1(ctx.category ? ctx.category : "") + QLatin1Char(' ') + msg;
    g_previousHandler(type, ctx, msg);
}

QByteArray pngBytes(QColor colour = Qt::red)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

FixtureResponse picture(QColor colour = Qt::red)
{
    return FixtureResponse::text(200, pngBytes(colour), "image/png");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Sets a file's last write `seconds` back.
void age(const QString& path, int seconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                             QFileDevice::FileModificationTime));
}

// An address on a port nothing listens on: any fetch fails without an answer.
QString deadAddress(const QString& path)
{
    // Listening without a port number lets the system pick a free one. Closing the probe then
    // leaves a port number that refuses connections. The path is passed without a leading slash,
    // because the format string adds it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path);
}

// Asks started together: 'l' a lookup, 'f' a fetch by address. Each result lands in
// `results` (a lookup's text, or "image WxH" / "no image") when it ends, in any order.
void startAsks(ImageCache& cache, const QString& url, const QString& asks, QObject* context,
               QStringList& results)
{
    // The loop never returns to the event loop, so the later asks start while the first transfer
    // is still open. The callbacks hold `results` by reference: the list has to outlive the asks
    // still pending, since `context` only covers the lifetime of the context object.
    for (const QChar ask : asks) {
        if (ask == u'l')
            QCoro::connect(cache.lookup(url, ImageCache::allExtensions()), context,
                           [&results](const QString& result) { results << result; });
        else
            QCoro::connect(cache.fetchImage(url), context, [&results](const QImage& image) {
                // A null image is how a failed fetch shows up; fetchImage() hands over no error
                // text, unlike a lookup. The test picture gives "image 4x3".
                results
                    << (image.isNull()
                            ? QStringLiteral("no image")
                            : QStringLiteral("image %1x%2").arg(image.width()).arg(image.height()));
            });
    }
}

// Runs a nested event loop until the lookup ends, so a test can read as plain sequential code. The
// result has three forms: the path of the stored file, a text starting with ":error:" for a
// refused address or a bad answer, or an empty string when the transfer or the write failed.
QString lookup(ImageCache& cache, const QString& url,
               const QStringList& extensions = ImageCache::defaultExtensions())
{
    return QCoro::waitFor(cache.lookup(url, extensions));
}

} // namespace

// Lets failedTransferIsForgotten_data() keep whole responses in a column of its table, from which
// QFETCH reads them back by type.
Q_DECLARE_METATYPE(FixtureResponse)

class TestImageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(captureLog); }

    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_cache.reset(new ImageCache(m_dir->path() + QStringLiteral("/cached_images/")));
        m_server.reset(new FixtureServer);
        g_log.clear();
    }

    // A picture on disk is served without the network, under the name of its own address
    // only: neither another address with the same last segment nor the name an earlier
    // version gave it is a hit.
    void cachedCopyIsServedWithoutNetwork_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("storedAs");
        QTest::addColumn<bool>("hit");
        const QString gone = deadAddress(QStringLiteral("img/a.jpg"));
        const QString ftp = QStringLiteral("ftp://example.invalid/img/a.jpg");
        QTest::newRow("http, server gone") << gone << ImageCache::fileNameFor(gone) << true;
        QTest::newRow("not http at all") << ftp << ImageCache::fileNameFor(ftp) << true;
        QTest::newRow("other folder, same name")
            << QString(gone).replace(QStringLiteral("/img/"), QStringLiteral("/other/"))
            << ImageCache::fileNameFor(gone) << false;
        QTest::newRow("earlier name of the address") << gone << QStringLiteral("a.jpg") << false;
    }
    void cachedCopyIsServedWithoutNetwork()
    {
        QFETCH(QString, url);
        QFETCH(QString, storedAs);
        QFETCH(bool, hit);
        writeFile(m_cache->directory() + storedAs, pngBytes());
        QCOMPARE(lookup(*m_cache, url), hit ? m_cache->directory() + storedAs : QString());
    }

    void fetchesStoresAndThenNeverAsksAgain()
    {
        m_server->route("/img/pic.png", picture());
        const QString url = m_server->url().toString() + QStringLiteral("img/pic.png");
        const QString path = lookup(*m_cache, url);
        QCOMPARE(path, m_cache->directory() + ImageCache::fileNameFor(url));
        QVERIFY(path.endsWith(u".png"));
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), pngBytes());
        QCOMPARE(m_server->requestCount(), 1);
        // The picture changes on the server: the cached copy stays.
        m_server->route("/img/pic.png", FixtureResponse::text(200, "other", "image/png"));
        QCOMPARE(lookup(*m_cache, url), path);
        QCOMPARE(m_server->requestCount(), 1);
        // Only a plain GET: none of the API's headers, no token.
        const FixtureRequest request = m_server->lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(!request.hasHeader("Authorization"));
    }

    // The rows separate the checks an answer goes through. A bad status is reported as such even
    // when the type claims a picture (404 with image/png). With status 200 the type has to name an
    // image, and the body counts too: HTML sent as image/png is still refused.
    void errorAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("404") << 404 << QByteArray("image/png")
                             << QStringLiteral(":error: Failed to load image : statusCode: 404");
        QTest::newRow("500") << 500 << QByteArray("text/plain")
                             << QStringLiteral(":error: Failed to load image : statusCode: 500");
        QTest::newRow("HTML with 200") << 200 << QByteArray("text/html; charset=utf-8")
                                       << QStringLiteral(":error: url does not contain image");
        QTest::newRow("HTML labelled a picture")
            << 200 << QByteArray("image/png")
            << QStringLiteral(":error: url does not contain image");
        QTest::newRow("no content type")
            << 200 << QByteArray() << QStringLiteral(":error: url does not contain image");
    }
    void errorAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, expected);
        // Built field by field instead of with text(), so that the "no content type" row can leave
        // the header out altogether rather than send an empty one.
        FixtureResponse answer;
        answer.status = status;
        answer.body = "<html><body>not here</body></html>";
        if (!contentType.isEmpty())
            answer.headers.append({"Content-Type", contentType});
        m_server->route("/x.jpg", answer);
        QCOMPARE(lookup(*m_cache, m_server->url().toString() + QStringLiteral("x.jpg")), expected);
        // Listing a missing directory also gives an empty list, so this holds whether or not the
        // cache had created its folder by then.
        QVERIFY(QDir(m_cache->directory()).entryList(QDir::Files).isEmpty());
    }

    // The extension pattern is searched in the whole address, is case-sensitive and leaves its dot
    // unescaped. So "(.png)" accepts "imagexpng", with the x standing for the dot, and ".gif"
    // counts even inside a query. A.PNG passes only with the longer list.
    void addressPattern_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allEight");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("jpg, default list") << "p/a.jpg" << false << true;
        QTest::newRow("PNG, default list") << "p/A.PNG" << false << false;
        QTest::newRow("PNG, eight entries") << "p/A.PNG" << true << true;
        QTest::newRow("no dot before png") << "p/imagexpng" << false << true;
        QTest::newRow("no extension") << "p/picture" << true << false;
        QTest::newRow("extension in the query") << "p/pic?format=.gif" << false << true;
    }
    void addressPattern()
    {
        QFETCH(QString, path);
        QFETCH(bool, allEight);
        QFETCH(bool, fetched);
        // Every path would get a picture, so only the cache's own check of the address can keep a
        // row from being fetched.
        m_server->setFallback(picture());
        const QString result =
            lookup(*m_cache, m_server->url().toString() + path,
                   allEight ? ImageCache::allExtensions() : ImageCache::defaultExtensions());
        // A refused address must be turned down before the network is used, hence zero requests
        // and not just an error result.
        QCOMPARE(m_server->requestCount(), fetched ? 1 : 0);
        if (!fetched)
            QCOMPARE(result, QStringLiteral(":error: unknown error occured"));
        else
            QVERIFY2(!ImageCache::isError(result) && QFile::exists(result), qPrintable(result));
    }

    void refusesAddressesThatAreNotWeb()
    {
        QCOMPARE(lookup(*m_cache, QStringLiteral("file:///etc/a.jpg")),
                 QStringLiteral(":error: unknown error occured"));
        QCOMPARE(lookup(*m_cache, QStringLiteral("HTTP://127.0.0.1/a.jpg")),
                 QStringLiteral(":error: unknown error occured"));
    }

    // Each extension becomes its own group, joined by "|", and spaces inside an entry are removed:
    // ".j p g" gives "(.jpg)". The dot stays unescaped, which addressPattern() depends on for
    // "imagexpng".
    void patternMatchesTheDocumentedForm()
    {
        QCOMPARE(ImageCache::extensionPattern(ImageCache::defaultExtensions()),
                 QStringLiteral("(.jpg)|(.jpeg)|(.gif)|(.png)"));
        QCOMPARE(ImageCache::extensionPattern({QStringLiteral(".j p g")}),
                 QStringLiteral("(.jpg)"));
    }

    // A file whose name merely contains the wanted one is not a hit.
    void onlyTheExactFileNameHits()
    {
        const QString url = m_server->url().toString() + QStringLiteral("a.jpg");
        writeFile(m_cache->directory() + ImageCache::fileNameFor(url) + QStringLiteral(".png"),
                  "not the picture");
        m_server->route("/a.jpg", picture());
        const QString path = lookup(*m_cache, url);
        QCOMPARE(path, m_cache->directory() + ImageCache::fileNameFor(url));
        QCOMPARE(m_server->requestCount(), 1);
    }

    // "img.jpg/" satisfies the extension pattern, but nothing follows its last slash, so the file
    // name is empty. Such an address has to be refused before both the disk check and the
    // transfer.
    void addressWithoutFileNameIsNeverHitNorWritten()
    {
        m_server->setFallback(picture());
        // With the folder in place, directory() plus an empty name is a path that exists, so a
        // bare existence check would wrongly report a hit.
        QDir().mkpath(m_cache->directory());
        const QString url = m_server->url().toString() + QStringLiteral("img.jpg/");
        QCOMPARE(lookup(*m_cache, url), QStringLiteral(":error: unknown error occured"));
        QCOMPARE(m_server->requestCount(), 0);
        QVERIFY(QDir(m_cache->directory()).entryList(QDir::Files).isEmpty());
    }

    // Whatever the address holds, its file name is a hash and a plain extension: safe on any
    // file system and inside the cache folder.
    void fileNamesAreSafe_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("extension");
        QTest::newRow("ordinary") << "http://h/p/photo_1.jpg"
                                  << ".jpg";
        QTest::newRow("capitals") << "http://h/p/A.PNG"
                                  << ".PNG";
        QTest::newRow("Arabic") << "http://h/p/صورة.png"
                                << ".png";
        QTest::newRow("encoded space") << "http://h/p/my%20photo.jpeg"
                                       << ".jpeg";
        QTest::newRow("backslashes") << "http://h/x/..\\..\\evil.png"
                                     << ".png";
        QTest::newRow("query") << "http://h/a.png?size=2&x=\"1\""
                               << ".png";
        QTest::newRow("extension only in the query") << "http://h/pic?format=.gif"
                                                     << "";
        QTest::newRow("dot dot") << "http://h/p/.."
                                 << "";
        QTest::newRow("trailing dot") << "http://h/a.jpg."
                                      << "";
        QTest::newRow("odd extension") << "http://h/a.p:g"
                                       << "";
        QTest::newRow("Arabic extension") << "http://h/a.صورة"
                                          << "";
        QTest::newRow("long extension") << "http://h/a.abcdefghi"
                                        << "";
        QTest::newRow("control character") << QStringLiteral("http://h/a\tb.png") << ".png";
        QTest::newRow("very long")
            << QStringLiteral("http://h/") + QString(300, u'x') + QStringLiteral(".png") << ".png";
    }
    void fileNamesAreSafe()
    {
        QFETCH(QString, url);
        QFETCH(QString, extension);
        const QString name = ImageCache::fileNameFor(url);
        static const QRegularExpression shape(
            QStringLiteral("^[0-9a-f]{64}(\\.[A-Za-z0-9]{1,8})?$"));
        QVERIFY2(shape.match(name).hasMatch(), qPrintable(name));
        QCOMPARE(name.mid(64), extension);
        const QString path = QDir::cleanPath(m_cache->directory() + name);
        QVERIFY(path.startsWith(QDir::cleanPath(m_cache->directory()) + u'/'));
    }

    void distinctAddressesStayDistinct()
    {
        const QStringList urls{
            QStringLiteral("http://h/a/cover.jpg"),   QStringLiteral("http://h/b/cover.jpg"),
            QStringLiteral("http://h/a/Cover.jpg"),   QStringLiteral("http://h/a/cover.jpg?v=2"),
            QStringLiteral("https://h/a/cover.jpg"),  QStringLiteral("http://g/a/cover.jpg"),
            QStringLiteral("http://h/a%2Fcover.jpg"), QStringLiteral("http://h/a:cover.jpg"),
            QStringLiteral("http://h/a/cover.jpg."),  QStringLiteral("http://h/a/cover.jpg#x"),
        };
        QSet<QString> seen;
        for (const QString& url : urls)
            seen.insert(ImageCache::fileNameFor(url));
        QCOMPARE(seen.size(), urls.size());
    }

    void awkwardNameIsStoredInsideTheCache()
    {
        m_server->setFallback(picture());
        const QString url = m_server->url().toString() + QStringLiteral("x/..%5C..%5Cup.png");
        const QString path = lookup(*m_cache, url);
        QVERIFY2(path.startsWith(m_cache->directory()), qPrintable(path));
        QVERIFY(QFile::exists(path));
        // This is the parent of the cache folder, where a single step up would have put the file.
        // The cache folder itself is not listed, because the filter takes files only.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    }

    // A transfer cut short stores nothing, so the next lookup fetches again.
    void truncatedTransferLeavesNothing()
    {
        FixtureResponse cut = picture();
        cut.withFault(FixtureResponse::Fault::Truncate);
        m_server->route("/cut.png", cut);
        const QString url = m_server->url().toString() + QStringLiteral("cut.png");
        QCOMPARE(lookup(*m_cache, url), QString());
        // Hidden files are listed as well, so a leftover temporary file with a leading dot would
        // also be noticed.
        QVERIFY(QDir(m_cache->directory()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        m_server->route("/cut.png", picture());
        QVERIFY(QFile::exists(lookup(*m_cache, url)));
    }

    void failedWriteGivesNoResult()
    {
        // A directory holds the name: the picture cannot be written there.
        m_server->route("/sub/busy.png", picture());
        const QString url = m_server->url().toString() + QStringLiteral("sub/busy.png");
        QVERIFY(QDir().mkpath(m_cache->directory() + ImageCache::fileNameFor(url)));
        QCOMPARE(lookup(*m_cache, url), QString());
        QCOMPARE(QDir(m_cache->directory()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void noAnswerGivesNoResult()
    {
        // The empty string marks a lookup that got no answer, while an answer with a bad status or
        // type gives an ":error:" text. The view shows the first as NoResult and the second as
        // Error.
        QCOMPARE(lookup(*m_cache, deadAddress(QStringLiteral("gone.jpg"))), QString());
    }

    // Asks for an address whose transfer is under way wait for it: one request, and every
    // ask gets the picture. Afterwards the picture comes from disk or memory, no request.
    void asksDuringTheTransferShareIt_data()
    {
        QTest::addColumn<QString>("asks");
        QTest::newRow("three lookups") << "lll";
        QTest::newRow("three fetches") << "fff";
        QTest::newRow("fetch, lookup, fetch") << "flf";
    }
    void asksDuringTheTransferShareIt()
    {
        QFETCH(QString, asks);
        m_server->route("/img/one.png", picture().held());
        const QString url = m_server->url().toString() + QStringLiteral("img/one.png");
        const QString path = m_cache->directory() + ImageCache::fileNameFor(url);
        QStringList results;
        startAsks(*m_cache, url, asks, this, results);
        QTRY_COMPARE(m_server->heldCount(), 1);
        QTest::qWait(50); // a second transfer would reach the loopback fixture meanwhile
        QCOMPARE(m_server->requestCount(), 1);
        QVERIFY(results.isEmpty());
        m_server->releaseAll();
        QTRY_COMPARE(results.size(), asks.size());
        for (qsizetype i = 0; i < asks.size(); ++i)
            QVERIFY(results.contains(asks.at(i) == u'l' ? path : QStringLiteral("image 4x3")));

        results.clear();
        startAsks(*m_cache, url, asks, this, results);
        QTRY_COMPARE(results.size(), asks.size());
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(), 1);
    }

    // Two addresses with the same last segment show their own pictures, before and after a
    // restart (a new cache on the same folder, with the server gone).
    void sameLastSegmentKeepsItsOwnPicture()
    {
        m_server->route("/a/cover.jpg", picture(Qt::red));
        m_server->route("/b/cover.jpg", picture(Qt::blue));
        const QString root = m_server->url().toString();
        const QStringList urls{root + QStringLiteral("a/cover.jpg"),
                               root + QStringLiteral("b/cover.jpg")};
        const QList<QColor> colours{Qt::red, Qt::blue};
        for (const bool restarted : {false, true}) {
            for (qsizetype i = 0; i < urls.size(); ++i) {
                std::unique_ptr<CachedNetworkImageBuilder> view(
                    Pictures::cached(*m_cache, urls[i]));
                QTRY_COMPARE(view->phase(), CachedNetworkImageBuilder::Phase::Image);
                const auto* shown = view->findChild<PictureView*>();
                QVERIFY(shown && shown->hasPicture());
                QCOMPARE(shown->pixmap().toImage().pixelColor(0, 0), colours[i]);
            }
            if (restarted)
                break;
            QCOMPARE(m_server->requestCount(), 2);
            m_server.reset();
            m_cache.reset(new ImageCache(m_dir->path() + QStringLiteral("/cached_images/")));
        }
        QCOMPARE(QDir(m_cache->directory()).entryList(QDir::Files).size(), 2);
    }

    // Past the cap the oldest files go first, files under earlier names among them; the
    // picture just stored stays.
    void ageingRemovesTheOldestFirst()
    {
        const qint64 size = pngBytes().size();
        PictureLimits limits;
        limits.maxDiskBytes = 2 * size + size / 2;
        m_cache.reset(new ImageCache(m_dir->path() + QStringLiteral("/cached_images/"), limits));
        const QString dir = m_cache->directory();
        const QString earlier = dir + QStringLiteral("cover.jpg"); // a name of an earlier version
        writeFile(earlier, pngBytes());
        age(earlier, 3 * 24 * 3600);
        m_server->setFallback(picture());
        const QString root = m_server->url().toString();
        const QString a = lookup(*m_cache, root + QStringLiteral("a/cover.jpg"));
        QVERIFY(QFile::exists(a) && QFile::exists(earlier)); // two pictures: within the cap
        age(a, 2 * 3600);
        const QString b = lookup(*m_cache, root + QStringLiteral("b/cover.jpg"));
        QVERIFY(QFile::exists(a) && QFile::exists(b));
        QVERIFY(!QFile::exists(earlier));
        age(b, 3600);
        const QString c = lookup(*m_cache, root + QStringLiteral("c/cover.jpg"));
        QVERIFY(!QFile::exists(a));
        QVERIFY(QFile::exists(b) && QFile::exists(c));
        QCOMPARE(m_cache->cachedPath(root + QStringLiteral("a/cover.jpg")), QString());
    }

    // A picture transfer that passes its size or its deadline ends as a view's error or
    // placeholder, with a log line that says why, stores nothing and holds little: its bytes
    // are counted as they arrive. Other pictures arrive after it as before.
    void picturesEndAtTheirLimits_data()
    {
        QTest::addColumn<FixtureResponse>("answer");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("why");
        const FixtureResponse endless = picture().withFault(FixtureResponse::Fault::Endless);
        const QByteArray body17 = QByteArray(17 * 1024 * 1024, 'a');
        FixtureResponse unsized = FixtureResponse::text(200, body17, "image/png");
        unsized.withoutLength = true;
        FixtureResponse slow = picture().withFault(FixtureResponse::Fault::Trickle);
        slow.trickleIntervalMs = 5000;
        // Never idle for long, never done: only a deadline for the whole transfer ends it.
        FixtureResponse steady = picture().withFault(FixtureResponse::Fault::Trickle);
        steady.trickleIntervalMs = 500;
        const QString tooLarge = QStringLiteral(":error: image is too large");
        const qint64 real = PictureLimits().maxPictureBytes;
        QTest::newRow("endless stream, 64 KiB")
            << endless << qint64(64 * 1024) << tooLarge << "reply passed the limit of 65536 bytes";
        QTest::newRow("endless stream, 8 MiB")
            << endless << real << tooLarge << "reply passed the limit of 8388608 bytes";
        QTest::newRow("17 MiB announced")
            << FixtureResponse::text(200, body17, "image/png") << real << tooLarge
            << QStringLiteral("reply of %1 bytes announced").arg(body17.size());
        QTest::newRow("17 MiB without a length")
            << unsized << real << tooLarge << "reply passed the limit of 8388608 bytes";
        QTest::newRow("a byte every 5 s")
            << slow << real << QString() << "deadline of 4000 ms passed";
        QTest::newRow("a byte every 500 ms")
            << steady << real << QString() << "deadline of 4000 ms passed";
    }
    void picturesEndAtTheirLimits()
    {
        QFETCH(FixtureResponse, answer);
        QFETCH(qint64, maxBytes);
        QFETCH(QString, result);
        QFETCH(QString, why);
        PictureLimits limits;
        limits.maxPictureBytes = maxBytes;
        // Well short of the slow trickle's pace.
        limits.deadline = std::chrono::seconds(4);
        m_cache.reset(new ImageCache(m_dir->path() + QStringLiteral("/cached_images/"), limits));
        m_server->route("/flood.png", answer);
        m_server->route("/fine.png", picture());
        const QString root = m_server->url().toString();

        const PeakMemory memory;
        std::unique_ptr<CachedNetworkImageBuilder> view(
            Pictures::cached(*m_cache, root + QStringLiteral("flood.png")));
        QTRY_COMPARE(view->phase(), result.isEmpty() ? CachedNetworkImageBuilder::Phase::NoResult
                                                     : CachedNetworkImageBuilder::Phase::Error);
        QCOMPARE(view->result(), result);
        // Nothing of the stopped transfer is stored.
        QCOMPARE(QDir(m_cache->directory()).entryList(QDir::Files | QDir::Hidden), QStringList());

        const QStringList lines = g_log.filter(QStringLiteral("transfer stopped for"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(u"flood.png") && lines.first().contains(why),
                 qPrintable(lines.first()));
        const QRegularExpressionMatch counted =
            QRegularExpression(QStringLiteral("\\((\\d+) bytes received\\)")).match(lines.first());
        QVERIFY(counted.hasMatch());
        // Bytes held: an endless stream stops within a few reads of the limit (a finite body
        // may come whole in one read while the loop was busy); with what was read ahead, and
        // the copies they make, the process's memory at its peak stays within that. The
        // fixture server holds a finite body whole in its socket's buffer.
        constexpr qint64 readAhead = qint64{8} * 1024 * 1024;
        if (answer.fault == FixtureResponse::Fault::Endless)
            QVERIFY2(counted.captured(1).toLongLong() <= maxBytes + readAhead,
                     qPrintable(lines.first()));
        if (memory.isAvailable()) {
            const qint64 served =
                answer.fault == FixtureResponse::Fault::None ? qint64(answer.body.size()) : 0;
            const qint64 bound = PeakMemory::costOfHolding(maxBytes + readAhead) + served;
            QVERIFY2(memory.growthBytes() <= bound,
                     qPrintable(QStringLiteral("peak grew by %1 KiB, more than %2 KiB")
                                    .arg(memory.growthBytes() / 1024)
                                    .arg(bound / 1024)));
        }

        // The app goes on: once the server no longer sends the stopped transfer, another picture
        // arrives as usual. (The cache's network thread reads on until the stop reaches it, up
        // to a second later on a loaded machine with the sanitizer; a picture asked meanwhile
        // waits behind it, and with its own deadline running could miss it.)
        QTRY_COMPARE_WITH_TIMEOUT(m_server->sendingConnections(), 0, 30000);
        const QString fine = lookup(*m_cache, root + QStringLiteral("fine.png"));
        QVERIFY(QFile::exists(fine));
        QCOMPARE(QDir(m_cache->directory()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(fine).fileName()});
    }

    // A failed transfer reaches every ask that waited for it and is then forgotten: the next
    // ask fetches again and gets the picture.
    void failedTransferIsForgotten_data()
    {
        QTest::addColumn<FixtureResponse>("failure");
        QTest::addColumn<QString>("lookupResult");
        QTest::newRow("server error")
            << FixtureResponse::text(500, "broken")
            << QStringLiteral(":error: Failed to load image : statusCode: 500");
        QTest::newRow("cut short")
            << FixtureResponse(picture()).withFault(FixtureResponse::Fault::Truncate) << QString();
    }
    void failedTransferIsForgotten()
    {
        QFETCH(FixtureResponse, failure);
        QFETCH(QString, lookupResult);
        m_server->route("/flaky.png", failure.held());
        const QString url = m_server->url().toString() + QStringLiteral("flaky.png");
        QStringList results;
        startAsks(*m_cache, url, QStringLiteral("lfl"), this, results);
        QTRY_COMPARE(m_server->heldCount(), 1);
        QTest::qWait(50);
        m_server->releaseAll();
        QTRY_COMPARE(results.size(), 3);
        QCOMPARE(results.count(lookupResult), 2);
        QVERIFY(results.contains(QStringLiteral("no image")));
        QCOMPARE(m_server->requestCount(), 1);

        m_server->route("/flaky.png", picture());
        results.clear();
        startAsks(*m_cache, url, QStringLiteral("lf"), this, results);
        QTRY_COMPARE(results.size(), 2);
        QVERIFY(results.contains(m_cache->directory() + ImageCache::fileNameFor(url)));
        QVERIFY(results.contains(QStringLiteral("image 4x3")));
        QCOMPARE(m_server->requestCount(), 2);
    }

    // The cache goes away while asks wait for a transfer: none of them resumes, nothing
    // crashes when the answer comes after.
    void cacheGoneWhileAsksWait()
    {
        m_server->route("/late.png", picture().held());
        const QString url = m_server->url().toString() + QStringLiteral("late.png");
        QStringList results;
        startAsks(*m_cache, url, QStringLiteral("lfl"), this, results);
        QTRY_COMPARE(m_server->heldCount(), 1);
        // The cache has to go before the answer is released; the other way round the asks would
        // simply finish. The wait afterwards gives a wrongly resumed ask time to add to `results`.
        m_cache.reset();
        m_server->releaseAll();
        QTest::qWait(100);
        QVERIFY(results.isEmpty());
    }

    // The view: one lookup per address it shows, whatever happens around it.
    void viewLooksUpOncePerAddress()
    {
        m_server->route("/v.png", picture());
        const QString url = m_server->url().toString() + QStringLiteral("v.png");

        std::unique_ptr<CachedNetworkImageBuilder> view(Pictures::cached(*m_cache, url));
        // The spy is attached after construction, so the initial LookingUp is not counted and the
        // step to Image is the only signal expected. Setting the same address again must not send
        // the view back to LookingUp, which would raise the count.
        QSignalSpy phases(view.get(), &CachedNetworkImageBuilder::phaseChanged);
        // No event loop has run since the view was made, so the lookup cannot have finished yet.
        QCOMPARE(view->phase(), CachedNetworkImageBuilder::Phase::LookingUp);
        QTRY_COMPARE(view->phase(), CachedNetworkImageBuilder::Phase::Image);
        view->setUrl(url);
        view->setUrl(url);
        QTest::qWait(50); // a second lookup would reach the loopback fixture meanwhile
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(view->phase(), CachedNetworkImageBuilder::Phase::Image);
        QCOMPARE(phases.count(), 1);
        auto* picture = view->findChild<PictureView*>();
        QVERIFY(picture && picture->hasPicture());

        view->setUrl(m_server->url().toString() + QStringLiteral("missing.png"));
        QTRY_COMPARE(view->phase(), CachedNetworkImageBuilder::Phase::Error);
        // Searched for again instead of using the earlier pointer, since the view may have
        // replaced its child when the phase changed.
        picture = view->findChild<PictureView*>();
        QVERIFY(picture && picture->hasPicture()); // the logo
    }

    // Three dashboard views of one address before its picture is in: one request; a view
    // closed meanwhile is simply gone; a view made afterwards shows the stored file at once.
    void viewsOfOneAddressShareOneRequest()
    {
        m_server->route("/c.png", picture().held());
        const QString url = m_server->url().toString() + QStringLiteral("c.png");
        std::vector<std::unique_ptr<CachedNetworkImageBuilder>> views;
        for (int i = 0; i < 3; ++i)
            views.emplace_back(
                Pictures::cachedOverNetwork(*m_cache, url, ImageCache::allExtensions()));
        QTRY_COMPARE(m_server->heldCount(), 1);
        QTest::qWait(50);
        // Destroys the third view while its lookup is still waiting. That must not cancel the
        // shared transfer: the two remaining views still have to reach Image.
        views.pop_back();
        m_server->releaseAll();
        for (const auto& view : views)
            QTRY_COMPARE(view->phase(), CachedNetworkImageBuilder::Phase::Image);
        QCOMPARE(m_server->requestCount(), 1);

        std::unique_ptr<CachedNetworkImageBuilder> later(
            Pictures::cachedOverNetwork(*m_cache, url, ImageCache::allExtensions()));
        // Compared at once, without waiting: for a stored file the lookup ends while the view is
        // being constructed, so no placeholder appears first.
        QCOMPARE(later->phase(), CachedNetworkImageBuilder::Phase::Image);
        auto* shown = later->findChild<PictureView*>();
        QVERIFY(shown && shown->hasPicture());
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(), 1);
    }

    void viewKeepsPlaceholderWithoutAnswer()
    {
        std::unique_ptr<CachedNetworkImageBuilder> view(
            Pictures::cached(*m_cache, deadAddress(QStringLiteral("none.jpg"))));
        QTRY_COMPARE(view->phase(), CachedNetworkImageBuilder::Phase::NoResult);
        // The progress bar is the placeholder; it stays because there is neither a picture nor an
        // error to show.
        QVERIFY(view->findChild<QProgressBar*>());
    }

private:
    // Members are destroyed in reverse order, so the server and the cache are gone before the
    // temporary directory removes its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ImageCache> m_cache;
    std::unique_ptr<FixtureServer> m_server;
};

// The views under test are widgets and need a QApplication, which this macro creates when Qt
// Widgets is linked.
QTEST_MAIN(TestImageCache)
#include "tst_image_cache.moc"
