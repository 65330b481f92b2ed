#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>

#include "api/api_result.h"
#include "models/auth/login_model.h"
#include "models/check_subscription_model.h"
#include "models/courses/catalogue_entry.h"
#include "models/courses/material_model.h"
#include "models/home/home_model.h"
#include "models/newsfeed/news_feed_model.h"
#include "models/quiz/quiz_model.h"

namespace velarin {

class HTTPManager;

// One call per API endpoint, each giving its decoded result or why there is none (see
// ReplyDecoder for the rules). Field errors fail the account calls, the profile update and
// the purchases; the fetches do not read them.
// "category_id" marked "current" is the session's categoryId at the moment of the call.
class HomeDataSource
{
public:
    explicit HomeDataSource(HTTPManager& http);

    template <class T> using Call = QCoro::Task<ApiResult<T>>;

    // A sign-in reply that carries a message fails (a sign-up reply's message is only a
    // greeting).
    Call<SignedIn> login(QString email, QString password, QString mobileId, QString notiId);
    Call<SignedIn> registerUser(QString email, QString mobileId, QString name, QString notiId,
                                QString password, QString phone);
    Call<ApiDone> forgetPassword(QString email);
    Call<LoginModel> fetchProfile();
    Call<ApiDone> updateProfile(QString email, QString name, QString password, QString phone);
    // The service's message, whatever it says.
    // Ends the login of `token`, which the session has already let go of.
    Call<QString> logout(QString token);
    Call<HomeModel> fetchHome();
    Call<QList<CheckSubscriptionModel>> checkSubscription();
    Call<QList<CatalogueEntry>> fetchCategories();
    Call<QList<CatalogueEntry>> fetchMyCourses();
    Call<QList<MaterialModel>> fetchMyMaterials();
    Call<QList<CatalogueEntry>> fetchCountries();
    Call<QList<CatalogueEntry>> fetchUniversities(int countryId);
    Call<QList<CatalogueEntry>> fetchLevels(int countryId, int universityId);
    Call<QList<CatalogueEntry>> fetchCourses(int categoryId, int countryId, int levelId,
                                             int universityId);
    Call<QList<CatalogueEntry>> fetchMaterials(bool byCourse, int countryId, int courseId,
                                               int levelId, int universityId);
    // A subject's lectures.
    Call<QList<CatalogueEntry>> fetchVideos(int materialId);
    Call<ApiDone> buyCourse(QString code, int courseId);
    Call<ApiDone> buyMaterial(QString code, int materialId);
    Call<QList<NewsFeedModel>> fetchNewsFeed();
    Call<QList<QuizModel>> fetchQuiz();
    // The demonstration-mode probe: sets session().isDemo when the reply's text has "true".
    QCoro::Task<void> getDemo();

private:
    HTTPManager& m_http;
};

} // namespace velarin
