#include "state/lecture_opening.h"

#include <QPointer>

#include "api/error_texts.h"
#include "core/logging.h"
#include "core/session.h"
#include "state/home_bloc.h"

namespace velarin {

namespace {

// Openings under way. The machine's isLoadingLectures says the same a moment later: its
// toggle is queued, and a second tap handled before it arrives must be turned away too.
int g_running = 0;

struct Running
{
    Running() { ++g_running; }
    ~Running() { --g_running; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

// A refusal the service itself sent, not a server fault.
bool servedRefusal(const ApiFailure& failure)
{
    return failure.kind == ApiFailure::Kind::Refused && failure.status < 500;
}

} // namespace

bool LectureOpening::failedIn(const HomeState& state, quint64 request)
{
    const Notice& notice = state.notice();
    return notice.kind == Notice::Kind::Failure &&
           notice.requestType == eventType<OnFetchLectures>() && notice.request == request;
}

bool LectureOpening::busy(const HomeState& state)
{
    return g_running > 0 || state.isLoadingLectures();
}

QCoro::Task<LectureOpening::Outcome> LectureOpening::open(HomeBloc& machine, HomeDataSource source,
                                                          int subjectId, Asker asker)
{
    if (busy(machine.state()))
        co_return Outcome::Busy;
    const Running running;
    QPointer<HomeBloc> bloc = &machine;
    bloc->add(OnLoadingLectures{});

    QCoro::Task<ApiResult<QList<CatalogueEntry>>> request = source.fetchVideos(subjectId);
    const ApiResult<QList<CatalogueEntry>> lectures = co_await request;
    if (!bloc)
        co_return Outcome::Failed;
    // The notice of a failure comes from the machine's handling of this result.
    const quint64 handed = bloc->add(OnFetchLectures{lectures});
    bloc->add(OnLoadingLectures{});
    if (!lectures) {
        qCWarning(lcState).noquote()
            << "lectures of subject" << subjectId << "not opened:" << lectures.failure().describe();
        co_return servedRefusal(lectures.failure()) ? Outcome::Refused : Outcome::Failed;
    }
    if (bloc->session().waterMark.isEmpty())
        bloc->add(OnFetchProfile{});
    if (!asker.stillOnTop || !asker.stillOnTop()) {
        qCInfo(lcState) << "lectures of subject" << subjectId
                        << "arrived after the student left the screen that asked";
        co_return Outcome::Left;
    }
    if (asker.open)
        asker.open(lectures.value(), handed);
    co_return Outcome::Opened;
}

} // namespace velarin
