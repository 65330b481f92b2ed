#include "api/home_data_source.h"

#include "api/http_manager.h"
#include "api/http_reply.h"
#include "app/app_context.h"
#include "core/logging.h"
#include "core/session.h"
#include "models/json_decode.h"

// The methods only build the fields and hand the transport's task on (to be decoded by a
// coroutine of its own), so a data source may be a temporary: nothing of it is needed once
// the request has started.

namespace {

// A reply that cannot be used: the service's "Unauthenticated." (the transport has already
// dropped the token) or a broken reply.
ApiFailure unusable(const QJsonValue& reply, const char* what, const QString& message = {})
{
    if (replyText(reply).contains(QLatin1StringView("Unauthenticated."))) {
        qCInfo(lcHttp) << "reply unusable, the token is no longer accepted:" << what;
        return {.kind = ApiFailure::Kind::SignedOut, .message = message, .fieldErrors = {}};
    }
    qCWarning(lcHttp) << "reply cannot be read:" << what;
    return {.kind = ApiFailure::Kind::BrokenReply, .message = message, .fieldErrors = {}};
}

// The envelope of a reply whose field errors fail the call.
ApiResult<MainApiModel> strictEnvelope(const QJsonValue& reply)
{
    MainApiModel envelope;
    try {
        envelope = MainApiModel::fromReply(reply);
    } catch (const DecodeError& e) {
        return unusable(reply, e.what());
    }
    if (envelope.isError())
        return ApiFailure{.kind = ApiFailure::Kind::Refused,
                          .message = envelope.message,
                          .fieldErrors = envelope.errors};
    if (envelope.errors)
        return ApiFailure{.kind = ApiFailure::Kind::FieldErrors,
                          .message = envelope.message,
                          .fieldErrors = envelope.errors};
    return envelope;
}

ApiResult<SignedIn> readSignedIn(const QJsonValue& reply, bool messageRefuses)
{
    ApiResult<MainApiModel> envelope = strictEnvelope(reply);
    if (!envelope)
        return envelope.failure();
    const MainApiModel& e = envelope.value();
    if (messageRefuses && !e.message.isEmpty())
        return ApiFailure{
            .kind = ApiFailure::Kind::Refused, .message = e.message, .fieldErrors = {}};
    if (e.accessToken.isEmpty())
        return unusable(reply, "the reply has no token", e.message);
    if (!e.data.isObject())
        return unusable(reply, "the student is not a record", e.message);
    try {
        return SignedIn{.token = e.accessToken, .student = LoginModel::fromJson(e.data.toObject())};
    } catch (const DecodeError& error) {
        return unusable(reply, error.what(), e.message);
    }
}

QCoro::Task<ApiResult<SignedIn>> signedIn(QCoro::Task<QJsonValue> request, bool messageRefuses)
{
    const QJsonValue reply = co_await request;
    co_return readSignedIn(reply, messageRefuses);
}

QCoro::Task<ApiResult<ApiDone>> done(QCoro::Task<QJsonValue> request)
{
    const QJsonValue reply = co_await request;
    const ApiResult<MainApiModel> envelope = strictEnvelope(reply);
    if (!envelope)
        co_return envelope.failure();
    co_return ApiDone{};
}

QCoro::Task<void> probeDemo(HTTPManager* http)
{
    const QJsonValue reply = co_await http->get(QStringLiteral("demo"));
    if (HTTPManager::textForm(reply).contains(QLatin1String("true")))
        http->session().isDemo = true;
}

} // namespace

HomeDataSource::HomeDataSource() : m_http(AppContext::current()->httpManager()) {}

HomeDataSource::HomeDataSource(HTTPManager& http) : m_http(http) {}

QCoro::Task<ApiResult<SignedIn>> HomeDataSource::login(QString email, QString password,
                                                       QString mobileId, QString notiId)
{
    return signedIn(m_http.post(QStringLiteral("login"), {{QStringLiteral("email"), email},
                                                          {QStringLiteral("password"), password},
                                                          {QStringLiteral("mobile_id"), mobileId},
                                                          {QStringLiteral("noti_id"), notiId}}),
                    true);
}

QCoro::Task<ApiResult<SignedIn>> HomeDataSource::registerUser(QString email, QString mobileId,
                                                              QString name, QString notiId,
                                                              QString password, QString phone)
{
    return signedIn(
        m_http.post(QStringLiteral("register"), {{QStringLiteral("name"), name},
                                                 {QStringLiteral("email"), email},
                                                 {QStringLiteral("phone"), phone},
                                                 {QStringLiteral("password"), password},
                                                 {QStringLiteral("mobile_id"), mobileId},
                                                 {QStringLiteral("noti_id"), notiId}}),
        false);
}

