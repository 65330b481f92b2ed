/*
 * Creates accounts, signs them in and changes them, with the accounts and tokens tables as shared
 * state. The methods that change an account from a form take the same path: a FieldValidator
 * gathers field errors, the slow password work runs before a Transaction opens, the uniqueness
 * checks and writes share that transaction, and record() builds the reply after the commit.
 * Sign-up and sign-in both end in issueToken(), and a later request hands that token to
 * authenticate() to get the account id back. The admin methods take plain strings instead of a
 * form and report through exceptions or an empty optional.
 */
#include "account_service.h"
#include "database.h"
#include "field_validator.h"
#include "password_hasher.h"
#include "secrets.h"
#include "settings_store.h"
#include "throttle.h"
#include "timestamps.h"

#include <QJsonArray>

namespace {
// This and kOtherDevice are the two directions of one rule: here the device already belongs to
// somebody else, there the account already has a different device.
const QString kDeviceTaken = QStringLiteral("This device is linked to another account.");
const QString kOtherDevice = QStringLiteral("This account is linked to another device.");
const QString kEmailTaken = QStringLiteral("The email has already been taken.");

// SQL NULL comes out as an empty string, so the JSON built from it carries "" and the client needs
// no null check for these fields.
QString text(const Row& row, const char* name)
{
    const QVariant& value = row.value(name);
    return value.isNull() ? QString() : value.toString();
}
} // namespace

AccountService::AccountService(Database& db, const PasswordHasher& hasher, Throttle& throttle)
    : m_db(db), m_hasher(hasher), m_throttle(throttle)
{}

// Reads the row afresh, so callers that have just written must call it after their writes. The
// SELECT leaves out password_hash and is_demo, which keeps both out of every reply built here;
// think of that before adding a column. An unknown id gives an empty object, not an error.
QJsonObject AccountService::record(qint64 accountId)
{
    const auto row =
        m_db.queryOne("SELECT id, name, email, phone, noti_id, info, status, if_block, mobile_id, "
                      "email_verified_at, created_at, updated_at FROM accounts WHERE id = ?",
                      {accountId});
    if (!row)
        return {};
    const Row& r = *row;
    // The watermark drawn over the student's videos: the phone number, else the e-mail.
    const QString watermark = text(r, "phone").isEmpty() ? text(r, "email") : text(r, "phone");
    return QJsonObject{
        {QStringLiteral("id"), r.value("id").toLongLong()},
        {QStringLiteral("name"), text(r, "name")},
        {QStringLiteral("email"), text(r, "email")},
        {QStringLiteral("phone"), text(r, "phone")},
        {QStringLiteral("noti_id"), text(r, "noti_id")},
        {QStringLiteral("info"), text(r, "info")},
        {QStringLiteral("status"), text(r, "status")},
        {QStringLiteral("if_block"), text(r, "if_block")},
        {QStringLiteral("mobile_id"), text(r, "mobile_id")},
        {QStringLiteral("watermark"), watermark},
        {QStringLiteral("email_verified_at"), r.value("email_verified_at").isNull()
                                                  ? QJsonValue(QJsonValue::Null)
                                                  : QJsonValue(text(r, "email_verified_at"))},
        {QStringLiteral("created_at"), text(r, "created_at")},
        {QStringLiteral("updated_at"), text(r, "updated_at")},
    };
}

// The plain token exists only in the return value. The table gets its digest, so a lost token
// cannot be read back and the client has to sign in again. Both callers hold an open transaction,
// which makes the token row and the account change take effect together.
QString AccountService::issueToken(qint64 accountId)
{
    QString token = Secrets::newToken();
    m_db.run("INSERT INTO tokens(token_hash, account_id, created_at) VALUES(?, ?, ?)",
             {Secrets::digest(token), accountId, Timestamps::now()});
    return token;
}

std::optional<qint64> AccountService::authenticate(const QString& token)
{
    // Empty or overlong tokens are turned away before any digest or query is spent on them: 200
    // characters still pass, 201 do not.
    if (token.isEmpty() || token.size() > 200)
        return std::nullopt;
    // The table holds digests, so the lookup has to digest the presented token in the same way
    // issueToken() did.
    const auto row = m_db.queryOne("SELECT account_id FROM tokens WHERE token_hash = ?",
                                   {Secrets::digest(token)});
    if (!row)
        return std::nullopt;
    return row->value("account_id").toLongLong();
}

