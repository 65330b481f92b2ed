#pragma once
#include "api_reply.h"
#include "form_data.h"

#include <optional>

class Database;
class PasswordHasher;

// Sign-up, sign-in, profile and tokens. One account per device id; tokens are kept
// only as SHA-256 digests, passwords only as PBKDF2 hashes.
class AccountService
{
public:
    AccountService(Database& db, const PasswordHasher& hasher);

    ApiReply registerAccount(const FormData& form);
    ApiReply login(const FormData& form);
    ApiReply profile(qint64 accountId);
    ApiReply updateProfile(qint64 accountId, const FormData& form);
    ApiReply logout(const QString& token);
    ApiReply forgetPassword(const FormData& form);

    // The account a bearer token belongs to, if the token is known.
    std::optional<qint64> authenticate(const QString& token);
    bool isDemoAccount(qint64 accountId);

    // Admin: creates the account, or resets password (and name/phone when given) of an
    // existing one. Returns the account id; throws DatabaseError on bad input.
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
};
