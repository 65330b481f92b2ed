#include "state/home_bloc.h"

#include <QMetaObject>
#include <QScopeGuard>

#include "api/error_texts.h"
#include "api/http_manager.h"
#include "api/saved_replies.h"
#include "core/logging.h"
#include "core/session.h"
#include "core/translation.h"
#include "student/student_store.h"

namespace velarin {

void HomeBloc::Run::begin()
{
    if (m_counted || !m_bloc)
        return;
    m_counted = true;
    ++m_bloc->m_inFlight;
}

// Reached from request(), from run() after an exception and from the destructor; m_counted makes
// the later calls do nothing, so the count drops once per run.
void HomeBloc::Run::end()
{
    if (!m_counted)
        return;
    m_counted = false;
    if (m_bloc)
        --m_bloc->m_inFlight;
}

bool HomeBloc::Run::isStale() const
{
    // If runs 7 and 9 have the same event type, the slot holds 9: run 7 is stale and run 9 is not.
    // With the machine gone this gives false, so it cannot stand in for alive().
    return m_bloc && m_bloc->m_latestRun[m_type] != m_serial;
}

Notice HomeBloc::Run::stamped(Notice notice) const
{
    notice.requestType = m_type;
    notice.request = m_serial;
    return notice;
}

HomeBloc::SliceSignal HomeBloc::signalOf(HomeSlice slice)
{
    switch (slice) {
    case HomeSlice::Loading:
        return &HomeBloc::loadingChanged;
    case HomeSlice::Notice:
        return &HomeBloc::noticeChanged;
    case HomeSlice::SubscriptionMessage:
        return &HomeBloc::subscriptionMessageChanged;
    case HomeSlice::Account:
        return &HomeBloc::accountChanged;
    case HomeSlice::Home:
        return &HomeBloc::homeChanged;
    case HomeSlice::Categories:
        return &HomeBloc::categoriesChanged;
    case HomeSlice::Countries:
        return &HomeBloc::countriesChanged;
    case HomeSlice::Universities:
        return &HomeBloc::universitiesChanged;
    case HomeSlice::Levels:
        return &HomeBloc::levelsChanged;
    case HomeSlice::Courses:
        return &HomeBloc::coursesChanged;
    case HomeSlice::Subjects:
        return &HomeBloc::subjectsChanged;
    case HomeSlice::Lectures:
        return &HomeBloc::lecturesChanged;
    case HomeSlice::MyCourses:
        return &HomeBloc::myCoursesChanged;
    case HomeSlice::MySubjects:
        return &HomeBloc::mySubjectsChanged;
    case HomeSlice::News:
        return &HomeBloc::newsChanged;
    case HomeSlice::Quiz:
        return &HomeBloc::quizChanged;
    case HomeSlice::Animation:
        return &HomeBloc::animationChanged;
    }
    Q_UNREACHABLE();
    return &HomeBloc::stateChanged;
}

HomeBloc::HomeBloc(HTTPManager& http, SecretStore& secrets, SavedReplies* saved, QObject* parent)
    : QObject(parent), m_http(http), m_secrets(secrets), m_saved(saved)
{}

HomeBloc::~HomeBloc() = default;

const Session& HomeBloc::session() const
{
    return m_http.session();
}

quint64 HomeBloc::add(HomeEvent event)
{
    // Queued: delivered in posting order, after the poster's current step has finished, so
    // the serials are in delivery order too.
    const quint64 serial = ++m_nextSerial;
    ++m_underWay[event.index()];
    QMetaObject::invokeMethod(
        this,
        [this, event = std::move(event), serial]() mutable { deliver(std::move(event), serial); },
        Qt::QueuedConnection);
    return serial;
}

void HomeBloc::deliver(HomeEvent event, quint64 serial)
{
    m_latestRun[event.index()] = serial;
    const QString name = QString::fromLatin1(eventName(event));
    qCDebug(lcState) << "event" << name;
    Q_EMIT eventDelivered(name);
    // Detached: the run frees itself when it ends.
    QCoro::Task<> task = run(std::move(event), serial);
    Q_UNUSED(task);
}

QCoro::Task<> HomeBloc::run(HomeEvent event, quint64 serial)
{
    const auto ended = qScopeGuard([bloc = QPointer<HomeBloc>(this), type = event.index()] {
        if (bloc)
            --bloc->m_underWay[type];
    });
    Run run(this, event.index(), serial);
    const QString name = QString::fromLatin1(eventName(event));
    QString failure;
    try {
        co_await std::visit([this, &run](const auto& e) { return on(run, e); }, event);
        co_return;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown exception");
    }
    run.end();
    qCWarning(lcState).noquote() << name << "run ended with an exception:" << failure;
    if (!run.alive())
        co_return;
    Q_EMIT runFailed(name, failure);
    // The run's share of isLoading is gone; let the flag say so.
    emitState([this](HomeStateBuilder& b) { b.setIsLoading(loadingNow()); });
}

void HomeBloc::emitState(const Run& run, const StateUpdate& update)
{
    emitState([&run, &update](HomeStateBuilder& b) {
        const Notice before = *b.notice();
        update(b);
        if (*b.notice() != before && !b.notice()->isEmpty())
            b.setNotice(run.stamped(*b.notice()));
    });
}

void HomeBloc::emitState(const StateUpdate& update)
{
    HomeState next = m_state.rebuild(update);
    if (m_emitted && next == m_state)
        return;
    m_emitted = true;
    const HomeSlices changed = changedSlices(m_state, next);
    m_state = std::move(next);
    // A copy: a slot may publish again before the last signal has gone out.
    const HomeState published = m_state;
    Q_EMIT stateChanged(published);
    for (const HomeSlice slice : kHomeSlices) {
        if (changed.testFlag(slice))
            Q_EMIT(this->*signalOf(slice))(published);
    }
}

QCoro::Task<> HomeBloc::request(Run& run, Call call, Reply how)
{
    run.begin();
    emitState([](HomeStateBuilder& b) { b.setIsLoading(true); });
    // The run's own data source: it must outlive the call even if the machine does not.
    HomeDataSource source(m_http);
    const quint64 student = m_student;
    const ApiResult<Later> reply = co_await call(source);
    if (!run.alive())
        co_return;
    run.end();
    if (how.ownData && student != m_student) {
        qCDebug(lcState) << "dropping a reply that belongs to the student before";
        emitState([this](HomeStateBuilder& b) { b.setIsLoading(loadingNow()); });
        co_return;
    }
    if (how.lastPostedWins && run.isStale()) {
        qCDebug(lcState) << "dropping the late reply of an older run";
        emitState([this](HomeStateBuilder& b) { b.setIsLoading(loadingNow()); });
        co_return;
    }
    const StateUpdate update = reply ? reply.value()() : failed(reply.failure(), how);
    emitState(run, [this, &update](HomeStateBuilder& b) {
        b.setIsLoading(loadingNow());
        if (update)
            update(b);
    });
}

HomeBloc::StateUpdate HomeBloc::failed(const ApiFailure& failure, const Reply& how)
{
    if (failure.kind == ApiFailure::Kind::SignedOut) {
        // The transport has already signed the student out; that flow shows nothing here.
        qCDebug(lcState) << "reply signed the student out";
        return {};
    }
    qCWarning(lcState).noquote() << "request failed:" << failure.describe();
    return how.onError ? how.onError(failure)
                       : show(Notice::failure(ErrorTexts::failureKey(failure)));
}

HomeBloc::StateUpdate HomeBloc::show(Notice notice)
{
    return [notice = std::move(notice)](HomeStateBuilder& b) { b.setNotice(notice); };
}

void HomeBloc::clearOwnFields(HomeStateBuilder& b)
{
    if (**b.loginResponse() != LoginModel())
        b.setLoginResponse(std::make_shared<const LoginModel>());
    if (!(*b.myCourses())->isEmpty())
        b.setMyCourses(makeList<CatalogueEntry>());
    if (!(*b.mySubjects())->isEmpty())
        b.setMySubjects(makeList<MaterialModel>());
    if (!(*b.lectures())->isEmpty())
        b.setLectures(makeList<CatalogueEntry>());
    b.setCheckSubscriptionMessage(QString());
}

void HomeBloc::forgetStudent()
{
    // From here on, replies still out for this student no longer match m_student.
    nextStudent();
    StudentStore::forget(m_http.session());
    withSaved([](SavedReplies& saved) { saved.clear(); });
    Q_EMIT studentLeft();
}

} // namespace velarin
