// The lecture helper's window embedded in the client's page under X11 (Xvfb): the page shows
// the helper's window inside it and the window follows the page's size; a real click on a
// target=_blank link inside the page reaches the helper and opens no window; Esc typed into
// the page goes back and ends the helper. On a lecture's page the player's keys typed into the
// page reach the client as keys (the page never sees them), except while the page's text field
// has the focus, where they type; on any other page the page keeps them. The keys are typed by
// their place on a US and on an Arabic keyboard layout, into the page and into the client's
// own controls. A note written beside the page (N pressed in the page or in the client) gets
// its keys while the pointer rests over the page, and the page none. Runs itself under
// xvfb-run; skipped without it (and the clicks and keys without xdotool, the Arabic layout
// without setxkbmap, the note without the build's lecture media).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>
#include <algorithm>
#include <unistd.h>

#include "app/app_context.h"
#include "fixture_server.h"
#include "lecture_link/lecture_process.h"
#include "lecture_link/lecture_protocol.h"
#include "screen_harness.h"
#include "student/study_notes.h"
#include "test_env.h"
#include "widget_probes.h"
#include "widgets/controls/live_announcer.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/lecture_page.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"
#include "widgets/player/lecture_notes_panel.h"
#include "widgets/player/speed_control.h"

using namespace velarin;

