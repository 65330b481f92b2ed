#include "api/home_data_source.h"

#include "api/http_manager.h"
#include "app/app_context.h"
#include "core/session.h"

// The methods only build the fields and hand back the transport's task, so a data source
// may be a temporary: nothing of it is needed once the request has started.

namespace {

QCoro::Task<void> probeDemo(HTTPManager* http)
{
    const QJsonValue reply = co_await http->get(QStringLiteral("demo"));
    if (HTTPManager::textForm(reply).contains(QLatin1String("true")))
        http->session().isDemo = true;
}

} // namespace

HomeDataSource::HomeDataSource() : m_http(AppContext::current()->httpManager()) {}

HomeDataSource::HomeDataSource(HTTPManager& http) : m_http(http) {}

QCoro::Task<QJsonValue> HomeDataSource::login(QString email, QString password, QString mobileId,
                                              QString notiId)
{
    return m_http.post(QStringLiteral("login"), {{QStringLiteral("email"), email},
                                                 {QStringLiteral("password"), password},
                                                 {QStringLiteral("mobile_id"), mobileId},
                                                 {QStringLiteral("noti_id"), notiId}});
}

QCoro::Task<QJsonValue> HomeDataSource::registerUser(QString email, QString mobileId, QString name,
                                                     QString notiId, QString password,
                                                     QString phone)
{
    return m_http.post(QStringLiteral("register"), {{QStringLiteral("name"), name},
                                                    {QStringLiteral("email"), email},
                                                    {QStringLiteral("phone"), phone},
                                                    {QStringLiteral("password"), password},
                                                    {QStringLiteral("mobile_id"), mobileId},
                                                    {QStringLiteral("noti_id"), notiId}});
}

QCoro::Task<QJsonValue> HomeDataSource::forgetPassword(QString email)
{
    return m_http.post(QStringLiteral("forget/password"), {{QStringLiteral("email"), email}});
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
