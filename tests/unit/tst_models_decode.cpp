/*
 * Checks how JSON is decoded into the model records: which values are refused and with what
 * message, which ones fall back to defaults, and that each key lands in its own field. Fixture
 * text is parsed by object() or value() and passed on to a decoder looked up by name, to a
 * record's own fromJson, to decodeList or to a JsonReader. errorOf turns a thrown DecodeError into
 * a string, so success and failure can both be checked with QCOMPARE. Most tests are table-driven:
 * a slot ending in _data fills the rows and its namesake runs once for each of them.
 */
#include "model_decoders.h"
#include "models/pagination_model.h"

#include <QJsonDocument>
#include <QtTest>
#include <functional>

using namespace velarin;

namespace {

// Parses a fixture that must be a JSON object. A broken fixture ends the whole run through qFatal,
// so a typo in a row can't pass for a decoder's answer.
QJsonObject object(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qFatal("bad fixture JSON: %s", json.constData());
    return doc.object();
}

// Parses any single JSON value by wrapping it in brackets and taking the first element: null
// becomes [null], and at(0) gives back the null. Malformed text yields a document that is not an
// array and ends the run.
QJsonValue value(const QByteArray& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson("[" + json + "]");
    if (!doc.isArray())
        qFatal("bad fixture JSON: %s", json.constData());
    return doc.array().at(0);
}

// The DecodeError message of a call, or "" when it decoded.
QString errorOf(const std::function<void()>& decode)
{
    // Only DecodeError is caught. Any other exception passes through and is not mistaken for a
    // refused value.
    try {
        decode();
    } catch (const DecodeError& e) {
        return QString::fromUtf8(e.what());
    }
    // A null QString compares equal to an empty one, so rows may write success as QString().
    return {};
}

// Finds a decoder by the record name used in the rows. A misspelled name ends the run here instead
// of dereferencing a null pointer.
const ModelDecoder& decoder(const QString& name)
{
    const ModelDecoder* d = findModelDecoder(name);
    if (!d)
        qFatal("no decoder named %s", qPrintable(name));
    return *d;
}

// Holds every CatalogueEntry key, each with its own value: the integers differ from one another
// and from the price 7.5, and so do the texts. Giving two keys the same value would hide a mix-up
// between their fields.
const QByteArray kCourse =
    R"({"id":1,"course":"c","name":"n","type":"t","country_id":2,"university_id":3,)"
    R"("level_id":4,"category_id":5,"course_id":6,"price":7.5,"duration":8,"video_code":"v",)"
    R"("color":"#0E4690","img":"i.png","status":"s","end_days":9,"created_at":"2024-01-01"})";
// Same rule as for kCourse: all values differ. It is used alone for InfoModel and nested under
// "info" for HomeModel, so a new InfoModel key has to be added only here.
const QByteArray kInfo =
    R"({"id":3,"site_name":"a","site_description":"b","end_year":"2025","phone":"c",)"
    R"("email":"d","address":"e","site_logo":"f","site_icon":"g","facebook":"h",)"
    R"("twitter":"i","instagram":"j","linkedin":"k","youtube":"l","whatsapp":"m",)"
    R"("recording_video":"n","one_signal_app_id":"o","one_signal_auth":"p",)"
    R"("created_at":"q","updated_at":"r"})";

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declared order. A slot
// with the _data suffix is not a test itself; renaming a test without its _data partner leaves it
// without rows.
class TstModelsDecode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rejectsWrongTypes_data();
    void rejectsWrongTypes();
    void acceptsWholeNumbersInRange_data();
    void acceptsWholeNumbersInRange();
    void missingAndNullGiveDefaults_data();
    void missingAndNullGiveDefaults();
    void readsEveryKeyIntoItsField_data();
    void readsEveryKeyIntoItsField();
    void coursePriceTakesRealsMaterialPriceDoesNot();
    void envelopeEdgeCases();
    void envelopeNeedsAnObject_data();
    void envelopeNeedsAnObject();
    void absentIsNotEmpty();
    void lists_data();
    void lists();
    void readerHelpers_data();
    void readerHelpers();
};

