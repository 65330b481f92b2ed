// A desktop lecture page resumes where the student stopped. Against the stand-in service's
// video page through the real helper (offscreen: the page shows in the helper's own window;
// the engine is told to let the page's autoplay run, as a student's click would): a lecture
// played for a few seconds, closed and opened again goes on where it stopped; the page opens
// at the saved position, or from the start when that lies at the video's end; a page without
// a video keeps nothing and says so once.
// Through a scripted stand-in for the helper: the start position the client sends, the
// position reported as the page closes (after the page has gone), bad values dropped, and
// nothing kept once the student has left, not even for the next one.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_context.h"
#include "lecture_link/lecture_protocol.h"
#include "models/courses/catalogue_entry.h"
#include "screen_harness.h"
#include "screens/routes.h"
#include "service_process.h"
#include "student/lecture_positions.h"
#include "student/student_store.h"
#include "test_env.h"
#include "widgets/frame/lecture_page.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"

using namespace velarin;

namespace P = LectureProtocol;

namespace {

constexpr int kLecture = 1;
// The stand-in service's lecture media last 840 s.
constexpr qint64 kMediaSeconds = 840;

bool processRuns(qint64 pid)
{
    return pid > 0 && QDir(QStringLiteral("/proc/%1").arg(pid)).exists();
}

qint64 saved(int lectureId = kLecture)
{
    return StudentStore::position(lectureId).value_or(-1);
}

// Stands in for velarin-lecture: writes the open message to `open`, reports a window, and
// when closed says what `at-close` holds (one message a line) before it ends.
const char* const kScriptedHelper = R"(#!/bin/sh
IFS= read -r line
printf '%s\n' "$line" > "$DIR/open"
echo '{"winId": 1}'
while IFS= read -r line; do
  case "$line" in *'"close"'*) break ;; esac
done
cat "$DIR/at-close" 2>/dev/null
echo '{"closed": true}'
)";

} // namespace

