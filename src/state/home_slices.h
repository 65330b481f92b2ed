#pragma once
#include <QFlags>
#include <array>

namespace velarin {

class HomeState;

// The parts of HomeState that screens show apart. Every field belongs to exactly one slice;
// HomeBloc has a change signal per slice, emitted only when one of its fields changed.
enum class HomeSlice : unsigned {
    Loading = 1U << 0,             // isLoading, isLoadingLectures
    Notice = 1U << 1,              // notice
    SubscriptionMessage = 1U << 2, // checkSubscriptionMessage
    Account = 1U << 3,             // loginResponse, isLogout
    Home = 1U << 4,                // homeResponse: the slider and the site information
    Categories = 1U << 5,
    Countries = 1U << 6,
    Universities = 1U << 7,
    Levels = 1U << 8,
    Courses = 1U << 9,
    Subjects = 1U << 10,   // subjects
    Lectures = 1U << 11,   // lectures
    MyCourses = 1U << 12,  // myCourses
    MySubjects = 1U << 13, // mySubjects
    News = 1U << 14,       // newsFeedWithPagination, newsFeed
    Quiz = 1U << 15,       // quizWithPagination, quiz
    Animation = 1U << 16,  // animationNum1, animationNum2
};
Q_DECLARE_FLAGS(HomeSlices, HomeSlice)
Q_DECLARE_OPERATORS_FOR_FLAGS(HomeSlices)

// Every slice, in the order their signals go out: the lists before the notice, so a screen
// that learns of a failure already knows whether its list came.
inline constexpr std::array kHomeSlices{
    HomeSlice::Loading,      HomeSlice::Account,
    HomeSlice::Animation,    HomeSlice::Home,
    HomeSlice::Categories,   HomeSlice::Countries,
    HomeSlice::Universities, HomeSlice::Levels,
    HomeSlice::Courses,      HomeSlice::Subjects,
    HomeSlice::Lectures,     HomeSlice::MyCourses,
    HomeSlice::MySubjects,   HomeSlice::News,
    HomeSlice::Quiz,         HomeSlice::SubscriptionMessage,
    HomeSlice::Notice,
};

// The slices whose fields differ: flags, texts and numbers by value, records and lists by
// identity (as HomeState's equality).
HomeSlices changedSlices(const HomeState& before, const HomeState& after);

} // namespace velarin
