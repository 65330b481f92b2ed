// The lecture page's open/close cycle in the client, with the lecture helper's memory counted
// apart: the home screen before any lecture, a lecture page open (client, and the helper with
// the web engine's processes it starts), after closing it, and after ten more cycles.
//
//   bench_lecture_cycle    runs under the platform it is given (run-app-bench: xcb under Xvfb,
//                          where the helper's window is embedded) and prints one JSON line
//
// "client" is this process's resident set. The helper's processes share much of their memory,
// so their resident sets are also given as proportional sets (PSS), which add up honestly.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cstdio>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app_harness.h"
#include "screens/courses/video_addresses.h"
#include "screens/home/home_screen.h"
#include "service_process.h"
#include "test_env.h"
#include "widgets/frame/lecture_page.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/web_view.h"

using namespace velarin;

namespace {

// A field of /proc/PID/status or smaps_rollup ("VmRSS:", "Pss:") in MB; 0 when gone.
double procMb(qint64 pid, const char* file, const QByteArray& field)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> out;
    const QStringList tasks =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile f(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& child : f.readAll().split(' '))
            if (!child.trimmed().isEmpty())
                out << child.trimmed().toLongLong();
    }
    return out;
}

// The helper and every process it started: resident and proportional sets, in MB.
std::pair<double, double> treeMb(qint64 pid)
{
    double rss = 0;
    double pss = 0;
    QList<qint64> queue{pid};
    while (!queue.isEmpty()) {
        const qint64 p = queue.takeFirst();
        rss += procMb(p, "status", "VmRSS:");
        pss += procMb(p, "smaps_rollup", "Pss:");
        queue += childrenOf(p);
    }
    return {rss, pss};
}

double clientMb()
{
    return procMb(QCoreApplication::applicationPid(), "status", "VmRSS:");
}

// Lets the event loop run (pages paint, deleteLater runs, memory settles).
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QTest::qWait(50);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (QString::fromUtf8(kLectureBinary).isEmpty()) {
        std::fprintf(stderr, "the build has no lecture helper\n");
        return 1;
    }

    ServiceProcess service;
    if (!service.isRunning()) {
        std::fprintf(stderr, "the stand-in service did not start\n");
        return 1;
    }
    AppHarness harness(service.root(), [&](AppConfig& c) {
        c.videoPageRoot = service.root().resolved(QUrl(QStringLiteral("video/")));
        c.youtubeImageRoot = service.root();
        c.platform = QStringLiteral("linux");
    });
    harness.start().resize(1000, 700);
    harness.postStartupEvents();
    harness.navigator().replaceAll(new HomeScreen(harness.screens()));
    harness.waitIdle(20000);
    settle(2000);
    const double before = clientMb();

    // The service's first lecture.
    const QString code = service.lectureCode(1);
    const AppConfig& config = harness.context().config();
    const QString address =
        VideoAddresses::desktopPage(config, code, QStringLiteral("0599 123 456"));
    auto mediaRequests = [&] { return service.log().count(QStringLiteral("GET /media/")); };

    QJsonArray openMs;
    QJsonArray helperRss;
    QJsonArray helperPss;
    QJsonArray clientOpen;
    QString showing;
    bool allEnded = true;
    auto cycle = [&] {
        const qsizetype requests = mediaRequests();
        QElapsedTimer clock;
        clock.start();
        openWebView(&harness.navigator(), WebView::hostFor(config), address,
                    QStringLiteral("Lecture"));
        auto* page = qobject_cast<LecturePage*>(harness.navigator().top());
        if (!page)
            return false;
        AppHarness::waitFor([&] { return page->showing() != LecturePage::Showing::Loading; },
                            30000);
        showing = QString::fromLatin1(
            QMetaEnum::fromType<LecturePage::Showing>().valueToKey(int(page->showing())));
        if (!AppHarness::waitFor([&] { return mediaRequests() > requests; }, 30000))
            return false;
        openMs.append(double(clock.elapsed()));
        settle(2500);
        const qint64 helper = page->helperProcessId();
        const auto [rss, pss] = treeMb(helper);
        helperRss.append(rss);
        helperPss.append(pss);
        clientOpen.append(clientMb());
        harness.navigator().pop();
        allEnded =
            AppHarness::waitFor(
                [&] { return !QDir(QStringLiteral("/proc/%1").arg(helper)).exists(); }, 15000) &&
            allEnded;
        settle(1500);
        return true;
    };

    if (!cycle()) {
        std::fprintf(stderr, "the lecture page did not open\n");
        return 1;
    }
    const double afterFirst = clientMb();
    for (int i = 0; i < 10; ++i)
        if (!cycle()) {
            std::fprintf(stderr, "the lecture page did not open again\n");
            return 1;
        }
    const double afterTen = clientMb();

    const QJsonObject result{{QStringLiteral("clientBefore"), before},
                             {QStringLiteral("clientOpen"), clientOpen},
                             {QStringLiteral("clientAfterFirstClose"), afterFirst},
                             {QStringLiteral("clientAfterTenMore"), afterTen},
                             {QStringLiteral("helperRss"), helperRss},
                             {QStringLiteral("helperPss"), helperPss},
                             {QStringLiteral("openMs"), openMs},
                             {QStringLiteral("showing"), showing},
                             {QStringLiteral("helpersEnded"), allEnded}};
    std::printf("velarin-lecture-cycle %s\n",
                QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    return 0;
}