QCoro::Task<ApiResult<ApiDone>> HomeDataSource::forgetPassword(QString email)
{
    return done(m_http.post(QStringLiteral("forget/password"), {{QStringLiteral("email"), email}}));
}

QCoro::Task<QJsonValue> HomeDataSource::fetchProfile()
{
    return m_http.post(QStringLiteral("me"));
}

QCoro::Task<QJsonValue> HomeDataSource::updateProfile(QString email, QString name, QString password,
                                                      QString phone)
{
    return m_http.post(QStringLiteral("update/profile"), {{QStringLiteral("name"), name},
                                                          {QStringLiteral("email"), email},
                                                          {QStringLiteral("password"), password},
                                                          {QStringLiteral("phone"), phone}});
}

QCoro::Task<QJsonValue> HomeDataSource::logout()
{
    return m_http.post(QStringLiteral("logout"));
}

QCoro::Task<QJsonValue> HomeDataSource::fetchHome()
{
    return m_http.post(QStringLiteral("home"));
}

QCoro::Task<QJsonValue> HomeDataSource::checkSubscription()
{
    return m_http.post(QStringLiteral("check/subscription"));
}

QCoro::Task<QJsonValue> HomeDataSource::fetchCategories()
{
    return m_http.post(QStringLiteral("categories"));
}

QCoro::Task<QJsonValue> HomeDataSource::fetchMyCourses()
{
    return m_http.post(QStringLiteral("my/courses"));
}

QCoro::Task<QJsonValue> HomeDataSource::fetchMyMaterials()
{
    return m_http.post(QStringLiteral("my/materials"));
}

QCoro::Task<QJsonValue> HomeDataSource::fetchCountries()
{
    return m_http.post(QStringLiteral("countries"),
                       {{QStringLiteral("category_id"), m_http.session().categoryId}});
}

QCoro::Task<QJsonValue> HomeDataSource::fetchUniversities(int countryId)
{
    return m_http.post(QStringLiteral("universities"),
                       {{QStringLiteral("country_id"), countryId},
                        {QStringLiteral("category_id"), m_http.session().categoryId}});
}

QCoro::Task<QJsonValue> HomeDataSource::fetchLevels(int countryId, int universityId)
{
    return m_http.post(QStringLiteral("levels"),
                       {{QStringLiteral("university_id"), universityId},
                        {QStringLiteral("country_id"), countryId},
                        {QStringLiteral("category_id"), m_http.session().categoryId}});
}

QCoro::Task<QJsonValue> HomeDataSource::fetchCourses(int categoryId, int countryId, int levelId,
                                                     int universityId)
{
    return m_http.post(QStringLiteral("courses"),
                       {{QStringLiteral("category_id"), categoryId},
                        {QStringLiteral("level_id"), levelId},
                        {QStringLiteral("country_id"), countryId},
                        {QStringLiteral("university_id"), universityId}});
}

QCoro::Task<QJsonValue> HomeDataSource::fetchMaterials(bool byCourse, int countryId, int courseId,
                                                       int levelId, int universityId)
{
    return m_http.post(byCourse ? QStringLiteral("materials/by/course")
                                : QStringLiteral("materials"),
                       {{QStringLiteral("course_id"), courseId},
                        {QStringLiteral("country_id"), countryId},
                        {QStringLiteral("university_id"), universityId},
                        {QStringLiteral("level_id"), levelId},
                        {QStringLiteral("category_id"), m_http.session().categoryId}});
}

QCoro::Task<QJsonValue> HomeDataSource::fetchVideos(int materialId)
{
    return m_http.post(QStringLiteral("get/material/videos"),
                       {{QStringLiteral("material_id"), materialId},
                        {QStringLiteral("category_id"), m_http.session().categoryId}});
}

QCoro::Task<QJsonValue> HomeDataSource::buyCourse(QString code, int courseId)
{
    return m_http.post(QStringLiteral("buy/course"),
                       {{QStringLiteral("course_id"), courseId}, {QStringLiteral("code"), code}});
}

QCoro::Task<QJsonValue> HomeDataSource::buyMaterial(QString code, int materialId)
{
    return m_http.post(QStringLiteral("buy/material"), {{QStringLiteral("material_id"), materialId},
                                                        {QStringLiteral("code"), code}});
}

QCoro::Task<QJsonValue> HomeDataSource::fetchNewsFeed()
{
    return m_http.post(QStringLiteral("news"), {{QStringLiteral("paginate"), false}});
}

QCoro::Task<QJsonValue> HomeDataSource::fetchQuiz()
{
    return m_http.post(QStringLiteral("quizzes"), {{QStringLiteral("paginate"), false}});
}

QCoro::Task<void> HomeDataSource::getDemo()
{
    return probeDemo(&m_http);
}