// Each row breaks a single key and leaves the others out, which decoding allows, so the message
// can have only one cause. The prefix of the message is the record that found the fault.
void TstModelsDecode::rejectsWrongTypes_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");

    // The values must be streamed in the order and with the types of the columns above, hence the
    // explicit conversions to QString.
    const auto row = [](const char* tag, const char* record, const QByteArray& json,
                        const char* message) {
        QTest::newRow(tag) << QString::fromLatin1(record) << json << QString::fromUtf8(message);
    };
    // Integer keys are refused in three ways: another JSON type "is not an integer", a number with
    // a fraction "is not a whole number", and a whole number that doesn't fit an int "is out of
    // range".
    row("text for integer", "LoginModel", R"({"id":"5"})", R"(LoginModel: "id" is not an integer)");
    row("bool for integer", "CatalogueEntry", R"({"end_days":true})",
        R"(CatalogueEntry: "end_days" is not an integer)");
    row("list for integer", "InfoModel", R"({"id":[1]})", R"(InfoModel: "id" is not an integer)");
    row("fraction for integer", "CatalogueEntry", R"({"duration":5.5})",
        R"(CatalogueEntry: "duration" is not a whole number)");
    // A fraction this small must still be refused, so a decoder may not round or allow a tolerance
    // of this size.
    row("small fraction", "MaterialModel", R"({"material_id":1.000001})",
        R"(MaterialModel: "material_id" is not a whole number)");
    // One above the largest int, 2147483647. The next row is one below the smallest, and the
    // limits themselves are accepted in acceptsWholeNumbersInRange.
    row("above int range", "CatalogueEntry", R"({"country_id":2147483648})",
        R"(CatalogueEntry: "country_id" is out of range)");
    row("below int range", "CatalogueEntry", R"({"level_id":-2147483649})",
        R"(CatalogueEntry: "level_id" is out of range)");
    // Keeping only the low 32 bits of this value would give -1, so the range has to be checked on
    // the wide value.
    row("64-bit integer", "LoginModel", R"({"id":9223372036854775807})",
        R"(LoginModel: "id" is out of range)");
    // 1e300 is a whole number, so only the range check can stop it. That check has to come before
    // the conversion, as turning a double outside the int range into an int is undefined in C++.
    row("huge real", "MainApiModel", R"({"current_balance":1e300})",
        R"(MainApiModel: "current_balance" is out of range)");
    row("envelope amount fraction", "MainApiModel", R"({"total_amount_deposits":0.5})",
        R"(MainApiModel: "total_amount_deposits" is not a whole number)");
    row("bool for text", "InfoModel", R"({"site_name":false})",
        R"(InfoModel: "site_name" is not a text)");
    row("number for text", "CatalogueEntry", R"({"name":5})",
        R"(CatalogueEntry: "name" is not a text)");
    row("object for text", "MainApiModel", R"({"message":{"x":1}})",
        R"(MainApiModel: "message" is not a text)");
    row("text for price", "CatalogueEntry", R"({"price":"12"})",
        R"(CatalogueEntry: "price" is not a number)");
    // The same key differs by record: CatalogueEntry takes a real price, MaterialModel only a
    // whole one.
    row("fraction price of a subject", "MaterialModel", R"({"price":12.5})",
        R"(MaterialModel: "price" is not a whole number)");
    row("slider not a list", "HomeModel", R"({"slider":"a.png"})",
        R"(HomeModel: "slider" is not a list of texts)");
    row("number in slider", "HomeModel", R"({"slider":["a.png",1]})",
        R"(HomeModel: "slider" is not a list of texts)");
    // Null stands for a missing value only as the value of a key. Inside a list it is a wrong
    // element and the list is refused.
    row("null in slider", "HomeModel", R"({"slider":["a.png",null]})",
        R"(HomeModel: "slider" is not a list of texts)");
    row("info not an object", "HomeModel", R"({"info":[]})",
        R"(HomeModel: "info" is not an object)");
    // The message names the innermost record and its key; the outer key "course" does not appear
    // in it.
    row("nested record names itself", "CheckSubscriptionModel", R"({"course":{"id":"7"}})",
        R"(CatalogueEntry: "id" is not an integer)");
    row("nested info field", "HomeModel", R"({"info":{"email":1}})",
        R"(InfoModel: "email" is not a text)");
    row("errors not an object", "MainApiModel", R"({"errors":["email"]})",
        R"(MainApiModel: "errors" is not an object)");
    // The lists under "errors" are decoded as an ErrorModel, so the prefix changes from the
    // envelope to that record.
    row("error list of numbers", "MainApiModel", R"({"errors":{"email":[1]}})",
        R"(ErrorModel: "email" is not a list of texts)");
    row("error text not in a list", "ErrorModel", R"({"code":"wrong"})",
        R"(ErrorModel: "code" is not a list of texts)");
    // Optional means that a key may be missing or null. A value of the wrong type is still an
    // error, not an unset field.
    row("optional news id text", "NewsFeedModel", R"({"id":"1"})",
        R"(NewsFeedModel: "id" is not an integer)");
    row("optional quiz title number", "QuizModel", R"({"title":1})",
        R"(QuizModel: "title" is not a text)");
}

