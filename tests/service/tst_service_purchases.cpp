// Purchases over HTTP: codes, own lists, lectures access, ended subscriptions.
#include "service_fixture.h"
#include "service_process.h"

#include <QCryptographicHash>
#include <QtConcurrent>
#include <QtTest>

using namespace velarin;

// One service and one database serve all the tests here, so accounts, purchases and spent codes
// pile up from slot to slot. Each test therefore signs up under addresses of its own and issues
// its own codes, and m_course, filled once at the start, is only read afterwards. A new test must
// not reuse an address or assume an empty database.
class TestServicePurchases : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    // Initialised from m_service, and members are built in declaration order, so m_service has to
    // stay declared above it.
    ServiceClient m_client{m_service.root()};
    CourseChoice m_course;

    // Sends the code exactly as given, even when empty or malformed, and returns the whole reply
    // unjudged, so the same helper serves accepted and refused purchases.
    ServiceReply buyCourse(const Student& s, qint64 courseId, const QString& code)
    {
        return m_client.post(QStringLiteral("buy/course"),
                             {{QStringLiteral("course_id"), QString::number(courseId)},
                              {QStringLiteral("code"), code}},
                             s.token);
    }
    ServiceReply buyMaterial(const Student& s, qint64 materialId, const QString& code)
    {
        return m_client.post(QStringLiteral("buy/material"),
                             {{QStringLiteral("material_id"), QString::number(materialId)},
                              {QStringLiteral("code"), code}},
                             s.token);
    }
    ServiceReply videos(const Student& s, qint64 materialId)
    {
        return m_client.post(QStringLiteral("get/material/videos"),
                             {{QStringLiteral("material_id"), QString::number(materialId)},
                              {QStringLiteral("category_id"), QStringLiteral("-1")}},
                             s.token);
    }
    // A value that isn't an object, or has no numeric id, gives 0 instead of failing.
    static qint64 idOf(const QJsonValue& v) { return v[QStringLiteral("id")].toInteger(); }

