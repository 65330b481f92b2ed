// The transport's reading of a reply, without a socket: which outcome a status gives, what the
// body becomes, when the token counts as dead, and what the log may show.
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include "api/http_reply.h"
#include "core/log_privacy.h"

using namespace velarin;

// Checks how interpretReply turns an HttpReply into a ReplyOutcome, and that a redacted reply
// shows no secrets once it is log text. Each row of outcomes_data holds the three inputs and the
// three expected results, which outcomes fetches by column name and compares field by field. Every
// reply is built in memory. The macro lets Kind be a column type, because QTest keeps its cells as
// meta-typed values.
Q_DECLARE_METATYPE(ReplyOutcome::Kind)

class TestHttpReply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outcomes_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<ReplyOutcome::Kind>("kind");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("unauthenticated");
        using K = ReplyOutcome::Kind;
        // Four rows share this body, so they show that the status and the answered flag decide
        // what it means.
        const QByteArray signedOut = R"({"message":"Unauthenticated."})";
        QTest::newRow("json object") << true << 200 << QByteArray(R"({"a":1})") << K::Answer
                                     << QJsonValue(QJsonObject{{"a", 1}}) << false;
        QTest::newRow("scalar") << true << 200 << QByteArray(" true ") << K::Answer
                                << QJsonValue(true) << false;
        // Read inside brackets, as a way to accept bare scalars, this would pass as the array
        // [1,2]; it must stay the text it was.
        QTest::newRow("two values stay text")
            << true << 200 << QByteArray("1,2") << K::Answer << QJsonValue("1,2") << false;
        // The mark leaves no trace in the value. The hex escape ends at the brace because that is
        // no hex digit; a body starting with a to f would need a split literal.
        QTest::newRow("byte order mark before json")
            << true << 200 << QByteArray("\xEF\xBB\xBF{\"a\":1}") << K::Answer
            << QJsonValue(QJsonObject{{"a", 1}}) << false;
        QTest::newRow("byte order mark before text") << true << 200 << QByteArray("\xEF\xBB\xBFok")
                                                     << K::Answer << QJsonValue("ok") << false;
        QTest::newRow("html") << true << 200 << QByteArray("<html>hi</html>") << K::Answer
                              << QJsonValue("<html>hi</html>") << false;
        QTest::newRow("401 signed out")
            << true << 401 << signedOut << K::Answer
            << QJsonValue(QJsonObject{{"message", "Unauthenticated."}}) << true;
        // At 401 the status alone settles it, whatever the body says.
        QTest::newRow("401 with any body")
            << true << 401 << QByteArray("gone") << K::Answer << QJsonValue("gone") << true;
        // At 200 the body decides, and only as a top-level message; the next two rows hold the
        // same word elsewhere and stay signed in.
        QTest::newRow("200 bare envelope")
            << true << 200 << signedOut << K::Answer
            << QJsonValue(QJsonObject{{"message", "Unauthenticated."}}) << true;
        QTest::newRow("the word in a page is text")
            << true << 200 << QByteArray("<p>Unauthenticated.</p>") << K::Answer
            << QJsonValue("<p>Unauthenticated.</p>") << false;
        QTest::newRow("the word as a name is a name")
            << true << 200 << QByteArray(R"({"data":{"name":"Unauthenticated."}})") << K::Answer
            << QJsonValue(QJsonObject{{"data", QJsonObject{{"name", "Unauthenticated."}}}})
            << false;
        QTest::newRow("4xx handed on")
            << true << 422 << QByteArray(R"({"errors":{}})") << K::Answer
            << QJsonValue(QJsonObject{{"errors", QJsonObject{}}}) << false;
        // The body is still parsed and handed over, though the kind is an error.
        QTest::newRow("5xx is an error, never a sign-out")
            << true << 502 << signedOut << K::ServerError
            << QJsonValue(QJsonObject{{"message", "Unauthenticated."}}) << false;
        // The answered flag wins over a status of 200, and the body is dropped for a null value.
        QTest::newRow("no answer")
            << false << 200 << signedOut << K::Failure << QJsonValue() << false;
        QTest::newRow("no status")
            << true << 0 << QByteArray("{}") << K::Failure << QJsonValue() << false;
    }

    void outcomes()
    {
        QFETCH(bool, answered);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(ReplyOutcome::Kind, kind);
        QFETCH(QJsonValue, value);
        QFETCH(bool, unauthenticated);
        const ReplyOutcome out = interpretReply(HttpReply{answered, status, body});
        QCOMPARE(out.kind, kind);
        QCOMPARE(out.value, value);
        QCOMPARE(out.unauthenticated, unauthenticated);
    }

    void redactionHidesSecretsAtAnyDepth()
    {
        const QJsonValue reply = QJsonObject{
            {"access_token", "1|tok"},
            {"data", QJsonArray{QJsonObject{{"password", "p"}, {"mobile_id", "d"}, {"id", 7}}}}};
        const QString text = replyText(LogPrivacy::redacted(reply));
        // The short secrets are sought with their quotes, since a bare p or d also occurs in the
        // key names.
        for (const char* secret : {"1|tok", "\"p\"", "\"d\""})
            QVERIFY2(!text.contains(QLatin1String(secret)), secret);
        // An ordinary value must survive, or a redaction that emptied everything would pass. The
        // match has no space after the colon, so it relies on compact JSON.
        QVERIFY(text.contains(QLatin1String("\"id\":7")));
    }
};

QTEST_MAIN(TestHttpReply)
#include "tst_http_reply.moc"
