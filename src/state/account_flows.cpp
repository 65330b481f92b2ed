#include "state/account_flows.h"

#include <QCoroTimer>
#include <QPointer>
#include <optional>

#include "api/connectivity_checker.h"
#include "api/error_texts.h"
#include "api/home_data_source.h"
#include "api/http_manager.h"
#include "core/log_privacy.h"
#include "core/logging.h"
#include "core/number_display.h"
#include "core/secret_store.h"
#include "core/session.h"
#include "state/home_bloc.h"
#include "student/student_store.h"

namespace velarin {

struct AccountFlow::Shared
{
    QPointer<HTTPManager> http;
    QPointer<ConnectivityChecker> connectivity;
    QPointer<SecretStore> secrets;
    QPointer<HomeBloc> machine;
    AppConfig config;
    std::function<bool()> starting;
    std::function<DeviceIds()> deviceIds;
    bool running = false;
};

namespace {

using Shared = AccountFlow::Shared;
using SharedPtr = std::shared_ptr<Shared>;

// Marks a run of the flow as under way for as long as it lives.
class Running
{
public:
    explicit Running(SharedPtr d) : m_d(std::move(d)) { m_d->running = true; }
    ~Running() { m_d->running = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    SharedPtr m_d;
};

using FailureKind = AccountFailure::Kind;

AccountOutcome failed(AccountFailure failure, QString pushId = {})
{
    return {.kind = AccountOutcome::Kind::Failed,
            .failure = std::move(failure),
            .pushId = std::move(pushId)};
}

AccountOutcome failed(FailureKind kind, QString pushId = {})
{
    return failed({.kind = kind, .call = {}, .field = std::nullopt}, std::move(pushId));
}

AccountOutcome busy(const char* flow)
{
    qCInfo(lcState) << flow << "already running: the second request is not sent";
    return {.kind = AccountOutcome::Kind::Busy, .failure = {}, .pushId = {}};
}

// A failed account call. A sign-in refusal (status "error") is told by its field errors when
// they name anything but the e-mail; the other flows tell a refusal by its message.
AccountFailure callFailed(const ApiFailure& failure, bool refusalNamesFields)
{
    AccountFailure out{.kind = FailureKind::Service, .call = failure, .field = std::nullopt};
    const bool fieldsTell =
        failure.fieldErrors && ((failure.kind == ApiFailure::Kind::Refused && refusalNamesFields) ||
                                failure.kind == ApiFailure::Kind::FieldErrors);
    if (fieldsTell)
        out.field = ErrorTexts::forFieldErrors(*failure.fieldErrors,
                                               failure.kind == ApiFailure::Kind::FieldErrors);
    return out;
}

// The connection check; why the request cannot go when there is no connection (or nothing to
// ask).
QCoro::Task<std::optional<FailureKind>> checkConnection(SharedPtr d, const char* flow)
{
    QPointer<ConnectivityChecker> checker = d->connectivity;
    if (!checker) {
        qCWarning(lcState) << flow << "cannot start: the connection checker is gone";
        co_return FailureKind::Unavailable;
    }
    const bool online = co_await checker->hasConnection();
    if (!online) {
        qCWarning(lcState) << flow << "not sent: no connection";
        co_return FailureKind::NoConnection;
    }
    if (!d->http) {
        qCWarning(lcState) << flow << "not sent: the transport is gone";
        co_return FailureKind::Unavailable;
    }
    co_return std::nullopt;
}

// The device's ids; false when the device has no id and the request cannot go.
bool takeIds(const Shared& d, DeviceIds& ids, const char* flow)
{
    ids = d.deviceIds ? d.deviceIds() : DeviceIds{};
    if (ids.deviceId.isEmpty()) {
        qCWarning(lcState) << flow << "not sent: the device has no id";
        return false;
    }
    return true;
}

// A signed-in reply makes its student the one signed in: token (in the session and stored),
// watermark (so a lecture opened at once is already marked), then OnLogin to the machine.
AccountOutcome enter(const Shared& d, const SignedIn& signedIn, const QString& pushId,
                     const char* flow)
{
    if (!d.http || !d.secrets || !d.machine) {
        qCWarning(lcState) << flow << "answered after the app began to close: nothing stored";
        return failed(FailureKind::Unavailable, pushId);
    }
    Session& session = d.http->session();
    session.token = signedIn.token;
    d.secrets->writeToken(signedIn.token);
    StudentStore::setStudent(session, signedIn.student.id, signedIn.student.watermark);
    d.machine->add(OnLogin{signedIn.student});
    qCInfo(lcState) << flow << "succeeded";
    return {.kind = AccountOutcome::Kind::Done, .failure = {}, .pushId = pushId};
}

AccountOutcome settleSignedIn(const Shared& d, const ApiResult<SignedIn>& result,
                              bool refusalNamesFields, const QString& pushId, const char* flow)
{
    if (result)
        return enter(d, result.value(), pushId, flow);
    qCWarning(lcState).noquote() << flow << "refused:" << result.failure().describe();
    return failed(callFailed(result.failure(), refusalNamesFields), pushId);
}

// The demonstration account's sign-in; its password also stands for the device id.
QCoro::Task<ApiResult<SignedIn>> demoSignIn(const Shared& d, const QString& pushId)
{
    return HomeDataSource(*d.http).login(d.config.demoEmail, d.config.demoPassword,
                                         d.config.demoPassword, pushId);
}

// The request of a sign-in or sign-up, given the device's ids.
using SignInRequest =
    std::function<QCoro::Task<ApiResult<SignedIn>>(HomeDataSource calls, const DeviceIds& ids)>;

// What sign-in and sign-up share: one run at a time, the connection check, the device's ids,
// the demonstration account in demonstration mode, then what the reply makes of the student.
QCoro::Task<AccountOutcome> signInWith(SharedPtr d, const char* flow, QString email,
                                       bool refusalNamesFields, SignInRequest send)
{
    if (d->running)
        co_return busy(flow);
    const Running running(d);
    qCDebug(lcState).noquote() << flow << "for" << LogPrivacy::account(email);
    const std::optional<FailureKind> offline = co_await checkConnection(d, flow);
    if (offline)
        co_return failed(*offline);
    DeviceIds ids;
    if (!takeIds(*d, ids, flow))
        co_return failed(FailureKind::NoDeviceId, ids.pushId);
    // The login can show before start-up knows whether demonstration mode is on; its answer
    // decides which account signs in.
    while (d->starting && d->starting())
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    if (!d->http)
        co_return failed(FailureKind::Unavailable, ids.pushId);

    QCoro::Task<ApiResult<SignedIn>> request = d->http->session().isDemo
                                                   ? demoSignIn(*d, ids.pushId)
                                                   : send(HomeDataSource(*d->http), ids);
    const ApiResult<SignedIn> result = co_await request;
    co_return settleSignedIn(*d, result, refusalNamesFields, ids.pushId, flow);
}

QCoro::Task<AccountOutcome> signIn(SharedPtr d, const QString& email, const QString& password)
{
    return signInWith(std::move(d), "sign-in", email, true,
                      [email, password](HomeDataSource calls, const DeviceIds& ids) {
                          return calls.login(email, convertNumber2english(password), ids.deviceId,
                                             ids.pushId);
                      });
}

QCoro::Task<AccountOutcome> signUp(SharedPtr d, const QString& email, const QString& password,
                                   const QString& name, const QString& phone)
{
    // The phone goes as typed; only the password's digits are made Latin.
    return signInWith(std::move(d), "sign-up", email, false,
                      [email, password, name, phone](HomeDataSource calls, const DeviceIds& ids) {
                          return calls.registerUser(email, ids.deviceId, name, ids.pushId,
                                                    convertNumber2english(password), phone);
                      });
}

QCoro::Task<AccountOutcome> recover(SharedPtr d, QString email)
{
    constexpr const char* flow = "recovery";
    if (d->running)
        co_return busy(flow);
    const Running running(d);
    const std::optional<FailureKind> offline = co_await checkConnection(d, flow);
    if (offline)
        co_return failed(*offline);
    QCoro::Task<ApiResult<ApiDone>> request = HomeDataSource(*d->http).forgetPassword(email);
    const ApiResult<ApiDone> result = co_await request;
    if (!result) {
        qCWarning(lcState).noquote() << flow << "refused:" << result.failure().describe();
        co_return failed(callFailed(result.failure(), false));
    }
    qCInfo(lcState) << flow << "accepted";
    co_return AccountOutcome{};
}

} // namespace

QString AccountFailure::key() const
{
    switch (kind) {
    case Kind::Unavailable:
        break;
    case Kind::NoConnection:
        return ErrorTexts::key(ErrorTexts::Text::NoConnection);
    case Kind::NoDeviceId:
        return ErrorTexts::key(ErrorTexts::Text::DeviceId);
    case Kind::Service:
        return field ? ErrorTexts::key(*field) : ErrorTexts::failureKey(call);
    }
    return ErrorTexts::key(ErrorTexts::Text::Unknown);
}

AccountFlow::AccountFlow(const AccountServices& services) : d(std::make_shared<Shared>())
{
    d->http = &services.http;
    d->connectivity = &services.connectivity;
    d->secrets = &services.secrets;
    d->machine = &services.machine;
    d->config = services.config;
    d->starting = services.starting;
    d->deviceIds = services.deviceIds;
}

AccountFlow::~AccountFlow() = default;

bool AccountFlow::isRunning() const
{
    return d->running;
}

QCoro::Task<AccountOutcome> SignInFlow::run(const QString& email, const QString& password)
{
    return signIn(d, email, password);
}

QCoro::Task<AccountOutcome> SignUpFlow::run(const QString& email, const QString& password,
                                            const QString& name, const QString& phone)
{
    return signUp(d, email, password, name, phone);
}

QCoro::Task<AccountOutcome> RecoveryFlow::run(QString email)
{
    return recover(d, std::move(email));
}

} // namespace velarin
