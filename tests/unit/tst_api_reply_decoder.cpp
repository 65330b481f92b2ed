// Reading replies into typed results: which failure each reply shape gives (refused, field
// errors, signed out, broken), for list, record, message and account calls, with the
// message and field errors a failure carries.
#include <QJsonDocument>
#include <QTest>
#include <optional>

#include "api/http_reply.h"
#include "api/reply_decoder.h"
#include "models/auth/login_model.h"
#include "models/courses/catalogue_entry.h"

using namespace velarin;

using Kind = ApiFailure::Kind;
using ReplyDecoder::FieldErrors;

// Lets the optional kind travel in a QVariant as a test column. The macro has to stand outside any
// namespace and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(std::optional<ApiFailure::Kind>)

namespace {

// Brings results of different value types down to one type that a table can compare: nothing for
// success, else the failure. The decoded value is dropped here and checked in
// resultsCarryTheDecodedRecords().
template <class T> std::optional<ApiFailure> failureOf(const ApiResult<T>& result)
{
    if (result)
        return std::nullopt;
    return result.failure();
}

// The reply read by one decoder, by name.
std::optional<ApiFailure> decode(const QString& decoder, const QJsonValue& reply)
{
    if (decoder == QLatin1String("list"))
        return failureOf(ReplyDecoder::list<CatalogueEntry>(reply));
    if (decoder == QLatin1String("record"))
        return failureOf(ReplyDecoder::record<LoginModel>(reply));
    if (decoder == QLatin1String("message"))
        return failureOf(ReplyDecoder::message(reply));
    if (decoder == QLatin1String("done"))
        return failureOf(ReplyDecoder::done(reply, FieldErrors::Ignored));
    if (decoder == QLatin1String("done, field errors fail"))
        return failureOf(ReplyDecoder::done(reply, FieldErrors::Fail));
    if (decoder == QLatin1String("sign-in"))
        return failureOf(ReplyDecoder::signedIn(reply, true));
    // Any name not matched above ends here, "sign-up" among them, so a misspelt decoder name in a
    // row runs the sign-up reading without an error. The flag is what separates the two: with true
    // a message in the reply refuses the sign-in, with false it is accepted.
    return failureOf(ReplyDecoder::signedIn(reply, false));
}

} // namespace

