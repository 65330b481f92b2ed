// The list fetches: catalogue levels, own courses and subjects, news, quizzes, categories,
// and the lectures a screen has fetched itself.
#include "state/home_bloc.h"

#include "api/error_texts.h"
#include "api/saved_replies.h"
#include "core/logging.h"
#include "core/translation.h"

namespace velarin {

// Turns a builder setter into a reply handler for then(). The list is prepared when the reply
// comes in; the state changes only when the returned update is run on a builder.
template <class T>
std::function<HomeBloc::StateUpdate(const QList<T>&)> HomeBloc::intoList(
    HomeStateBuilder& (HomeStateBuilder::*setter)(std::optional<std::shared_ptr<const QList<T>>>),
    bool dropFirst)
{
    // Taken by value because the list is cut and moved from below, while callers such as the
    // categories handler pass a const list that must stay whole.
    return [setter, dropFirst](QList<T> items) -> StateUpdate {
        // removeFirst() must not be called on an empty list, so an empty reply passes through as
        // it is.
        if (dropFirst && !items.isEmpty())
            items.removeFirst();
        // makeList gives each reply a new instance. Lists are compared by pointer, so a reply with
        // the same entries as before still counts as a change.
        return
            [setter, list = makeList(std::move(items))](HomeStateBuilder& b) { (b.*setter)(list); };
    };
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchCategories&)
{
    Call call = [this](HomeDataSource& ds) {
        return then(ds.fetchCategories(), [this](const QList<CatalogueEntry>& items) {
            // items is captured by reference, so the callback has to run before this lambda
            // returns.
            withSaved([&items](SavedReplies& saved) { saved.saveCategories(items); });
            return intoList<CatalogueEntry>(&HomeStateBuilder::setCategories)(items);
        });
    };
    Reply reply;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchCountries&)
{
    // The service's first country is not one students pick.
    Call call = [](HomeDataSource& ds) {
        // The true is dropFirst: a reply of [A, B, C] reaches the state as [B, C], and [A] as an
        // empty list.
        return then(ds.fetchCountries(),
                    intoList<CatalogueEntry>(&HomeStateBuilder::setCountries, true));
    };
    Reply reply;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchUniversities& event)
{
    Call call = [countryId = event.countryId](HomeDataSource& ds) {
        return then(ds.fetchUniversities(countryId),
                    intoList<CatalogueEntry>(&HomeStateBuilder::setUniversities));
    };
    Reply reply;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchLevels& event)
{
    Call call = [event](HomeDataSource& ds) {
        // The event declares universityId before countryId, but the call takes countryId first.
        // Both are int, so a swap would compile unnoticed.
        return then(ds.fetchLevels(event.countryId, event.universityId),
                    intoList<CatalogueEntry>(&HomeStateBuilder::setLevels));
    };
    Reply reply;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchCourses& event)
{
    Call call = [event](HomeDataSource& ds) {
        // The event declares these ints in another order (levelId, categoryId, universityId,
        // countryId), so match them by name; the compiler cannot tell them apart.
        return then(
            ds.fetchCourses(event.categoryId, event.countryId, event.levelId, event.universityId),
            intoList<CatalogueEntry>(&HomeStateBuilder::setCourses));
    };
    Reply reply;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchSubjects& event)
{
    Call call = [event](HomeDataSource& ds) {
        // byCourse goes first here though the event lists it last; an int in its place would
        // convert to bool without an error.
        return then(ds.fetchMaterials(event.byCourse, event.countryId, event.courseId,
                                      event.levelId, event.universityId),
                    intoList<CatalogueEntry>(&HomeStateBuilder::setSubjects));
    };
    Reply reply;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchMyCourses&)
{
    Call call = [this](HomeDataSource& ds) {
        return then(ds.fetchMyCourses(), [this](const QList<CatalogueEntry>& items) {
            withSaved([&items](SavedReplies& saved) { saved.saveMyCourses(items); });
            return intoList<CatalogueEntry>(&HomeStateBuilder::setMyCourses)(items);
        });
    };
    Reply reply;
    // Marks the reply as the signed-in student's own data; the site-wide fetches leave this at its
    // default.
    reply.ownData = true;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchMySubjects&)
{
    Call call = [this](HomeDataSource& ds) {
        return then(ds.fetchMyMaterials(), [this](const QList<MaterialModel>& items) {
            withSaved([&items](SavedReplies& saved) { saved.saveMyMaterials(items); });
            return intoList<MaterialModel>(&HomeStateBuilder::setMySubjects)(items);
        });
    };
    Reply reply;
    reply.ownData = true;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchNewsFeed&)
{
    Call call = [](HomeDataSource& ds) {
        // Fills newsFeed only; newsFeedWithPagination belongs to the same News slice but stays as
        // it was.
        return then(ds.fetchNewsFeed(), intoList<NewsFeedModel>(&HomeStateBuilder::setNewsFeed));
    };
    Reply reply;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchQuiz&)
{
    Call call = [](HomeDataSource& ds) {
        return then(ds.fetchQuiz(), intoList<QuizModel>(&HomeStateBuilder::setQuiz));
    };
    Reply reply;
    co_await request(run, std::move(call), std::move(reply));
}

// No call of its own: the opening flow fetched the lectures; isLoading follows the count.
QCoro::Task<> HomeBloc::on(Run& run, const OnFetchLectures& event)
{
    StateUpdate update;
    if (event.response) {
        update = intoList<CatalogueEntry>(&HomeStateBuilder::setLectures)(event.response.value());
    } else {
        // Told as such also after a sign-out: the opening flow asked for this list.
        qCWarning(lcState).noquote()
            << "lectures could not be fetched:" << event.response.failure().describe();
        update = show(Notice::failure(ErrorTexts::failureKey(event.response.failure())));
    }
    // The flag and the list or notice go into one emission, so views get them together.
    emitState(run, [this, &update](HomeStateBuilder& b) {
        b.setIsLoading(loadingNow());
        if (update)
            update(b);
    });
    co_return;
}

// A toggle, not a setter: the subjects screen posts it before and after its own fetch.
QCoro::Task<> HomeBloc::on(Run&, const OnLoadingLectures&)
{
    // Posts have to come in pairs: false becomes true, then false again. One missed post leaves
    // the flag inverted for the later ones.
    emitState([](HomeStateBuilder& b) { b.setIsLoadingLectures(!*b.isLoadingLectures()); });
    co_return;
}

QCoro::Task<> HomeBloc::on(Run&, const OnShowSaved&)
{
    if (!m_saved)
        co_return;
    const SavedData data = m_saved->load();
    if (data.isEmpty())
        co_return;
    qCInfo(lcState) << "showing the saved data until the service answers";
    // Compared by value below, because initial() makes a new record on each call and a pointer
    // comparison would never match.
    static const HomeModel noHome = *HomeState::initial().homeResponse();
    // A reply that came first is newer: only what is still empty is filled in.
    emitState([&data](HomeStateBuilder& b) {
        // The four parts are judged one by one, so saved own courses can fill in beside categories
        // that were already fetched.
        if (data.home && **b.homeResponse() == noHome)
            b.setHomeResponse(std::make_shared<const HomeModel>(*data.home));
        if (data.categories && (*b.categories())->isEmpty())
            b.setCategories(makeList(*data.categories));
        if (data.myCourses && (*b.myCourses())->isEmpty())
            b.setMyCourses(makeList(*data.myCourses));
        if (data.myMaterials && (*b.mySubjects())->isEmpty())
            b.setMySubjects(makeList(*data.myMaterials));
    });
}

} // namespace velarin