// An id without a row counts as not being a demo account, as does any is_demo value other than 1.
bool AccountService::isDemoAccount(qint64 accountId)
{
    const auto row = m_db.queryOne("SELECT is_demo FROM accounts WHERE id = ?", {accountId});
    return row && row->value("is_demo").toLongLong() == 1;
}

ApiReply AccountService::registerAccount(const FormData& form)
{
    FieldValidator v(form);
    const QString name = v.requiredText(QStringLiteral("name"), 100);
    const QString email = v.email(QStringLiteral("email"));
    const QString phone = v.phone(QStringLiteral("phone"));
    const QString password = v.password(QStringLiteral("password"));
    const QString mobileId = v.requiredText(QStringLiteral("mobile_id"), 190);
    // The notification id is optional: a missing one is stored as empty text, and a long one is
    // cut to 190 characters instead of failing the form.
    const QString notiId = form.value(QStringLiteral("noti_id")).left(190);
    if (v.failed())
        return ApiReply::invalid(v.errors());

    // Hashing is slow by design, so it is done before the transaction opens and does not hold the
    // database meanwhile.
    const QString hash = m_hasher.hash(password);
    Transaction tx(m_db);
    // Both lookups run before the answer is decided, so a form whose device and e-mail are both
    // taken gets both errors at once. Nothing has been written yet when the method returns here.
    if (m_db.queryOne("SELECT 1 FROM accounts WHERE mobile_id = ?", {mobileId}))
        v.add(QStringLiteral("mobile_id"), kDeviceTaken);
    if (m_db.queryOne("SELECT 1 FROM accounts WHERE email = ?", {email}))
        v.add(QStringLiteral("email"), kEmailTaken);
    if (v.failed())
        return ApiReply::invalid(v.errors());
    const QString now = Timestamps::now();
    m_db.run("INSERT INTO accounts(name, email, phone, password_hash, mobile_id, noti_id, "
             "created_at, updated_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
             {name.trimmed(), email.trimmed(), phone, hash, mobileId, notiId, now, now});
    // Must be read before issueToken(), which does an insert of its own and could change what the
    // last inserted id is.
    const qint64 id = m_db.lastInsertId();
    const QString token = issueToken(id);
    tx.commit();

    ApiReply reply = ApiReply::ok(record(id));
    // The token sits at the top level of the body, beside "data", not inside the account record.
    reply.body.insert(QStringLiteral("access_token"), token);
    return reply;
}

