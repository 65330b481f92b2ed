// Resident memory of the client around the desktop video page, against an empty Qt window
// measured in the same run (in a child process of its own).
//
//   bench_webview_memory            runs everything and prints the figures and ratios
//
// "client" is this process alone; "with engine" adds its child processes (the web engine's
// renderer, GPU and zygote processes), which is what the machine pays.
// Goals: the home screen before any web view stays within 2x of the empty window; after
// the first close, five more open/close cycles grow the client by at most 10 % in total.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <cstdio>

#include "app/app_context.h"
#include "app/my_app.h"
#include "app_harness.h"
#include "screens/courses/video_addresses.h"
#include "screens/home/home_screen.h"
#include "service_process.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"

namespace {

// Reads the second field of statm, the resident pages, and counts 4,096 bytes for each: 25,600
// pages give 100 MB. A process that has already ended gives 0, so it adds nothing to a sum.
double residentMbOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096 / (1024.0 * 1024.0) : 0;
}

// Linux lists children under the thread that started them, so every thread of the process has to
// be asked. Reading only the main thread would miss children started by others.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> out;
    const QStringList tasks =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile f(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        // A thread may end between the listing and this read; its file is then gone and the thread
        // is skipped.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // The list ends with a space, which leaves an empty last piece that must not become
        // process 0.
        for (const QByteArray& child : f.readAll().split(' '))
            if (!child.trimmed().isEmpty())
                out << child.trimmed().toLongLong();
    }
    return out;
}

QByteArray commandOf(qint64 pid)
{
    // The kernel cuts this name to 15 characters. The name residentMb compares with has exactly
    // 15, so it still matches; a longer one would not.
    QFile f(QStringLiteral("/proc/%1/comm").arg(pid));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// This process and, with the engine, every descendant but the stand-in service.
double residentMb(bool withDescendants)
{
    const qint64 self = QCoreApplication::applicationPid();
    double total = residentMbOf(self);
    if (!withDescendants)
        return total;
    // Walks the process tree level by level, because the engine's processes can have children of
    // their own.
    QList<qint64> queue = childrenOf(self);
    while (!queue.isEmpty()) {
        const qint64 pid = queue.takeFirst();
        // Skipping here also leaves out the service's own children, as they are never queued.
        if (commandOf(pid) == "velarin-service")
            continue;
        // Memory shared between processes is counted once for each of them, so the sum can be
        // larger than what the machine really holds.
        total += residentMbOf(pid);
        queue += childrenOf(pid);
    }
    return total;
}

// Lets the event loop run (pages paint, deleteLater runs, the engine settles).
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    // Waits in slices of 50 ms, so the pause can run slightly over the requested time.
    while (t.elapsed() < ms)
        QTest::qWait(50);
}

// Runs in the child process. The parent reads the whole standard output as one number, so nothing
// else may be printed there.
int emptyWindow()
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    settle(1500);
    std::printf("%.1f\n", residentMb(false));
    return 0;
}

struct Sample
{
    // Points to a string literal of the caller; the sample does not own it.
    const char* what;
    double client;
    double withEngine;
};

} // namespace

int main(int argc, char** argv)
{
    // Environment variables must be set before the application object and the engine start, since
    // they are read then. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--disable-background-networking --disable-component-update "
            "--disable-domain-reliability --disable-sync --no-pings --disable-breakpad "
            "--dns-prefetch-disable");
    // Qt WebEngine needs shared contexts when it is loaded after the application exists, and Qt
    // accepts this attribute only before the application is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--empty-window")))
        return emptyWindow();

    // Starts this same program with the switch handled above, so the reference has the same binary
    // and libraries. If the child gives no number, emptyMb is 0 and the ratio at the end is
    // reported as OVER.
    QProcess empty;
    empty.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--empty-window")});
    empty.waitForFinished(30000);
    const double emptyMb = empty.readAllStandardOutput().trimmed().toDouble();

    ServiceProcess service;
    if (!service.isRunning()) {
        std::fprintf(stderr, "the stand-in service did not start\n");
        return 1;
    }
    // Points the video page and its images at the local service, so the figures do not depend on
    // an outside site.
    AppHarness harness(service.root(), [&](AppConfig& c) {
        c.videoPageRoot = service.root().resolved(QUrl(QStringLiteral("video/")));
        c.youtubeImageRoot = service.root();
        c.platform = QStringLiteral("linux");
    });
    harness.start().resize(1000, 700);
    harness.postStartupEvents();
    harness.navigator().replaceAll(new HomeScreen(harness.screens()));
    harness.waitIdle(20000);
    settle(1500);

    QList<Sample> samples;
    // Takes the two figures one after the other, with no event loop in between.
    auto sample = [&](const char* what) {
        samples.append({what, residentMb(false), residentMb(true)});
    };
    sample("home, no web view");
    // Must be read before the first page is opened, because opening one loads the module; it shows
    // whether the home sample already included it.
    const bool loadedBefore = WebView::isLoaded();

    // The service's first lecture.
    const QString code = QString::fromLatin1(
        QCryptographicHash::hash("velarin-lecture-1", QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            .left(11));
    const QString page = VideoAddresses::desktopPage(harness.context().config(), code,
                                                     QStringLiteral("0599 123 456"));
    // The service's log tells when the page has really asked for its video, which the client
    // itself does not report here.
    auto mediaRequests = [&] { return service.log().count(QStringLiteral("GET /media/")); };

    auto openPage = [&] {
        // Both counts are taken before opening, as the waits below look for a rise above them. On
        // later cycles the log already holds older media requests.
        const int before = mediaRequests();
        const int depth = harness.navigator().depth();
        openWebView(&harness.navigator(), page, QStringLiteral("Lecture"));
        AppHarness::waitFor([&] { return harness.navigator().depth() > depth; }, 20000);
        AppHarness::waitFor([&] { return mediaRequests() > before; }, 20000);
        settle(2500);
    };
    // The pause gives deferred deletion and the engine time to finish before a sample or the next
    // opening.
    auto closePage = [&] {
        harness.navigator().pop();
        settle(2500);
    };

    openPage();
    sample("video page open");
    closePage();
    sample("after closing it");
    // Growth is measured from here and not from the home sample, so the one-time cost of loading
    // the engine is not taken for a leak.
    const double afterFirstClose = samples.last().client;
    for (int i = 0; i < 5; ++i) {
        openPage();
        closePage();
    }
    sample("after 5 more cycles");

    std::printf("empty Qt window: %.1f MB (client only)\n", emptyMb);
    std::printf("%-22s %12s %16s\n", "", "client MB", "with engine MB");
    for (const Sample& s : samples)
        std::printf("%-22s %12.1f %16.1f\n", s.what, s.client, s.withEngine);
    std::printf("web view module loaded before the first page: %s\n", loadedBefore ? "yes" : "no");
    const double homeRatio = samples[0].client / emptyMb;
    // From 200 MB after the first close to 215 MB at the end is 0.075, printed as +7.5 % and
    // within the goal.
    const double growth = (samples.last().client - afterFirstClose) / afterFirstClose;
    std::printf("home / empty window: %.2fx (goal <= 2x) %s\n", homeRatio,
                homeRatio <= 2 ? "ok" : "OVER");
    std::printf("growth over 5 cycles after the first close: %+.1f %% (goal <= 10 %%) %s\n",
                growth * 100, growth <= 0.10 ? "ok" : "OVER");
    // The goals are only printed; a missed one does not change the exit code.
    return 0;
}
