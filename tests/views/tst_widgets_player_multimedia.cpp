// The player layer on the real QtMultimedia engine, playing a lecture that the stand-in
// service serves with Range support: ready, the first picture, and a resume seek asked for
// before the media could seek; the playback rate given to every source. The engine's module is
// loaded by the first player only.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QTest>

#include "core/number_display.h"
#include "core/translator.h"
#include "pictures/image_cache.h"
#include "service_process.h"
#include "test_env.h"
#include "widgets/player/player_module.h"
#include "widgets/player/video_player_backend.h"
#include "widgets/player/video_player_controller.h"
#include "widgets/player/video_player_view.h"

using namespace velarin;

namespace {

bool multimediaMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// The lecture media the build made for the stand-in service.
QUrl lectureFile(int n)
{
    const QDir media(
        QFileInfo(QString::fromUtf8(kServiceBinary)).dir().filePath(QStringLiteral("media")));
    const QString path = media.filePath(QStringLiteral("lecture-%1.webm").arg(n));
    return QFile::exists(path) ? QUrl::fromLocalFile(path) : QUrl();
}

// How fast the video's place moves against the wall clock, over a second and a half.
double pace(const VideoPlayerController& controller)
{
    QTest::qWait(300); // past the flush of a rate change
    const qint64 from = controller.position();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(1500);
    return double(controller.position() - from) / double(wall.elapsed());
}

} // namespace

class TestWidgetsPlayerMultimedia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every layer of the client is linked into this test; QtMultimedia comes in only with
    // the first player made.
    void firstPlayerLoadsTheEngine()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads /proc/self/maps");
#endif
        QVERIFY(!Player::isLoaded());
        QVERIFY(!multimediaMapped());
        VideoPlayerBackend::setFactory({});
        VideoPlayerController controller(QUrl(QStringLiteral("http://127.0.0.1:9/none.webm")));
        QVERIFY(Player::isLoaded());
        QVERIFY(multimediaMapped());
    }

    void playsAndResumesServiceMedia()
    {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const QUrl url =
            service.root().resolved(QUrl(QStringLiteral("media/") + service.lectureCode(1)));

        VideoPlayerBackend::setFactory({});
        VideoPlayerController controller(url);
        QTemporaryDir pictureDir;
        ImageCache pictures(pictureDir.path() + QLatin1Char('/'));
        LanguageHost languages;
        const NumberDisplay numbers(languages, QLocale::c());
        VideoPlayerView view(&controller, pictures, numbers);
        view.resize(320, 180);
        view.show();
        controller.initialize();
        controller.seekTo(754000);

        const bool ready = QTest::qWaitFor(
            [&] { return controller.isReady() || !controller.errorString().isEmpty(); }, 20000);
        if (!controller.errorString().isEmpty() || !ready)
            QSKIP(qPrintable(QStringLiteral("the media engine cannot play here (GStreamer "
                                            "plugins missing?): ") +
                             (ready ? controller.errorString() : QStringLiteral("no answer"))));
        QVERIFY(controller.duration() >= 13 * 60 * 1000);
        QTRY_VERIFY_WITH_TIMEOUT(controller.hasPicture(), 10000);
        QVERIFY(!view.showsThumbnail());
        QVERIFY(controller.isPlaying());
        QVERIFY(!controller.pendingSeek()); // handed to the engine once it could seek
        QTRY_VERIFY_WITH_TIMEOUT(controller.position() > 0, 5000);
        const bool resumed = QTest::qWaitFor([&] { return controller.position() >= 754000; }, 5000);
        const qint64 reached = controller.position();

        controller.dispose();
        QVERIFY(controller.isDisposed());
        controller.dispose(); // releasing twice does nothing

        if (!resumed)
            QSKIP(qPrintable(
                QStringLiteral(
                    "plays, but this engine ignored the seek (at %1 ms): Qt 6.4 over GStreamer "
                    "1.22 does not seek WebM streamed over HTTP, though it seeks the same file "
                    "read from disk; resume is covered over the scripted engine")
                    .arg(reached)));
        QVERIFY(reached < 760000);
    }

    // QtMultimedia keeps reporting the last rate for a new source that its pipeline plays at
    // normal speed: the controller gives the rate to every source once it can seek. Read from
    // disk: Qt 6.4 over GStreamer 1.22 applies neither a seek nor a rate to WebM streamed over
    // HTTP (its seeks carry an end, which the demuxer refuses while streaming).
    void rateGoesToEverySource()
    {
        const QUrl first = lectureFile(1);
        const QUrl second = lectureFile(2);
        if (first.isEmpty() || second.isEmpty())
            QSKIP("the build made no lecture media (ffmpeg missing?)");
        VideoPlayerBackend::setFactory({});
        VideoPlayerController controller(first);
        controller.setRate(2); // before the media can seek: it waits
        controller.initialize();
        if (!QTest::qWaitFor([&] { return controller.canPlay(); }, 20000))
            QSKIP(qPrintable(QStringLiteral("the media engine cannot play here: ") +
                             controller.errorString()));
        const double doubled = pace(controller);
        QVERIFY2(doubled > 1.5, qPrintable(QString::number(doubled)));

        controller.changeSource(second);
        QVERIFY(QTest::qWaitFor([&] { return controller.canPlay(); }, 20000));
        const double stillDoubled = pace(controller);
        QVERIFY2(stillDoubled > 1.5, qPrintable(QString::number(stillDoubled)));

        controller.setRate(0.5);
        const double halved = pace(controller);
        QVERIFY2(halved < 0.75, qPrintable(QString::number(halved)));
        controller.dispose();
    }
};

QTEST_MAIN(TestWidgetsPlayerMultimedia)
#include "tst_widgets_player_multimedia.moc"
