#pragma once
#include "api_reply.h"
#include "form_data.h"

#include <optional>

class Database;
class PasswordHasher;
class Throttle;

// Sign-up, sign-in, profile and tokens. One account per device id; tokens are kept
// only as SHA-256 digests, passwords only as PBKDF2 hashes. Wrong passwords are throttled
// per e-mail address and per client address.
class AccountService
{
public:
    AccountService(Database& db, const PasswordHasher& hasher, Throttle& throttle);

    ApiReply registerAccount(const FormData& form);
    // `address` is the client's network address.
    ApiReply login(const FormData& form, const QString& address);
    ApiReply profile(qint64 accountId);
    // A new password ends every other sign-in of the account; `token` (the one the change
    // came with) stays valid.
    ApiReply updateProfile(qint64 accountId, const QString& token, const FormData& form);
    ApiReply logout(const QString& token);
    ApiReply forgetPassword(const FormData& form);

    // The account a bearer token belongs to, if the token is known.
    std::optional<qint64> authenticate(const QString& token);
    bool isDemoAccount(qint64 accountId);

    // Admin: creates the account, or resets password (and name/phone when given) of an
    // existing one, ending every sign-in it had. Returns the account id; throws DatabaseError on
    // bad input.
    qint64 upsertAccount(const QString& email, const QString& password, const QString& name,
                         const QString& phone);
    // Admin: unbinds the account from its device, so another account can sign up there and
    // the account binds to the next device it signs in from. Returns the account id, or
    // nothing when no account has that e-mail.
    std::optional<qint64> releaseDevice(const QString& email);

private:
    QJsonObject record(qint64 accountId);
    QString issueToken(qint64 accountId);

    Database& m_db;
    const PasswordHasher& m_hasher;
    Throttle& m_throttle;
};
