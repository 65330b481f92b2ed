// What one state change costs, and whether it grows with the lists the state holds.
//  1. emission: rebuild + equality + stateChanged to 20 subscribers, composed by hand, with
//     every list of the state 10 vs 10,000 entries long; baseline: the bare signal.
//  2. the same through the machine: OnLoadingLectures posted, delivered and emitted.
//  3. a list-fetch run without the network: OnFetchLectures decoding N lectures and emitting;
//     baseline: decodeList of the same data alone.
// Usage: bench_state [REPEATS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "api/reply_decoder.h"
#include "app/app_context.h"
#include "models/json_decode.h"
#include "state/home_bloc.h"

using namespace velarin;

namespace {

constexpr int kSubscribers = 20;

// Median nanoseconds per operation over `repeats` rounds of `batch` operations.
double medianNs(int repeats, int batch, const std::function<void()>& op)
{
    // Must end up non-empty, so repeats has to be at least 1; main passes 3 or more.
    std::vector<double> rounds;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < batch; ++i)
            op();
        // Dividing by the batch spreads the cost of reading the timer over many operations. The
        // call through std::function stays in the figure, for baselines and measured code alike.
        rounds.push_back(double(t.nsecsElapsed()) / batch);
    }
    std::sort(rounds.begin(), rounds.end());
    // With nine rounds this is index 4, the true middle; with an even count it is the upper of the
    // two middle values.
    return rounds[rounds.size() / 2];
}

// The data depends on count alone, so runs are comparable. Ids start at 1, durations cycle through
// 40 to 89, and the codes stay equally long: entry 9,999 gets vid109999.
QJsonArray lectures(int count)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i)
        data.append(QJsonObject{{"id", i + 1},
                                {"name", QStringLiteral("المحاضرة %1").arg(i + 1)},
                                {"video_code", QStringLiteral("vid%1").arg(100000 + i)},
                                {"duration", 40 + i % 50},
                                {"color", "#0E4690"}});
    return data;
}

// A state whose every list holds `entries` catalogue entries.
HomeState stateWithLists(int entries)
{
    QList<CatalogueEntry> items = decodeList<CatalogueEntry>(lectures(entries));
    const CoursesList list = makeList(items);
    return HomeState::initial().rebuild([&](HomeStateBuilder& b) {
        b.setMyCourses(list).setCountries(list).setUniversities(list).setLevels(list);
        b.setCourses(list).setSubjects(list).setLectures(list).setCategories(list);
    });
}

// Stands in for HomeBloc's signal in the composed measurement.
class Emitter : public QObject
{
    Q_OBJECT
public:
Q_SIGNALS:
    // Emitter and its receivers live on one thread, so an emission calls the slots directly and
    // its time includes theirs.
    void stateChanged(const HomeState& state);
};

// Owns the receivers, and with them the connections: destroying a receiver disconnects it. The
// slots capture this, so a Sink must stay where it is once attach has run.
struct Sink
{
    std::vector<std::unique_ptr<QObject>> receivers;
    // Gives each slot something to read from the state and keep.
    long long seen = 0;

    // Works for both Emitter and HomeBloc, so the composed and the machine measurements have the
    // same subscribers.
    template <class Sender, class Signal> void attach(Sender* sender, Signal signal)
    {
        for (int i = 0; i < kSubscribers; ++i) {
            receivers.push_back(std::make_unique<QObject>());
            QObject::connect(sender, signal, receivers.back().get(),
                             [this](const HomeState& s) { seen += s.isLoadingLectures(); });
        }
    }
};

double composedEmission(int entries, int repeats)
{
    Emitter emitter;
    Sink sink;
    sink.attach(&emitter, &Emitter::stateChanged);
    // Built outside the timed operation, so filling the lists is not measured.
    HomeState current = stateWithLists(entries);
    return medianNs(repeats, 20000, [&] {
        // Flipping the flag makes next differ from current each time, so every operation passes
        // the comparison and emits. Setting it to a fixed value would emit at most once.
        HomeState next = current.rebuild(
            [](HomeStateBuilder& b) { b.setIsLoadingLectures(!*b.isLoadingLectures()); });
        if (!(next == current)) {
            // Stored before the signal goes out, so subscribers receive the state that is now
            // current; next is not used after the move.
            current = std::move(next);
            Q_EMIT emitter.stateChanged(current);
        }
    });
}

