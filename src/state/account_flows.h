#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "api/api_result.h"
#include "api/error_texts.h"
#include "core/app_config.h"

namespace velarin {

class ConnectivityChecker;
class HTTPManager;
class HomeBloc;
class SecretStore;

// What a device tells the service with every sign-in and sign-up.
struct DeviceIds
{
    QString pushId;   // the push-notification id; "" when the device has none
    QString deviceId; // "" refuses the request before anything is sent
};

// Why an account flow failed. It carries no shown text: the screen picks the text when it
// shows the failure (key()), so the text is in the language of that moment.
struct AccountFailure
{
    enum class Kind {
        Unavailable,  // the app began to close (or a part the flow needs is gone)
        NoConnection, // the connection check failed: nothing was sent
        NoDeviceId,   // the device has no id: nothing was sent
        Service,      // the call failed: call says how
    };
    Kind kind = Kind::Unavailable;
    ApiFailure call; // Service: the failed call
    // Service: the field the service refused, when the student is told by that field.
    std::optional<ErrorTexts::Text> field;

    // The text's translation key: an English source text, or the service's own words.
    QString key() const;

    bool operator==(const AccountFailure&) const = default;
};

// What an account flow reports to the screen that started it.
struct AccountOutcome
{
    enum class Kind {
        Done,   // signed in (sign-in, sign-up), or the recovery e-mail was accepted
        Failed, // nothing was stored; failure says why
        Busy,   // the same flow was already running: nothing was sent
    };
    Kind kind = Kind::Done;
    AccountFailure failure; // Failed: why
    QString pushId;         // sign-in and sign-up: the push id sent ("" when the device had none)

    bool operator==(const AccountOutcome&) const = default;
};

// What the account flows use, lent by whoever makes them; the flows keep no more than
// guarded pointers, so a flow still running when these go away ends with a failure.
struct AccountServices
{
    HTTPManager& http; // its session holds the token and the demonstration flag
    ConnectivityChecker& connectivity;
    SecretStore& secrets;
    HomeBloc& machine;
    AppConfig config; // the demonstration account
    // Whether start-up still runs, and so may not know yet whether demonstration mode is on
    // (none: it has ended).
    std::function<bool()> starting = {};
    // Asked once per request, after the connection check.
    std::function<DeviceIds()> deviceIds;
};

// The state one kind of account flow shares between its runs: the services and whether a
// run is under way. Runs hold it too, so a flow may go while a run waits.
class AccountFlow
{
public:
    AccountFlow(const AccountFlow&) = delete;
    AccountFlow& operator=(const AccountFlow&) = delete;

    bool isRunning() const;

    struct Shared;

protected:
    explicit AccountFlow(const AccountServices& services);
    ~AccountFlow();

    std::shared_ptr<Shared> d;
};

// Sign-in with an e-mail address and a password (its Arabic-Indic digits sent as Latin).
// In demonstration mode the demonstration account signs in instead, whatever was typed.
// Success stores the token and the watermark and hands the student to the machine (OnLogin).
class SignInFlow : public AccountFlow
{
public:
    explicit SignInFlow(const AccountServices& services) : AccountFlow(services) {}
    QCoro::Task<AccountOutcome> run(const QString& email, const QString& password);
};

// Sign-up with the form's address, password, name and phone (sent as typed). In
// demonstration mode the demonstration account signs in instead and no account is made.
// Success signs the new student in as SignInFlow does.
class SignUpFlow : public AccountFlow
{
public:
    explicit SignUpFlow(const AccountServices& services) : AccountFlow(services) {}
    QCoro::Task<AccountOutcome> run(const QString& email, const QString& password,
                                    const QString& name, const QString& phone);
};

// Asks the service to send a password-recovery e-mail to an address.
class RecoveryFlow : public AccountFlow
{
public:
    explicit RecoveryFlow(const AccountServices& services) : AccountFlow(services) {}
    QCoro::Task<AccountOutcome> run(QString email);
};

} // namespace velarin