// If a bad value were accepted, errorOf would return an empty text and the comparison with the
// message would fail.
void TstModelsDecode::rejectsWrongTypes()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    const QJsonObject input = object(json);
    QCOMPARE(errorOf([&] { decoder(record).decode(input); }), message);
}

void TstModelsDecode::acceptsWholeNumbersInRange_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << QByteArray("5") << 5;
    // Qt cannot tell 5.0 from 5; a whole real is a whole number.
    QTest::newRow("whole real") << QByteArray("5.0") << 5;
    // 1e2 is 100 and is accepted: what counts is the value of the number, not how it is written.
    QTest::newRow("exponent") << QByteArray("1e2") << 100;
    QTest::newRow("negative zero") << QByteArray("-0.0") << 0;
    QTest::newRow("negative") << QByteArray("-12") << -12;
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647;
    // The minus sign applies to the literal 2147483648, which does not fit an int, so LL makes it
    // a wider type before the cast back.
    QTest::newRow("int min") << QByteArray("-2147483648") << int(-2147483648LL);
}

// The number is spliced into the JSON text, so Qt's own parsing of forms such as 5.0 is covered
// too. NewsFeedModel keeps its id in an optional, the other two in a plain int.
void TstModelsDecode::acceptsWholeNumbersInRange()
{
    QFETCH(QByteArray, number);
    QFETCH(int, expected);
    const QJsonObject input = object(R"({"id":)" + number + "}");
    QCOMPARE(CatalogueEntry::fromJson(input).id, expected);
    QCOMPARE(MaterialModel::fromJson(input).id, expected);
    QCOMPARE(NewsFeedModel::fromJson(input).id, std::optional<int>(expected));
}

// The rows come from kModelDecoders, so a record added to that table gets its two rows without a
// change here.
void TstModelsDecode::missingAndNullGiveDefaults_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("allNull");
    for (const ModelDecoder& d : kModelDecoders) {
        QTest::addRow("%s missing", d.name) << QString::fromLatin1(d.name) << false;
        QTest::addRow("%s null", d.name) << QString::fromLatin1(d.name) << true;
    }
}

void TstModelsDecode::missingAndNullGiveDefaults()
{
    QFETCH(QString, record);
    QFETCH(bool, allNull);
    const ModelDecoder& d = decoder(record);
    const OrderedJson defaults = d.defaults();
    // The encoder's keys are the decoder's keys: setting each to null must change nothing.
    QJsonObject input;
    // Without allNull the input stays an empty object, which is the case where all keys are
    // missing.
    if (allNull)
        for (const QString& key : defaults.keys())
            input.insert(key, QJsonValue::Null);
    // Comparing the encoded text rather than the records lets one test serve all types, and it
    // checks the key order as well.
    QCOMPARE(d.decode(input).toJsonText(), defaults.toJsonText());
}

