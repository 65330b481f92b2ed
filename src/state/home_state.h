#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <memory>

#include "models/auth/login_model.h"
#include "models/courses/catalogue_entry.h"
#include "models/courses/material_model.h"
#include "models/home/home_model.h"
#include "models/newsfeed/news_feed_model.h"
#include "models/pagination_model.h"
#include "models/quiz/quiz_model.h"
#include "state/notice.h"

class QDebug;

namespace velarin {

class HomeStateBuilder;

// Records and lists are held through shared pointers: a new state shares everything the
// change did not replace, and equality compares these fields by identity.
using LoginRecord = std::shared_ptr<const LoginModel>;
using HomeRecord = std::shared_ptr<const HomeModel>;
using CoursesList = std::shared_ptr<const QList<CatalogueEntry>>;
using MaterialList = std::shared_ptr<const QList<MaterialModel>>;
using NewsFeedList = std::shared_ptr<const QList<NewsFeedModel>>;
using QuizList = std::shared_ptr<const QList<QuizModel>>;
using NewsFeedPage = std::shared_ptr<const NewsFeedWithPaginationModel>;
using QuizPage = std::shared_ptr<const QuizWithPaginationModel>;

// A list in a state of its own (a new instance even when empty).
template <class T> std::shared_ptr<const QList<T>> makeList(QList<T> items = {})
{
    return std::make_shared<const QList<T>>(std::move(items));
}

// The 22 fields of HomeState in their declared order: type, name, builder setter.
// Everything that walks the fields (equality, hash, text form, builder) expands this list,
// so the order is written down once.
#define VELARIN_HOME_STATE_FIELDS(X)                                                               \
    X(bool, isLoading, setIsLoading)                                                               \
    X(bool, isLoadingLectures, setIsLoadingLectures)                                               \
    X(bool, isLogout, setIsLogout)                                                                 \
    X(Notice, notice, setNotice)                                                                   \
    X(QString, checkSubscriptionMessage, setCheckSubscriptionMessage)                              \
    X(double, animationNum1, setAnimationNum1)                                                     \
    X(double, animationNum2, setAnimationNum2)                                                     \
    X(LoginRecord, loginResponse, setLoginResponse)                                                \
    X(HomeRecord, homeResponse, setHomeResponse)                                                   \
    X(CoursesList, myCourses, setMyCourses)                                                        \
    X(CoursesList, countries, setCountries)                                                        \
    X(CoursesList, universities, setUniversities)                                                  \
    X(CoursesList, levels, setLevels)                                                              \
    X(CoursesList, courses, setCourses)                                                            \
    X(CoursesList, subjects, setSubjects)                                                          \
    X(CoursesList, lectures, setLectures)                                                          \
    X(CoursesList, categories, setCategories)                                                      \
    X(MaterialList, mySubjects, setMySubjects)                                                     \
    X(NewsFeedPage, newsFeedWithPagination, setNewsFeedWithPagination)                             \
    X(NewsFeedList, newsFeed, setNewsFeed)                                                         \
    X(QuizPage, quizWithPagination, setQuizWithPagination)                                         \
    X(QuizList, quiz, setQuiz)

// Everything the client shows from the service, as one immutable value. Copies are cheap
// handles to the same instance; a changed state is always a new instance (rebuild).
class HomeState
{
public:
    // The first state; each call makes fresh lists and records.
    static HomeState initial();
    // Same as initial(); exists so the type can travel in signals and QVariant.
    HomeState();

#define VELARIN_X(Type, name, setter)                                                              \
    const Type& name() const                                                                       \
    {                                                                                              \
        return d->name;                                                                            \
    }
    VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X

    // Flags, texts and numbers by value; records and lists by identity.
    bool operator==(const HomeState& other) const;
    bool operator!=(const HomeState& other) const
    {
        return !(*this == other);
    }

    // True when both handles refer to the very same state instance.
    bool isSameInstance(const HomeState& other) const
    {
        return d == other.d;
    }

    // A builder holding this state; nothing is copied until a field is touched.
    HomeStateBuilder toBuilder() const;
    // toBuilder, let update set what changes, build.
    HomeState rebuild(const std::function<void(HomeStateBuilder&)>& update) const;

    // "HomeState {isLoading=false, ...}" with every field in order.
    QString toString() const;

    struct Fields
    {
#define VELARIN_X(Type, name, setter) Type name;
        VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X
    };

private:
    friend class HomeStateBuilder;
    explicit HomeState(std::shared_ptr<const Fields> fields) : d(std::move(fields)) {}

    std::shared_ptr<const Fields> d;
};

size_t qHash(const HomeState& state, size_t seed = 0) noexcept;
QDebug operator<<(QDebug debug, const HomeState& state);

} // namespace velarin

Q_DECLARE_METATYPE(velarin::HomeState)

// Users of toBuilder and rebuild need the builder too.
#include "state/home_state_builder.h"
