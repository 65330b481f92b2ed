// Wrong passwords and wrong purchase codes are held back per account and per client address.
// Every address of 127.0.0.0/8 reaches the service on Linux, so the test stands for several
// clients by sending from 127.0.0.2, 127.0.0.3 and so on. Each case has its own service, so
// no count carries from one to the next.
#include "service_fixture.h"
#include "service_process.h"
#include "test_env.h"

#include <QTcpSocket>
#include <QtTest>

using namespace velarin;

namespace {

struct RawReply
{
    int status = 0;
    QByteArray retryAfter; // empty when not sent
    QJsonObject json;
};

// A form-encoded POST to api/<path> over a socket bound to `source`.
RawReply postFrom(const QString& source, const QUrl& root, const QString& path,
                  const Fields& fields, const QString& token = {})
{
    QByteArray body;
    for (const auto& [name, value] : fields)
        body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' +
                QUrl::toPercentEncoding(value);
    QByteArray request = "POST /api/" + path.toUtf8() +
                         " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                         "Accept: application/json\r\n"
                         "Content-Type: application/x-www-form-urlencoded\r\n"
                         "Content-Length: " +
                         QByteArray::number(body.size()) + "\r\n";
    if (!token.isEmpty())
        request += "Authorization: Bearer " + token.toUtf8() + "\r\n";
    request += "\r\n" + body;

    QTcpSocket socket;
    RawReply reply;
    if (!socket.bind(QHostAddress(source))) {
        qWarning() << "cannot send from" << source << socket.errorString();
        return reply;
    }
    socket.connectToHost(QHostAddress::LocalHost, quint16(root.port()));
    if (!socket.waitForConnected(10000))
        return reply;
    socket.write(request);
    QByteArray raw;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        raw += socket.readAll();
    raw += socket.readAll();

    const qsizetype split = raw.indexOf("\r\n\r\n");
    const QList<QByteArray> head = raw.left(split).split('\n');
    if (split < 0 || head.isEmpty())
        return reply;
    reply.status = head.first().split(' ').value(1).toInt();
    for (const QByteArray& line : head) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 &&
            line.left(colon).trimmed().compare("Retry-After", Qt::CaseInsensitive) == 0)
            reply.retryAfter = line.mid(colon + 1).trimmed();
    }
    reply.json = QJsonDocument::fromJson(raw.mid(split + 4)).object();
    return reply;
}

QString from(int n)
{
    return QStringLiteral("127.0.0.%1").arg(n);
}

QString statusOf(const RawReply& r)
{
    return r.json.value(QStringLiteral("status")).toString();
}

} // namespace

class TestServiceThrottle : public QObject
{
    Q_OBJECT

    static constexpr int kLimit = 10; // the service's default

    // The two secrets a student can guess, each with a right and a wrong try.
    struct Guesses
    {
        ServiceProcess& service;
        ServiceClient client{service.root()};
        qint64 course = firstCourse(client).courseId;

        Student student(const QString& name) { return signUp(client, name + "@velarin.test"); }
        QString freshCode()
        {
            return service.issueCodes(QStringLiteral("course"), int(course)).value(0);
        }
        RawReply signIn(const Student& s, const QString& password, const QString& address)
        {
            return postFrom(address, service.root(), QStringLiteral("login"),
                            loginFields(s.email, password, s.device));
        }
        RawReply buy(const Student& s, const QString& code, const QString& address)
        {
            return postFrom(address, service.root(), QStringLiteral("buy/course"),
                            {{QStringLiteral("course_id"), QString::number(course)},
                             {QStringLiteral("code"), code}},
                            s.token);
        }
    };

