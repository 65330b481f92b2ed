/*
 * Redeems purchase codes for subscriptions, decides who may see which lectures and lists what an
 * account has or had. issueCodes() stores digests of new codes, and buy() later finds a typed code
 * by its digest, marks it used and adds the subscription in one transaction. Access and the lists
 * are worked out from the subscription rows by comparing ends_at with the current second, so
 * nothing has to be switched off when a subscription runs out.
 */
#include "purchase_service.h"
#include "catalogue_service.h"
#include "code_hasher.h"
#include "database.h"
#include "field_validator.h"
#include "secrets.h"
#include "throttle.h"
#include "timestamps.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {
// These words are stored in the kind columns of codes and subscriptions and are also written out
// in the SQL below, so they must change together.
QString kindText(PurchaseService::Kind kind)
{
    return kind == PurchaseService::Kind::Course ? QStringLiteral("course")
                                                 : QStringLiteral("material");
}

qint64 daysLeft(qint64 endsAt)
{
    // Whole days, rounded down: 129600 seconds (36 hours) give 1, and anything under a day gives
    // 0. An end in the past is raised to 0.
    return qMax<qint64>(0, (endsAt - Timestamps::nowSeconds()) / 86400);
}
} // namespace

PurchaseService::PurchaseService(Database& db, CatalogueService& catalogue, const CodeHasher& codes,
                                 Throttle& throttle)
    : m_db(db), m_catalogue(catalogue), m_codes(codes), m_throttle(throttle)
{}

bool PurchaseService::ownsCourse(qint64 accountId, qint64 courseId)
{
    // The comparison is strict: a subscription is over in the very second of ends_at.
    // endedSubscriptions() uses <= for the same reason, so a row is either running or ended.
    return m_db
        .queryOne("SELECT 1 FROM subscriptions WHERE account_id = ? AND kind = 'course' "
                  "AND target_id = ? AND ends_at > ?",
                  {accountId, courseId, Timestamps::nowSeconds()})
        .has_value();
}

bool PurchaseService::ownsMaterial(qint64 accountId, qint64 materialId)
{
    if (m_db.queryOne("SELECT 1 FROM subscriptions WHERE account_id = ? AND kind = 'material' "
                      "AND target_id = ? AND ends_at > ?",
                      {accountId, materialId, Timestamps::nowSeconds()}))
        return true;
    // A material is also owned through its course. Without a course for it the answer is false.
    const auto course = m_catalogue.courseOfMaterial(materialId);
    return course && ownsCourse(accountId, *course);
}

ApiReply PurchaseService::buy(Kind kind, qint64 accountId, const FormData& form,
                              const QString& address)
{
    const QString idField =
        kind == Kind::Course ? QStringLiteral("course_id") : QStringLiteral("material_id");
    FieldValidator v(form);
    const auto target = v.requiredId(idField);
    // Trimmed because the ten-digit test below allows no surrounding spaces.
    const QString code = v.requiredText(QStringLiteral("code"), 100).trimmed();
    if (target && !m_catalogue.entry(kindText(kind), *target))
        v.add(idField, QStringLiteral("The selected %1 is invalid.").arg(idField));
    // From here on target is dereferenced unchecked, which relies on requiredId() recording an
    // error whenever it returns no value.
    if (v.failed())
        return ApiReply::invalid(v.errors());

    // Only a code that is not one counts as a failure: a used code or a course already owned
    // is given back.
    const QString accountKey = QStringLiteral("account:%1").arg(accountId);
    Throttle::Attempt attempt =
        m_throttle.attempt({accountKey, QStringLiteral("address:") + address});
    if (attempt.retryAfter().count() > 0)
        return ApiReply::throttled(attempt.retryAfter());

    // The shape that Secrets::newPurchaseCode() produces. Other text is refused, and counted as a
    // failure, before a transaction is opened.
    static const QRegularExpression tenDigits(QStringLiteral(R"(\A[0-9]{10}\z)"));
    if (!tenDigits.match(code).hasMatch()) {
        attempt.failed();
        return ApiReply::refusal(Messages::codeInvalid);
    }

    // Opened before the ownership check so that the check, the claim on the code and the new
    // subscription belong together. The refusals below return before commit().
    Transaction tx(m_db);
    if (kind == Kind::Course ? ownsCourse(accountId, *target) : ownsMaterial(accountId, *target))
        return ApiReply::refusal(kind == Kind::Course ? Messages::courseOwned
                                                      : Messages::materialOwned);
    // Both digests are tried so that codes stored before the key was introduced still work. Kind
    // and target are part of the search: a genuine code for another course finds no row and counts
    // as a wrong code.
    const auto row = m_db.queryOne(
        "SELECT code_hash, used_by FROM codes WHERE code_hash IN (?, ?) "
        "AND kind = ? AND target_id = ?",
        {m_codes.digest(code), CodeHasher::legacyDigest(code), kindText(kind), *target});
    if (!row) {
        attempt.failed();
        return ApiReply::refusal(Messages::codeInvalid);
    }
    if (!row->value("used_by").isNull())
        return ApiReply::refusal(Messages::codeUsed);
    // Taken from the row because either of the two digests may have matched, and the update must
    // name that one.
    const QString hash = row->value("code_hash").toString();
    const QString now = Timestamps::now();
    const qint64 start = Timestamps::nowSeconds();
    // The used_by IS NULL condition makes this the actual claim: one changed row means this
    // purchase got the code, and 0 means it was already taken, so no subscription is added.
    if (m_db.run(
            "UPDATE codes SET used_by = ?, used_at = ? WHERE code_hash = ? AND used_by IS NULL",
            {accountId, now, hash}) != 1)
        return ApiReply::refusal(Messages::codeUsed);
    // The subscription runs from this second for 365 × 86400 = 31,536,000 seconds.
    m_db.run(
        "INSERT INTO subscriptions(account_id, kind, target_id, starts_at, ends_at, created_at) "
        "VALUES(?, ?, ?, ?, ?, ?)",
        {accountId, kindText(kind), *target, start, start + qint64(kSubscriptionDays) * 86400,
         now});
    tx.commit();
    // Done only after the commit, and only for the account: failures counted for the address
    // remain, as other accounts may share it.
    m_throttle.clear(accountKey);
    return ApiReply::ok(QJsonValue(QJsonValue::Null), kind == Kind::Course
                                                          ? Messages::coursePurchased
                                                          : Messages::materialPurchased);
}

