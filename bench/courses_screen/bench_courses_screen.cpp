// Opens CoursesScreen over a stand-in reply of a short list (50 courses) and a long one
// (5,000), each in a forked child process so their memory does not mix, and reports for each:
// the time from pushing the screen to its first painted frame (the median of 7 openings), the
// growth of resident memory (at that frame and once the screen has settled), and the frame
// times of scrolling the list from top to bottom. Then the goal rows (no scroll frame over 16 ms,
// p99 within 12 ms, the long list's first frame within 1.2x the short one's), each with its ratio
// and met/missed. With --before, another build of this benchmark (e.g. main's) runs first, in the
// same run, and its goal rows are printed beside these. Usage: bench_courses_screen [--before
// OTHER_BENCH] [SHORT] [LONG] (loopback only; offscreen unless QT_QPA_PLATFORM)
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/app_context.h"
#include "fixture_server.h"
#include "paint_watch.h"
#include "screens/courses/courses_screen.h"
#include "state/home_bloc.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/frame/navigator.h"

using namespace velarin;

namespace {

struct Result
{
    double firstFrameMs = 0;
    double rssAtFrameMb = 0;
    double rssSettledMb = 0;
    double frameMedianMs = 0;
    double frameP99Ms = 0;
    double frameMaxMs = 0;
    int framesOver16 = 0;
    int frames = 0;
    int tilesBuilt = 0;
};

double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QByteArray coursesReply(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", i + 1},
                                {"name", QStringLiteral("مقرر علم التشريح %1").arg(i + 1)},
                                {"color", i % 2 ? "#1565C0" : "#2E7D32"},
                                {"img", ""},
                                {"price", 25 + i % 30}});
    return QJsonDocument(QJsonObject{{"status", "success"}, {"message", ""}, {"data", list}})
        .toJson(QJsonDocument::Compact);
}

QByteArray placeholderJpeg()
{
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(QColor(0x0E, 0x46, 0x90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

Result runCase(int argc, char** argv, int count)
{
    QApplication app(argc, argv);
    FixtureServer server;
    server.route("/api/courses", FixtureResponse::json(200, coursesReply(count)));
    server.route("/images/placeholder.jpg",
                 FixtureResponse::text(200, placeholderJpeg(), "image/jpeg"));
    server.setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));

    AppConfig config;
    config.serviceRoot = server.url();
    config.placeholderImageUrl = server.url().resolved(QUrl("images/placeholder.jpg"));
    config.probePort = server.port();
    config.keychainService = QStringLiteral("velarin-bench");
    AppContext context(config);
    context.session().token = QStringLiteral("bench-token"); // buy buttons show

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* navigator = new Navigator;
    layout->addWidget(navigator);
    context.rootNavigator = navigator;
    window.resize(1000, 800);
    window.show();

    // Warm up fonts, styles and the picture path on an empty screen, then fetch the list.
    navigator->push(new CoursesScreen(context.screens(), 1, 1, 1, 1));
    QTest::qWait(200);
    HomeBloc& bloc = context.homeBloc();
    bloc.add(OnFetchCourses{1, 1, 1, 1});
    if (!QTest::qWaitFor(
            [&] { return bloc.state().courses()->size() == count && !bloc.state().isLoading(); },
            30000))
        qWarning("the courses did not arrive within 30 s");
    navigator->pop();
    QTest::qWait(300);

    // One first frame is a few milliseconds: the screen is opened several times and the
    // median kept. Memory is counted from before the first; the last opening stays for the
    // settled memory and the scrolling.
    constexpr int kOpenings = 7;
    Result r;
    std::vector<double> firstFrames;
    CoursesScreen* screen = nullptr;
    double rssBefore = 0;
    for (int opening = 0; opening < kOpenings; ++opening) {
        if (screen) {
            navigator->pop();
            QTest::qWait(200);
        }
        if (opening == 0)
            rssBefore = residentMb();
        QElapsedTimer clock;
        clock.start();
        screen = new CoursesScreen(context.screens(), 1, 1, 1, 1);
        navigator->push(screen);
        PaintWatch watch;
        screen->grid()->viewport()->installEventFilter(&watch);
        while (watch.paints == 0 && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        firstFrames.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (opening == 0)
            r.rssAtFrameMb = residentMb() - rssBefore;
        screen->grid()->viewport()->removeEventFilter(&watch);
    }
    std::sort(firstFrames.begin(), firstFrames.end());
    r.firstFrameMs = firstFrames[firstFrames.size() / 2];
    QTest::qWait(1500); // tile building and picture loads settle
    r.rssSettledMb = residentMb() - rssBefore;

    // Scroll end to end, a wheel notch (120 px) per frame, painting each frame.
    QScrollBar* bar = screen->grid()->verticalScrollBar();
    std::vector<double> frames;
    QElapsedTimer frame;
    for (int y = 0; y <= bar->maximum(); y += 120) {
        frame.start();
        bar->setValue(y);
        QCoreApplication::processEvents();
        window.repaint();
        frames.push_back(double(frame.nsecsElapsed()) / 1e6);
        if (y + 120 > bar->maximum() && y != bar->maximum())
            y = bar->maximum() - 120;
    }
    std::sort(frames.begin(), frames.end());
    r.frames = int(frames.size());
    if (!frames.empty()) {
        r.frameMedianMs = frames[frames.size() / 2];
        r.frameP99Ms = frames[std::min(frames.size() - 1, size_t(double(frames.size()) * 0.99))];
        r.frameMaxMs = frames.back();
        r.framesOver16 =
            int(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 16.0; }));
    }
    r.tilesBuilt = screen->grid()->count();
    return r;
}