// A row must list every key of its record. The encoder also writes keys that were missing from the
// input, so leaving out "end_days" would bring it back as 0 and the comparison would fail.
void TstModelsDecode::readsEveryKeyIntoItsField_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    // Qt Test stores a const char* as a QString, so a plain literal fits the record column.
    QTest::newRow("envelope") << "MainApiModel"
                              << QByteArray(
                                     R"({"status":"ok","message":"m","data":[1,{"b":2,"a":1}],)"
                                     R"("access_token":"tok","total_amount_deposits":1,)"
                                     R"("total_amounts_withdrawal":-2,"current_balance":3,)"
                                     R"("errors":{"name":["a"],"email":["b"],"phone":["c"],)"
                                     R"("password":["d"],"mobile_id":["e"],"code":["f","g"]}})");
    QTest::newRow("login") << "LoginModel"
                           << QByteArray(
                                  R"({"id":42,"name":"سارة","email":"s@x.org","phone":"0791",)"
                                  R"("noti_id":"n","info":"i","status":"active","if_block":"0",)"
                                  R"("mobile_id":"dev","watermark":"w","email_verified_at":"a",)"
                                  R"("created_at":"b","updated_at":"c"})");
    QTest::newRow("info") << "InfoModel" << kInfo;
    QTest::newRow("home") << "HomeModel"
                          << QByteArray(R"({"slider":["b.png","a.png"],"info":)" + kInfo + "}");
    // The two subjects get different ids, 1 and 77, so a swap of course and material shows. The
    // quote before id in the pattern keeps keys such as "country_id" out of the replacement, and
    // the copy is needed because replace changes its object.
    QTest::newRow("subscription") << "CheckSubscriptionModel"
                                  << QByteArray(
                                         R"({"course":)" + kCourse + R"(,"material":)" +
                                         QByteArray(kCourse).replace("\"id\":1", "\"id\":77") +
                                         "}");
    QTest::newRow("catalogue entry") << "CatalogueEntry" << kCourse;
    QTest::newRow("own subject")
        << "MaterialModel"
        << QByteArray(R"({"id":1,"material":"m","material_id":2,"price":300,"color":"#FFFFFF",)"
                      R"("img":"x.png","status":"s","end_days":4,"created_at":"c"})");
    QTest::newRow("news")
        << "NewsFeedModel"
        << QByteArray(R"({"id":1,"title":"t","img":"i","content":"<p>x</p>","created_at":"c",)"
                      R"("updated_at":"u"})");
    QTest::newRow("quiz") << "QuizModel"
                          << QByteArray(R"({"id":1,"title":"t","link":"http://127.0.0.1/q",)"
                                        R"("created_at":"c","updated_at":"u"})");
}

void TstModelsDecode::readsEveryKeyIntoItsField()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    // Every key holds a distinct value, so a key read into the wrong field shows.
    const QJsonObject input = object(json);
    // QJsonObject comparison ignores key order, so the rows may list keys in any order.
    QCOMPARE(decoder(record).decode(input).toJsonObject(), input);
}

void TstModelsDecode::coursePriceTakesRealsMaterialPriceDoesNot()
{
    QCOMPARE(CatalogueEntry::fromJson(object(R"({"price":12.5})")).price, 12.5);
    QCOMPARE(CatalogueEntry::fromJson(object(R"({"price":12})")).price, 12.0);
    // Negative prices pass through unchanged; decoding does not limit the range to zero and above.
    QCOMPARE(CatalogueEntry::fromJson(object(R"({"price":-1e-3})")).price, -1e-3);
    QCOMPARE(MaterialModel::fromJson(object(R"({"price":12})")).price, 12);
    QCOMPARE(MaterialModel::fromJson(object(R"({"price":12.0})")).price, 12);
    QCOMPARE(errorOf([] { MaterialModel::fromJson(object(R"({"price":12.5})")); }),
             QStringLiteral(R"(MaterialModel: "price" is not a whole number)"));

    // Keys that were not sent must leave their fields as a default-constructed record has them,
    // which comparing the whole record checks at once.
    const CatalogueEntry entry = CatalogueEntry::fromJson(object(R"({"id":5,"name":"A"})"));
    CatalogueEntry expected;
    expected.id = 5;
    expected.name = QStringLiteral("A");
    QCOMPARE(entry, expected);
}

void TstModelsDecode::envelopeEdgeCases()
{
    const MainApiModel empty = MainApiModel::fromReply(QJsonObject{});
    QCOMPARE(empty, MainApiModel{});
    QVERIFY(empty.data.isNull());
    // An empty reply has no status and does not count as an error.
    QVERIFY(!empty.isError());
    QVERIFY(!empty.errors);

    const MainApiModel error =
        MainApiModel::fromJson(object(R"({"status":"error","message":"x"})"));
    QVERIFY(error.isError());
    QCOMPARE(error.message, QStringLiteral("x"));
    QVERIFY(!error.errors);

    // Here field errors arrive without the status "error", and isError() stays false. The two are
    // independent, so code that looks at only one of them misses the other.
    const MainApiModel refused =
        MainApiModel::fromJson(object(R"({"message":"bad","errors":{"email":["taken"]}})"));
    QVERIFY(!refused.isError());
    ErrorModel onlyEmail;
    onlyEmail.email = QStringList{QStringLiteral("taken")};
    QCOMPARE(refused.errors, std::optional<ErrorModel>(onlyEmail));

    // "data" is kept as sent, whatever its type.
    QCOMPARE(MainApiModel::fromJson(object(R"({"data":"text"})")).data, QJsonValue("text"));
    // A null "data" and a missing one both end up as a null value, so they can't be told apart
    // after decoding.
    QCOMPARE(MainApiModel::fromJson(object(R"({"data":null})")).data, QJsonValue());
}

