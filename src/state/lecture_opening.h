#pragma once
#include <QCoroTask>
#include <functional>

#include "api/home_data_source.h"

namespace velarin {

class HomeBloc;
class HomeState;

// Opening a subject's lectures: the one flow behind every tile that opens a subject (the
// catalogue's subjects and the student's own). One opening at a time, with isLoadingLectures
// on exactly while its request runs; the reply goes to the machine in OnFetchLectures, so a
// refusal or a reply that cannot be read reaches the student as a notice; the profile is
// asked for when the watermark is unknown. The lecture screen opens only for a reply that
// holds a lecture list, and only while the screen that asked is still the one on top; it is
// told the id of the request that brings its lectures, whose failure alone concerns it.
class LectureOpening
{
public:
    enum class Outcome {
        Opened,  // the lecture screen was opened
        Left,    // the lectures arrived after the student had left the asking screen
        Refused, // the service answered with a refusal (e.g. not owned): its notice shows
        Failed,  // unreadable or unanswered: the notice shows, nothing opens
        Busy,    // another opening was running: nothing was sent
    };

    // What the asking screen lends the flow.
    struct Asker
    {
        std::function<bool()> stillOnTop; // the asking screen is still the one shown
        // Opens the lecture screen of the platform; the subject's lectures as they came, and
        // the request (OnFetchLectures) that hands them to the machine.
        std::function<void(const QList<CatalogueEntry>& lectures, quint64 request)> open;
    };

    // Whether a tap on a subject is ignored now: an opening is running.
    static bool busy(const HomeState& state);
    // The state's notice is the failure of that lecture-list request (an OnFetchLectures
    // request id): the one notice that closes the lecture screen it feeds.
    static bool failedIn(const HomeState& state, quint64 request);

    // The whole flow; a caller may let the task run detached.
    static QCoro::Task<Outcome> open(HomeBloc& bloc, HomeDataSource source, int subjectId,
                                     Asker asker);
};

} // namespace velarin
