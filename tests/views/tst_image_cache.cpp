// The picture cache against a loopback server: hits, refusals, error answers, the three
// mends (exact file name, safe file names, write under a temporary name), and one transfer
// per address however many ask at once.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include "fixture_server.h"
#include "pictures/cached_network_image_builder.h"
#include "pictures/image_cache.h"
#include "widgets/controls/pictures.h"

namespace {

// Encodes the same 4x3 red picture on each call. Tests rely on that twice: stored files are
// compared byte for byte with a fresh call, and a fetched picture is recognised by its size,
// "image 4x3" in startAsks().
QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A buffer has no file suffix from which QImage::save() could take the format, so "PNG" is
    // named, and the device has to be open for writing first.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returned by value, so a caller can turn its own copy into a held or truncated answer without
// affecting other tests.
FixtureResponse picture()
{
    return FixtureResponse::text(200, pngBytes(), "image/png");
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
    // Qt Test runs this before each test function and again before each data row, so every row
    // starts with an empty directory, a new cache and a request count of zero.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        // The trailing slash matters: tests build paths as directory() + name with nothing in
        // between. The folder does not exist yet, so a test that plants a file calls mkpath()
        // first. It sits one level below the temporary directory, which lets
        // awkwardNameIsStoredInsideTheCache() look for files that got out.
        m_cache.reset(new ImageCache(m_dir->path() + QStringLiteral("/cached_images/")));
        m_server.reset(new FixtureServer);
    }

