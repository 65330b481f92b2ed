/*
 * Compares two states field by field and collects the slices that differ as flags. The comparisons
 * are written by hand and do not expand VELARIN_HOME_STATE_FIELDS, so a field added to HomeState
 * must be added here too, or its change goes unreported.
 */
#include "state/home_slices.h"

#include "state/home_state.h"

namespace velarin {

HomeSlices changedSlices(const HomeState& before, const HomeState& after)
{
    HomeSlices changed;
    // Two handles to one instance cannot differ, so the field comparisons are skipped.
    if (before.isSameInstance(after))
        return changed;
    // Flags add up: a changed isLoading (1) and a replaced newsFeed (1 << 14 = 16384) give 16385.
    const auto mark = [&changed](HomeSlice slice, bool differs) {
        if (differs)
            changed |= slice;
    };
    // shared_ptr's != compares the pointers: records and lists by identity.
    mark(HomeSlice::Loading, before.isLoading() != after.isLoading() ||
                                 before.isLoadingLectures() != after.isLoadingLectures());
    mark(HomeSlice::Notice, before.notice() != after.notice());
    mark(HomeSlice::SubscriptionMessage,
         before.checkSubscriptionMessage() != after.checkSubscriptionMessage());
    mark(HomeSlice::Account,
         before.loginResponse() != after.loginResponse() || before.isLogout() != after.isLogout());
    mark(HomeSlice::Home, before.homeResponse() != after.homeResponse());
    mark(HomeSlice::Categories, before.categories() != after.categories());
    mark(HomeSlice::Countries, before.countries() != after.countries());
    mark(HomeSlice::Universities, before.universities() != after.universities());
    mark(HomeSlice::Levels, before.levels() != after.levels());
    mark(HomeSlice::Courses, before.courses() != after.courses());
    mark(HomeSlice::Subjects, before.subjects() != after.subjects());
    mark(HomeSlice::Lectures, before.lectures() != after.lectures());
    mark(HomeSlice::MyCourses, before.myCourses() != after.myCourses());
    mark(HomeSlice::MySubjects, before.mySubjects() != after.mySubjects());
    // Two fields share this slice, and a change in either one marks it.
    mark(HomeSlice::News, before.newsFeedWithPagination() != after.newsFeedWithPagination() ||
                              before.newsFeed() != after.newsFeed());
    mark(HomeSlice::Quiz, before.quizWithPagination() != after.quizWithPagination() ||
                              before.quiz() != after.quiz());
    mark(HomeSlice::Animation, before.animationNum1() != after.animationNum1() ||
                                   before.animationNum2() != after.animationNum2());
    return changed;
}

} // namespace velarin
