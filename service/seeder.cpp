/*
 * Fills an empty database from JSON resources and, separately, replaces lecture codes that can be
 * computed from the lecture's number. seedIfEmpty() runs the three seeding steps in one
 * transaction, catalogue first because the accounts' subscriptions look up its courses and
 * materials. Rows whose picture name or link contains their own id are inserted first and
 * completed by an update. The seed data refers to some rows by id or by position, so the order of
 * insertion matters throughout.
 */
#include "seeder.h"
#include "database.h"
#include "password_hasher.h"
#include "secrets.h"
#include "timestamps.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject readSeed(const char* name)
{
    QFile file(QStringLiteral(":/data/%1").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(std::string("missing seed file ") + name);
    // A missing file throws, but text that is not valid JSON gives an empty object, whose lists
    // then read as empty.
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The video code an earlier seed gave a lecture: worked out from its number alone.
QString guessableVideoCode(qint64 lectureId)
{
    // Must keep giving exactly the same result for the same number, since
    // replaceGuessableLectureCodes() recognises old codes by comparing with it.
    const QByteArray hash = QCryptographicHash::hash(
        "velarin-lecture-" + QByteArray::number(lectureId), QCryptographicHash::Sha256);
    return QString::fromLatin1(
        hash.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).left(11));
}

// seedCatalogue() picks from these with a literal 7, which must follow the length of the list.
const char* const kMaterialColors[] = {"#1E88E5", "#43A047", "#8E24AA", "#F4511E",
                                       "#00ACC1", "#6D4C41", "#3949AB"};

// The same length as PurchaseService::kSubscriptionDays, so seeded subscriptions look like bought
// ones.
constexpr qint64 kYear = qint64(365) * 86400; // seconds

} // namespace

Seeder::Seeder(Database& db, const PasswordHasher& hasher) : m_db(db), m_hasher(hasher) {}

void Seeder::seedIfEmpty()
{
    // Opened before the check so that looking for data and filling the tables form one unit.
    Transaction tx(m_db);
    // A single category is taken as proof that the database was seeded; the other tables are not
    // looked at.
    if (m_db.queryOne("SELECT 1 FROM categories LIMIT 1"))
        return;
    // This order is needed: seedAccounts() finds its courses by university, level and category
    // type among the rows made here.
    seedCatalogue();
    seedSite();
    seedAccounts();
    m_db.run("INSERT OR REPLACE INTO settings(key, value) VALUES('demo', '0')");
    tx.commit();
}

void Seeder::replaceGuessableLectureCodes()
{
    // Read first: most starts find nothing to replace and need not wait for the write lock.
    QList<qint64> guessable;
    // Each code is compared with the one computed from its own id, so codes already replaced are
    // left alone and a second run finds nothing.
    for (const Row& r : m_db.query("SELECT id, video_code FROM lectures"))
        if (r.value("video_code").toString() == guessableVideoCode(r.value("id").toLongLong()))
            guessable.append(r.value("id").toLongLong());
    if (guessable.isEmpty())
        return;
    Transaction tx(m_db);
    // The old code is tested again in the update because the list was read before the transaction
    // began; a lecture changed in between keeps its newer code.
    for (const qint64 id : std::as_const(guessable))
        m_db.run("UPDATE lectures SET video_code = ? WHERE id = ? AND video_code = ?",
                 {Secrets::newLectureCode(), id, guessableVideoCode(id)});
    tx.commit();
    qInfo("gave %lld lectures random video codes", static_cast<long long>(guessable.size()));
}

