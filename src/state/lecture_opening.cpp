#include "state/lecture_opening.h"

#include <QPointer>
#include <optional>

#include "api/er.h"
#include "core/logging.h"
#include "core/session.h"
#include "models/courses/courses_model.h"
#include "models/json_decode.h"
#include "models/main_api_model.h"
#include "state/home_bloc.h"

namespace {

// Openings under way. The machine's isLoadingVideos says the same a moment later: its
// toggle is queued, and a second tap handled before it arrives must be turned away too.
int g_running = 0;

struct Running
{
    Running() { ++g_running; }
    ~Running() { --g_running; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

// Stands in for a reply that is no envelope at all (a page, a list, a huge text): the
// student is told something went wrong, as an error envelope would.
MainApiModel unreadableReply()
{
    MainApiModel envelope;
    envelope.status = QStringLiteral("error");
    envelope.message = Er::error();
    return envelope;
}

} // namespace

bool LectureOpening::busy(const HomeState& state)
{
    return g_running > 0 || state.isLoadingVideos();
}

QCoro::Task<LectureOpening::Outcome> LectureOpening::open(HomeBloc& machine, HomeDataSource source,
                                                          int subjectId, Asker asker)
{
    if (busy(machine.state()))
        co_return Outcome::Busy;
    const Running running;
    QPointer<HomeBloc> bloc = &machine;
    bloc->add(OnLoadingVideos{});

    std::optional<MainApiModel> envelope;
    bool holdsLectures = false;
    QString problem;
    try {
        const QJsonValue reply = co_await source.fetchVideos(subjectId);
        envelope = MainApiModel::fromReply(reply);
        if (envelope->isError()) {
            problem = QStringLiteral("refused: ") + envelope->message;
        } else {
            decodeList<CoursesModel>(envelope->data);
            holdsLectures = true;
        }
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    } catch (...) {
        problem = QStringLiteral("unknown exception");
    }
    if (!bloc)
        co_return Outcome::Failed;
    // The notice of a failure comes from the machine's handling of this reply.
    bloc->add(OnFetchVideos{envelope.value_or(unreadableReply())});
    bloc->add(OnLoadingVideos{});
    if (!holdsLectures) {
        qCWarning(lcState).noquote()
            << "lectures of subject" << subjectId << "not opened:" << problem;
        co_return Outcome::Failed;
    }
    if (session().waterMark.isEmpty())
        bloc->add(OnFetchProfile{});
    if (!asker.stillOnTop || !asker.stillOnTop()) {
        qCInfo(lcState) << "lectures of subject" << subjectId
                        << "arrived after the student left the screen that asked";
        co_return Outcome::Left;
    }
    if (asker.open)
        asker.open();
    co_return Outcome::Opened;
}