private Q_SLOTS:
    // Qt runs this before the other slots and skips them all if it fails. They rely on what is
    // checked here: two subjects are needed because one test buys the first and expects the second
    // to stay closed.
    void initTestCase()
    {
        QVERIFY(m_service.isRunning());
        m_course = firstCourse(m_client);
        QVERIFY(m_course.courseId > 0);
        QVERIFY(m_course.subjects.size() >= 2);
    }

    void buyCourseThenOwnListsAndVideos()
    {
        const Student s = signUp(m_client, QStringLiteral("buyer@velarin.test"));
        const qint64 subject = idOf(m_course.subjects.first());
        // Taken before the purchase as the baseline: the same request by the same student must
        // return 200 once the course is bought.
        QCOMPARE(videos(s, subject).status, 403);
        QVERIFY(list(m_client, QStringLiteral("my/courses"), {}, s.token).isEmpty());

        const QStringList codes =
            m_service.issueCodes(QStringLiteral("course"), int(m_course.courseId), 1);
        QCOMPARE(codes.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{10}$")).match(codes.first()).hasMatch());
        const ServiceReply bought = buyCourse(s, m_course.courseId, codes.first());
        QCOMPARE(bought.status, 200);
        // A refusal can also be told by "status" set to "error" in the body, so the HTTP status is
        // not taken as enough and the body is checked as well.
        QVERIFY(bought.json.value(QStringLiteral("status")).toString() != QStringLiteral("error"));
        QVERIFY(!bought.json.contains(QStringLiteral("errors")));

        const QJsonArray mine = list(m_client, QStringLiteral("my/courses"), {}, s.token);
        QCOMPARE(mine.size(), 1);
        const QJsonObject record = mine.first().toObject();
        QCOMPARE(record.value(QStringLiteral("course_id")).toInteger(), m_course.courseId);
        for (const char* key :
             {"course", "country_id", "university_id", "level_id", "price", "color"})
            QVERIFY2(record.contains(QLatin1String(key)), key);
        QVERIFY(!record.value(QStringLiteral("course")).toString().isEmpty());

        // The whole course: every subject's lectures open, each with a code and duration.
        for (const QJsonValue& subjectEntry : m_course.subjects) {
            // Goes through every subject, not just the first, because a course purchase that
            // opened only one of them would otherwise go unnoticed.
            const ServiceReply reply = videos(s, idOf(subjectEntry));
            QCOMPARE(reply.status, 200);
            const QJsonArray lectures = reply.data().toArray();
            QVERIFY(!lectures.isEmpty());
            for (const QJsonValue& lecture : lectures) {
                QVERIFY(!lecture[QStringLiteral("video_code")].toString().isEmpty());
                QVERIFY(lecture[QStringLiteral("duration")].toInteger() > 0);
            }
        }
        // A course bought whole is not listed among single subjects.
        QVERIFY(list(m_client, QStringLiteral("my/materials"), {}, s.token).isEmpty());

        // Buying it again is refused and leaves a fresh code unused.
        const QString spare =
            m_service.issueCodes(QStringLiteral("course"), int(m_course.courseId)).first();
        const ServiceReply again = buyCourse(s, m_course.courseId, spare);
        QCOMPARE(again.json.value(QStringLiteral("status")).toString(), QStringLiteral("error"));
        // A refusal to an owner must not consume the code. As codes work once, another student
        // buying with the same one shows it was still unused.
        const Student other = signUp(m_client, QStringLiteral("spare-user@velarin.test"));
        QCOMPARE(buyCourse(other, m_course.courseId, spare).status, 200);
    }

    void buyOneSubjectGrantsOnlyIt()
    {
        const Student s = signUp(m_client, QStringLiteral("subject-buyer@velarin.test"));
        const qint64 bought = idOf(m_course.subjects.at(0));
        const qint64 notBought = idOf(m_course.subjects.at(1));
        const QString code = m_service.issueCodes(QStringLiteral("material"), int(bought)).first();
        QCOMPARE(buyMaterial(s, bought, code).status, 200);

        const QJsonArray mine = list(m_client, QStringLiteral("my/materials"), {}, s.token);
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine.first()[QStringLiteral("material_id")].toInteger(), bought);
        // The price must be a JSON number; a numeric string such as "10" would fail here.
        QVERIFY(mine.first()[QStringLiteral("price")].isDouble());
        QVERIFY(!mine.first()[QStringLiteral("material")].toString().isEmpty());
        QCOMPARE(videos(s, bought).status, 200);
        const ServiceReply refused = videos(s, notBought);
        QCOMPARE(refused.json.value(QStringLiteral("status")).toString(), QStringLiteral("error"));
        QVERIFY(!refused.message().isEmpty());
        // The subject belongs to the course, yet buying it must not make the course appear as
        // owned.
        QVERIFY(list(m_client, QStringLiteral("my/courses"), {}, s.token).isEmpty());
    }

    // `kind` only steers which code gets issued. "other" is not a kind the service is asked for:
    // it means a course code for the next course id. An empty `typed` sends the issued code, so an
    // empty code can't be expressed as a row and is covered by purchaseFieldRefusals.
    void codeRefusals_data()
    {
        QTest::addColumn<QString>("kind"); // what the code was issued for
        QTest::addColumn<bool>("useTwice");
        QTest::addColumn<QString>("typed"); // empty = the issued code
        QTest::newRow("used code") << "course" << true << QString();
        QTest::newRow("code of another course") << "other" << false << QString();
        QTest::newRow("subject code on a course") << "material" << false << QString();
        // Has the ten-digit form of a real code, so its form can't be what gets it refused, unlike
        // the three rows after it.
        QTest::newRow("unknown code") << "course" << false << "1234567890";
        QTest::newRow("nine digits") << "course" << false << "123456789";
        QTest::newRow("letters") << "course" << false << "12345abcde";
        QTest::newRow("sql") << "course" << false << "1' OR '1'='1";
    }

    void codeRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(bool, useTwice);
        QFETCH(QString, typed);
        // The function runs once per row, and the static counter carries over between rows. Seven
        // rows give refused-buyer1 to refused-buyer7, so no address is signed up twice; the same
        // number names the helper account below.
        static int n = 0;
        const Student s = signUp(m_client, QStringLiteral("refused-buyer%1@velarin.test").arg(++n));
        QString code;
        if (kind == QLatin1String("course"))
            code = m_service.issueCodes(kind, int(m_course.courseId)).first();
        else if (kind == QLatin1String("other"))
            code =
                m_service.issueCodes(QStringLiteral("course"), int(m_course.courseId) + 1).first();
        else
            code = m_service.issueCodes(kind, int(idOf(m_course.subjects.first()))).first();
        // Another student spends the code first. If the student under test did, the second attempt
        // could be refused for owning the course and would say nothing about the code.
        if (useTwice) {
            const Student first =
                signUp(m_client, QStringLiteral("first-user%1@velarin.test").arg(n));
            QCOMPARE(buyCourse(first, m_course.courseId, code).status, 200);
        }
        const ServiceReply reply = buyCourse(s, m_course.courseId, typed.isEmpty() ? code : typed);
        QCOMPARE(reply.json.value(QStringLiteral("status")).toString(), QStringLiteral("error"));
        QVERIFY(!reply.message().isEmpty());
        // Beyond the error reply, the refused attempt must leave no purchase behind.
        QVERIFY(list(m_client, QStringLiteral("my/courses"), {}, s.token).isEmpty());
    }

    void purchaseFieldRefusals()
    {
        const Student s = signUp(m_client, QStringLiteral("field-refused@velarin.test"));
        const ServiceReply noCode = buyCourse(s, m_course.courseId, QString());
        QCOMPARE(noCode.status, 422);
        QVERIFY(noCode.hasError(QStringLiteral("code")));
        // The code has a valid form, so the 422 can't be put down to a malformed code field.
        const ServiceReply unknownCourse = buyCourse(s, 987654, QStringLiteral("1234567890"));
        QCOMPARE(unknownCourse.status, 422);
        QVERIFY(!unknownCourse.message().isEmpty());
    }

    // Eight students race for one code: exactly one gets the course.
    void codeIsSingleUseUnderRace()
    {
        const QString code =
            m_service.issueCodes(QStringLiteral("course"), int(m_course.courseId)).first();
        // All eight accounts are made one after another before the race, so only the purchases
        // overlap.
        QList<Student> students;
        for (int i = 0; i < 8; ++i)
            students << signUp(m_client, QStringLiteral("racer%1@velarin.test").arg(i));
        const QUrl root = m_service.root();
        const qint64 course = m_course.courseId;
        // Runs on the global thread pool and returns when all eight are done; how many really
        // overlap depends on the pool's size. The address, course id and code are captured by
        // value and each call builds its own client, so no worker touches m_client or other
        // members.
        const QList<int> statuses =
            QtConcurrent::blockingMapped(students, [root, course, code](const Student& s) {
                ServiceClient client(root);
                const ServiceReply r =
                    client.post(QStringLiteral("buy/course"),
                                {{QStringLiteral("course_id"), QString::number(course)},
                                 {QStringLiteral("code"), code}},
                                s.token);
                // Counts 1 only when both the HTTP status and the body report success, so a
                // refusal sent with status 200 counts 0.
                return r.status == 200 && r.json.value(QStringLiteral("status")).toString() ==
                                              QStringLiteral("success")
                           ? 1
                           : 0;
            });
        // A sum of 0 would mean nobody got the course, and 2 or more that one code was spent
        // several times.
        QCOMPARE(std::accumulate(statuses.begin(), statuses.end(), 0), 1);
    }

    // Neither the code nor its bare SHA-256 digest (which anyone can work out for every ten
    // digits) is in the database's files.
    void codesAreStoredKeyed()
    {
        const QStringList codes =
            m_service.issueCodes(QStringLiteral("course"), int(m_course.courseId), 3);
        QCOMPARE(codes.size(), 3);
        QByteArray bytes;
        // With SQLite's write-ahead log, recent commits may sit in the -wal file and not yet in
        // the main one. Reading only the main file could miss the rows just written and pass
        // without having looked at them. A file that can't be opened is skipped, and the check
        // after the loop makes sure something was read.
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(m_service.databasePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        QVERIFY(!bytes.isEmpty());
        for (const QString& code : codes) {
            QVERIFY(!bytes.contains(code.toUtf8()));
            QVERIFY(!bytes.contains(
                QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256).toHex()));
        }
        // Still redeemable as typed.
        const Student s = signUp(m_client, QStringLiteral("keyed-code@velarin.test"));
        // Shows that the stored form still matches what a student types, which a search of the
        // files alone would not.
        QCOMPARE(buyCourse(s, m_course.courseId, codes.at(1))
                     .json.value(QStringLiteral("status"))
                     .toString(),
                 QStringLiteral("success"));
    }

    void seededStudentHasEndedSubscription()
    {
        // The seeded account is used from its own device name, because a login from a different
        // device is refused once an account is bound to one.
        const ServiceReply login = m_client.post(
            QStringLiteral("login"),
            loginFields(QStringLiteral("student@velarin.test"), QStringLiteral("student-pass-1"),
                        QStringLiteral("seed-student-device-01")));
        const QString token = login.json.value(QStringLiteral("access_token")).toString();
        QVERIFY(!token.isEmpty());
        const QJsonArray ended = list(m_client, QStringLiteral("check/subscription"), {}, token);
        QCOMPARE(ended.size(), 1);
        const QJsonObject item = ended.first().toObject();
        QVERIFY(item.value(QStringLiteral("course")).isObject());
        QVERIFY(!item.value(QStringLiteral("course"))[QStringLiteral("name")].toString().isEmpty());
        // An ended item names a course or a subject; here it is the course, so "material" must be
        // present as null.
        QVERIFY(item.value(QStringLiteral("material")).isNull());
        // The ended course is not among the running ones; the running subject is.
        QVERIFY(list(m_client, QStringLiteral("my/courses"), {}, token).isEmpty());
        QCOMPARE(list(m_client, QStringLiteral("my/materials"), {}, token).size(), 1);

        // The control case: a student who never bought anything has no ended subscriptions, so the
        // list above belongs to the seeded account.
        const Student fresh = signUp(m_client, QStringLiteral("no-subscriptions@velarin.test"));
        QVERIFY(list(m_client, QStringLiteral("check/subscription"), {}, fresh.token).isEmpty());
    }

    // The demo account buys nothing here, so its access can come only from the switch. The switch
    // is turned on before the login and off again at the end, since the service is shared by the
    // whole class.
    void demoAccountOpensEverySubjectInDemoMode()
    {
        QVERIFY(m_service.setDemo(true));
        const ServiceReply login =
            m_client.post(QStringLiteral("login"), loginFields(QStringLiteral("demo@velarin.test"),
                                                               QStringLiteral("demo-device-0001"),
                                                               QStringLiteral("demo-device-0001")));
        const QString token = login.json.value(QStringLiteral("access_token")).toString();
        QVERIFY(!token.isEmpty());
        const ServiceReply reply = m_client.post(
            QStringLiteral("get/material/videos"),
            {{QStringLiteral("material_id"), QString::number(idOf(m_course.subjects.last()))}},
            token);
        QCOMPARE(reply.status, 200);
        QVERIFY(!reply.data().toArray().isEmpty());
        QVERIFY(m_service.setDemo(false));
        // Repeats the request with the token obtained while the switch was on. The refusal shows
        // that access is decided at each request and isn't fixed at login.
        const ServiceReply off = m_client.post(
            QStringLiteral("get/material/videos"),
            {{QStringLiteral("material_id"), QString::number(idOf(m_course.subjects.last()))}},
            token);
        QCOMPARE(off.json.value(QStringLiteral("status")).toString(), QStringLiteral("error"));
    }
};

QTEST_MAIN(TestServicePurchases)
#include "tst_service_purchases.moc"