class TestWebViewResume : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<ScreenHarness> app;

    Session& session() { return app->context().session(); }

    // The lecture page as the lecture grid opens it.
    LecturePage* openLecture(int lectureId)
    {
        CatalogueEntry lecture;
        lecture.id = lectureId;
        lecture.name = QStringLiteral("Lecture %1").arg(lectureId);
        lecture.videoCode = service->lectureCode(lectureId);
        Routes::openLecturePage(app->screens(), {.id = 1, .name = QStringLiteral("Anatomy")},
                                lecture);
        return qobject_cast<LecturePage*>(app->top());
    }

    // Back, until the helper has ended (its last report handled).
    bool leave(LecturePage* page)
    {
        const qint64 pid = page->helperProcessId();
        return app->navigator().back() && QTest::qWaitFor([&] { return !processRuns(pid); }, 20000);
    }

    // The student leaves, as a logout or the service's sign-out does.
    void studentLeaves()
    {
        session().token.clear();
        StudentStore::forget(session());
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QString::fromUtf8(kLectureBinary).isEmpty())
            QSKIP("the build has no lecture helper (no web engine)");
        // Playback without a click on the page, for the helpers this test starts.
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
        // The home shell's place: Back never pops the root page.
        app->navigator().push(new Page);
        session().token = QStringLiteral("first-student");
        StudentStore::forget(session());
    }

    void cleanup() { app.reset(); }

    void reopensWhereItStopped()
    {
        LecturePage* page = openLecture(kLecture);
        QVERIFY(page);
        QSignalSpy reported(page, &LecturePage::positionReported);
        const auto lastReport = [&] {
            return reported.isEmpty() ? qint64(-1) : reported.last().first().toLongLong();
        };
        QVERIFY(QTest::qWaitFor([&] { return lastReport() >= 5; }, 30000));
        const qint64 played = lastReport();
        QVERIFY(leave(page));
        // Saved as the page closed, from where the video stood then.
        const qint64 stopped = saved();
        QVERIFY2(stopped >= played && stopped < played + 30,
                 qPrintable(QStringLiteral("%1 after %2").arg(stopped).arg(played)));

        page = openLecture(kLecture);
        QVERIFY(page);
        QSignalSpy again(page, &LecturePage::positionReported);
        QVERIFY(again.wait(30000));
        const qint64 resumed = again.first().first().toLongLong();
        QVERIFY2(resumed >= stopped && resumed < stopped + 30,
                 qPrintable(QStringLiteral("%1 after %2").arg(resumed).arg(stopped)));
    }

    void opensAtTheSavedPosition_data()
    {
        QTest::addColumn<qint64>("before");
        QTest::addColumn<qint64>("from"); // where the page starts
        QTest::newRow("in the middle") << qint64(200) << qint64(200);
        QTest::newRow("in the last seconds") << kMediaSeconds - 5 << qint64(0);
        QTest::newRow("at the end") << kMediaSeconds << qint64(0);
        QTest::newRow("beyond the end") << qint64(100000) << qint64(0);
    }

    void opensAtTheSavedPosition()
    {
        QFETCH(qint64, before);
        QFETCH(qint64, from);
        if (before >= 0)
            StudentStore::savePosition(kLecture, before);
        LecturePage* page = openLecture(kLecture);
        QVERIFY(page);
        QSignalSpy reported(page, &LecturePage::positionReported);
        // The page's own position once its video is ready; later reports may have played on.
        QVERIFY(reported.wait(30000));
        const qint64 first = reported.first().first().toLongLong();
        QVERIFY2(first >= from && first < from + 30, qPrintable(QString::number(first)));
        QVERIFY(leave(page));
        const qint64 last = reported.last().first().toLongLong();
        QVERIFY2(saved() >= last && saved() < from + 60, qPrintable(QString::number(saved())));
    }

    void pageWithoutVideoKeepsNothing()
    {
        const QString address = service->root().toString() + QStringLiteral("pages/telegram");
        // Through the client: the saved position stays.
        StudentStore::savePosition(kLecture, 120);
        openWebView(
            &app->navigator(), WebView::hostFor(app->context().config()), address,
            QStringLiteral("Lecture"),
            WebView::Lecture{.id = kLecture, .positions = &app->context().lecturePositions()});
        auto* page = qobject_cast<LecturePage*>(app->top());
        QVERIFY(page);
        QSignalSpy reported(page, &LecturePage::positionReported);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), 30000);

        // The helper alone: no position said, one line in its log.
        QProcess helper;
        helper.start(QString::fromUtf8(kLectureBinary),
                     {QStringLiteral("--root"), service->root().toString()});
        helper.write(P::encode({{P::kOpen, address}, {P::kStart, 120}}));
        QByteArray out;
        QVERIFY(QTest::qWaitFor(
            [&] {
                out += helper.readAllStandardOutput();
                return out.contains(R"("loading":false)") || helper.state() == QProcess::NotRunning;
            },
            30000));
        // A few looks at the page after it has loaded.
        QTest::qWait(4 * 500);
        helper.write(P::encode({{P::kClose, true}}));
        helper.closeWriteChannel();
        QVERIFY(helper.waitForFinished(20000));
        out += helper.readAllStandardOutput();
        QVERIFY2(!out.contains(R"("position")"), out.constData());
        QVERIFY2(out.contains(R"("closed":true)"), out.constData());
        const QByteArray log = helper.readAllStandardError();
        QCOMPARE(log.count("the page has no video it can reach"), 1);

        QVERIFY(leave(page));
        QCOMPARE(reported.count(), 0);
        QCOMPARE(saved(), qint64(120));
    }

    void clientKeepsWhatTheHelperReports_data()
    {
        QTest::addColumn<qint64>("before");
        QTest::addColumn<QByteArray>("atClose");
        QTest::addColumn<int>("leaves"); // 0: stays, 1: leaves, 2: leaves and the next watches
        QTest::addColumn<qint64>("after");
        QTest::newRow("the last position, after the page has gone")
            << qint64(200) << QByteArray(R"({"position": 250.7})") << 0 << qint64(250);
        QTest::newRow("none saved before")
            << qint64(-1) << QByteArray(R"({"position": 3})") << 0 << qint64(3);
        QTest::newRow("bad values dropped")
            << qint64(200)
            << QByteArray("{\"position\": -3}\n{\"position\": \"300\"}\n{\"position\": null}\n"
                          "{\"position\": 1e300}\n{\"position\": true}\nnot json")
            << 0 << qint64(200);
        QTest::newRow("the last good one")
            << qint64(200) << QByteArray("{\"position\": 260}\n{\"position\": \"x\"}") << 0
            << qint64(260);
        QTest::newRow("after the student left")
            << qint64(200) << QByteArray(R"({"position": 270})") << 1 << qint64(-1);
        QTest::newRow("after the next student came")
            << qint64(200) << QByteArray(R"({"position": 270})") << 2 << qint64(-1);
    }

    void clientKeepsWhatTheHelperReports()
    {
        QFETCH(qint64, before);
        QFETCH(QByteArray, atClose);
        QFETCH(int, leaves);
        QFETCH(qint64, after);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("helper"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QByteArray(kScriptedHelper).replace("$DIR", QFile::encodeName(dir.path())));
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile closing(dir.filePath(QStringLiteral("at-close")));
        QVERIFY(closing.open(QIODevice::WriteOnly));
        closing.write(atClose + '\n');
        closing.close();

        if (before >= 0)
            StudentStore::savePosition(kLecture, before);
        openWebView(
            &app->navigator(), {program, {service->root()}},
            service->root().toString() + QStringLiteral("video/"), QStringLiteral("Lecture"),
            WebView::Lecture{.id = kLecture, .positions = &app->context().lecturePositions()});
        auto* page = qobject_cast<LecturePage*>(app->top());
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->showing(), LecturePage::Showing::OwnWindow, 10000);

        // The start position went with the address.
        QFile sent(dir.filePath(QStringLiteral("open")));
        QVERIFY(sent.open(QIODevice::ReadOnly));
        const auto opened = P::decode(sent.readAll());
        QVERIFY(opened);
        QCOMPARE(P::seconds(opened->value(P::kStart)).value_or(-1), double(before));

        if (leaves >= 1)
            studentLeaves();
        if (leaves >= 2) {
            session().token = QStringLiteral("next-student");
            app->context().lecturePositions().track(kLecture);
        }
        QVERIFY(leave(page));
        QCOMPARE(saved(), after);
    }
};

QTEST_MAIN(TestWebViewResume)
#include "tst_webview_resume.moc"