void Seeder::seedCatalogue()
{
    const QJsonObject seed = readSeed("catalogue.json");
    const QString now = Timestamps::now();

    int position = 0;
    // Offerings name a program by its key, and this map leads from there to the category's id. A
    // key that was never recorded would read as 0.
    QHash<QString, qint64> categoryOfProgram;
    for (const QJsonValue value : seed[QLatin1String("categories")].toArray()) {
        const QJsonObject c = value.toObject();
        m_db.run("INSERT INTO categories(name, type, color, img, position) VALUES(?, ?, ?, '', ?)",
                 {c[QLatin1String("name")].toString(), c[QLatin1String("type")].toString(),
                  c[QLatin1String("color")].toString(), ++position});
        // The picture's name contains the id, which exists only after the insert. It has to be
        // read before another insert replaces it.
        const qint64 id = m_db.lastInsertId();
        m_db.run("UPDATE categories SET img = ? WHERE id = ?",
                 {QStringLiteral("images/category-%1.png").arg(id), id});
        if (c.contains(QLatin1String("program")))
            categoryOfProgram.insert(c[QLatin1String("program")].toString(), id);
    }

    for (const QJsonValue value : seed[QLatin1String("countries")].toArray()) {
        const QJsonObject c = value.toObject();
        m_db.run("INSERT INTO countries(name, color, img) VALUES(?, ?, '')",
                 {c[QLatin1String("name")].toString(), c[QLatin1String("color")].toString()});
        const qint64 countryId = m_db.lastInsertId();
        m_db.run("UPDATE countries SET img = ? WHERE id = ?",
                 {QStringLiteral("images/country-%1.png").arg(countryId), countryId});
        for (const QJsonValue u : c[QLatin1String("universities")].toArray()) {
            // A university in the seed is only a name; it takes the colour of its country.
            m_db.run("INSERT INTO universities(country_id, name, color, img) VALUES(?, ?, ?, '')",
                     {countryId, u.toString(), c[QLatin1String("color")].toString()});
            const qint64 id = m_db.lastInsertId();
            m_db.run("UPDATE universities SET img = ? WHERE id = ?",
                     {QStringLiteral("images/university-%1.png").arg(id), id});
        }
    }

    // Levels carry no picture: their compact tiles show the placeholder.
    for (const QJsonValue value : seed[QLatin1String("levels")].toArray()) {
        const QJsonObject l = value.toObject();
        m_db.run("INSERT INTO levels(name, color, img) VALUES(?, ?, '')",
                 {l[QLatin1String("name")].toString(), l[QLatin1String("color")].toString()});
    }

    const QJsonObject programs = seed[QLatin1String("programs")].toObject();
    const QJsonObject pricing = seed[QLatin1String("pricing")].toObject();
    const QJsonArray coursePrices = pricing[QLatin1String("coursePerLevel")].toArray();
    const QJsonArray materialPrices = pricing[QLatin1String("material")].toArray();
    // A program lists its levels by position, so the order by id has to match the order in which
    // the seed's levels were inserted.
    const auto levels = m_db.query("SELECT id, name, color FROM levels ORDER BY id");

    // Runs on across the whole catalogue, not per subject, so that durations vary from one subject
    // to the next.
    qint64 lectureCount = 0;
    for (const QJsonValue value : seed[QLatin1String("offerings")].toArray()) {
        const QJsonObject offering = value.toObject();
        // This is a row id, so the seed depends on universities being numbered in the order they
        // were inserted above, across all countries.
        const qint64 universityId = offering[QLatin1String("university")].toInteger();
        const auto university =
            m_db.queryOne("SELECT country_id FROM universities WHERE id = ?", {universityId});
        // Throwing here leaves seedIfEmpty() before its commit.
        if (!university)
            throw DatabaseError("seed offering names an unknown university");
        const qint64 countryId = university->value("country_id").toLongLong();
        for (const QJsonValue p : offering[QLatin1String("programs")].toArray()) {
            const QString programKey = p.toString();
            const QJsonObject program = programs[programKey].toObject();
            const QString label = program[QLatin1String("label")].toString();
            const QJsonArray programLevels = program[QLatin1String("levels")].toArray();
            // Stops at the shorter of the two lists: program levels beyond the known ones are
            // ignored.
            for (qsizetype li = 0; li < programLevels.size() && li < qsizetype(levels.size());
                 ++li) {
                const Row& level = levels[li];
                m_db.run("INSERT INTO courses(category_id, country_id, university_id, level_id, "
                         "name, price, color, img, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, '', ?)",
                         {categoryOfProgram.value(programKey), countryId, universityId,
                          level.value("id"),
                          QStringLiteral("%1 – %2").arg(label, level.value("name").toString()),
                          coursePrices[li].toInt(), level.value("color"), now});
                const qint64 courseId = m_db.lastInsertId();
                m_db.run("UPDATE courses SET img = ? WHERE id = ?",
                         {QStringLiteral("images/course-%1.png").arg(courseId), courseId});
                const QJsonArray subjects = programLevels[li].toArray();
                for (qsizetype si = 0; si < subjects.size(); ++si) {
                    const QJsonObject subject = subjects[si].toObject();
                    // Prices repeat in turn: with three prices, the fourth subject (si = 3) costs
                    // the same as the first. The price list must not be empty when there are
                    // subjects, because its size is the divisor. Colours start at a different
                    // place for neighbouring courses: in course 5 the first subject gets index 5,
                    // and the third gets (5 + 2) % 7 = 0.
                    m_db.run("INSERT INTO materials(course_id, name, price, color, img, "
                             "created_at) VALUES(?, ?, ?, ?, '', ?)",
                             {courseId, subject[QLatin1String("name")].toString(),
                              materialPrices[si % materialPrices.size()].toInt(),
                              QString::fromLatin1(kMaterialColors[(courseId + si) % 7]), now});
                    const qint64 materialId = m_db.lastInsertId();
                    // Every third subject has no picture, so clients show their placeholder.
                    if (si % 3 != 2)
                        m_db.run(
                            "UPDATE materials SET img = ? WHERE id = ?",
                            {QStringLiteral("images/material-%1.png").arg(materialId), materialId});
                    // Starts again for each material, so its lectures are numbered from 1.
                    int lecturePosition = 0;
                    for (const QJsonValue lecture : subject[QLatin1String("lectures")].toArray()) {
                        ++lectureCount;
                        // Durations lie between 14 and 54: the first lecture gets 14 + 7 = 21, the
                        // sixth 14 + 42 % 41 = 15. As 7 and 41 share no factor, 41 lectures in a
                        // row all differ.
                        m_db.run("INSERT INTO lectures(material_id, name, video_code, duration, "
                                 "position, created_at) VALUES(?, ?, ?, ?, ?, ?)",
                                 {materialId, lecture.toString(), Secrets::newLectureCode(),
                                  14 + (lectureCount * 7) % 41, ++lecturePosition, now});
                    }
                }
            }
        }
    }
}

