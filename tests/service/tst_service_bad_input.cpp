// Hostile and broken input: every answer is a clean 4xx envelope or a normal refusal.
#include "service_fixture.h"
#include "service_process.h"
#include "test_env.h"

#include <QFile>
#include <QTcpSocket>
#include <QtTest>

using namespace velarin;

// Sends malformed requests, awkward strings and raw bytes to one running service and checks that
// it refuses or handles them without a server error or a dropped connection. One student, signed
// up in initTestCase, supplies the token for the protected paths. The string list is loaded there
// too and feeds two of the tests. Several tests end with an ordinary request to show that the
// service still answers, and the log is searched last, when it covers all the traffic before it.
class TestServiceBadInput : public QObject
{
    Q_OBJECT

    // The naughty strings make hundreds of wrong sign-ins and codes from one address: with the
    // throttle lifted every one of them reaches the checks behind it.
    ServiceProcess m_service{{QStringLiteral("--throttle-limit"), QStringLiteral("1000000")}};
    // Needs m_service to be built first, since it asks it for root(); members are built in the
    // order they are declared.
    ServiceClient m_client{m_service.root()};
    Student m_student;
    QStringList m_naughty;

    // Success and refusal both count, since many of the strings are valid in some fields. What
    // fails is a 5xx, a connection closed by the service, or an answer without any JSON content.
    static bool clean(const ServiceReply& r)
    {
        return r.status >= 200 && r.status < 500 &&
               r.error != QNetworkReply::RemoteHostClosedError && !r.json.isEmpty();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_service.isRunning());
        m_student = signUp(m_client, QStringLiteral("naughty@velarin.test"));
        QVERIFY(!m_student.token.isEmpty());
        QFile file(QString::fromUtf8(kTestDataDir) + QStringLiteral("/naughty-strings/blns.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An entry that is not a string is kept as an empty one, because toString() gives that for
        // other types.
        for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array())
            m_naughty << v.toString();
        // If the file could not be parsed, the list would be empty and the loops over it would
        // pass without sending anything. This check makes that a failure.
        QVERIFY(m_naughty.size() > 100);
    }

    // The expected status tells how far a request got: 404 for an unknown path, 405 for a known
    // path with the wrong verb, 400 for a body that cannot be decoded, 422 for one that decodes
    // but has bad or missing fields, 413 for one that is too big.
    void refusedCleanly_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");