// Feeds raw reply bodies through decodeReplyBody() and the decoders. The failures table checks how
// a reply is classed, the other test what a successful one contains.
class TestApiReplyDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failures_data()
    {
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<Kind>>("kind"); // none: a result
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fieldErrors");

        // An empty optional marks the rows that must succeed. Their message and fieldErrors
        // columns are never compared, because failures() returns before it reaches them.
        const std::optional<Kind> ok;
        const QByteArray student =
            R"({"status":"success","access_token":"t","data":{"id":7,"email":"a@b.c"}})";
        QTest::newRow("list") << "list" << QByteArray(R"({"data":[{"id":1},{"id":2}]})") << ok << ""
                              << false;
        QTest::newRow("list refused")
            << "list" << QByteArray(R"({"status":"error","message":"No access"})")
            << std::optional(Kind::Refused) << "No access" << false;
        // The reply holds an errors object, yet its data is a valid, empty list, so the call
        // succeeds.
        QTest::newRow("a fetch does not read field errors")
            << "list" << QByteArray(R"({"errors":{"email":["x"]},"data":[]})") << ok << "" << false;
        // No status is given here: the errors object alone makes the failure, and the message
        // comes along with it.
        QTest::newRow("field errors fail where they count")
            << "done, field errors fail"
            << QByteArray(R"({"message":"The given data was invalid.","errors":{"email":["x"]}})")
            << std::optional(Kind::FieldErrors) << "The given data was invalid." << true;
        // Ignored means that field errors do not cause a failure. They are still attached when the
        // status does, and the kind stays Refused.
        QTest::newRow("a refusal keeps the fields it names")
            << "done" << QByteArray(R"({"status":"error","message":"m","errors":{"code":["x"]}})")
            << std::optional(Kind::Refused) << "m" << true;
        QTest::newRow("list data not a list") << "list" << QByteArray(R"({"data":{"id":1}})")
                                              << std::optional(Kind::BrokenReply) << "" << false;
        QTest::newRow("list element not a record")
            << "list" << QByteArray(R"({"data":[1]})") << std::optional(Kind::BrokenReply) << ""
            << false;
        QTest::newRow("no envelope")
            << "done" << QByteArray("[1,2]") << std::optional(Kind::BrokenReply) << "" << false;
        QTest::newRow("a page") << "message" << QByteArray("<html>down</html>")
                                << std::optional(Kind::BrokenReply) << "" << false;
        // With neither an error status nor a data list, the message decides and the student counts
        // as signed out. The same message beside an error status is a plain refusal, as a row
        // below shows.
        QTest::newRow("unusable and signed out")
            << "list" << QByteArray(R"({"message":"Unauthenticated."})")
            << std::optional(Kind::SignedOut) << "Unauthenticated." << false;
        // The body is valid JSON, but a bare string and not an object with a message, so the word
        // has no effect and the failure carries no message.
        QTest::newRow("the word as a text is broken, not a sign-out")
            << "record" << QByteArray(R"("Unauthenticated.")") << std::optional(Kind::BrokenReply)
            << "" << false;
        QTest::newRow("a refusal saying signed out is a refusal")
            << "list" << QByteArray(R"({"status":"error","message":"Unauthenticated."})")
            << std::optional(Kind::Refused) << "Unauthenticated." << false;
        QTest::newRow("record") << "record" << QByteArray(R"({"data":{"id":7}})") << ok << ""
                                << false;
        QTest::newRow("record missing") << "record" << QByteArray(R"({"status":"success"})")
                                        << std::optional(Kind::BrokenReply) << "" << false;
        // A text where a number belongs is not converted or replaced by a default; it breaks the
        // whole record.
        QTest::newRow("record with a bad field")
            << "record" << QByteArray(R"({"data":{"id":"seven"}})")
            << std::optional(Kind::BrokenReply) << "" << false;
        QTest::newRow("message") << "message" << QByteArray(R"({"message":"Bye"})") << ok << ""
                                 << false;
        QTest::newRow("sign-in") << "sign-in" << student << ok << "" << false;
        // Token and data are both present, so the message alone turns this into a refusal. The
        // next row reads the same shape as a successful sign-up, which also shows that an empty
        // data object is enough for a student.
        QTest::newRow("sign-in with a message")
            << "sign-in" << QByteArray(R"({"message":"Blocked","access_token":"t","data":{}})")
            << std::optional(Kind::Refused) << "Blocked" << false;
        QTest::newRow("sign-up with a message")
            << "sign-up" << QByteArray(R"({"message":"Welcome","access_token":"t","data":{}})")
            << ok << "" << false;
        QTest::newRow("sign-up field errors")
            << "sign-up" << QByteArray(R"({"errors":{"phone":["x"]}})")
            << std::optional(Kind::FieldErrors) << "" << true;
        // A success status does not make up for the missing token.
        QTest::newRow("sign-in without token")
            << "sign-in" << QByteArray(R"({"status":"success","data":{"id":7}})")
            << std::optional(Kind::BrokenReply) << "" << false;
        QTest::newRow("sign-up student not a record")
            << "sign-up" << QByteArray(R"({"access_token":"t","data":[1]})")
            << std::optional(Kind::BrokenReply) << "" << false;
    }

    void failures()
    {
        QFETCH(QString, decoder);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<Kind>, kind);
        QFETCH(QString, message);
        QFETCH(bool, fieldErrors);
        const std::optional<ApiFailure> failure = decode(decoder, decodeReplyBody(body));
        // Compared first, so that past the early return both optionals are known to hold a value
        // and `*kind` can be read.
        QCOMPARE(failure.has_value(), kind.has_value());
        if (!failure)
            return;
        // Compared as int so that a mismatch prints both numbers.
        QCOMPARE(int(failure->kind), int(*kind));
        QCOMPARE(failure->message, message);
        // Only the presence of field errors is checked, not which fields or texts they hold.
        QCOMPARE(failure->fieldErrors.has_value(), fieldErrors);
    }

    void resultsCarryTheDecodedRecords()
    {
        const ApiResult<QList<CatalogueEntry>> list = ReplyDecoder::list<CatalogueEntry>(
            decodeReplyBody(R"({"data":[{"id":1,"name":"A"},{"id":2,"name":"B"}]})"));
        // QVERIFY leaves the test when the result is a failure, so the value below is read from a
        // success only. The second element is checked because it shows that the list keeps its
        // order and length.
        QVERIFY(list);
        QCOMPARE(list->size(), 2);
        QCOMPARE(list->at(1).name, QStringLiteral("B"));

        const ApiResult<SignedIn> in = ReplyDecoder::signedIn(
            decodeReplyBody(
                R"({"access_token":"tok","data":{"id":7,"email":"a@b.c","watermark":"W"}})"),
            true);
        QVERIFY(in);
        QCOMPARE(in->token, QStringLiteral("tok"));
        QCOMPARE(in->student.id, 7);
        QCOMPARE(in->student.watermark, QStringLiteral("W"));

        const ApiResult<QString> said =
            ReplyDecoder::message(decodeReplyBody(R"({"message":"Bye"})"));
        QVERIFY(said);
        QCOMPARE(said.value(), QStringLiteral("Bye"));
    }
};

QTEST_MAIN(TestApiReplyDecoder)
#include "tst_api_reply_decoder.moc"