    static void verifyHeldBack(const RawReply& reply, int window)
    {
        QCOMPARE(reply.status, 429);
        QCOMPARE(statusOf(reply), QStringLiteral("error"));
        QCOMPARE(reply.json.value(QStringLiteral("message")).toString(),
                 QStringLiteral("Too many failed attempts. Please try again later."));
        QVERIFY(!reply.json.contains(QStringLiteral("access_token")));
        bool ok = false;
        const int seconds = reply.retryAfter.toInt(&ok);
        QVERIFY2(ok && seconds >= 1 && seconds <= window, reply.retryAfter.constData());
    }

private Q_SLOTS:
    // After the limit of wrong guesses, the side they piled up on (one account from many
    // addresses, or one address on many accounts) is refused even the right secret, and the
    // other side is not.
    void wrongGuessesHoldBack_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("oneAccount"); // else one address
        QTest::newRow("passwords at one account") << "password" << true;
        QTest::newRow("passwords from one address") << "password" << false;
        QTest::newRow("codes by one account") << "code" << true;
        QTest::newRow("codes from one address") << "code" << false;
    }

    void wrongGuessesHoldBack()
    {
        QFETCH(QString, secret);
        QFETCH(bool, oneAccount);
        const bool password = secret == QLatin1String("password");
        ServiceProcess service;
        QVERIFY(service.isRunning());
        Guesses g{service};
        const Student target = g.student(QStringLiteral("target"));
        const Student bystander = g.student(QStringLiteral("bystander"));

        for (int i = 0; i < kLimit; ++i) {
            // Spread over ten addresses at one account, or over ten accounts (unknown
            // e-mails count too) from 127.0.0.2.
            const QString address = oneAccount ? from(10 + i) : from(2);
            Student guesser = target;
            if (!oneAccount && password)
                guesser.email = QStringLiteral("nobody%1@velarin.test").arg(i);
            else if (!oneAccount)
                guesser = g.student(QStringLiteral("guesser%1").arg(i));
            const RawReply wrong = password
                                       ? g.signIn(guesser, QStringLiteral("wrong-pass"), address)
                                       : g.buy(guesser, QStringLiteral("1000000000"), address);
            QCOMPARE(wrong.status, password ? 401 : 200);
            QCOMPARE(statusOf(wrong), QStringLiteral("error"));
        }

        // Held back: the target from a fresh address, or the bystander from the guessing one.
        const Student& heldWho = oneAccount ? target : bystander;
        const QString heldWhere = oneAccount ? from(3) : from(2);
        // Free: the bystander from an address that guessed once, or from a fresh one.
        const QString freeWhere = oneAccount ? from(10) : from(3);
        const QString code = g.freshCode();
        QVERIFY(!code.isEmpty());
        const RawReply held = password ? g.signIn(heldWho, heldWho.password, heldWhere)
                                       : g.buy(heldWho, code, heldWhere);
        verifyHeldBack(held, 15 * 60);
        if (QTest::currentTestFailed())
            return;
        // The refused code was not spent: the free side buys with it.
        const RawReply free = password ? g.signIn(bystander, bystander.password, freeWhere)
                                       : g.buy(bystander, code, freeWhere);
        QCOMPARE(free.status, 200);
        QCOMPARE(statusOf(free), QStringLiteral("success"));
    }

    // Refusals that are not wrong guesses (the password or code was right, or nothing was
    // guessed) do not count, however many there are.
    void otherRefusalsDoNotCount_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("sign-in from another device") << "device";
        QTest::newRow("sign-in without a password") << "no password";
        QTest::newRow("code already used") << "used";
        QTest::newRow("course already owned") << "owned";
    }

    void otherRefusalsDoNotCount()
    {
        QFETCH(QString, refusal);
        ServiceProcess service;
        QVERIFY(service.isRunning());
        Guesses g{service};
        const Student s = g.student(QStringLiteral("learner"));
        const Student owner = g.student(QStringLiteral("owner"));
        QVERIFY(!s.token.isEmpty() && !owner.token.isEmpty());
        const QString used = g.freshCode();
        const QString spare = g.freshCode();
        QCOMPARE(g.buy(owner, used, from(4)).status, 200);

        for (int i = 0; i < 2 * kLimit; ++i) {
            RawReply r;
            if (refusal == QLatin1String("device")) {
                Student elsewhere = s;
                elsewhere.device = freshDevice();
                r = g.signIn(elsewhere, s.password, from(2));
                QCOMPARE(r.status, 422);
            } else if (refusal == QLatin1String("no password")) {
                r = g.signIn(s, QString(), from(2));
                QCOMPARE(r.status, 422);
            } else {
                const bool usedCode = refusal == QLatin1String("used");
                r = g.buy(usedCode ? s : owner, usedCode ? used : spare, from(2));
                QCOMPARE(statusOf(r), QStringLiteral("error"));
            }
        }
        QCOMPARE(g.signIn(s, s.password, from(2)).status, 200);
        QCOMPARE(statusOf(g.buy(s, spare, from(2))), QStringLiteral("success"));
    }

    // A right password forgives the account its wrong ones: a student who mistypes now and
    // then is never locked out of their own account.
    void rightPasswordForgivesTheAccount()
    {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        Guesses g{service};
        const Student s = g.student(QStringLiteral("typist"));
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < kLimit - 1; ++i)
                QCOMPARE(g.signIn(s, QStringLiteral("typo-pass"), from(10 + 10 * round + i)).status,
                         401);
            QCOMPARE(g.signIn(s, s.password, from(5 + round)).status, 200);
        }
    }

    // The limit and the window are the service's options; the account may try again once
    // the window has moved past its failures.
    void heldBackUntilTheWindowPasses()
    {
        ServiceProcess service({QStringLiteral("--throttle-limit"), QStringLiteral("2"),
                                QStringLiteral("--throttle-window"), QStringLiteral("2")});
        QVERIFY(service.isRunning());
        Guesses g{service};
        const Student s = g.student(QStringLiteral("patient"));
        QCOMPARE(g.signIn(s, QStringLiteral("wrong-pass"), from(2)).status, 401);
        QCOMPARE(g.signIn(s, QStringLiteral("wrong-pass"), from(3)).status, 401);
        const RawReply held = g.signIn(s, s.password, from(4));
        verifyHeldBack(held, 2);
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(held.retryAfter.toInt() * 1000 + 100);
        QCOMPARE(g.signIn(s, s.password, from(4)).status, 200);
    }

    void throttleOptionsAreChecked_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("no failures let through") << QStringList{"--throttle-limit", "0"};
        QTest::newRow("limit not a number") << QStringList{"--throttle-limit", "ten"};
        QTest::newRow("empty window") << QStringList{"--throttle-window", "0"};
        QTest::newRow("window over a day") << QStringList{"--throttle-window", "86401"};
    }

    void throttleOptionsAreChecked()
    {
        QFETCH(QStringList, options);
        QProcess process;
        process.start(QString::fromUtf8(kServiceBinary),
                      QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                  QStringLiteral("--db"), QStringLiteral(":memory:")} +
                          options);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("--throttle"));
    }
};

QTEST_MAIN(TestServiceThrottle)
#include "tst_service_throttle.moc"
