#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "api/home_data_source.h"
#include "state/home_event.h"
#include "state/home_slices.h"
#include "state/home_state.h"

namespace velarin {

class HTTPManager;
class SavedReplies;
class SecretStore;
struct Session;

// The one state machine: events in, HomeState values out.
//
// add() queues; events are delivered in posting order, each starting its own run at once
// (runs overlap, none is cancelled). A run emits by rebuilding the state current at that
// moment; a result equal to the current state is dropped, except the very first emission.
// isLoading counts the runs waiting for a reply, and for each event type the last posted
// run decides its field: an older run's late reply is dropped.
//
// Each published state goes out whole (stateChanged) and then once per slice that changed
// (HomeSlice), so a screen wakes only for what it shows. Every signal carries the new state.
class HomeBloc : public QObject
{
    Q_OBJECT
public:
    // saved (may be null: nothing is saved) keeps the last good replies of the student.
    HomeBloc(HTTPManager& http, SecretStore& secrets, SavedReplies* saved = nullptr,
             QObject* parent = nullptr);
    ~HomeBloc() override;

    // Queues the event and returns at once, with the request id its run will have: the
    // `request` of a notice the run shows.
    quint64 add(HomeEvent event);

    const HomeState& state() const { return m_state; }
    // The session values the machine reads and changes (those of its transport).
    const Session& session() const;
    // Service calls over the machine's transport, for a flow whose reply it then posts here.
    HomeDataSource dataSource() const { return HomeDataSource(m_http); }

    // Runs currently waiting for a service reply.
    int inFlight() const { return m_inFlight; }
    // Whether an event of type E has been added and its run has not ended yet.
    template <class E> bool isUnderWay() const { return m_underWay[eventType<E>()] > 0; }

    // The change signal of a slice.
    using SliceSignal = void (HomeBloc::*)(const HomeState&);
    static SliceSignal signalOf(HomeSlice slice);
    // Connects slot to the change signal of every slice in slices.
    template <class Receiver, class Slot>
    void connectSlices(HomeSlices slices, const Receiver* receiver, Slot slot)
    {
        for (const HomeSlice slice : kHomeSlices) {
            if (slices.testFlag(slice))
                connect(this, signalOf(slice), receiver, slot);
        }
    }

Q_SIGNALS:
    void stateChanged(const HomeState& state);
    // One per slice of HomeState, emitted only when that slice changed.
    void loadingChanged(const HomeState& state);
    void accountChanged(const HomeState& state);
    void animationChanged(const HomeState& state);
    void homeChanged(const HomeState& state);
    void categoriesChanged(const HomeState& state);
    void countriesChanged(const HomeState& state);
    void universitiesChanged(const HomeState& state);
    void levelsChanged(const HomeState& state);
    void coursesChanged(const HomeState& state);
    void subjectsChanged(const HomeState& state);
    void lecturesChanged(const HomeState& state);
    void myCoursesChanged(const HomeState& state);
    void mySubjectsChanged(const HomeState& state);
    void newsChanged(const HomeState& state);
    void quizChanged(const HomeState& state);
    void subscriptionMessageChanged(const HomeState& state);
    void noticeChanged(const HomeState& state);
    // The error observer: a run ended with an exception (already logged).
    void runFailed(const QString& eventName, const QString& what);
    // A delivered event's run has started.
    void eventDelivered(const QString& eventName);
    // OnLogout with a signed-in student: the app shell replaces the whole page stack with
    // the login screen.
    void navigateToLogin();
    // The signed-in student has left (logout or the service's sign-out): what the app keeps
    // for that student beyond the session goes too.
    void studentLeft();
    // The service has carried out a purchase: the code typed for it has done its work.
    void purchased();

private:
    using StateUpdate = std::function<void(HomeStateBuilder&)>;
    // Makes a decoded reply's update; called only once the run knows the reply still counts,
    // as making it may post events or store the watermark.
    using Later = std::function<StateUpdate()>;
    using Call = std::function<QCoro::Task<ApiResult<Later>>(HomeDataSource&)>;
    // Turns a refusal (or field errors, where they fail the call) into the update to emit.
    using OnFailure = std::function<StateUpdate(const ApiFailure&)>;

    // One handler run: the guard against a destroyed machine, the run's place in its
    // event type's order, and its share of the in-flight count.
    class Run
    {
    public:
        Run(HomeBloc* bloc, std::size_t type, quint64 serial)
            : m_bloc(bloc), m_type(type), m_serial(serial)
        {}
        ~Run() { end(); }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        // False once the machine is gone: the run must not touch it any more.
        bool alive() const { return !m_bloc.isNull(); }
        // Takes this run's share of the in-flight count (once).
        void begin();
        // Gives the share back; safe to call again and after the machine is gone.
        void end();
        // A newer run of the same event type has been delivered since this one.
        bool isStale() const;
        // The notice as this run's: it names the event and its serial.
        Notice stamped(Notice notice) const;

    private:
        QPointer<HomeBloc> m_bloc;
        std::size_t m_type;
        quint64 m_serial;
        bool m_counted = false;
    };

    // How a run that calls the service treats its reply.
    struct Reply
    {
        OnFailure onError;          // default: the notice for the kind of failure
        bool lastPostedWins = true; // false for notices that are not a field's value
        // The reply belongs to the student signed in when the run began (own lists, profile,
        // purchases, subscriptions): dropped when another student, or none, is signed in
        // by the time it arrives.
        bool ownData = false;
    };

