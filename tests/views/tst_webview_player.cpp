// The player's commands reaching the real video of the stand-in service's lecture page through
// the real helper (offscreen: the page shows in the helper's own window; the engine lets the
// page play without a click): each row sends commands as the lecture page does and waits for
// the video's reported state (its time, rate and playing) to be what they make it.
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "app/app_context.h"
#include "lecture_link/lecture_process.h"
#include "lecture_link/lecture_protocol.h"
#include "models/courses/catalogue_entry.h"
#include "screen_harness.h"
#include "screens/routes.h"
#include "service_process.h"
#include "test_env.h"
#include "widgets/frame/lecture_page.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"

using namespace velarin;

namespace P = LectureProtocol;
// Each row's QList<P::ToHelper> travels through QTest::addColumn and QFETCH as a meta-type.
Q_DECLARE_METATYPE(P::ToHelper)

namespace {

// Must name the lecture whose media file initTestCase() looks for, lecture-1.webm.
constexpr int kLecture = 1;
// How far a reported time may lie from the one a command set: the page plays on meanwhile
// unless it was paused first.
constexpr double kPausedSlack = 0.5;

} // namespace

// One service serves all the rows, while each row gets its own harness and lecture page, so a rate
// or pause set by one row does not meet the next.
class TestWebViewPlayer : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceProcess> service;
    // Declared after the service, so it is destroyed first and never outlives the service whose
    // root it was given.
    std::unique_ptr<ScreenHarness> app;

private Q_SLOTS:
    void initTestCase()
    {
        if (QString::fromUtf8(kLectureBinary).isEmpty())
            QSKIP("the build has no lecture helper (no web engine)");
        // Added to whatever flags the environment already holds, hence the leading space. It has
        // to be set before a page starts its helper, since a child process takes its environment
        // at its start.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") +
                                                  " --autoplay-policy=no-user-gesture-required");
        service = std::make_unique<ServiceProcess>();
        QVERIFY(service->isRunning());
        if (!QFile::exists(QFileInfo(QString::fromUtf8(kServiceBinary))
                               .dir()
                               .filePath(QStringLiteral("media/lecture-1.webm"))))
            QSKIP("the build has no lecture media (no ffmpeg)");
    }

    void init()
    {
        app = std::make_unique<ScreenHarness>(service->root());
        app->navigator().push(new Page);
    }

    void cleanup() { app.reset(); }

    void commandsMoveTheVideo_data()
    {
        QTest::addColumn<QList<P::ToHelper>>("commands");
        QTest::addColumn<double>("time"); // -1: any
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("playing");
        // Rows that check a time pause first and then seek to an absolute second, so the result
        // depends neither on where the page opened nor on how long the commands took.
        const P::ToHelper pause = P::Play{false};
        const auto to = [](double s) { return P::ToHelper(P::Seek{.seconds = s}); };
        const auto by = [](double s) {
            return P::ToHelper(P::Seek{.seconds = s, .relative = true});
        };
        QTest::newRow("pause") << QList<P::ToHelper>{pause} << -1.0 << 1.0 << false;
        QTest::newRow("to a moment") << QList<P::ToHelper>{pause, to(300)} << 300.0 << 1.0 << false;
        QTest::newRow("Left: 5 s back")
            << QList<P::ToHelper>{pause, to(300), by(-5)} << 295.0 << 1.0 << false;
        QTest::newRow("Right: 5 s forward")
            << QList<P::ToHelper>{pause, to(300), by(5)} << 305.0 << 1.0 << false;
        // 300 - 10 - 10 + 10 = 290: each relative seek has to count from the one before it, not
        // from a time reported earlier.
        QTest::newRow("J then L") << QList<P::ToHelper>{pause, to(300), by(-10), by(-10), by(10)}
                                  << 290.0 << 1.0 << false;
        // 3 - 10 would be -7, so the expected time is 0.
        QTest::newRow("back past the start stops at it")
            << QList<P::ToHelper>{pause, to(3), by(-10)} << 0.0 << 1.0 << false;
        // 835 + 10 would be 845; the media end at 840.
        QTest::newRow("forward past the end stops at it")
            << QList<P::ToHelper>{pause, to(835), by(10)} << 840.0 << 1.0 << false;
        // No pause here: playing is expected to be true because the page started by itself, which
        // needs the autoplay flag.
        QTest::newRow("faster") << QList<P::ToHelper>{P::Rate{1.25}} << -1.0 << 1.25 << true;
        QTest::newRow("the slowest, paused")
            << QList<P::ToHelper>{P::Rate{0.5}, pause} << -1.0 << 0.5 << false;
        // An empty Play toggles: paused, playing, paused again.
        QTest::newRow("Space twice leaves it paused")
            << QList<P::ToHelper>{pause, P::Play{std::nullopt}, P::Play{std::nullopt}} << -1.0
            << 1.0 << false;
        QTest::newRow("Space after a pause plays")
            << QList<P::ToHelper>{pause, P::Play{std::nullopt}} << -1.0 << 1.0 << true;
        QTest::newRow("a note's moment: there, playing")
            << QList<P::ToHelper>{pause, to(120), P::Play{true}} << 120.0 << 1.0 << true;
    }

    void commandsMoveTheVideo()
    {
        QFETCH(QList<P::ToHelper>, commands);
        QFETCH(double, time);
        QFETCH(double, rate);
        QFETCH(bool, playing);
        CatalogueEntry lecture;
        lecture.id = kLecture;
        lecture.name = QStringLiteral("Lecture 1");
        lecture.videoCode = service->lectureCode(kLecture);
        Routes::openLecturePage(app->screens(), {.id = 1, .name = QStringLiteral("Anatomy")},
                                lecture);
        auto* page = qobject_cast<LecturePage*>(app->top());
        QVERIFY(page);
        // Commands wait until the page has reported a video, as there is nothing to seek or pause
        // before that.
        QTRY_VERIFY_WITH_TIMEOUT(page->playback() && page->playback()->video, 30000);
        auto* helper = page->findChild<LectureProcess*>();
        QVERIFY(helper);
        // The commands as the page sends them.
        for (const P::ToHelper& command : commands)
            std::visit(P::Overloaded{[&](const P::Play& m) { helper->play(m.playing); },
                                     [&](const P::Seek& m) { helper->seek(m.seconds, m.relative); },
                                     [&](const P::Rate& m) { helper->setRate(m.rate); },
                                     [](const auto&) {}},
                       command);
        // Rate, playing and time must all fit in one and the same report. Rates are compared
        // exactly, which works because 0.5, 1 and 1.25 have exact binary forms.
        const auto reached = [&] {
            const std::optional<P::Playback> state = page->playback();
            if (!state || !state->video || state->rate != rate || state->playing != playing)
                return false;
            if (time < 0)
                return true;
            // A playing video moves on between the seek and the report: for 120 s, 119.9 to 122
            // passes when playing, but only up to 120.5 when paused.
            const double slack = playing ? 2.0 : kPausedSlack;
            return state->time >= time - 0.1 && state->time <= time + slack;
        };
        // The outcome is kept instead of checked at once, so that a failure can print the last
        // reported state; with no report, the defaults are printed.
        const bool ok = QTest::qWaitFor(reached, 20000);
        const P::Playback last = page->playback().value_or(P::Playback{});
        QVERIFY2(ok, qPrintable(QStringLiteral("time %1 rate %2 playing %3")
                                    .arg(last.time)
                                    .arg(last.rate)
                                    .arg(last.playing)));
    }
};

QTEST_MAIN(TestWebViewPlayer)
#include "tst_webview_player.moc"