void Seeder::seedSite()
{
    const QJsonObject seed = readSeed("site.json");
    // The whole info object is kept as compact JSON text in one settings row.
    m_db.run(
        "INSERT OR REPLACE INTO settings(key, value) VALUES('info', ?)",
        {QString::fromUtf8(
            QJsonDocument(seed[QLatin1String("info")].toObject()).toJson(QJsonDocument::Compact))});
    for (const QJsonValue value : seed[QLatin1String("slider")].toArray()) {
        const QJsonObject s = value.toObject();
        // No picture name is stored for a slide; PictureStore finds its colour and caption by the
        // number in "slide-1.jpg".
        m_db.run("INSERT INTO slides(title, color) VALUES(?, ?)",
                 {s[QLatin1String("title")].toString(), s[QLatin1String("color")].toString()});
    }
    for (const QJsonValue value : seed[QLatin1String("news")].toArray()) {
        const QJsonObject n = value.toObject();
        const QString created = n[QLatin1String("created_at")].toString();
        // News without a picture keeps NULL here, unlike the catalogue tables, which use an empty
        // string.
        m_db.run("INSERT INTO news(title, img, content, created_at, updated_at) "
                 "VALUES(?, NULL, ?, ?, ?)",
                 {n[QLatin1String("title")].toString(), n[QLatin1String("content")].toString(),
                  created, created});
        const qint64 id = m_db.lastInsertId();
        // In the seed img is only a yes or no; the name is made from the id. The .jpg ending
        // matters, as PictureStore accepts no other for news.
        if (n[QLatin1String("img")].toBool())
            m_db.run("UPDATE news SET img = ? WHERE id = ?",
                     {QStringLiteral("images/news-%1.jpg").arg(id), id});
    }
    for (const QJsonValue value : seed[QLatin1String("quizzes")].toArray()) {
        const QJsonObject q = value.toObject();
        const QString created = q[QLatin1String("created_at")].toString();
        m_db.run("INSERT INTO quizzes(title, link, created_at, updated_at) VALUES(?, '', ?, ?)",
                 {q[QLatin1String("title")].toString(), created, created});
        const qint64 id = m_db.lastInsertId();
        // Only %1 is filled in; "{root}" is stored as it stands.
        m_db.run("UPDATE quizzes SET link = ? WHERE id = ?",
                 {QStringLiteral("{root}pages/quiz-%1").arg(id), id});
    }
}