    void deliver(HomeEvent event, quint64 serial);
    QCoro::Task<> run(HomeEvent event, quint64 serial);

    // Rebuilds the current state with update and publishes the result (emission rule).
    void emitState(const StateUpdate& update);
    // The same, for a run: a notice the update sets is stamped as the run's.
    void emitState(const Run& run, const StateUpdate& update);
    bool loadingNow() const { return m_inFlight > 0; }

    // The common shape: emit isLoading true, await the call, emit what the reply gives.
    // Callers pass named locals: GCC 12 destroys temporaries made inside a co_await
    // expression twice (a lambda converted to Call, a braced Reply), freeing their captures.
    QCoro::Task<> request(Run& run, Call call, Reply reply);
    // What a failed call gives: the notice for its kind of failure, nothing for one that
    // signed the student out.
    static StateUpdate failed(const ApiFailure& failure, const Reply& how);
    static StateUpdate show(Notice notice);

    // A data source call as a run's call: onSuccess(value) makes the update, later.
    template <class T, class OnSuccess>
    static QCoro::Task<ApiResult<Later>> then(QCoro::Task<ApiResult<T>> call, OnSuccess onSuccess)
    {
        const ApiResult<T> result = co_await call;
        if (!result)
            co_return result.failure();
        co_return Later([onSuccess = std::move(onSuccess), value = result.value()] {
            return StateUpdate(onSuccess(value));
        });
    }
    // The signed-in student changes: replies still out for the one before are dropped when
    // they arrive.
    void nextStudent() { ++m_student; }
    // Forgets the student who leaves: the watermark and saved positions (session and
    // stored); the caller's emission clears the state's own fields (clearOwnFields).
    void forgetStudent();
    // Empties what a student owns in the state: the profile record, own lists, the lectures
    // fetched with that login and the subscription notice. Fields already empty are left
    // as they are, so a logout with nobody signed in changes nothing else.
    static void clearOwnFields(HomeStateBuilder& b);

    template <class T>
    static std::function<StateUpdate(const QList<T>&)>
    intoList(HomeStateBuilder& (HomeStateBuilder::*setter)(
                 std::optional<std::shared_ptr<const QList<T>>>),
             bool dropFirst = false);

    QCoro::Task<> on(Run& run, const OnLogin& event);
    QCoro::Task<> on(Run& run, const OnLogout& event);
    QCoro::Task<> on(Run& run, const OnFetchProfile& event);
    QCoro::Task<> on(Run& run, const OnUpdateProfile& event);
    QCoro::Task<> on(Run& run, const OnNoticeShown& event);
    QCoro::Task<> on(Run& run, const OnFetchHome& event);
    QCoro::Task<> on(Run& run, const OnFetchCategories& event);
    QCoro::Task<> on(Run& run, const OnCheckSubscription& event);
    QCoro::Task<> on(Run& run, const OnEmptySubscriptionMessage& event);
    QCoro::Task<> on(Run& run, const OnBuyCourse& event);
    QCoro::Task<> on(Run& run, const OnBuySubject& event);
    QCoro::Task<> on(Run& run, const OnFetchCountries& event);
    QCoro::Task<> on(Run& run, const OnFetchUniversities& event);
    QCoro::Task<> on(Run& run, const OnFetchLevels& event);
    QCoro::Task<> on(Run& run, const OnFetchCourses& event);
    QCoro::Task<> on(Run& run, const OnFetchSubjects& event);
    QCoro::Task<> on(Run& run, const OnFetchMyCourses& event);
    QCoro::Task<> on(Run& run, const OnFetchMySubjects& event);
    QCoro::Task<> on(Run& run, const OnFetchLectures& event);
    QCoro::Task<> on(Run& run, const OnLoadingLectures& event);
    QCoro::Task<> on(Run& run, const OnFetchNewsFeed& event);
    QCoro::Task<> on(Run& run, const OnFetchQuiz& event);
    QCoro::Task<> on(Run& run, const OnChangeAnimation& event);
    QCoro::Task<> on(Run& run, const OnChooseCategory& event);
    QCoro::Task<> on(Run& run, const OnShowSaved& event);

    // A purchase: emit Success or the error, posting the own-list fetch first when the
    // purchase went through or may have (the request ran out of time).
    using Buy = std::function<QCoro::Task<ApiResult<ApiDone>>(HomeDataSource&)>;
    QCoro::Task<> purchase(Run& run, Buy buy, HomeEvent ownListFetch);

    // Calls f with the saved-replies store, when there is one.
    template <class F> void withSaved(F f) const
    {
        if (m_saved)
            f(*m_saved);
    }

    HTTPManager& m_http;
    SecretStore& m_secrets;
    SavedReplies* m_saved;
    HomeState m_state = HomeState::initial();
    bool m_emitted = false;
    int m_inFlight = 0;
    quint64 m_nextSerial = 0;
    // Changes whenever the signed-in student does (sign-in, logout, sign-out reset).
    quint64 m_student = 0;
    std::array<quint64, std::variant_size_v<HomeEvent>> m_latestRun{};
    // Per event type: added and not yet ended.
    std::array<int, std::variant_size_v<HomeEvent>> m_underWay{};
};

} // namespace velarin