// The floor for composedEmission: the same subscribers and batch, but one unchanging state with no
// rebuild or comparison.
double bareSignal(int repeats)
{
    Emitter emitter;
    Sink sink;
    sink.attach(&emitter, &Emitter::stateChanged);
    const HomeState state = HomeState::initial();
    return medianNs(repeats, 20000, [&] { Q_EMIT emitter.stateChanged(state); });
}

// Posts `batch` events made by `make`, then spins until each has been published.
double throughMachine(HomeBloc& bloc, int repeats, int batch,
                      const std::function<HomeEvent(int)>& make)
{
    long long published = 0;
    // Context for the counting connection, which ends with it on return; otherwise later emissions
    // would write to a local that is gone. It adds one subscriber to those of the Sink.
    QObject counter;
    QObject::connect(&bloc, &HomeBloc::stateChanged, &counter, [&] { ++published; });
    std::vector<double> rounds;
    for (int r = 0; r < repeats; ++r) {
        // The count carries on across rounds, so each round aims for batch more publications. The
        // events must cause that many, or the loop below would not end.
        const long long target = published + batch;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < batch; ++i)
            bloc.add(make(i));
        // No exec() runs here, so posted events are delivered only by pumping the loop by hand.
        while (published < target)
            QCoreApplication::processEvents();
        rounds.push_back(double(t.nsecsElapsed()) / batch);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and so becomes 3 rounds.
    const int repeats = argc > 1 ? std::max(3, atoi(argv[1])) : 9;

    std::printf("HomeState emission, %d subscribers (median ns per emission)\n", kSubscribers);
    const double bare = bareSignal(repeats);
    std::printf("  baseline: bare signal            %10.0f\n", bare);
    double composed[2] = {};
    const int sizes[2] = {10, 10000};
    for (int i = 0; i < 2; ++i) {
        composed[i] = composedEmission(sizes[i], repeats);
        std::printf("  rebuild+equal+signal, lists %5d %10.0f  (x%.2f of baseline)\n", sizes[i],
                    composed[i], composed[i] / bare);
    }
    std::printf("  10,000 vs 10 entries: x%.2f\n\n", composed[1] / composed[0]);

    AppConfig config;
    config.keychainService = QStringLiteral("velarin-bench-state");
    AppContext context(config);
    HomeBloc& bloc = context.homeBloc();
    Sink sink;
    sink.attach(&bloc, &HomeBloc::stateChanged);

    std::printf("Through HomeBloc: OnLoadingLectures posted, delivered, emitted (median ns)\n");
    double machine[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Fill the state's videos with a list of this length first.
        const ApiResult<QList<CatalogueEntry>> filled =
            ReplyDecoder::list<CatalogueEntry>(QJsonObject{{"data", lectures(sizes[i])}});
        // One round of one event, its time discarded: it returns once the state has been
        // published, so the list is in place before the timing that follows.
        throughMachine(bloc, 1, 1, [&](int) { return HomeEvent(OnFetchLectures{filled}); });
        machine[i] =
            throughMachine(bloc, repeats, 2000, [](int) { return HomeEvent(OnLoadingLectures{}); });
        std::printf("  videos %5d entries              %10.0f\n", sizes[i], machine[i]);
    }
    std::printf("  10,000 vs 10 entries: x%.2f\n\n", machine[1] / machine[0]);

    std::printf(
        "List-fetch run without the network: OnFetchLectures with the decoded list, against "
        "decoding that list (median ns per run)\n");
    for (int size : sizes) {
        const QJsonArray data = lectures(size);
        // Decoded once, outside the timing, so the run below measures posting, handling and
        // emitting a ready list.
        const ApiResult<QList<CatalogueEntry>> reply =
            ReplyDecoder::list<CatalogueEntry>(QJsonObject{{"data", data}});
        // Keeps rounds of similar size: 3 times 10,000 lectures is 30,000 entries, 2,000 times 10
        // is 20,000.
        const int batch = size >= 10000 ? 3 : 2000;
        const double decode = medianNs(repeats, batch, [&] {
            // The volatile write keeps the compiler from dropping a result that nothing else
            // reads.
            volatile qsizetype n = decodeList<CatalogueEntry>(data).size();
            (void)n;
        });
        const double run = throughMachine(bloc, repeats, batch,
                                          [&](int) { return HomeEvent(OnFetchLectures{reply}); });
        // The two medians are timed separately, so the difference is negative when a run costs
        // less than decoding the list.
        std::printf("  %5d lectures: run %12.0f  baseline decodeList %12.0f  (x%.2f; run "
                    "minus decoding %8.0f)\n",
                    size, run, decode, run / decode, run - decode);
    }
    return 0;
}

#include "bench_state.moc"
