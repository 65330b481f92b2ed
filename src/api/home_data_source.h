#pragma once
#include <QJsonValue>
#include <QString>
#include <QCoroTask>

class HTTPManager;

// One call per API endpoint. Returns what the transport returns, undecoded.
// "category_id" marked "current" is the session's categoryId at the moment of the call.
class HomeDataSource
{
public:
    HomeDataSource();                                 // the current AppContext's transport
    explicit HomeDataSource(HTTPManager& http);

    QCoro::Task<QJsonValue> login(QString email, QString password, QString mobileId, QString notiId);
    QCoro::Task<QJsonValue> registerUser(QString email, QString mobileId, QString name, QString notiId,
                                         QString password, QString phone);
    QCoro::Task<QJsonValue> forgetPassword(QString email);
    QCoro::Task<QJsonValue> fetchProfile();
    QCoro::Task<QJsonValue> updateProfile(QString email, QString name, QString password, QString phone);
    QCoro::Task<QJsonValue> logout();
    QCoro::Task<QJsonValue> fetchHome();
    QCoro::Task<QJsonValue> checkSubscription();
    QCoro::Task<QJsonValue> fetchCategories();
    QCoro::Task<QJsonValue> fetchMyCourses();
    QCoro::Task<QJsonValue> fetchMyMaterials();
    QCoro::Task<QJsonValue> fetchCountries();
    QCoro::Task<QJsonValue> fetchUniversities(int countryId);
    QCoro::Task<QJsonValue> fetchLevels(int countryId, int universityId);
    QCoro::Task<QJsonValue> fetchCourses(int categoryId, int countryId, int levelId, int universityId);
    QCoro::Task<QJsonValue> fetchMaterials(bool byCourse, int countryId, int courseId, int levelId,
                                           int universityId);
    QCoro::Task<QJsonValue> fetchVideos(int materialId);
    QCoro::Task<QJsonValue> buyCourse(QString code, int courseId);
    QCoro::Task<QJsonValue> buyMaterial(QString code, int materialId);
    QCoro::Task<QJsonValue> fetchNewsFeed();
    QCoro::Task<QJsonValue> fetchQuiz();
    // The demonstration-mode probe: sets session().isDemo when the reply's text has "true".
    QCoro::Task<void> getDemo();

private:
    HTTPManager& m_http;
};
