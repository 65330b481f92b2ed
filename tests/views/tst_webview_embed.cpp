// The lecture helper's window embedded in the client's page under X11 (Xvfb): the page shows
// the helper's window inside it and the window follows the page's size; a real click on a
// target=_blank link inside the page reaches the helper and opens no window; Esc typed into
// the page goes back and ends the helper. Runs itself under xvfb-run; skipped without it
// (and the clicks and keys without xdotool).
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>
#include <unistd.h>

#include "fixture_server.h"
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
