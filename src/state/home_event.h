#pragma once
#include <QString>
#include <array>
#include <type_traits>
#include <variant>

#include "api/api_result.h"
#include "models/auth/login_model.h"
#include "models/courses/catalogue_entry.h"

namespace velarin {

// The events screens post to HomeBloc. Each carries its payload in the listed order.

struct OnLogin
{
    static constexpr const char* kName = "OnLogin";
    LoginModel loginModel;
};

// Needs no payload, as the handler looks at the session's token. With an empty token it only
// forgets the student and signals the logout, without calling the service.
struct OnLogout
{
    static constexpr const char* kName = "OnLogout";
};

// The reply replaces loginResponse and also sets the session's water mark.
struct OnFetchProfile
{
    static constexpr const char* kName = "OnFetchProfile";
};

struct OnUpdateProfile
{
    static constexpr const char* kName = "OnUpdateProfile";
    // Four texts in a row: by position they are name, password, phone, email. Swapping the first
    // two would compile and put the password into the state as the name, since name, email and
    // phone are copied there on success.
    QString name;
    QString password;
    QString phone;
    QString email;
};

struct OnNoticeShown
{
    static constexpr const char* kName = "OnNoticeShown";
};

struct OnFetchHome
{
    static constexpr const char* kName = "OnFetchHome";
};

struct OnFetchCategories
{
    static constexpr const char* kName = "OnFetchCategories";
};

struct OnCheckSubscription
{
    static constexpr const char* kName = "OnCheckSubscription";
};

struct OnEmptySubscriptionMessage
{
    static constexpr const char* kName = "OnEmptySubscriptionMessage";
};

struct OnBuyCourse
{
    static constexpr const char* kName = "OnBuyCourse";
    // The id comes before the code here, while the service call takes the code first.
    int courseId = 0;
    QString code;
};

struct OnBuySubject
{
    static constexpr const char* kName = "OnBuySubject";
    int subjectId = 0;
    QString code;
};

struct OnFetchCountries
{
    static constexpr const char* kName = "OnFetchCountries";
};

struct OnFetchUniversities
{
    static constexpr const char* kName = "OnFetchUniversities";
    int countryId = 0;
};

struct OnFetchLevels
{
    static constexpr const char* kName = "OnFetchLevels";
    int universityId = 0;
    int countryId = 0;
};

struct OnFetchCourses
{
    static constexpr const char* kName = "OnFetchCourses";
    // By position {1, 2, 3, 4} means level 1, category 2, university 3, country 4.
    int levelId = 0;
    int categoryId = 0;
    int universityId = 0;
    int countryId = 0;
};

struct OnFetchSubjects
{
    static constexpr const char* kName = "OnFetchSubjects";
    int courseId = 0;
    int countryId = 0;
    int universityId = 0;
    int levelId = 0;
    // Last here and false unless given, but the first argument of the service call.
    bool byCourse = false;
};

// Besides the screens, HomeBloc posts this itself after buying a course.
struct OnFetchMyCourses
{
    static constexpr const char* kName = "OnFetchMyCourses";
};

struct OnFetchMySubjects
{
    static constexpr const char* kName = "OnFetchMySubjects";
};

// The result of a subject's lectures call, made by the flow that opens them.
struct OnFetchLectures
{
    static constexpr const char* kName = "OnFetchLectures";
    ApiResult<QList<CatalogueEntry>> response;
};

struct OnLoadingLectures
{
    static constexpr const char* kName = "OnLoadingLectures";
};

struct OnFetchNewsFeed
{
    static constexpr const char* kName = "OnFetchNewsFeed";
};

struct OnFetchQuiz
{
    static constexpr const char* kName = "OnFetchQuiz";
};

// Nothing posts it; its handler sets animationNum1 to value1.
struct OnChangeAnimation
{
    static constexpr const char* kName = "OnChangeAnimation";
    double value1 = 0;
};

// The dashboard category the catalogue opens under: the session's categoryId, which the
// catalogue's calls send from then on.
struct OnChooseCategory
{
    static constexpr const char* kName = "OnChooseCategory";
    int categoryId = -1;
};

// Shows what was saved for the signed-in student, where the state has nothing newer.
struct OnShowSaved
{
    static constexpr const char* kName = "OnShowSaved";
};

using HomeEvent =
    std::variant<OnLogin, OnLogout, OnFetchProfile, OnUpdateProfile, OnNoticeShown, OnFetchHome,
                 OnFetchCategories, OnCheckSubscription, OnEmptySubscriptionMessage, OnBuyCourse,
                 OnBuySubject, OnFetchCountries, OnFetchUniversities, OnFetchLevels, OnFetchCourses,
                 OnFetchSubjects, OnFetchMyCourses, OnFetchMySubjects, OnFetchLectures,
                 OnLoadingLectures, OnFetchNewsFeed, OnFetchQuiz, OnChangeAnimation,
                 OnChooseCategory, OnShowSaved>;

// The HomeEvent alternative of an event type, as a notice names the request that caused it:
// state.notice().requestType == eventType<OnFetchLectures>().
template <class Event, class... Events>
constexpr std::size_t alternativeIndex(const std::variant<Events...>*)
{
    constexpr std::array<bool, sizeof...(Events)> same{std::is_same_v<Event, Events>...};
    for (std::size_t i = 0; i < same.size(); ++i)
        if (same[i])
            return i;
    return std::variant_npos;
}

template <class Event> constexpr std::size_t eventType()
{
    return alternativeIndex<Event>(static_cast<const HomeEvent*>(nullptr));
}

// The lambda receives a const reference, so decay_t strips it down to the struct before kName can
// be named. The returned pointer refers to a constant and stays valid after the event is gone.
inline const char* eventName(const HomeEvent& event)
{
    return std::visit([](const auto& e) { return std::decay_t<decltype(e)>::kName; }, event);
}

} // namespace velarin