// An undefined or null reply is refused as a whole, although a null under a single key merely
// gives that key's default.
void TstModelsDecode::envelopeNeedsAnObject_data()
{
    QTest::addColumn<QJsonValue>("reply");
    QTest::newRow("array") << QJsonValue(QJsonArray{1});
    QTest::newRow("text") << QJsonValue(QStringLiteral("<html>"));
    QTest::newRow("null") << QJsonValue();
    QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined);
}

void TstModelsDecode::envelopeNeedsAnObject()
{
    QFETCH(QJsonValue, reply);
    QCOMPARE(errorOf([&] { MainApiModel::fromReply(reply); }),
             QStringLiteral("MainApiModel: the reply is not an object"));
}

// An optional field keeps "not sent" apart from "sent but empty". An empty "info" object gives a
// set InfoModel full of defaults and an empty "slider" gives a set empty list, while a missing or
// null key leaves the optional unset.
void TstModelsDecode::absentIsNotEmpty()
{
    const HomeModel noSlider = HomeModel::fromJson(object(R"({"info":{}})"));
    QVERIFY(!noSlider.slider);
    QCOMPARE(noSlider.info, std::optional<InfoModel>(InfoModel{}));
    QCOMPARE(HomeModel::fromJson(object(R"({"slider":[]})")).slider,
             std::optional<QStringList>(QStringList{}));

    const CheckSubscriptionModel neither =
        CheckSubscriptionModel::fromJson(object(R"({"course":null,"material":null})"));
    QVERIFY(!neither.course && !neither.material);

    const NewsFeedModel untitled = NewsFeedModel::fromJson(object(R"({"id":3,"content":""})"));
    QCOMPARE(untitled.id, std::optional<int>(3));
    QVERIFY(!untitled.title);
    // The content is set even though its text is empty. QString() works as the expected value
    // because null and empty strings compare equal.
    QCOMPARE(untitled.content, std::optional<QString>(QString()));

    const QuizModel quiz = QuizModel::fromJson(object(R"({"title":null,"link":"l"})"));
    QVERIFY(!quiz.id && !quiz.title && !quiz.createdAt);
    QCOMPARE(quiz.link, std::optional<QString>(QStringLiteral("l")));
}

void TstModelsDecode::lists_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("message");
    // The third element is an empty object and decodes to a record with id 0, hence 3, 1, 0, 2.
    // Unknown keys are skipped without looking at their values, even when these hold an "id" of
    // the wrong type.
    QTest::newRow("order kept, unknown keys ignored")
        << QByteArray(R"([{"id":3},{"aaa":[true],"id":1,"zzz":{"id":"x"}},{},{"id":2}])")
        << QList<int>{3, 1, 0, 2} << QString();
    QTest::newRow("empty") << QByteArray("[]") << QList<int>{} << QString();
    // Elements are counted from zero, so the 2 after the first object is element 1.
    QTest::newRow("number element")
        << QByteArray(R"([{"id":1},2])") << QList<int>{}
        << QStringLiteral(R"(CatalogueEntry: "data" element 1 is not an object)");
    QTest::newRow("null element") << QByteArray(R"([null])") << QList<int>{}
                                  << QStringLiteral(
                                         R"(CatalogueEntry: "data" element 0 is not an object)");
    QTest::newRow("nested list element")
        << QByteArray(R"([{"id":1},[{"id":2}]])") << QList<int>{}
        << QStringLiteral(R"(CatalogueEntry: "data" element 1 is not an object)");
    // One bad record fails the whole list, though two good ones precede it. The message carries
    // the field but not the element's position.
    QTest::newRow("bad field in a late element")
        << QByteArray(R"([{"id":1},{"id":2},{"price":"free"}])") << QList<int>{}
        << QStringLiteral(R"(CatalogueEntry: "price" is not a number)");
    QTest::newRow("object, not a list")
        << QByteArray(R"({"id":1})") << QList<int>{}
        << QStringLiteral(R"(CatalogueEntry: "data" is not a list)");
    // Null is not taken as an empty list here; only "[]" is.
    QTest::newRow("null data") << QByteArray("null") << QList<int>{}
                               << QStringLiteral(R"(CatalogueEntry: "data" is not a list)");
}