    // All three addresses end in a.jpg and differ in server, scheme or folder. Only the last path
    // segment picks the stored file, and a stored file is returned even for a scheme the cache
    // would not fetch.
    void cachedCopyIsServedWithoutNetwork_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("http, server gone") << deadAddress(QStringLiteral("img/a.jpg"));
        QTest::newRow("not http at all") << QStringLiteral("ftp://example.invalid/img/a.jpg");
        QTest::newRow("other folder, same name") << deadAddress(QStringLiteral("other/a.jpg"));
    }
    void cachedCopyIsServedWithoutNetwork()
    {
        QFETCH(QString, url);
        QDir().mkpath(m_cache->directory());
        QFile file(m_cache->directory() + QStringLiteral("a.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes());
        file.close();
        // None of the addresses can deliver a picture, so getting the path back can only mean that
        // the planted file was found.
        QCOMPARE(lookup(*m_cache, url), m_cache->directory() + QStringLiteral("a.jpg"));
    }

    void fetchesStoresAndThenNeverAsksAgain()
    {
        m_server->route("/img/pic.png", picture());
        const QString url = m_server->url().toString() + QStringLiteral("img/pic.png");
        const QString path = lookup(*m_cache, url);
        // The folder "img" is dropped: /img/pic.png is stored as pic.png directly in the cache
        // directory.
        QCOMPARE(path, m_cache->directory() + QStringLiteral("pic.png"));
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The body is stored as received, not decoded and encoded again.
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

    // Mend (a): a file whose name merely contains the wanted one is not a hit.
    void onlyTheExactFileNameHits()
    {
        QDir().mkpath(m_cache->directory());
        // "a.jpg.png" contains "a.jpg". A search by partial name would return this file and send
        // no request; the exact match misses it, so the count below is one.
        QFile decoy(m_cache->directory() + QStringLiteral("a.jpg.png"));
        QVERIFY(decoy.open(QIODevice::WriteOnly));
        decoy.write("not the picture");
        decoy.close();
        m_server->route("/a.jpg", picture());
        const QString path = lookup(*m_cache, m_server->url().toString() + QStringLiteral("a.jpg"));
        QCOMPARE(path, m_cache->directory() + QStringLiteral("a.jpg"));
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

    // Mend (b).
    void safeFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // empty: only "changed and safe" is checked
        QTest::newRow("ordinary") << "photo_1.jpg"
                                  << "photo_1.jpg";
        QTest::newRow("space and encoded space") << "my photo%20x.jpeg"
                                                 << "my photo%20x.jpeg";
        QTest::newRow("Arabic") << "صورة.png"
                                << "صورة.png";
        // A percent sign that does not look like one of the function's own escapes stays as it is,
        // as does the "%20" above.
        QTest::newRow("percent sign") << "100%.png"
                                      << "100%.png";
        // The C++ literal stands for ..\..\evil.png. Each backslash becomes %5C, its hexadecimal
        // character code, so it can no longer act as a path separator on Windows.
        QTest::newRow("backslash") << "..\\..\\evil.png"
                                   << "..%5C..%5Cevil.png";
        QTest::newRow("colon") << "C:evil.png"
                               << "C%3Aevil.png";
        QTest::newRow("query") << "a.png?size=2&x=\"1\""
                               << "a.png%3Fsize=2&x=%221%22";
        // This row and the next two follow one rule: a name ending in a dot gets "%_" appended.
        // That defuses "." and ".." and keeps "a.jpg." apart from "a.jpg" on Windows, which drops
        // trailing dots.
        QTest::newRow("dot dot") << ".."
                                 << "..%_";
        QTest::newRow("dot") << "."
                             << ".%_";
        QTest::newRow("trailing dot") << "a.jpg."
                                      << "a.jpg.%_";
        QTest::newRow("control character") << QStringLiteral("a\tb.png") << "a%09b.png";
        // 304 characters, well over the limit of 200 bytes checked below. The shortened form is
        // left open here; distinctNamesStayDistinct() requires that it still tells long names
        // apart.
        QTest::newRow("very long") << QString(300, u'x') + QStringLiteral(".png") << QString();
    }
    void safeFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString safe = ImageCache::safeFileName(name);
        if (!expected.isEmpty())
            QCOMPARE(safe, expected);
        // The limit counts UTF-8 bytes, not characters, as many file systems do: the Arabic row
        // has 8 characters but takes 12 bytes.
        QVERIFY(safe.toUtf8().size() <= 200);
        QVERIFY(!safe.contains(u'/') && !safe.contains(u'\\') && !safe.contains(u':'));
        QVERIFY(safe != u"." && safe != u"..");
        // The name stays inside the cache directory.
        const QString path = QDir::cleanPath(m_cache->directory() + safe);
        // cleanPath() resolves ".." steps and drops the trailing slash. The slash is added back so
        // that a sibling folder whose name merely starts the same way would not pass.
        QVERIFY(path.startsWith(QDir::cleanPath(m_cache->directory()) + u'/'));
    }

    void distinctNamesStayDistinct()
    {
        // Two names that map to one file would serve each other's pictures. The list therefore
        // pairs names with what their neighbours turn into: "a:b.png" becomes "a%3Ab.png", so a
        // literal "a%3Ab.png" has to become something else, and likewise "a.png." and "a.png.%_".
        // The two long names differ only in length, so simply cutting them off would merge them.
        const QStringList names{
            QStringLiteral("a:b.png"),   QStringLiteral("a%3Ab.png"), QStringLiteral("a%253Ab.png"),
            QStringLiteral("a%3ab.png"), QStringLiteral("a.png."),    QStringLiteral("a.png.%_"),
            QStringLiteral("a.png"),     QStringLiteral("%_"),        QStringLiteral("%25_"),
            QStringLiteral("."),         QStringLiteral(".%_"),       QStringLiteral("%~x"),
            QString(300, u'y'),          QString(301, u'y'),
        };
        QSet<QString> seen;
        for (const QString& n : names)
            seen.insert(ImageCache::safeFileName(n));
        QCOMPARE(seen.size(), names.size());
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

    // Mend (c): a transfer cut short stores nothing, so the next lookup fetches again.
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
        QVERIFY(QDir().mkpath(m_cache->directory() + QStringLiteral("busy.png")));
        // The file name is the last segment, busy.png, which is exactly the directory made above.
        // That directory must not count as a hit, and the transfer succeeds, so only the write can
        // fail.
        m_server->route("/sub/busy.png", picture());
        const QString url = m_server->url().toString() + QStringLiteral("sub/busy.png");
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
        // The mixed row makes sure that a lookup can join a transfer begun by a fetch, not only
        // one begun by another lookup.
        QTest::addColumn<QString>("asks");
        QTest::newRow("three lookups") << "lll";
        QTest::newRow("three fetches") << "fff";
        QTest::newRow("fetch, lookup, fetch") << "flf";
    }
    void asksDuringTheTransferShareIt()
    {
        QFETCH(QString, asks);
        // Holding the answer keeps the transfer open until releaseAll(), so the asks are certain
        // to overlap.
        m_server->route("/img/one.png", picture().held());
        const QString url = m_server->url().toString() + QStringLiteral("img/one.png");
        const QString path = m_cache->directory() + QStringLiteral("one.png");
        QStringList results;
        startAsks(*m_cache, url, asks, this, results);
        QTRY_COMPARE(m_server->heldCount(), 1);
        QTest::qWait(50); // a second transfer would reach the loopback fixture meanwhile
        QCOMPARE(m_server->requestCount(), 1);
        QVERIFY(results.isEmpty());
        m_server->releaseAll();
        QTRY_COMPARE(results.size(), asks.size());
        // Results may end in a different order than the asks, so each expected text is searched
        // for instead of compared by position.
        for (qsizetype i = 0; i < asks.size(); ++i)
            QVERIFY(results.contains(asks.at(i) == u'l' ? path : QStringLiteral("image 4x3")));

        results.clear();
        startAsks(*m_cache, url, asks, this, results);
        QTRY_COMPARE(results.size(), asks.size());
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(), 1);
    }

    // Two addresses with the same file name share the lookup of that file.
    void sameFileNameSharesTheLookup()
    {
        m_server->setFallback(picture().held());
        const QString root = m_server->url().toString();
        QStringList results;
        // Both asks start before the event loop runs again, so the second finds the first still
        // under way. Both addresses reduce to same.png, and the second ask gets the file fetched
        // for the first address.
        startAsks(*m_cache, root + QStringLiteral("a/same.png"), QStringLiteral("l"), this,
                  results);
        startAsks(*m_cache, root + QStringLiteral("b/same.png"), QStringLiteral("l"), this,
                  results);
        QTRY_COMPARE(m_server->heldCount(), 1);
        QTest::qWait(50);
        m_server->releaseAll();
        QTRY_COMPARE(results.size(), 2);
        const QString path = m_cache->directory() + QStringLiteral("same.png");
        QCOMPARE(results, QStringList({path, path}));
        QCOMPARE(m_server->requestCount(), 1);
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
        // The failure is held back too, so that all three asks are waiting when it arrives.
        m_server->route("/flaky.png", failure.held());
        const QString url = m_server->url().toString() + QStringLiteral("flaky.png");
        QStringList results;
        startAsks(*m_cache, url, QStringLiteral("lfl"), this, results);
        QTRY_COMPARE(m_server->heldCount(), 1);
        QTest::qWait(50);
        m_server->releaseAll();
        QTRY_COMPARE(results.size(), 3);
        // "lfl" makes two lookups and one fetch: both lookups report the same failure, and the
        // fetch reports "no image".
        QCOMPARE(results.count(lookupResult), 2);
        QVERIFY(results.contains(QStringLiteral("no image")));
        QCOMPARE(m_server->requestCount(), 1);

        m_server->route("/flaky.png", picture());
        results.clear();
        startAsks(*m_cache, url, QStringLiteral("lf"), this, results);
        QTRY_COMPARE(results.size(), 2);
        QVERIFY(results.contains(m_cache->directory() + QStringLiteral("flaky.png")));
        QVERIFY(results.contains(QStringLiteral("image 4x3")));
        // One failed request for the first three asks plus one shared by the two later ones makes
        // two.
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