        QTest::newRow("unknown api path")
            << QByteArray("POST") << "api/nothing/here" << QByteArray() << 404;
        QTest::newRow("unknown site path")
            << QByteArray("GET") << "no/such/page" << QByteArray() << 404;
        QTest::newRow("GET on a POST path")
            << QByteArray("GET") << "api/login" << QByteArray() << 405;
        QTest::newRow("POST on demo") << QByteArray("POST") << "api/demo" << QByteArray() << 405;
        QTest::newRow("PUT") << QByteArray("PUT") << "api/categories" << QByteArray("a=1") << 405;
        QTest::newRow("DELETE") << QByteArray("DELETE") << "api/courses" << QByteArray() << 405;
        // ZZ are not hex digits. The next row ends after a single digit, so a decoder that reads
        // two characters past each percent sign would run over the end.
        QTest::newRow("bad escape")
            << QByteArray("POST") << "api/login" << QByteArray("email=%ZZ") << 400;
        QTest::newRow("cut escape")
            << QByteArray("POST") << "api/login" << QByteArray("email=abc%4") << 400;
        QTest::newRow("not utf-8")
            << QByteArray("POST") << "api/register" << QByteArray("name=%FF%FE%FD") << 400;
        // C0 AF is a two-byte spelling of the slash, whose proper form is the single byte 2F.
        // UTF-8 forbids such longer forms, so the name is refused as undecodable.
        QTest::newRow("overlong utf-8")
            << QByteArray("POST") << "api/register" << QByteArray("name=%C0%AF") << 400;
        QTest::newRow("letters id")
            << QByteArray("POST") << "api/universities" << QByteArray("country_id=abc") << 422;
        QTest::newRow("fraction id")
            << QByteArray("POST") << "api/universities" << QByteArray("country_id=1.5") << 422;
        // Read as a floating-point number this would be 1000, a whole number, so an id must be
        // checked as plain digits.
        QTest::newRow("exponent id")
            << QByteArray("POST") << "api/universities" << QByteArray("country_id=1e3") << 422;
        // Well past the largest signed 64-bit integer, which has 19 digits; the id must be refused
        // and not wrapped or cut to some other number.
        QTest::newRow("huge id") << QByteArray("POST") << "api/universities"
                                 << QByteArray("country_id=99999999999999999999999") << 422;
        // Decodes to a 1 followed by SQL text. A parser that stops at the first character that is
        // not a digit would take it as id 1.
        QTest::newRow("sql id") << QByteArray("POST") << "api/universities"
                                << QByteArray("country_id=1%3B%20DROP%20TABLE%20accounts") << 422;
        QTest::newRow("sql union id")
            << QByteArray("POST") << "api/courses"
            << QByteArray("level_id=1%20UNION%20SELECT%201&university_id=1") << 422;
        QTest::newRow("missing ids") << QByteArray("POST") << "api/courses" << QByteArray() << 422;
        // The body is read as form fields, in which this JSON text supplies none of the required
        // ones. That makes it a 422 for missing fields and not a 400.
        QTest::newRow("json body")
            << QByteArray("POST") << "api/register" << QByteArray("{\"name\":\"x\"}") << 422;
        QTest::newRow("10k name")
            << QByteArray("POST") << "api/register"
            << "name=" + QByteArray(10000, 'n') +
                   "&email=a@b.cc&phone=0791234567&password=123456&mobile_id=x"
            << 422;
        QTest::newRow("10k email") << QByteArray("POST") << "api/forget/password"
                                   << "email=" + QByteArray(10000, 'e') + "%40velarin.test" << 422;
        QTest::newRow("10k device")
            << QByteArray("POST") << "api/login"
            << "email=a@b.cc&password=123456&mobile_id=" + QByteArray(10000, 'd') << 422;
        // The name alone has 1048576 + 10 = 1048586 bytes, just over the limit, so the size must
        // be refused before the fields are looked at.
        QTest::newRow("body over 1 MB") << QByteArray("POST") << "api/register"
                                        << "name=" + QByteArray(1024 * 1024 + 10, 'x') << 413;
    }

    void refusedCleanly()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // postRaw() takes the path without its api/ prefix, so mid(4) turns "api/login" into
        // "login". A new POST row must therefore start with api/. Other verbs go through send()
        // with the whole path.
        const ServiceReply reply =
            verb == "POST" ? m_client.postRaw(path.mid(4), body) : m_client.send(verb, path, body);
        QCOMPARE(reply.status, status);
        QVERIFY2(!reply.message().isEmpty(), reply.body.left(200).constData());
        // Compares the start only, so a charset after the type is allowed. The unknown site path
        // must answer in JSON as well.
        QVERIFY(reply.header("Content-Type").startsWith("application/json"));
    }

    void sqlMetacharactersAreJustText()
    {
        // Pasted into a statement, the first quote would close the text and the rest would run as
        // SQL. It serves as password, device and name.
        const QString sly = QStringLiteral("x' OR '1'='1'; DROP TABLE accounts; --");
        const ServiceReply login =
            m_client.post(QStringLiteral("login"),
                          loginFields(QStringLiteral("student@velarin.test' --"), sly, sly));
        QVERIFY(login.status >= 400 && login.status < 500);
        QVERIFY(!login.json.contains(QStringLiteral("access_token")));
        // Stored as typed and read back as typed.
        const ServiceReply update =
            m_client.post(QStringLiteral("update/profile"),
                          {{QStringLiteral("name"), sly},
                           {QStringLiteral("email"), m_student.email},
                           {QStringLiteral("password"), QString()},
                           {QStringLiteral("phone"), QStringLiteral("0791112233")}},
                          m_student.token);
        QCOMPARE(update.status, 200);
        // Besides the unchanged name, this shows that the account can still be found, so the DROP
        // TABLE in the text was never run.
        QCOMPARE(m_client.post(QStringLiteral("me"), {}, m_student.token)
                     .data()[QStringLiteral("name")]
                     .toString(),
                 sly);
        QCOMPARE(m_client.post(QStringLiteral("categories")).status, 200);
    }

    void naughtyStringsAsFields()
    {
        // Numbers the strings from 1. The number keeps each sign-up's address and device distinct
        // even where strings repeat or are empty, and it names the failing string in the message.
        int n = 0;
        for (const QString& s : std::as_const(m_naughty)) {
            ++n;
            // Eight requests per string, all sent before the first answer is checked. The profile
            // update varies the name alone and leaves the password empty, so the student's token
            // stays good for the strings that follow.
            QList<ServiceReply> replies{
                m_client.post(
                    QStringLiteral("register"),
                    {{QStringLiteral("name"), s},
                     {QStringLiteral("email"), QStringLiteral("blns%1@velarin.test").arg(n)},
                     {QStringLiteral("phone"), s},
                     {QStringLiteral("password"), s},
                     {QStringLiteral("mobile_id"), s + QString::number(n)}}),
                m_client.post(QStringLiteral("login"), loginFields(s, s, s)),
                m_client.post(QStringLiteral("forget/password"), {{QStringLiteral("email"), s}}),
                m_client.post(QStringLiteral("universities"), {{QStringLiteral("country_id"), s}}),
                m_client.post(QStringLiteral("courses"), {{QStringLiteral("category_id"), s},
                                                          {QStringLiteral("level_id"), s},
                                                          {QStringLiteral("country_id"), s},
                                                          {QStringLiteral("university_id"), s}}),
                m_client.post(QStringLiteral("buy/course"),
                              {{QStringLiteral("course_id"), QStringLiteral("1")},
                               {QStringLiteral("code"), s}},
                              m_student.token),
                m_client.post(QStringLiteral("get/material/videos"),
                              {{QStringLiteral("material_id"), s}}, m_student.token),
                m_client.post(QStringLiteral("update/profile"),
                              {{QStringLiteral("name"), s},
                               {QStringLiteral("email"), m_student.email},
                               {QStringLiteral("password"), QString()},
                               {QStringLiteral("phone"), QStringLiteral("0791112233")}},
                              m_student.token),
            };
            // As a bearer token too, where it can travel in a header at all.
            const bool headerSafe = std::none_of(s.begin(), s.end(), [](QChar c) {
                // Control characters, among them the line breaks that would end a header early,
                // cannot be part of a header value. Strings with one are left out of the token
                // request but still go through the form fields.
                return c.unicode() < 0x20 || c.unicode() == 0x7f;
            });
            if (headerSafe)
                replies.append(m_client.post(QStringLiteral("me"), {}, s));
            for (const ServiceReply& r : replies)
                QVERIFY2(clean(r), qPrintable(QStringLiteral("string %1 -> %2 %3")
                                                  .arg(n)
                                                  .arg(r.status)
                                                  .arg(QString::fromUtf8(r.body.left(120)))));
        }
        // Still serving, still the same student.
        QCOMPARE(m_client.post(QStringLiteral("me"), {}, m_student.token).status, 200);
    }

    void naughtyWatermarkIsEscaped()
    {
        for (const QString& s : std::as_const(m_naughty)) {
            QUrl url = m_client.url(QStringLiteral("video/"));
            QUrlQuery query;
            // Passed as it is, while the watermark below is percent-encoded first. QUrlQuery takes
            // existing percent sequences as already encoded, so without that step a "%41" in the
            // watermark would arrive as "A".
            query.addQueryItem(QStringLiteral("videoId"), s);
            query.addQueryItem(QStringLiteral("waterMark"),
                               QString::fromLatin1(QUrl::toPercentEncoding(s)));
            url.setQuery(query);
            const ServiceReply reply = m_client.get(url.toString(QUrl::FullyEncoded));
            QVERIFY2(reply.status >= 200 && reply.status < 500,
                     qPrintable(QString::number(reply.status)));
            // The whole page is searched, so its own markup must not contain a bare script tag
            // without attributes either.
            QVERIFY(!reply.body.contains("<script>"));
        }
    }

    void garbageOnTheSocket_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::newRow("no http") << QByteArray("HELLO\r\n\r\n");
        QTest::newRow("bad version") << QByteArray("POST /api/login HTTP/9.9\r\n\r\n");
        QTest::newRow("bad length")
            << QByteArray("POST /api/login HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n");
        QTest::newRow("huge header")
            << ("GET / HTTP/1.1\r\nHost: x\r\nX-A: " + QByteArray(20000, 'a') + "\r\n\r\n");
        // The length is given because the first byte is zero; without it the text would end there
        // and nothing would be sent.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe\r\n\r\n", 8);
    }

    void garbageOnTheSocket()
    {
        QFETCH(QByteArray, raw);
        // A plain socket, since an HTTP client would not send requests this broken.
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_service.port()));
        QVERIFY(socket.waitForConnected(5000));
        socket.write(raw);
        socket.waitForBytesWritten(5000);
        QByteArray answer;
        // Collects the answer piece by piece until the service closes the connection or stays
        // silent for three seconds, so a connection left open costs that long.
        while (socket.waitForReadyRead(3000))
            answer += socket.readAll();
        // Closing the connection without a word is accepted too. If there is an answer, it must be
        // a 4xx.
        if (!answer.isEmpty()) {
            // In "HTTP/1.1 400" the version takes eight characters and a blank follows, so the
            // status starts at index 9. Text that is not a number gives 0 and fails the range
            // check.
            const int status = answer.mid(9, 3).toInt();
            QVERIFY2(status >= 400 && status < 500, answer.left(80).constData());
        }
        QCOMPARE(m_client.post(QStringLiteral("categories")).status, 200);
    }

    // Declared last so that it runs last, after the sign-ins, updates and raw requests above have
    // been logged.
    void logHasNoSecrets()
    {
        const QString log = m_service.log();
        // Shows first that the log has content and covers sign-ins; on an empty log the two
        // searches below would pass without proving anything.
        QVERIFY(log.contains(QLatin1String("POST /api/login")));
        QVERIFY(!log.contains(m_student.token));
        QVERIFY(!log.contains(QLatin1String("pass-1234")));
    }
};

QTEST_MAIN(TestServiceBadInput)
#include "tst_service_bad_input.moc"