void TstModelsDecode::lists()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<int>, ids);
    QFETCH(QString, message);
    const QJsonValue input = value(data);
    // Declared outside the lambda so that it can be read afterwards. When decodeList throws, the
    // assignment never happens and the list stays empty, which is why the failing rows expect no
    // ids.
    QList<CatalogueEntry> records;
    QCOMPARE(errorOf([&] { records = decodeList<CatalogueEntry>(input); }), message);
    QList<int> decodedIds;
    for (const CatalogueEntry& r : records)
        decodedIds.append(r.id);
    QCOMPARE(decodedIds, ids);
}

// The per-key helpers for code that reads single keys rather than whole records.
void TstModelsDecode::readerHelpers_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("expected");
    // The row tag is built from the helper's name and the JSON, so a failure shows both.
    const auto row = [](const char* json, const char* read, const char* expected) {
        QTest::addRow("%s %s", read, json)
            << QByteArray(json) << QString::fromLatin1(read) << QString::fromUtf8(expected);
    };
    row(R"({})", "integer", "7"); // the fallback
    row(R"({"k":null})", "integer", "7");
    row(R"({"k":3.0})", "integer", "3");
    row(R"({"k":3.5})", "integer", R"(R: "k" is not a whole number)");
    // Below the smallest int, -2147483648.
    row(R"({"k":-3000000000})", "integer", R"(R: "k" is out of range)");
    row(R"({"k":"3"})", "integer", R"(R: "k" is not an integer)");
    row(R"({})", "optionalInteger", "none");
    row(R"({"k":-4})", "optionalInteger", "-4");
    row(R"({"k":0.25})", "number", "0.25");
    row(R"({"k":true})", "number", R"(R: "k" is not a number)");
    row(R"({})", "text", "fallback");
    row(R"({"k":"نص"})", "text", "نص");
    row(R"({"k":1})", "text", R"(R: "k" is not a text)");
    row(R"({"k":null})", "optionalText", "none");
    row(R"({"k":["a","b"]})", "optionalTextList", "a|b");
    row(R"({"k":["a",{}]})", "optionalTextList", R"(R: "k" is not a list of texts)");
    // For an object the expected text is the list of its keys, here only "x".
    row(R"({"k":{"x":1}})", "optionalObject", "x");
    row(R"({"k":"x"})", "optionalObject", R"(R: "k" is not an object)");
}

void TstModelsDecode::readerHelpers()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, read);
    QFETCH(QString, expected);
    const QJsonObject input = object(json);
    // "R" takes the place of the record name at the start of the messages.
    const JsonReader in(input, "R");
    const auto key = QLatin1StringView("k");
    // Writes an unset optional as "none" and passes a set one to toText. The auto parameters let
    // it serve integers, texts, lists and objects alike.
    const auto show = [](const auto& optional, auto toText) {
        return optional ? toText(*optional) : QStringLiteral("none");
    };
    QString result;
    // A helper name that matches no branch leaves the result empty. No row expects an empty text,
    // so a misspelled name fails its row.
    const QString error = errorOf([&] {
        if (read == u"integer")
            result = QString::number(in.integer(key, 7));
        else if (read == u"optionalInteger")
            result = show(in.optionalInteger(key), [](int i) { return QString::number(i); });
        else if (read == u"number")
            result = QString::number(in.number(key));
        else if (read == u"text")
            result = in.text(key, QStringLiteral("fallback"));
        else if (read == u"optionalText")
            result = show(in.optionalText(key), [](const QString& t) { return t; });
        else if (read == u"optionalTextList")
            result =
                show(in.optionalTextList(key), [](const QStringList& l) { return l.join(u'|'); });
        else if (read == u"optionalObject")
            result = show(in.optionalObject(key),
                          [](const QJsonObject& o) { return o.keys().join(u'|'); });
    });
    // An error takes precedence over the result, so one column can hold either the expected value
    // or the expected message.
    QCOMPARE(error.isEmpty() ? result : error, expected);
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below
// for the test to link.
QTEST_MAIN(TstModelsDecode)
#include "tst_models_decode.moc"