// The order of the checks matters: form, throttle, password, demo and block state, then device.
// The later refusals say something about the account, so they are given only to a caller who has
// already shown the right password.
ApiReply AccountService::login(const FormData& form, const QString& address)
{
    FieldValidator v(form);
    const QString email = v.requiredText(QStringLiteral("email"), 190);
    const QString password = v.requiredText(QStringLiteral("password"), 190);
    const QString mobileId = v.requiredText(QStringLiteral("mobile_id"), 190);
    const QString notiId = form.value(QStringLiteral("noti_id")).left(190);
    if (v.failed())
        return ApiReply::invalid(v.errors());

    // Keyed by the address as typed, known or not, so a refusal does not tell which exist.
    const QString accountKey = QStringLiteral("account:") + email.toLower();
    // The attempt is counted under two keys, the account and the client address, so guessing is
    // slowed both for many passwords on one account and for many accounts from one address. A wait
    // above zero ends the request before any lookup or hash run.
    Throttle::Attempt attempt =
        m_throttle.attempt({accountKey, QStringLiteral("address:") + address});
    if (attempt.retryAfter().count() > 0)
        return ApiReply::throttled(attempt.retryAfter());

    const auto row = m_db.queryOne(
        "SELECT id, password_hash, is_demo, if_block FROM accounts WHERE email = ?", {email});
    // An unknown e-mail costs one hash run too, so timing does not tell which addresses exist.
    const QString stored = row ? row->value("password_hash").toString() : m_hasher.decoy();
    // verify() has to stay on the left. With !row first, the || would stop early for an unknown
    // e-mail and skip the hash run. The !row test is still needed, since the result for the decoy
    // must not lead to a sign-in.
    if (!m_hasher.verify(password, stored) || !row) {
        // Of the ways out of this method, this is the one that reports a failure to the throttle;
        // a right password with the wrong device does not.
        attempt.failed();
        return ApiReply::refusal(Messages::badCredentials, 401);
    }
    // Only the account's counter is cleared. The address counter stays, so one good sign-in does
    // not wipe out failures on other accounts from the same address.
    m_throttle.clear(accountKey);
    const qint64 id = row->value("id").toLongLong();
    if (row->value("is_demo").toLongLong() == 1 && !SettingsStore::demoMode(m_db))
        return ApiReply::refusal(Messages::demoUnavailable, 403);
    // The column is compared as text, so a stored integer 1 and a stored "1" both block the
    // account.
    if (row->value("if_block").toString() == QLatin1String("1"))
        return ApiReply::refusal(Messages::accountBlocked, 403);

    Transaction tx(m_db);
    // The device is read again here instead of in the first query, because the hash run lies
    // between them and another request may have bound a device in that time.
    const auto bound = m_db.queryOne("SELECT mobile_id FROM accounts WHERE id = ?", {id});
    const QString boundDevice = bound ? bound->value("mobile_id").toString() : QString();
    // With nothing stored, any device free of other accounts is bound. With "A" stored, a sign-in
    // from "A" matches neither branch and goes on, while one from "B" is refused.
    if (boundDevice.isEmpty()) {
        // First sign-in of an account made by the admin command: bind this device.
        if (m_db.queryOne("SELECT 1 FROM accounts WHERE mobile_id = ? AND id <> ?", {mobileId, id}))
            v.add(QStringLiteral("mobile_id"), kDeviceTaken);
    } else if (boundDevice != mobileId) {
        v.add(QStringLiteral("mobile_id"), kOtherDevice);
    }
    if (v.failed())
        return ApiReply::invalid(v.errors());
    // For a bound account this writes the same mobile_id again. noti_id is replaced at each
    // sign-in, and becomes empty when the form carries none.
    m_db.run("UPDATE accounts SET mobile_id = ?, noti_id = ? WHERE id = ?", {mobileId, notiId, id});
    const QString token = issueToken(id);
    tx.commit();

    ApiReply reply = ApiReply::ok(record(id));
    reply.body.insert(QStringLiteral("access_token"), token);
    return reply;
}

ApiReply AccountService::profile(qint64 accountId)
{
    return ApiReply::ok(record(accountId));
}

// The token is needed as well as the account id, because it marks the one sign-in that survives a
// password change.
ApiReply AccountService::updateProfile(qint64 accountId, const QString& token, const FormData& form)
{
    FieldValidator v(form);
    const QString name = v.requiredText(QStringLiteral("name"), 100);
    const QString email = v.email(QStringLiteral("email"));
    const QString phone = v.phone(QStringLiteral("phone"));
    const QString password = v.password(QStringLiteral("password"), true);
    if (v.failed())
        return ApiReply::invalid(v.errors());

    // An empty password means "keep the present one". The hash then stays empty too, and the block
    // that writes it below is skipped.
    const QString hash = password.isEmpty() ? QString() : m_hasher.hash(password);
    Transaction tx(m_db);
    // Leaving out the account's own row lets a form that repeats the unchanged e-mail pass.
    if (m_db.queryOne("SELECT 1 FROM accounts WHERE email = ? AND id <> ?", {email, accountId})) {
        v.add(QStringLiteral("email"), kEmailTaken);
        return ApiReply::invalid(v.errors());
    }
    m_db.run("UPDATE accounts SET name = ?, email = ?, phone = ?, updated_at = ? WHERE id = ?",
             {name.trimmed(), email.trimmed(), phone, Timestamps::now(), accountId});
    if (!hash.isEmpty()) {
        m_db.run("UPDATE accounts SET password_hash = ? WHERE id = ?", {hash, accountId});
        // The tokens are removed in the same transaction as the new hash is stored, so the new
        // password does not take effect with the old sign-ins still open. The comparison uses the
        // digest because the table has no plain token.
        m_db.run("DELETE FROM tokens WHERE account_id = ? AND token_hash <> ?",
                 {accountId, Secrets::digest(token)});
    }
    tx.commit();
    return ApiReply::ok(record(accountId), Messages::profileUpdated);
}

