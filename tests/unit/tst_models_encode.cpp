/*
 * Checks how the model records are encoded: the exact key order, the exact text of nested records
 * and pages, and that difficult strings survive encoding and decoding. Records are filled by hand,
 * turned into an OrderedJson by toJson() and compared as key lists or as text from toJsonText().
 * Text is compared because a QJsonObject sorts its keys and would hide a wrong order. The last
 * test also parses the text again and decodes it with fromJson.
 */
#include "model_decoders.h"
#include "models/pagination_model.h"
#include "test_env.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

using namespace velarin;

class TstModelsEncode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysInListedOrder_data();
    void keysInListedOrder();
    void nestedRecordsKeepOrderInText();
    void pagesEncodeDataThenPagination();
    void orderedJsonWritesAnyValue();
    void naughtyTextsRoundTrip();
};

// The keys are read from default-constructed records, so a key has to be written even when its
// value is unset or empty. A field added to a record must be added to its list here, at the right
// place.
void TstModelsEncode::keysInListedOrder_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("expected");
    // Splits at single spaces. A literal continued on the next line needs its trailing space, or
    // the last key of one line and the first of the next would merge into one.
    const auto split = [](const char* keys) { return QString::fromLatin1(keys).split(u' '); };
    QTest::newRow("MainApiModel") << MainApiModel{}.toJson().keys()
                                  << split("status message data access_token total_amount_deposits "
                                           "total_amounts_withdrawal current_balance errors");
    QTest::newRow("ErrorModel") << ErrorModel{}.toJson().keys()
                                << split("name email phone password mobile_id code");
    QTest::newRow("LoginModel") << LoginModel{}.toJson().keys()
                                << split("id name email phone noti_id info status if_block "
                                         "mobile_id watermark email_verified_at created_at "
                                         "updated_at");
    QTest::newRow("HomeModel") << HomeModel{}.toJson().keys() << split("slider info");
    QTest::newRow("InfoModel") << InfoModel{}.toJson().keys()
                               << split("id site_name site_description end_year phone email "
                                        "address site_logo site_icon facebook twitter instagram "
                                        "linkedin youtube whatsapp recording_video "
                                        "one_signal_app_id one_signal_auth created_at updated_at");
    QTest::newRow("CheckSubscriptionModel")
        << CheckSubscriptionModel{}.toJson().keys() << split("course material");
    QTest::newRow("CatalogueEntry") << CatalogueEntry{}.toJson().keys()
                                    << split("id course name type country_id university_id "
                                             "level_id category_id course_id price duration "
                                             "video_code color img status end_days created_at");
    QTest::newRow("MaterialModel") << MaterialModel{}.toJson().keys()
                                   << split("id material material_id price color img status "
                                            "end_days created_at");
    QTest::newRow("NewsFeedModel")
        << NewsFeedModel{}.toJson().keys() << split("id title img content created_at updated_at");
    QTest::newRow("QuizModel") << QuizModel{}.toJson().keys()
                               << split("id title link created_at updated_at");
    QTest::newRow("PaginationModel") << PaginationModel{}.toJson().keys()
                                     << split("current_page first_page_url last_page_url "
                                              "next_page_url prev_page_url path from to total "
                                              "per_page last_page");
}

void TstModelsEncode::keysInListedOrder()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, expected);
    QCOMPARE(keys, expected);
}

void TstModelsEncode::nestedRecordsKeepOrderInText()
{
    CatalogueEntry course;
    course.id = 9;
    // Arabic letters and quotes together: the letters must come out as they are, while the quotes
    // are escaped with backslashes.
    course.name = QStringLiteral("\u0639\u0644\u0645 \"x\"");
    course.price = 12.5;
    CheckSubscriptionModel ended;
    ended.course = course;
    QCOMPARE(QString::fromUtf8(ended.toJson().toJsonText()),
             QStringLiteral(
                 R"({"course":{"id":9,"course":"","name":)"
                 "\"\u0639\u0644\u0645 \\\"x\\\"\""
                 R"(,"type":"","country_id":0,"university_id":0,"level_id":0,"category_id":0,)"
                 R"("course_id":0,"price":12.5,"duration":0,"video_code":"","color":"",)"
                 R"("img":"","status":"","end_days":0,"created_at":""},"material":null})"));

    MainApiModel reply;
    reply.status = QStringLiteral("error");
    // The keys go in as z, a and come out as a, z, since a QJsonObject keeps its keys sorted. Only
    // the records' own keys follow the listed order; the content of "data" does not.
    reply.data = QJsonArray{QJsonObject{{"z", 1}, {"a", 2}}};
    // The errors must be given a value before one of their fields can be set. The five lists left
    // unset are then written as null.
    reply.errors = ErrorModel{};
    reply.errors->code = QStringList{QStringLiteral("used")};
    QCOMPARE(reply.toJson().toJsonText(),
             QByteArray(R"({"status":"error","message":"","data":[{"a":2,"z":1}],)"
                        R"("access_token":"","total_amount_deposits":0,)"
                        R"("total_amounts_withdrawal":0,"current_balance":0,)"
                        R"("errors":{"name":null,"email":null,"phone":null,"password":null,)"
                        R"("mobile_id":null,"code":["used"]}})"));
}

