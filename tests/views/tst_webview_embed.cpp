// The lecture helper's window embedded in the client's page under X11 (Xvfb): the page shows
// the helper's window inside it and the window follows the page's size; a real click on a
// target=_blank link inside the page reaches the helper and opens no window; Esc typed into
// the page goes back and ends the helper; the player's keys typed into the page reach the
// client as keys (the page never sees them), except while the page's text field has the
// focus, where they type. Runs itself under xvfb-run; skipped without it (and the clicks and
// keys without xdotool).
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>
#include <algorithm>
#include <unistd.h>

#include "fixture_server.h"
#include "lecture_link/lecture_process.h"
#include "lecture_link/lecture_protocol.h"
#include "screen_harness.h"
#include "test_env.h"
#include "widgets/frame/lecture_page.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"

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
        server->route(
            "/keys",
            FixtureResponse::text(
                200,
                "<!doctype html><html><body style='margin:0'>"
                "<input id='field' style='position:fixed;left:0;top:0;width:100%;height:50%'>"
                "<div id='rest' style='position:fixed;left:0;top:50%;width:100%;height:50%'>"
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
        app = std::make_unique<ScreenHarness>(server->url());
        app->navigator().push(new Page);
        app->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&app->window()));
    }

    void cleanup()
    {
        app.reset();
        server.reset();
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
        // A slow build's engine may drop input for a moment after the load: click again until
        // the page hears one; every click it hears is refused, none opens a window.
        bool clicked = false;
        for (int attempt = 0; attempt < 5 && !clicked; ++attempt) {
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(centre.x()), QString::number(centre.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
            clicked = waitReport(QStringLiteral("clicked=1"), 6000);
        }
        QVERIFY(clicked);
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
        QTest::addColumn<QString>("key"); // as xdotool names it
        QTest::addColumn<int>("playerKey");
        using K = LectureProtocol::PlayerKey;
        QTest::newRow("Space") << "space" << int(K::PlayPause);
        QTest::newRow("K") << "k" << int(K::PlayPause);
        QTest::newRow("Left") << "Left" << int(K::Back);
        QTest::newRow("Right") << "Right" << int(K::Forward);
        QTest::newRow("J") << "j" << int(K::BackFar);
        QTest::newRow("L") << "l" << int(K::ForwardFar);
        QTest::newRow("Shift+.") << "shift+period" << int(K::Faster);
        QTest::newRow("Shift+,") << "shift+comma" << int(K::Slower);
        QTest::newRow("N") << "n" << int(K::Note);
        QTest::newRow("F") << "f" << int(K::FullScreen);
        QTest::newRow("?") << "shift+slash" << int(K::Help);
    }

    void playerKeysFromThePage()
    {
        QFETCH(QString, key);
        QFETCH(int, playerKey);
        if (!hasXdotool())
            QSKIP("xdotool is not installed: keys typed into the page");
        openWebView(&app->navigator(), {QString::fromUtf8(kLectureBinary), {server->url()}},
                    server->url().toString() + QStringLiteral("keys"), QStringLiteral("Lecture"));
        auto* page = qobject_cast<LecturePage*>(app->top());
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->showing(), LecturePage::Showing::Embedded, 30000);
        QVERIFY(waitReport(QStringLiteral("loaded=1")));
        auto* helper = page->findChild<LectureProcess*>();
        QVERIFY(helper);
        QSignalSpy keys(helper, &LectureProcess::keyPressed);
        QWidget* container = page->findChild<QWidget*>(QStringLiteral("webView"));
        QVERIFY(container);
        QTRY_VERIFY(container->isVisible());

        // The focus in the page, outside its text field: the key goes to the client only.
        const QPoint rest =
            container->mapToGlobal(QPoint(container->width() / 2, container->height() * 3 / 4));
        bool clicked = false;
        for (int attempt = 0; attempt < 5 && !clicked; ++attempt) {
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(rest.x()), QString::number(rest.y()), QStringLiteral("click"),
                     QStringLiteral("1")});
            clicked = waitReport(QStringLiteral("rest=1"), 6000);
        }
        QVERIFY(clicked);
        xdotool({QStringLiteral("key"), key});
        QTRY_COMPARE_WITH_TIMEOUT(keys.size(), 1, 10000);
        QCOMPARE(keys.first().first().value<LectureProtocol::PlayerKey>(),
                 LectureProtocol::PlayerKey(playerKey));
        // A key the player does not take still reaches the page: the page hears keys.
        xdotool({QStringLiteral("key"), QStringLiteral("a")});
        QVERIFY(waitReport(QStringLiteral("pageKey=a")));
        for (const QString& r : std::as_const(reports))
            QVERIFY2(!r.startsWith(QStringLiteral("pageKey=")) || r == QStringLiteral("pageKey=a"),
                     qPrintable(r));

        // In the page's text field the same key types.
        const QPoint field =
            container->mapToGlobal(QPoint(container->width() / 2, container->height() / 4));
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(field.x()),
                 QString::number(field.y()), QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(waitReport(QStringLiteral("field=1")));
        // The key, then a letter the page types after it.
        xdotool({QStringLiteral("key"), key, QStringLiteral("x")});
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::any_of(reports.cbegin(), reports.cend(), [](const QString& r) {
                    return r.startsWith(QStringLiteral("typed=")) && r.endsWith(u'x');
                });
            },
            10000));
        QCOMPARE(keys.size(), 1);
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
