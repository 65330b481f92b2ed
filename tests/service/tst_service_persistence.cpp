// Writes survive a restart on the same database file; secrets are made per database, and a
// database an earlier service left is brought up to date at start.
#include "service_fixture.h"
#include "service_process.h"

#include <QCryptographicHash>
#include <QtTest>

#include <sqlite3.h>

using namespace velarin;

namespace {

// The video code an earlier seed gave lecture `id`: anyone could work it out.
QString guessableVideoCode(qint64 id)
{
    // Hashes the text "velarin-lecture-7" for id 7. The 32-byte digest becomes 43 URL-safe Base64
    // characters without padding, of which the first eleven are kept. The result therefore has the
    // same form as a random code, and the tests must compare values to tell the two apart.
    return QString::fromLatin1(
        QCryptographicHash::hash("velarin-lecture-" + QByteArray::number(id),
                                 QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            .left(11));
}

// Lecture id -> video code of the first subject of the first course, as its buyer sees them.
QMap<qint64, QString> lectureCodes(ServiceProcess& service, const QString& buyer)
{
    // Signs up a new account on each call and spends one course code, so `buyer` must be an
    // address the database doesn't hold yet. That is why callers pass another address after a
    // restart, when the earlier accounts are still there.
    ServiceClient client(service.root());
    const Student s = signUp(client, buyer);
    const CourseChoice course = firstCourse(client);
    // The reply isn't checked here. A refused purchase shows up later as missing lectures, which
    // callers catch by checking the size or the values of the returned map. value(0) gives an
    // empty string when no code was issued, where first() would assert.
    client.post(QStringLiteral("buy/course"),
                {{QStringLiteral("course_id"), QString::number(course.courseId)},
                 {QStringLiteral("code"),
                  service.issueCodes(QStringLiteral("course"), int(course.courseId)).value(0)}},
                s.token);
    QMap<qint64, QString> codes;
    const QJsonArray lectures =
        client
            .post(QStringLiteral("get/material/videos"),
                  {{QStringLiteral("material_id"),
                    QString::number(course.subjects.first()[QStringLiteral("id")].toInteger())}},
                  s.token)
            .data()
            .toArray();
    // Keying by id makes the result independent of the order of the reply, so two maps compare
    // directly and firstKey() and lastKey() give the lowest and highest lecture id.
    for (const QJsonValue& lecture : lectures)
        codes.insert(lecture[QStringLiteral("id")].toInteger(),
                     lecture[QStringLiteral("video_code")].toString());
    return codes;
}

// Runs statements on a stopped service's database file; false on any failure.
bool edit(const QString& path, const QStringList& statements)
{
    sqlite3* db = nullptr;
    // SQLite normally hands back a handle even when opening fails, so the close below runs in both
    // cases; closing a null handle does nothing.
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK;
    for (const QString& sql : statements) {
        char* error = nullptr;
        // After the first failure the remaining statements are skipped. Each statement commits by
        // itself, so those that ran before the failure stay in the file. An UPDATE that matches no
        // row still counts as success.
        if (ok &&
            sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            qWarning() << "sqlite:" << error;
            ok = false;
        }
        // The message is allocated by SQLite and must be released with its own function. It is
        // still null when the statement succeeded or was skipped, and freeing null is harmless.
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return ok;
}

} // namespace

// Each test starts its own service instead of sharing one, because the tests stop it, restart it
// and edit its file. Every restart is checked through HTTP replies, so what is proved is what a
// client sees and not how rows are stored.
class TestServicePersistence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restartKeepsAccountsTokensAndPurchases()
    {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        ServiceClient client(service.root());
        const Student s = signUp(client, QStringLiteral("durable@velarin.test"));
        QVERIFY(!s.token.isEmpty());
        const CourseChoice course = firstCourse(client);
        // Two codes are issued before the restart: the first is spent now, the last is kept, so
        // both states can be checked afterwards.
        const QStringList codes =
            service.issueCodes(QStringLiteral("course"), int(course.courseId), 2);
        QCOMPARE(client
                     .post(QStringLiteral("buy/course"),
                           {{QStringLiteral("course_id"), QString::number(course.courseId)},
                            {QStringLiteral("code"), codes.first()}},
                           s.token)
                     .status,
                 200);
        QVERIFY(service.setDemo(true));

        service.stop();
        QVERIFY(!service.isRunning());
        QVERIFY(service.start());
        // The client was built with the address of the first run, so it is given the restarted
        // service's address before its next request.
        client.setRoot(service.root());

        // Same token, same purchase, same device binding, same demo switch; no second seed.
        QCOMPARE(client.post(QStringLiteral("me"), {}, s.token)
                     .data()[QStringLiteral("email")]
                     .toString(),
                 s.email);
        const QJsonArray mine = list(client, QStringLiteral("my/courses"), {}, s.token);
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine.first()[QStringLiteral("course_id")].toInteger(), course.courseId);
        QVERIFY(client.get(QStringLiteral("api/demo")).body.contains("true"));
        // The password is right and only the device is new, so the 422 shows that the binding made
        // at sign-up outlived the restart.
        QCOMPARE(
            client.post(QStringLiteral("login"), loginFields(s.email, s.password, freshDevice()))
                .status,
            422);
        // Seeding again with added rows would push the count above ten.
        const QJsonArray categories = list(client, QStringLiteral("categories"));
        QCOMPARE(categories.size(), 10);
        // The used code stays used; the unused one still works once.
        const Student other = signUp(client, QStringLiteral("durable2@velarin.test"));
        // The buyer is a second student because the first already owns the course and would be
        // refused for that reason, whatever the state of the code. The used code is tried first,
        // while this student still owns nothing.
        const auto buy = [&](const QString& code) {
            return client.post(QStringLiteral("buy/course"),
                               {{QStringLiteral("course_id"), QString::number(course.courseId)},
                                {QStringLiteral("code"), code}},
                               other.token);
        };
        QCOMPARE(buy(codes.first()).json.value(QStringLiteral("status")).toString(),
                 QStringLiteral("error"));
        QCOMPARE(buy(codes.last()).json.value(QStringLiteral("status")).toString(),
                 QStringLiteral("success"));
    }