// The numbers describe a consistent page: with 10 per page, page 2 runs from 11 to 20, and 45
// records make 5 pages. The previous link is left out on purpose of the values set here and comes
// out as an empty text, whereas the quiz's unset title becomes null.
void TstModelsEncode::pagesEncodeDataThenPagination()
{
    PaginationModel paging;
    paging.currentPage = 2;
    paging.firstPageUrl = QStringLiteral("f");
    paging.lastPageUrl = QStringLiteral("l");
    paging.nextPageUrl = QStringLiteral("n");
    paging.path = QStringLiteral("p");
    paging.from = 11;
    paging.to = 20;
    paging.total = 45;
    paging.perPage = 10;
    paging.lastPage = 5;
    QuizModel quiz;
    quiz.id = 1;
    quiz.link = QStringLiteral("http://127.0.0.1/q");
    const QuizWithPaginationModel page({quiz}, paging);
    QCOMPARE(page.toJson().toJsonText(),
             QByteArray(R"({"data":[{"id":1,"title":null,"link":"http://127.0.0.1/q",)"
                        R"("created_at":null,"updated_at":null}],"pagination":{"current_page":2,)"
                        R"("first_page_url":"f","last_page_url":"l","next_page_url":"n",)"
                        R"("prev_page_url":"","path":"p","from":11,"to":20,"total":45,)"
                        R"("per_page":10,"last_page":5}})"));
    // A page without records still has a "data" list, written as [] and not as null.
    QCOMPARE(NewsFeedWithPaginationModel().toJson().toJsonText(),
             QByteArray(R"({"data":[],"pagination":)") + PaginationModel().toJson().toJsonText() +
                 "}");
}

void TstModelsEncode::orderedJsonWritesAnyValue()
{
    OrderedJson inner;
    inner.append(QStringLiteral("b"), true);
    OrderedJson out;
    // An undefined value is written as null. Inserting undefined into a QJsonObject would drop the
    // key, so toJsonObject() has to make the same change for the final comparison to hold.
    out.append(QStringLiteral("z"), QJsonValue(QJsonValue::Undefined))
        .append(QStringLiteral("y"), -3.25)
        .append(QStringLiteral("x"), QStringList{QStringLiteral("1"), QStringLiteral("\n")})
        .append(QStringLiteral("w"), inner)
        .append(QStringLiteral("v"), QList<OrderedJson>{inner, OrderedJson()})
        .append(QStringLiteral("u\u0001"), QJsonValue(QJsonObject{{"k", QJsonValue::Null}}));
    const QByteArray text = out.toJsonText();
    QCOMPARE(text, QByteArray("{\"z\":null,\"y\":-3.25,\"x\":[\"1\",\"\\n\"],\"w\":{\"b\":true},"
                              "\"v\":[{\"b\":true},{}],\"u\\u0001\":{\"k\":null}}"));
    // The text is valid JSON with the same content as the convenience object.
    QCOMPARE(QJsonDocument::fromJson(text).object(), out.toJsonObject());
}

// Sends each string of the list through encoding, Qt's parser and decoding, and expects an equal
// record at the end.
void TstModelsEncode::naughtyTextsRoundTrip()
{
    QFile file(QString::fromUtf8(kTestDataDir) + QStringLiteral("/naughty-strings/blns.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray texts = QJsonDocument::fromJson(file.readAll()).array();
    // Text that doesn't parse as an array gives an empty one, and the loop below would then pass
    // without checking anything.
    QVERIFY(texts.size() > 100);
    for (const QJsonValue text : texts) {
        LoginModel student;
        // The text is put into two fields, so it is followed both between other keys and next to
        // unset ones.
        student.name = text.toString();
        student.watermark = text.toString();
        const QJsonDocument doc = QJsonDocument::fromJson(student.toJson().toJsonText());
        // If the encoded text can't be parsed, the string that caused it is printed with the
        // failure.
        QVERIFY2(doc.isObject(), qPrintable(student.name));
        QCOMPARE(LoginModel::fromJson(doc.object()), student);
    }
}

// Defines main() for this test, as the decode test does for its own, so the two can't be linked
// into one executable.
QTEST_MAIN(TstModelsEncode)
#include "tst_models_encode.moc"