void Seeder::seedAccounts()
{
    const QJsonObject seed = readSeed("accounts.json");
    const QString now = Timestamps::now();
    // Read once, so that the remaining days of all seeded subscriptions count from the same
    // moment.
    const qint64 nowSeconds = Timestamps::nowSeconds();
    for (const QJsonValue value : seed[QLatin1String("students")].toArray()) {
        const QJsonObject s = value.toObject();
        // Only the hash of the seed's password is stored. The verification time is set at once, so
        // seeded students start with a verified address.
        m_db.run("INSERT INTO accounts(name, email, phone, password_hash, mobile_id, noti_id, "
                 "is_demo, email_verified_at, created_at, updated_at) "
                 "VALUES(?, ?, ?, ?, ?, 'windows', ?, ?, ?, ?)",
                 {s[QLatin1String("name")].toString(), s[QLatin1String("email")].toString(),
                  s[QLatin1String("phone")].toString(),
                  m_hasher.hash(s[QLatin1String("password")].toString()),
                  s[QLatin1String("mobile_id")].toString(),
                  s[QLatin1String("demo")].toBool() ? 1 : 0, now, now, now});
        const qint64 accountId = m_db.lastInsertId();
        for (const QJsonValue sub : s[QLatin1String("subscriptions")].toArray()) {
            const QJsonObject o = sub.toObject();
            // The program is compared with the category's type here, not with the key that
            // offerings use. University and level are row ids.
            const auto course = m_db.queryOne(
                "SELECT c.id AS id FROM courses c JOIN categories k ON k.id = c.category_id "
                "WHERE c.university_id = ? AND c.level_id = ? AND k.type = ?",
                {o[QLatin1String("university")].toInteger(), o[QLatin1String("level")].toInteger(),
                 o[QLatin1String("program")].toString()});
            if (!course)
                throw DatabaseError("seed subscription names an unknown course");
            // Starts as the course's id and is replaced by the material's when the subscription is
            // for a single subject.
            qint64 target = course->value("id").toLongLong();
            const QString kind = o[QLatin1String("kind")].toString();
            if (kind == QLatin1String("material")) {
                // The subject is a position counted from 0 within the course: 0 is the first
                // material by id, 2 the third.
                const auto material = m_db.queryOne(
                    "SELECT id FROM materials WHERE course_id = ? ORDER BY id LIMIT 1 OFFSET ?",
                    {target, o[QLatin1String("subject")].toInteger()});
                if (!material)
                    throw DatabaseError("seed subscription names an unknown subject");
                target = material->value("id").toLongLong();
            }
            // The end is fixed first and the start worked back from it: 30 days left means an end
            // 2,592,000 seconds ahead and a start 335 days ago. Zero or a negative number gives a
            // subscription that has already ended, which endedSubscriptions() can list.
            const qint64 endsAt = nowSeconds + o[QLatin1String("days_left")].toInteger() * 86400;
            m_db.run("INSERT INTO subscriptions(account_id, kind, target_id, starts_at, ends_at, "
                     "created_at) VALUES(?, ?, ?, ?, ?, ?)",
                     {accountId, kind, target, endsAt - kYear, endsAt,
                      Timestamps::text(endsAt - kYear)});
        }
    }
}