namespace {

constexpr const char* kUnderXvfb = "VELARIN_EMBED_UNDER_XVFB";

bool hasXdotool()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

QString xdotool(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Moves the pointer to `at` and clicks. Without --sync: it waits for the pointer to move and
// never returns when the pointer is there already (a second click at the same place).
void clickAt(const QPoint& at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

// The X server's keyboard layout ("us", "ara"), for the client and the helper alike.
bool setLayout(const QString& layout)
{
    QProcess p;
    p.start(QStringLiteral("setxkbmap"), {layout});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A key as the keyboard's place types it: an X key code (a US keyboard's), with xdotool's
// modifiers; xdotool would type a key named by its character through a spare key code,
// whatever the layout.
const QMap<QString, int> kPlaces{
    {QStringLiteral("k"), 45},     {QStringLiteral("j"), 44},      {QStringLiteral("l"), 46},
    {QStringLiteral("n"), 57},     {QStringLiteral("f"), 41},      {QStringLiteral("period"), 60},
    {QStringLiteral("comma"), 59}, {QStringLiteral("slash"), 61},  {QStringLiteral("space"), 65},
    {QStringLiteral("Left"), 113}, {QStringLiteral("Right"), 114}, {QStringLiteral("a"), 38}};

QString byPlace(const QString& key)
{
    QStringList parts = key.split(u'+');
    parts.last() = QString::number(kPlaces.value(parts.last()));
    return parts.join(u'+');
}

// The stand-in service's lecture media, made at build time (with ffmpeg).
QString kMedia()
{
    return QFileInfo(QString::fromUtf8(kServiceBinary))
        .dir()
        .filePath(QStringLiteral("media/lecture-1.webm"));
}

bool hasSetxkbmap()
{
    return !QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty();
}

// Why keys cannot be typed in that keyboard layout here (a tool missing); empty when they can.
QString cannotTypeIn(const QString& layout)
{
    if (!hasXdotool())
        return QStringLiteral("xdotool is not installed: keys are typed through it");
    if (layout != QLatin1String("us") && !hasSetxkbmap())
        return QStringLiteral("setxkbmap is not installed: another keyboard layout");
    return {};
}

// The X window's size as the X server has it.
QSize xSize(WId window)
{
    QSize size;
    const QString shell = xdotool(
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    for (const QString& line : shell.split(u'\n')) {
        if (line.startsWith(QStringLiteral("WIDTH=")))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith(QStringLiteral("HEIGHT=")))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

} // namespace

class TestWebViewEmbed : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<ScreenHarness> app;
    QStringList reports;

    bool waitReport(const QString& text, int timeoutMs = 30000)
    {
        return QTest::qWaitFor([&] { return reports.contains(text); }, timeoutMs);
    }

    // The engine drops input for a few seconds after the load (the first click after it, here):
    // clicks at `at` until the page reports `heard`. A late click heard twice does no harm.
    bool clickUntilHeard(const QPoint& at, const QString& heard)
    {
        for (int attempt = 0; attempt < 15; ++attempt) {
            clickAt(at);
            if (waitReport(heard, 1000))
                return true;
        }
        return false;
    }

    // The /keys page (/keys-video with a video), as a lecture's player or as any other page,
    // embedded and loaded.
    LecturePage* openKeysPage(bool lecture, bool video = false)
    {
        std::optional<WebView::Lecture> asLecture;
        if (lecture)
            asLecture = WebView::Lecture{.id = 101,
                                         .positions = &app->context().lecturePositions(),
                                         .notes = &app->context().studyNotes(),
                                         .subject = {7, QStringLiteral("Anatomy")},
                                         .name = QStringLiteral("The heart"),
                                         .numbers = &app->context().numbers()};
        openWebView(&app->navigator(), {QString::fromUtf8(kLectureBinary), {server->url()}},
                    server->url().toString() +
                        (video ? QStringLiteral("keys-video") : QStringLiteral("keys")),
                    QStringLiteral("Lecture"), asLecture);
        auto* page = qobject_cast<LecturePage*>(app->top());
        if (!page || !QTest::qWaitFor(
                         [&] { return page->showing() == LecturePage::Showing::Embedded; }, 30000))
            return nullptr;
        return waitReport(QStringLiteral("loaded=1")) ? page : nullptr;
    }

    // Clicks into the page at `at` (its share of the container's size) until it hears it.
    bool clickInPage(LecturePage* page, QPointF at, const QString& heard)
    {
        QWidget* container = page->findChild<QWidget*>(QStringLiteral("webView"));
        if (!container || !QTest::qWaitFor([&] { return container->isVisible(); }))
            return false;
        // The helper's window has the container's size before a place in it is worked out.
        if (!QTest::qWaitFor(
                [&] { return xSize(page->embeddedWindow()->winId()) == container->size(); }))
            return false;
        const QPoint global = container->mapToGlobal(
            QPoint(int(container->width() * at.x()), int(container->height() * at.y())));
        return clickUntilHeard(global, heard);
    }

    QStringList pageKeys() const
    {
        QStringList keys;
        for (const QString& r : reports)
            if (r.startsWith(QStringLiteral("pageKey=")))
                keys << r.mid(8);
        return keys;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QString::fromUtf8(kLectureBinary).isEmpty())
            QSKIP("the build has no lecture helper (no web engine)");
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs X11: xvfb-run is not installed");
    }

    void init()
    {
        server = std::make_unique<FixtureServer>();
        reports.clear();
        server->route("/report", [this](const FixtureRequest& r) {
            reports << QUrlQuery(QString::fromUtf8(r.query)).toString(QUrl::FullyDecoded);
            return FixtureResponse::text(200, "ok");
        });
        if (QFile media(kMedia()); media.open(QIODevice::ReadOnly)) {
            FixtureResponse webm;
            webm.headers = {{"Content-Type", "video/webm"}};
            webm.body = media.readAll();
            server->route("/media.webm", webm);
        }
        // A text field above, the rest below it; with a (paused) video on /keys-video.
        for (const bool video : {false, true})
            server->route(
                video ? "/keys-video" : "/keys",
                FixtureResponse::text(
                    200,
                    QByteArray("<!doctype html><html><body style='margin:0'>") +
                        (video ? "<video src='/media.webm' preload='auto' "
                                 "style='position:fixed;left:0;top:0;width:1px;height:1px'>"
                                 "</video>"
                               : "") +
                        "<input id='field' "
                        "style='position:fixed;left:0;top:0;width:100%;height:50%'>"
                        "<div id='rest' "
                        "style='position:fixed;left:0;top:50%;width:100%;height:50%'>"
                        "</div><script>"
                        "document.addEventListener('keydown', function (e) {"
                        "  fetch('/report?pageKey=' + encodeURIComponent(e.key)); });"
                        "document.getElementById('field').addEventListener('input', function (e) {"
                        "  fetch('/report?typed=' + encodeURIComponent(e.target.value)); });"
                        "document.getElementById('rest').addEventListener('click', function () {"
                        "  fetch('/report?rest=1'); });"
                        "document.getElementById('field').addEventListener('focus', function () {"
                        "  fetch('/report?field=1'); });"
                        "fetch('/report?loaded=1');</script></body></html>",
                    "text/html; charset=utf-8"));
        server->route(
            "/page",
            FixtureResponse::text(
                200,
                "<!doctype html><html><body style='margin:0'>"
                "<a id='blank' href='/popup-link' target='_blank' style='position:fixed;left:0;"
                "top:0;width:100%;height:100%;display:block'>open</a><script>"
                "document.getElementById('blank').addEventListener('click', function () {"
                "  fetch('/report?clicked=1'); });"
                "fetch('/report?loaded=1');</script></body></html>",
                "text/html; charset=utf-8"));
        app = std::make_unique<ScreenHarness>(server->url());
        app->navigator().push(new Page);
        app->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&app->window()));
    }