// Runs one case in a child process and reads its result back through a pipe.
Result inChild(int argc, char** argv, int count)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Result r = runCase(argc, argv, count);
        if (write(fds[1], &r, sizeof r) != ssize_t(sizeof r))
            _exit(2);
        _exit(0);
    }
    close(fds[1]);
    Result r;
    if (read(fds[0], &r, sizeof r) != ssize_t(sizeof r))
        std::fprintf(stderr, "case %d failed\n", count);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return r;
}

void print(const char* name, int count, const Result& r)
{
    // Kept parseable by readLine(): a later build reads this one's lines as its "before".
    std::printf(
        "%-6s %6d courses: first frame %8.1f ms, RSS +%6.1f MB at frame, +%6.1f MB settled; "
        "scroll %5d frames: median %5.2f ms, p99 %6.2f ms, max %6.2f ms, %d over 16 ms; "
        "%d tiles built\n",
        name, count, r.firstFrameMs, r.rssAtFrameMb, r.rssSettledMb, r.frames, r.frameMedianMs,
        r.frameP99Ms, r.frameMaxMs, r.framesOver16, r.tilesBuilt);
}

bool readLine(const QByteArray& line, Result* r)
{
    char name[16] = {};
    int count = 0;
    return std::sscanf(line.constData(),
                       "%15s %d courses: first frame %lf ms, RSS +%lf MB at frame, +%lf MB "
                       "settled; scroll %d frames: median %lf ms, p99 %lf ms, max %lf ms, %d "
                       "over 16 ms; %d tiles built",
                       name, &count, &r->firstFrameMs, &r->rssAtFrameMb, &r->rssSettledMb,
                       &r->frames, &r->frameMedianMs, &r->frameP99Ms, &r->frameMaxMs,
                       &r->framesOver16, &r->tilesBuilt) == 11;
}

// Runs another build of this benchmark and reads its short and long results.
bool runBefore(const QString& program, int shortCount, int longCount, Result* base, Result* big)
{
    QProcess other;
    other.start(program, {QString::number(shortCount), QString::number(longCount)});
    if (!other.waitForFinished(600000)) {
        std::fprintf(stderr, "the \"before\" benchmark %s did not finish\n", qPrintable(program));
        return false;
    }
    const QList<QByteArray> lines = other.readAllStandardOutput().split('\n');
    int found = 0;
    for (const QByteArray& line : lines) {
        if (line.startsWith("short ") && readLine(line, base))
            ++found;
        else if (line.startsWith("long ") && readLine(line, big))
            ++found;
    }
    if (found != 2)
        std::fprintf(stderr, "the \"before\" benchmark %s printed no results\n",
                     qPrintable(program));
    return found == 2;
}

void goalRows(const char* label, const Result& base, const Result& big)
{
    if (big.frames == 0 || base.frames == 0) {
        std::printf("%-7s no results: every goal MISSED\n", label);
        return;
    }
    const auto row = [label](const char* goal, double value, double limit, const char* unit,
                             bool met) {
        std::printf("%-7s %-44s %8.2f %-3s ratio %5.2fx  %s\n", label, goal, value, unit,
                    value / limit, met ? "met" : "MISSED");
    };
    row("no scroll frame over 16 ms (max frame)", big.frameMaxMs, 16.0, "ms",
        big.framesOver16 == 0);
    row("scroll p99 <= 12 ms", big.frameP99Ms, 12.0, "ms", big.frameP99Ms <= 12.0);
    const double firstRatio = big.firstFrameMs / std::max(0.001, base.firstFrameMs);
    row("first frame of long within 1.2x of short", firstRatio, 1.2, "x", firstRatio <= 1.2);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "velarin.*=false");
    QString before;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc)
            before = QString::fromLocal8Bit(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    const int shortCount = rest.size() > 1 ? std::atoi(rest[1]) : 50;
    const int longCount = rest.size() > 2 ? std::atoi(rest[2]) : 5000;
    Result oldBase, oldBig;
    const bool haveBefore =
        !before.isEmpty() && runBefore(before, shortCount, longCount, &oldBase, &oldBig);
    const Result base = inChild(1, argv, shortCount);
    const Result big = inChild(1, argv, longCount);
    if (haveBefore) {
        std::printf("before (%s):\n", qPrintable(before));
        print("short", shortCount, oldBase);
        print("long", longCount, oldBig);
        std::printf("after:\n");
    }
    print("short", shortCount, base);
    print("long", longCount, big);
    std::printf("ratio long/short: first frame %.2fx, RSS growth at frame %.2fx, settled %.2fx\n",
                big.firstFrameMs / std::max(0.001, base.firstFrameMs),
                big.rssAtFrameMb / std::max(0.001, base.rssAtFrameMb),
                big.rssSettledMb / std::max(0.001, base.rssSettledMb));
    std::printf("goals (%d courses scrolled, %d for the short first frame):\n", longCount,
                shortCount);
    if (haveBefore)
        goalRows("before", oldBase, oldBig);
    goalRows(haveBefore ? "after" : "now", base, big);
    return 0;
}