ApiReply PurchaseService::myCourses(qint64 accountId)
{
    QJsonArray list;
    // Only running subscriptions are selected, which is why the status below is a constant. The
    // join drops a subscription whose course no longer exists.
    for (const Row& r : m_db.query(
             "SELECT s.id AS id, c.name AS course, c.id AS course_id, c.country_id AS country_id, "
             "c.university_id AS university_id, c.level_id AS level_id, "
             "c.category_id AS category_id, c.price AS price, c.color AS color, c.img AS img, "
             "s.ends_at AS ends_at, s.created_at AS created_at FROM subscriptions s "
             "JOIN courses c ON c.id = s.target_id WHERE s.account_id = ? AND s.kind = 'course' "
             "AND s.ends_at > ? ORDER BY s.id",
             {accountId, Timestamps::nowSeconds()}))
        list.append(
            QJsonObject{{QStringLiteral("id"), r.value("id").toLongLong()},
                        {QStringLiteral("course"), r.value("course").toString()},
                        {QStringLiteral("course_id"), r.value("course_id").toLongLong()},
                        {QStringLiteral("country_id"), r.value("country_id").toLongLong()},
                        {QStringLiteral("university_id"), r.value("university_id").toLongLong()},
                        {QStringLiteral("level_id"), r.value("level_id").toLongLong()},
                        {QStringLiteral("category_id"), r.value("category_id").toLongLong()},
                        {QStringLiteral("price"), r.value("price").toLongLong()},
                        {QStringLiteral("color"), r.value("color").toString()},
                        {QStringLiteral("img"), r.value("img").toString()},
                        {QStringLiteral("status"), QStringLiteral("active")},
                        {QStringLiteral("end_days"), daysLeft(r.value("ends_at").toLongLong())},
                        {QStringLiteral("created_at"), r.value("created_at").toString()}});
    return ApiReply::ok(list);
}

ApiReply PurchaseService::myMaterials(qint64 accountId)
{
    QJsonArray list;
    // Lists only materials bought singly; those that ownsMaterial() grants through a course have
    // no row here.
    for (const Row& r : m_db.query(
             "SELECT s.id AS id, m.name AS material, m.id AS material_id, m.price AS price, "
             "m.color AS color, m.img AS img, s.ends_at AS ends_at, s.created_at AS created_at "
             "FROM subscriptions s JOIN materials m ON m.id = s.target_id "
             "WHERE s.account_id = ? AND s.kind = 'material' AND s.ends_at > ? ORDER BY s.id",
             {accountId, Timestamps::nowSeconds()}))
        list.append(
            QJsonObject{{QStringLiteral("id"), r.value("id").toLongLong()},
                        {QStringLiteral("material"), r.value("material").toString()},
                        {QStringLiteral("material_id"), r.value("material_id").toLongLong()},
                        {QStringLiteral("price"), r.value("price").toLongLong()},
                        {QStringLiteral("color"), r.value("color").toString()},
                        {QStringLiteral("img"), r.value("img").toString()},
                        {QStringLiteral("status"), QStringLiteral("active")},
                        {QStringLiteral("end_days"), daysLeft(r.value("ends_at").toLongLong())},
                        {QStringLiteral("created_at"), r.value("created_at").toString()}});
    return ApiReply::ok(list);
}