    void cleanup()
    {
        app.reset();
        server.reset();
        if (hasSetxkbmap())
            setLayout(QStringLiteral("us"));
    }

    void embedsAndRefusesWindowsAndGoesBack()
    {
        openWebView(&app->navigator(), {QString::fromUtf8(kLectureBinary), {server->url()}},
                    server->url().toString() + QStringLiteral("page"), QStringLiteral("Lecture"));
        auto* page = qobject_cast<LecturePage*>(app->top());
        QVERIFY(page);
        QSignalSpy refused(page, &LecturePage::windowRefused);
        QTRY_COMPARE_WITH_TIMEOUT(page->showing(), LecturePage::Showing::Embedded, 30000);
        QWidget* container = page->findChild<QWidget*>(QStringLiteral("webView"));
        QVERIFY(container);
        QTRY_VERIFY(container->isVisible());
        QVERIFY(waitReport(QStringLiteral("loaded=1")));
        const qint64 helper = page->helperProcessId();
        QVERIFY(helper > 0);
        if (!hasXdotool())
            QSKIP("xdotool is not installed: the embedded window's size, clicks and keys");

        // The helper's window takes the container's size, and follows it.
        QWindow* embedded = page->embeddedWindow();
        QVERIFY(embedded);
        QTRY_COMPARE(xSize(embedded->winId()), container->size());
        app->resize(900, 650);
        QTRY_COMPARE(xSize(embedded->winId()), container->size());

        // A real click on the target=_blank link inside the helper's window.
        const QPoint centre = container->mapToGlobal(container->rect().center());
        const int windows = int(QApplication::topLevelWidgets().size());
        // Every click the page hears is refused, none opens a window.
        QVERIFY(clickUntilHeard(centre, QStringLiteral("clicked=1")));
        QTRY_VERIFY(refused.count() >= 1);
        QTest::qWait(300); // a window the engine opened anyway would load meanwhile
        for (const FixtureRequest& r : server->requests())
            QVERIFY2(!r.path.startsWith("/popup"), r.path.constData());
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
        QCOMPARE(app->top(), page);

        // Esc typed into the page leaves it, and the helper ends.
        const int depth = app->navigator().depth();
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_COMPARE_WITH_TIMEOUT(app->navigator().depth(), depth - 1, 10000);
        QVERIFY(QTest::qWaitFor(
            [&] { return !QDir(QStringLiteral("/proc/%1").arg(helper)).exists(); }, 15000));
    }

    void playerKeysFromThePage_data()
    {
        QTest::addColumn<QString>("key"); // xdotool's name of the key at its place
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("lecture");
        QTest::addColumn<int>("playerKey");   // on a lecture's page
        QTest::addColumn<QString>("pageKey"); // on any other page: what the page hears
        using K = LectureProtocol::PlayerKey;
        const auto lectureRow = [](const char* name, const char* key, const char* layout, K k) {
            QTest::newRow(name) << QString::fromLatin1(key) << QString::fromLatin1(layout) << true
                                << int(k) << QString();
        };
        lectureRow("Space", "space", "us", K::PlayPause);
        lectureRow("K", "k", "us", K::PlayPause);
        lectureRow("Left", "Left", "us", K::Back);
        lectureRow("Right", "Right", "us", K::Forward);
        lectureRow("J", "j", "us", K::BackFar);
        lectureRow("L", "l", "us", K::ForwardFar);
        lectureRow("Shift+.", "shift+period", "us", K::Faster);
        lectureRow("Shift+,", "shift+comma", "us", K::Slower);
        lectureRow("N", "n", "us", K::Note);
        lectureRow("F", "f", "us", K::FullScreen);
        lectureRow("?", "shift+slash", "us", K::Help);
        lectureRow("K, Arabic layout", "k", "ara", K::PlayPause);
        lectureRow("J, Arabic layout", "j", "ara", K::BackFar);
        lectureRow("L, Arabic layout", "l", "ara", K::ForwardFar);
        lectureRow("N, Arabic layout", "n", "ara", K::Note);
        lectureRow("F, Arabic layout", "f", "ara", K::FullScreen);
        lectureRow("Shift+., Arabic layout", "shift+period", "ara", K::Faster);
        lectureRow("Shift+/, Arabic layout", "shift+slash", "ara", K::Help);
        const auto otherRow = [](const char* name, const char* key, const char* heard) {
            QTest::newRow(name) << QString::fromLatin1(key) << QStringLiteral("us") << false << -1
                                << QString::fromUtf8(heard);
        };
        otherRow("Space, not a lecture", "space", " ");
        otherRow("Left, not a lecture", "Left", "ArrowLeft");
        otherRow("K, not a lecture", "k", "k");
        otherRow("Shift+., not a lecture", "shift+period", ">");
        otherRow("?, not a lecture", "shift+slash", "?");
    }

