// The list fetches: catalogue levels, own courses and subjects, news, quizzes, categories,
// and the videos a screen has fetched itself.
#include "state/home_bloc.h"

#include "api/er.h"
#include "core/logging.h"
#include "core/translation.h"
#include "models/json_decode.h"

template <class T>
HomeBloc::OnReply HomeBloc::intoList(
    HomeStateBuilder& (HomeStateBuilder::*setter)(std::optional<std::shared_ptr<const QList<T>>>),
    bool dropFirst)
{
    return [setter, dropFirst](const MainApiModel& envelope) -> StateUpdate {
        QList<T> items = decodeList<T>(envelope.data);
        if (dropFirst && !items.isEmpty())
            items.removeFirst();
        return
            [setter, list = makeList(std::move(items))](HomeStateBuilder& b) { (b.*setter)(list); };
    };
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchCategories&)
{
    co_await request(run, [](HomeDataSource& ds) { return ds.fetchCategories(); },
                     {intoList<CoursesModel>(&HomeStateBuilder::setCategories)});
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchCountries&)
{
    // The service's first country is not one students pick.
    co_await request(run, [](HomeDataSource& ds) { return ds.fetchCountries(); },
                     {intoList<CoursesModel>(&HomeStateBuilder::setCountries, true)});
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchUniversities& event)
{
    co_await request(run,
                     [countryId = event.countryId](HomeDataSource& ds) {
                         return ds.fetchUniversities(countryId);
                     },
                     {intoList<CoursesModel>(&HomeStateBuilder::setUniversities)});
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchLevels& event)
{
    co_await request(
        run,
        [event](HomeDataSource& ds) { return ds.fetchLevels(event.countryId, event.universityId); },
        {intoList<CoursesModel>(&HomeStateBuilder::setLevels)});
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchCourses& event)
{
    co_await request(run,
                     [event](HomeDataSource& ds) {
                         return ds.fetchCourses(event.categoryId, event.countryId, event.levelId,
                                                event.universityId);
                     },
                     {intoList<CoursesModel>(&HomeStateBuilder::setCourses)});
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchMaterials& event)
{
    co_await request(run,
                     [event](HomeDataSource& ds) {
                         return ds.fetchMaterials(event.byCourse, event.countryId, event.courseId,
                                                  event.levelId, event.universityId);
                     },
                     {intoList<CoursesModel>(&HomeStateBuilder::setMaterials)});
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchMyCourses&)
{
    co_await request(run, [](HomeDataSource& ds) { return ds.fetchMyCourses(); },
                     {intoList<CoursesModel>(&HomeStateBuilder::setMyCourses)});
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchMyMaterials&)
{
    co_await request(run, [](HomeDataSource& ds) { return ds.fetchMyMaterials(); },
                     {intoList<MaterialModel>(&HomeStateBuilder::setMyMaterial)});
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchNewsFeed&)
{
    co_await request(run, [](HomeDataSource& ds) { return ds.fetchNewsFeed(); },
                     {intoList<NewsFeedModel>(&HomeStateBuilder::setNewsFeed)});
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchQuiz&)
{
    co_await request(run, [](HomeDataSource& ds) { return ds.fetchQuiz(); },
                     {intoList<QuizModel>(&HomeStateBuilder::setQuiz)});
}

// No call of its own: the posting screen fetched the reply; isLoading follows the count.
QCoro::Task<> HomeBloc::on(Run&, const OnFetchVideos& event)
{
    StateUpdate update;
    try {
        update = decide(event.response, {intoList<CoursesModel>(&HomeStateBuilder::setVideos)});
    } catch (const DecodeError& error) {
        qCWarning(lcState) << "videos reply could not be decoded:" << error.what();
        update = showText(Er::error());
    }
    emitState([this, &update](HomeStateBuilder& b) {
        b.setIsLoading(loadingNow());
        if (update)
            update(b);
    });
    co_return;
}

// A toggle, not a setter: the subjects screen posts it before and after its own fetch.
QCoro::Task<> HomeBloc::on(Run&, const OnLoadingVideos&)
{
    emitState([](HomeStateBuilder& b) { b.setIsLoadingVideos(!*b.isLoadingVideos()); });
    co_return;
}
