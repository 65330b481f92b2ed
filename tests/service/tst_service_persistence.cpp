// Writes survive a restart on the same database file.
#include "service_fixture.h"
#include "service_process.h"

#include <QtTest>

// Builds up state over HTTP, stops and starts the same ServiceProcess object, and reads that state
// back. One student, one spent code, one unspent code and the demo switch are set before the stop.
// The checks after the start use the old token and the old codes, so they pass only if the service
// stored them.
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
        // Two codes: the first is spent before the restart, the last is kept for after it.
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
        // The client still holds the root from before the stop, so it is read again from the
        // restarted service.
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
        // The password is right and only the device is new, so the 422 shows that the binding to
        // the first device was kept.
        QCOMPARE(
            client.post(QStringLiteral("login"), loginFields(s.email, s.password, freshDevice()))
                .status,
            422);
        const QJsonArray categories = list(client, QStringLiteral("categories"));
        // Seeding again on start would change this count.
        QCOMPARE(categories.size(), 10);
        // The used code stays used; the unused one still works once.
        const Student other = signUp(client, QStringLiteral("durable2@velarin.test"));
        const auto buy = [&](const QString& code) {
            return client.post(QStringLiteral("buy/course"),
                               {{QStringLiteral("course_id"), QString::number(course.courseId)},
                                {QStringLiteral("code"), code}},
                               other.token);
        };
        // The used code has to be tried first. Once this student owns the course, a refusal could
        // come from the ownership and not from the code.
        QCOMPARE(buy(codes.first()).json.value(QStringLiteral("status")).toString(),
                 QStringLiteral("error"));
        QCOMPARE(buy(codes.last()).json.value(QStringLiteral("status")).toString(),
                 QStringLiteral("success"));
    }
};

QTEST_MAIN(TestServicePersistence)
#include "tst_service_persistence.moc"