// Ends this one sign-in; other tokens of the account and its device binding stay. A token without
// a row deletes nothing and still gets the success reply.
ApiReply AccountService::logout(const QString& token)
{
    m_db.run("DELETE FROM tokens WHERE token_hash = ?", {Secrets::digest(token)});
    return ApiReply::ok(QJsonValue(QJsonValue::Null), Messages::loggedOut);
}

ApiReply AccountService::forgetPassword(const FormData& form)
{
    FieldValidator v(form);
    const QString email = v.email(QStringLiteral("email"));
    if (v.failed())
        return ApiReply::invalid(v.errors());
    const auto row = m_db.queryOne("SELECT id FROM accounts WHERE email = ?", {email});
    if (!row) {
        v.add(QStringLiteral("email"),
              QStringLiteral("We can't find a user with that email address."));
        return ApiReply::invalid(v.errors());
    }
    m_db.run("INSERT INTO password_resets(account_id, requested_at) VALUES(?, ?)",
             {row->value("id"), Timestamps::now()});
    return ApiReply::ok(QJsonValue(QJsonValue::Null), Messages::resetSent);
}

// The e-mail decides the case: a known one has its password reset, an unknown one becomes a new
// account. All the writes of either case share one transaction.
qint64 AccountService::upsertAccount(const QString& email, const QString& password,
                                     const QString& name, const QString& phone)
{
    // These values come without a form, so the limits are checked by hand and reported by an
    // exception, before the hash is computed.
    if (email.size() > 190 || !email.contains(QLatin1Char('@')))
        throw DatabaseError("the e-mail address is not valid");
    // Both ends are allowed: 6 and 25 characters pass, 5 and 26 throw.
    if (password.size() < 6 || password.size() > 25)
        throw DatabaseError("the password must have 6 to 25 characters");
    const QString hash = m_hasher.hash(password);
    const QString now = Timestamps::now();
    Transaction tx(m_db);
    const auto row = m_db.queryOne("SELECT id FROM accounts WHERE email = ?", {email});
    qint64 id = 0;
    if (row) {
        id = row->value("id").toLongLong();
        // mobile_id is not touched, so a password reset leaves the account bound to its device;
        // releaseDevice() is the way to undo that.
        m_db.run("UPDATE accounts SET password_hash = ?, updated_at = ? WHERE id = ?",
                 {hash, now, id});
        // No token is spared here, unlike in updateProfile(), since the change does not come from
        // a signed-in client.
        m_db.run("DELETE FROM tokens WHERE account_id = ?", {id});
        // Empty means "not given" for name and phone, so neither can be blanked through this
        // method.
        if (!name.isEmpty())
            m_db.run("UPDATE accounts SET name = ? WHERE id = ?", {name, id});
        if (!phone.isEmpty())
            m_db.run("UPDATE accounts SET phone = ? WHERE id = ?", {phone, id});
    } else {
        // mobile_id starts as NULL, which login() reads as "bind the first device that signs in".
        // The e-mail counts as verified from the start, and a missing name is filled with the part
        // of the e-mail before the first @.
        m_db.run("INSERT INTO accounts(name, email, phone, password_hash, mobile_id, "
                 "email_verified_at, created_at, updated_at) VALUES(?, ?, ?, ?, NULL, ?, ?, ?)",
                 {name.isEmpty() ? email.section(QLatin1Char('@'), 0, 0) : name, email, phone, hash,
                  now, now, now});
        id = m_db.lastInsertId();
    }
    tx.commit();
    return id;
}

// Only the binding and updated_at change; the password and the tokens stay as they are. Clearing
// an account that has no device is harmless and still returns its id.
std::optional<qint64> AccountService::releaseDevice(const QString& email)
{
    Transaction tx(m_db);
    const auto row = m_db.queryOne("SELECT id FROM accounts WHERE email = ?", {email});
    if (!row)
        return std::nullopt;
    const qint64 id = row->value("id").toLongLong();
    m_db.run("UPDATE accounts SET mobile_id = NULL, updated_at = ? WHERE id = ?",
             {Timestamps::now(), id});
    tx.commit();
    return id;
}