    void playerKeysFromThePage()
    {
        QFETCH(QString, key);
        QFETCH(QString, layout);
        QFETCH(bool, lecture);
        QFETCH(int, playerKey);
        QFETCH(QString, pageKey);
        if (const QString why = cannotTypeIn(layout); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(setLayout(layout));
        LecturePage* page = openKeysPage(lecture);
        QVERIFY(page);
        auto* helper = page->findChild<LectureProcess*>();
        QVERIFY(helper);
        QSignalSpy keys(helper, &LectureProcess::keyPressed);

        // The focus in the page, outside its text field.
        QVERIFY(clickInPage(page, {0.5, 0.75}, QStringLiteral("rest=1")));
        xdotool({QStringLiteral("key"), byPlace(key)});
        if (!lecture) {
            // The page keeps the key, and the client hears of none.
            QVERIFY2(waitReport(QStringLiteral("pageKey=") + pageKey, 10000),
                     qPrintable(reports.join(u' ')));
            QCOMPARE(keys.size(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(keys.size(), 1, 10000);
        QCOMPARE(keys.first().first().value<LectureProtocol::PlayerKey>(),
                 LectureProtocol::PlayerKey(playerKey));
        // The sheet of keys (?) takes the focus; the page gets it back by a click.
        if (PlainDialog* sheet = nullptr; QTest::qWaitFor(
                [&] { return (sheet = dialogNamed(QStringLiteral("playerKeysDialog"))); },
                playerKey == int(LectureProtocol::PlayerKey::Help) ? 5000 : 0))
            sheet->reject();
        reports.removeAll(QStringLiteral("rest=1"));
        QVERIFY(clickInPage(page, {0.5, 0.75}, QStringLiteral("rest=1")));
        // A key the player does not take still reaches the page: the page hears keys.
        xdotool({QStringLiteral("key"), byPlace(QStringLiteral("a"))});
        const QString a =
            layout == QLatin1String("ara") ? QStringLiteral("ش") : QStringLiteral("a");
        QVERIFY2(waitReport(QStringLiteral("pageKey=") + a), qPrintable(reports.join(u' ')));
        // Only a, and the Shift of the player's key, on its own.
        for (const QString& heard : pageKeys())
            QVERIFY2(heard == a || heard == QLatin1String("Shift"), qPrintable(heard));

        // In the page's text field the same key types.
        QVERIFY(clickInPage(page, {0.5, 0.25}, QStringLiteral("field=1")));
        // The key, then a letter the page types after it.
        xdotool({QStringLiteral("key"), byPlace(key), byPlace(QStringLiteral("a"))});
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return std::any_of(
                             reports.cbegin(), reports.cend(), [&](const QString& r) {
                                 return r.startsWith(QStringLiteral("typed=")) && r.endsWith(a);
                             });
                     },
                     10000),
                 qPrintable(reports.join(u' ')));
        QCOMPARE(keys.size(), 1);
    }

    // The same keys typed into the client's own controls on the lecture's page; the page has
    // no video, so the seeking and speed keys say so.
    void playerKeysInTheClient_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("effect"); // "full screen", "keys sheet" or what is said
        for (const char* layout : {"us", "ara"}) {
            const auto row = [layout](const char* name, const char* key, const char* effect) {
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(layout))))
                    << QString::fromLatin1(key) << QString::fromLatin1(layout)
                    << QString::fromLatin1(effect);
            };
            row("F", "f", "full screen");
            row("?", "shift+slash", "keys sheet");
            row("Shift+.", "shift+period", "This page has no video to play");
            row("J", "j", "This page has no video to play");
            row("N", "n", "Log in to keep notes");
        }
    }

    void playerKeysInTheClient()
    {
        QFETCH(QString, key);
        QFETCH(QString, layout);
        QFETCH(QString, effect);
        if (const QString why = cannotTypeIn(layout); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(setLayout(layout));
        LecturePage* page = openKeysPage(true);
        QVERIFY(page);
        QSignalSpy announced(page->announcer(), &LiveAnnouncer::announced);
        // The player's own button, there with or without a video.
        auto* button = page->findChild<QWidget*>(QStringLiteral("playerKeysButton"));
        QVERIFY(button);
        app->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app->window()));
        button->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), button);
        xdotool({QStringLiteral("key"), byPlace(key)});
        if (effect == QLatin1String("full screen")) {
            QTRY_VERIFY(page->isFullScreen());
        } else if (effect == QLatin1String("keys sheet")) {
            PlainDialog* sheet = nullptr;
            QTRY_VERIFY((sheet = dialogNamed(QStringLiteral("playerKeysDialog"))));
            sheet->reject();
        } else {
            QTRY_COMPARE(announced.size(), 1);
            QCOMPARE(announced.first().first().toString(), effect);
        }
    }

    // A note written beside the page while the pointer rests over it: the keys reach the
    // note's field in the client, none the page (under X11 they would go to the window under
    // the pointer).
    void aNoteTypedBesideThePage_data()
    {
        QTest::addColumn<bool>("fromThePage"); // N pressed inside the page, else in the client
        QTest::addColumn<QString>("text");
        QTest::newRow("N in the page") << true << "mitral";
        QTest::newRow("N in the client") << false << "aortic";
    }

    void aNoteTypedBesideThePage()
    {
        QFETCH(bool, fromThePage);
        QFETCH(QString, text);
        if (!hasXdotool())
            QSKIP("xdotool is not installed: keys typed beside the page");
        if (!QFile::exists(kMedia()))
            QSKIP("the build has no lecture media (no ffmpeg)");
        StudyNotes& notes = app->context().studyNotes();
        notes.open(7);
        const qsizetype before = notes.ofLecture(101).size();
        LecturePage* page = openKeysPage(true, true);
        QVERIFY(page);
        QTRY_VERIFY(page->playback() && page->playback()->video);
        QVERIFY(clickInPage(page, {0.5, 0.75}, QStringLiteral("rest=1")));
        if (!fromThePage) {
            // A click on the notes list, and the pointer back over the page.
            auto* list =
                page->notesPanel()->findChild<QWidget*>(QStringLiteral("lectureNotesList"));
            QVERIFY(list);
            clickAt(list->mapToGlobal(list->rect().center()));
            QTRY_COMPARE(QApplication::focusWidget(), list);
            QTRY_VERIFY(app->window().isActiveWindow());
            QWidget* container = page->findChild<QWidget*>(QStringLiteral("webView"));
            const QPoint over = container->mapToGlobal(container->rect().center());
            xdotool({QStringLiteral("mousemove"), QString::number(over.x()),
                     QString::number(over.y())});
        }
        xdotool({QStringLiteral("key"), QStringLiteral("n")});
        auto* editor = page->notesPanel()->findChild<QLineEdit*>(QStringLiteral("noteEditor"));
        QVERIFY(editor);
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        QTRY_VERIFY(app->window().isActiveWindow());
        xdotool({QStringLiteral("type"), text});
        QTRY_COMPARE(editor->text(), text);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_COMPARE(notes.ofLecture(101).size(), before + 1);
        const QList<StudyNote> kept = notes.ofLecture(101);
        QVERIFY(std::any_of(kept.cbegin(), kept.cend(),
                            [&](const StudyNote& note) { return note.text == text; }));
        QCOMPARE(pageKeys(), QStringList());
        notes.close();
    }
};

int main(int argc, char** argv)
{
    // Runs itself again under a private X server, whatever display the caller has.
    if (!qEnvironmentVariableIsSet(kUnderXvfb)) {
        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (!xvfbRun.isEmpty()) {
            qputenv(kUnderXvfb, "1");
            qputenv("QT_QPA_PLATFORM", "xcb");
            QList<QByteArray> args{xvfbRun.toLocal8Bit(), "-a", "-s", "-screen 0 1280x800x24"};
            for (int i = 0; i < argc; ++i)
                args << argv[i];
            std::vector<char*> raw;
            for (QByteArray& a : args)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            std::perror("xvfb-run");
            return 1;
        }
    }
    QApplication app(argc, argv);
    TestWebViewEmbed test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webview_embed.moc"