    // Lecture codes keep their eleven-character form but are random: two databases share
    // none, none is the one the lecture number gives, and a restart keeps them.
    void lectureCodesAreRandomPerDatabase()
    {
        ServiceProcess first;
        ServiceProcess second;
        QVERIFY(first.isRunning() && second.isRunning());
        const QMap<qint64, QString> a = lectureCodes(first, QStringLiteral("a@velarin.test"));
        const QMap<qint64, QString> b = lectureCodes(second, QStringLiteral("b@velarin.test"));
        QVERIFY(a.size() >= 2);
        // The ids must match before the codes are compared. For an id missing from b, value()
        // would return an empty string and the inequality in the loop would hold without proving
        // anything.
        QCOMPARE(a.keys(), b.keys());
        static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            QVERIFY2(form.match(it.value()).hasMatch(), qPrintable(it.value()));
            QVERIFY(it.value() != b.value(it.key()));
            QVERIFY(it.value() != guessableVideoCode(it.key()));
        }

        first.stop();
        QVERIFY(first.start());
        QCOMPARE(lectureCodes(first, QStringLiteral("a2@velarin.test")), a);
    }

    // A database from before: lecture codes worked out from the lecture number, codes kept as
    // bare SHA-256 digests and no key. At start it gets a key and random lecture codes; codes
    // already handed out still buy, once.
    void olderDatabaseIsBroughtUpToDate()
    {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const QMap<qint64, QString> before =
            lectureCodes(service, QStringLiteral("o@velarin.test"));
        QVERIFY(before.size() >= 2);
        // With at least two lectures these are different ids: one gets its code overwritten below,
        // the other is the control that must come through unchanged.
        const qint64 guessable = before.firstKey();
        const qint64 untouched = before.lastKey();
        ServiceClient client(service.root());
        const qint64 course = firstCourse(client).courseId;
        const QString oldCode = QStringLiteral("5550001112");
        service.stop();

        // Only one lecture is set back to the guessable code. Chained arg() calls fill the lowest
        // marker left, %1 then %2, and neither Base64 nor hex text can contain a percent sign or a
        // quote that would disturb the next replacement or the SQL.
        QVERIFY(edit(service.databasePath(),
                     {QStringLiteral("UPDATE lectures SET video_code = '%1' WHERE id = %2")
                          .arg(guessableVideoCode(guessable))
                          .arg(guessable),
                      QStringLiteral("DELETE FROM settings WHERE key = 'code_key'"),
                      QStringLiteral("INSERT INTO codes(code_hash, kind, target_id, created_at) "
                                     "VALUES('%1', 'course', %2, '2024-01-01T00:00:00.000000Z')")
                          .arg(QString::fromLatin1(
                              QCryptographicHash::hash(oldCode.toUtf8(), QCryptographicHash::Sha256)
                                  .toHex()))
                          .arg(course)}));
        QVERIFY(service.start());
        client.setRoot(service.root());

        const QMap<qint64, QString> after = lectureCodes(service, QStringLiteral("n@velarin.test"));
        QVERIFY(after.value(guessable) != guessableVideoCode(guessable));
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{11}$"))
                    .match(after.value(guessable))
                    .hasMatch());
        // The upgrade must replace only codes that can be worked out; a lecture that already had a
        // random code keeps it.
        QCOMPARE(after.value(untouched), before.value(untouched));

        const Student s = signUp(client, QStringLiteral("old-code@velarin.test"));
        const Student t = signUp(client, QStringLiteral("old-code2@velarin.test"));
        // Returns the message and not just the status, so the test can tell "already used" from
        // any other refusal. Two students are needed, since a second try by the first would also
        // run into the course already owned.
        const auto buy = [&](const Student& who) {
            return client
                .post(QStringLiteral("buy/course"),
                      {{QStringLiteral("course_id"), QString::number(course)},
                       {QStringLiteral("code"), oldCode}},
                      who.token)
                .message();
        };
        QCOMPARE(buy(s), QStringLiteral("The course has been purchased successfully."));
        QCOMPARE(buy(t), QStringLiteral("This code has already been used."));
        // Codes issued now are keyed.
        const Student u = signUp(client, QStringLiteral("new-code@velarin.test"));
        // Issued after the key row was deleted and made anew, so this purchase succeeds only if
        // issuing and redeeming agree on the new key.
        const QString fresh = service.issueCodes(QStringLiteral("course"), int(course)).value(0);
        QCOMPARE(client
                     .post(QStringLiteral("buy/course"),
                           {{QStringLiteral("course_id"), QString::number(course)},
                            {QStringLiteral("code"), fresh}},
                           u.token)
                     .message(),
                 QStringLiteral("The course has been purchased successfully."));
    }
};

// Supplies main(), which runs the private slots in the order they are declared. The moc output is
// included below because a Q_OBJECT class defined in a .cpp file needs it in the same translation
// unit.
QTEST_MAIN(TestServicePersistence)
#include "tst_service_persistence.moc"
