#include "api/home_data_source.h"

#include "api/http_manager.h"
#include "api/reply_decoder.h"
#include "core/session.h"

namespace velarin {

// The methods only build the fields and hand the transport's task to a coroutine that
// decodes its reply, so a data source may be a temporary: nothing of it is needed once the
// request has started.

namespace {

using ReplyDecoder::FieldErrors;

template <class T>
QCoro::Task<ApiResult<T>> decoded(QCoro::Task<ApiResult<ServiceAnswer>> request,
                                  ApiResult<T> (*decode)(const QJsonValue&))
{
    const ApiResult<ServiceAnswer> answer = co_await request;
    if (!answer)
        co_return answer.failure();
    ApiResult<T> result = decode(answer->body);
    if (result)
        co_return result;
    ApiFailure failure = result.failure();
    failure.status = answer->status;
    co_return failure;
}

// A catalogue list of the dashboard category the student chose: the call's own fields, then
// the current "category_id".
QCoro::Task<ApiResult<QList<CatalogueEntry>>> catalogueList(HTTPManager& http, QString path,
                                                            FormFields fields)
{
    fields.append({QStringLiteral("category_id"), http.session().categoryId});
    return decoded(http.post(std::move(path), std::move(fields)),
                   &ReplyDecoder::list<CatalogueEntry>);
}

// decoded() wants a function of the reply alone, so this wrapper and the two below fix the
// decoder's second argument. Sign-in passes true and sign-up false; they are not interchangeable.
ApiResult<SignedIn> signInReply(const QJsonValue& reply)
{
    return ReplyDecoder::signedIn(reply, true);
}

ApiResult<SignedIn> signUpReply(const QJsonValue& reply)
{
    return ReplyDecoder::signedIn(reply, false);
}

// Used by the calls that only need to know whether they worked. A reply that names field errors
// counts as a failure here.
ApiResult<ApiDone> doneReply(const QJsonValue& reply)
{
    return ReplyDecoder::done(reply, FieldErrors::Fail);
}

QCoro::Task<void> probeDemo(HTTPManager* http)
{
    const ApiResult<ServiceAnswer> reply = co_await http->get(QStringLiteral("demo"));
    if (reply && HTTPManager::textForm(reply->body).contains(QLatin1String("true")))
        http->session().isDemo = true;
}

} // namespace

// Only a reference is kept, so the manager must outlive this object and the requests it starts.
HomeDataSource::HomeDataSource(HTTPManager& http) : m_http(http) {}

HomeDataSource::Call<SignedIn> HomeDataSource::login(QString email, QString password,
                                                     QString mobileId, QString notiId)
{
    return decoded(m_http.post(QStringLiteral("login"), {{QStringLiteral("email"), email},
                                                         {QStringLiteral("password"), password},
                                                         {QStringLiteral("mobile_id"), mobileId},
                                                         {QStringLiteral("noti_id"), notiId}}),
                   &signInReply);
}

// The parameters are all QString and in a different order from login(), where password comes
// second. A swapped pair compiles and sends values under the wrong names, so check the order at
// each call.
HomeDataSource::Call<SignedIn> HomeDataSource::registerUser(QString email, QString mobileId,
                                                            QString name, QString notiId,
                                                            QString password, QString phone)
{
    return decoded(m_http.post(QStringLiteral("register"), {{QStringLiteral("name"), name},
                                                            {QStringLiteral("email"), email},
                                                            {QStringLiteral("phone"), phone},
                                                            {QStringLiteral("password"), password},
                                                            {QStringLiteral("mobile_id"), mobileId},
                                                            {QStringLiteral("noti_id"), notiId}}),
                   &signUpReply);
}

HomeDataSource::Call<ApiDone> HomeDataSource::forgetPassword(QString email)
{
    return decoded(
        m_http.post(QStringLiteral("forget/password"), {{QStringLiteral("email"), email}}),
        &doneReply);
}

HomeDataSource::Call<LoginModel> HomeDataSource::fetchProfile()
{
    return decoded(m_http.post(QStringLiteral("me")), &ReplyDecoder::record<LoginModel>);
}

HomeDataSource::Call<ApiDone> HomeDataSource::updateProfile(QString email, QString name,
                                                            QString password, QString phone)
{
    // All four fields are sent on each call, empty ones included; nothing here marks a field as
    // unchanged, so callers must pass the current values too.
    return decoded(
        m_http.post(QStringLiteral("update/profile"), {{QStringLiteral("name"), name},
                                                       {QStringLiteral("email"), email},
                                                       {QStringLiteral("password"), password},
                                                       {QStringLiteral("phone"), phone}}),
        &doneReply);
}

HomeDataSource::Call<QString> HomeDataSource::logout(QString token)
{
    return decoded(m_http.postWithToken(std::move(token), QStringLiteral("logout")),
                   &ReplyDecoder::message);
}

HomeDataSource::Call<HomeModel> HomeDataSource::fetchHome()
{
    return decoded(m_http.post(QStringLiteral("home")), &ReplyDecoder::record<HomeModel>);
}

HomeDataSource::Call<QList<CheckSubscriptionModel>> HomeDataSource::checkSubscription()
{
    return decoded(m_http.post(QStringLiteral("check/subscription")),
                   &ReplyDecoder::list<CheckSubscriptionModel>);
}

HomeDataSource::Call<QList<CatalogueEntry>> HomeDataSource::fetchCategories()
{
    return decoded(m_http.post(QStringLiteral("categories")), &ReplyDecoder::list<CatalogueEntry>);
}

HomeDataSource::Call<QList<CatalogueEntry>> HomeDataSource::fetchMyCourses()
{
    return decoded(m_http.post(QStringLiteral("my/courses")), &ReplyDecoder::list<CatalogueEntry>);
}

HomeDataSource::Call<QList<MaterialModel>> HomeDataSource::fetchMyMaterials()
{
    return decoded(m_http.post(QStringLiteral("my/materials")), &ReplyDecoder::list<MaterialModel>);
}

HomeDataSource::Call<QList<CatalogueEntry>> HomeDataSource::fetchCountries()
{
    return catalogueList(m_http, QStringLiteral("countries"), {});
}

HomeDataSource::Call<QList<CatalogueEntry>> HomeDataSource::fetchUniversities(int countryId)
{
    return catalogueList(m_http, QStringLiteral("universities"),
                         {{QStringLiteral("country_id"), countryId}});
}

HomeDataSource::Call<QList<CatalogueEntry>> HomeDataSource::fetchLevels(int countryId,
                                                                        int universityId)
{
    return catalogueList(m_http, QStringLiteral("levels"),
                         {{QStringLiteral("university_id"), universityId},
                          {QStringLiteral("country_id"), countryId}});
}

HomeDataSource::Call<QList<CatalogueEntry>>
HomeDataSource::fetchCourses(int categoryId, int countryId, int levelId, int universityId)
{
    return decoded(
        m_http.post(QStringLiteral("courses"), {{QStringLiteral("category_id"), categoryId},
                                                {QStringLiteral("level_id"), levelId},
                                                {QStringLiteral("country_id"), countryId},
                                                {QStringLiteral("university_id"), universityId}}),
        &ReplyDecoder::list<CatalogueEntry>);
}

HomeDataSource::Call<QList<CatalogueEntry>>
HomeDataSource::fetchMaterials(bool byCourse, int countryId, int courseId, int levelId,
                               int universityId)
{
    return catalogueList(
        m_http, byCourse ? QStringLiteral("materials/by/course") : QStringLiteral("materials"),
        {{QStringLiteral("course_id"), courseId},
         {QStringLiteral("country_id"), countryId},
         {QStringLiteral("university_id"), universityId},
         {QStringLiteral("level_id"), levelId}});
}

HomeDataSource::Call<QList<CatalogueEntry>> HomeDataSource::fetchVideos(int materialId)
{
    return catalogueList(m_http, QStringLiteral("get/material/videos"),
                         {{QStringLiteral("material_id"), materialId}});
}

HomeDataSource::Call<ApiDone> HomeDataSource::buyCourse(QString code, int courseId)
{
    // Success carries no data, so a caller that shows owned courses has to fetch them again.
    // buyMaterial() works the same way with a material id.
    return decoded(
        m_http.post(QStringLiteral("buy/course"),
                    {{QStringLiteral("course_id"), courseId}, {QStringLiteral("code"), code}}),
        &doneReply);
}

HomeDataSource::Call<ApiDone> HomeDataSource::buyMaterial(QString code, int materialId)
{
    return decoded(
        m_http.post(QStringLiteral("buy/material"),
                    {{QStringLiteral("material_id"), materialId}, {QStringLiteral("code"), code}}),
        &doneReply);
}

HomeDataSource::Call<QList<NewsFeedModel>> HomeDataSource::fetchNewsFeed()
{
    // paginate goes out as a JSON false, not as text, to ask for the list in one piece. Nothing
    // here requests further pages, and fetchQuiz() relies on the same.
    return decoded(m_http.post(QStringLiteral("news"), {{QStringLiteral("paginate"), false}}),
                   &ReplyDecoder::list<NewsFeedModel>);
}

HomeDataSource::Call<QList<QuizModel>> HomeDataSource::fetchQuiz()
{
    return decoded(m_http.post(QStringLiteral("quizzes"), {{QStringLiteral("paginate"), false}}),
                   &ReplyDecoder::list<QuizModel>);
}

// Hands over the manager's address, not this, so the probe can outlast a temporary data source.
// Callers await it and then read isDemo from the session; a failure is not reported.
QCoro::Task<void> HomeDataSource::getDemo()
{
    return probeDemo(&m_http);
}

} // namespace velarin
