#pragma once
#include <QCoroTask>
#include <QJsonValue>
#include <QString>

#include "api/api_result.h"
#include "models/auth/login_model.h"

class HTTPManager;

// What a sign-in or sign-up gives: the student and the token of the new login.
struct SignedIn
{
    QString token;
    LoginModel student;
};

// One call per API endpoint. The account calls return decoded results or why there is none;
// the others return what the transport returns, undecoded.
// "category_id" marked "current" is the session's categoryId at the moment of the call.
class HomeDataSource
{
public:
    HomeDataSource(); // the current AppContext's transport
    explicit HomeDataSource(HTTPManager& http);

    // Field errors fail both account calls; a sign-in reply that carries a message fails too
    // (a sign-up reply's message is only a greeting). Without a token, or with a "data" that
    // is not a student record, the reply is broken.
    QCoro::Task<ApiResult<SignedIn>> login(QString email, QString password, QString mobileId,
                                           QString notiId);
    QCoro::Task<ApiResult<SignedIn>> registerUser(QString email, QString mobileId, QString name,
                                                  QString notiId, QString password, QString phone);
    // Field errors fail it; the reply's "data" is not read.
    QCoro::Task<ApiResult<ApiDone>> forgetPassword(QString email);
    QCoro::Task<QJsonValue> fetchProfile();
    QCoro::Task<QJsonValue> updateProfile(QString email, QString name, QString password,
                                          QString phone);
    QCoro::Task<QJsonValue> logout();
    QCoro::Task<QJsonValue> fetchHome();
    QCoro::Task<QJsonValue> checkSubscription();
    QCoro::Task<QJsonValue> fetchCategories();
    QCoro::Task<QJsonValue> fetchMyCourses();
    QCoro::Task<QJsonValue> fetchMyMaterials();
    QCoro::Task<QJsonValue> fetchCountries();
    QCoro::Task<QJsonValue> fetchUniversities(int countryId);
    QCoro::Task<QJsonValue> fetchLevels(int countryId, int universityId);
    QCoro::Task<QJsonValue> fetchCourses(int categoryId, int countryId, int levelId,
                                         int universityId);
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