ApiReply PurchaseService::endedSubscriptions(qint64 accountId)
{
    // Ended and not renewed: no running subscription to the same course or subject.
    QJsonArray list;
    // One reading of the clock serves both conditions, so no subscription can slip between ended
    // and running during the query.
    const qint64 now = Timestamps::nowSeconds();
    // DISTINCT merges repeated periods: a course that ran out twice appears once, and not at all
    // if a third period is still running.
    for (const Row& r :
         m_db.query("SELECT DISTINCT s.kind AS kind, s.target_id AS target_id FROM subscriptions s "
                    "WHERE s.account_id = ? AND s.ends_at <= ? AND NOT EXISTS (SELECT 1 FROM "
                    "subscriptions t WHERE t.account_id = s.account_id AND t.kind = s.kind "
                    "AND t.target_id = s.target_id AND t.ends_at > ?) ORDER BY s.kind, s.target_id",
                    {accountId, now, now})) {
        const QString kind = r.value("kind").toString();
        const auto entry = m_catalogue.entry(kind, r.value("target_id").toLongLong());
        // Something that has left the catalogue cannot be described, so it is left out of the
        // list.
        if (!entry)
            continue;
        const bool isCourse = kind == QLatin1String("course");
        // Both keys are present in each entry and one of them is null; that tells the client which
        // kind it is.
        list.append(QJsonObject{{QStringLiteral("course"),
                                 isCourse ? QJsonValue(*entry) : QJsonValue(QJsonValue::Null)},
                                {QStringLiteral("material"),
                                 isCourse ? QJsonValue(QJsonValue::Null) : QJsonValue(*entry)}});
    }
    return ApiReply::ok(list);
}

ApiReply PurchaseService::lectures(qint64 accountId, bool demoAccess, const FormData& form)
{
    FieldValidator v(form);
    const auto material = v.requiredId(QStringLiteral("material_id"));
    // Checked as part of the form only; its value does not narrow the lectures returned.
    v.optionalId(QStringLiteral("category_id"));
    // Serves as the test that the material exists, so an unknown id gives a form error and not the
    // 403 below.
    if (material && !m_catalogue.courseOfMaterial(*material))
        v.add(QStringLiteral("material_id"),
              QStringLiteral("The selected material id is invalid."));
    if (v.failed())
        return ApiReply::invalid(v.errors());
    // Demo access skips the ownership test, but not the form checks above.
    if (!demoAccess && !ownsMaterial(accountId, *material))
        return ApiReply::refusal(Messages::mustBuy, 403);
    return ApiReply::ok(m_catalogue.lectures(*material));
}

QStringList PurchaseService::issueCodes(Kind kind, qint64 targetId, int count)
{
    if (!m_catalogue.entry(kindText(kind), targetId))
        throw DatabaseError(
            QStringLiteral("no %1 with id %2").arg(kindText(kind)).arg(targetId).toStdString());
    QStringList codes;
    // The batch is committed as a whole, and the plain codes are returned only after that. The
    // table holds just their digests, so they cannot be read back later.
    Transaction tx(m_db);
    const QString now = Timestamps::now();
    // Counts codes actually stored, so a skipped clash leads to another draw. A count of zero or
    // less gives an empty list.
    while (codes.size() < count) {
        const QString code = Secrets::newPurchaseCode();
        // A clash with an earlier code (used or not, keyed or from before the key) is
        // skipped, never reused.
        if (m_db.queryOne("SELECT 1 FROM codes WHERE code_hash = ?",
                          {CodeHasher::legacyDigest(code)}))
            continue;
        // Relies on code_hash being unique: a keyed digest already present inserts nothing, the
        // result is not 1 and the code is not handed out.
        if (m_db.run("INSERT OR IGNORE INTO codes(code_hash, kind, target_id, created_at) "
                     "VALUES(?, ?, ?, ?)",
                     {m_codes.digest(code), kindText(kind), targetId, now}) == 1)
            codes.append(code);
    }
    tx.commit();
    return codes;
}
