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
    Call call = [](HomeDataSource& ds) { return ds.fetchCategories(); };
    Reply reply(intoList<CoursesModel>(&HomeStateBuilder::setCategories));
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchCountries&)
{
    // The service's first country is not one students pick.
    Call call = [](HomeDataSource& ds) { return ds.fetchCountries(); };
    Reply reply(intoList<CoursesModel>(&HomeStateBuilder::setCountries, true));
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchUniversities& event)
{
    Call call = [countryId = event.countryId](HomeDataSource& ds) {
        return ds.fetchUniversities(countryId);
    };
    Reply reply(intoList<CoursesModel>(&HomeStateBuilder::setUniversities));
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchLevels& event)
{
    Call call = [event](HomeDataSource& ds) {
        return ds.fetchLevels(event.countryId, event.universityId);
    };
    Reply reply(intoList<CoursesModel>(&HomeStateBuilder::setLevels));
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchCourses& event)
{
    Call call = [event](HomeDataSource& ds) {
        return ds.fetchCourses(event.categoryId, event.countryId, event.levelId,
                               event.universityId);
    };
    Reply reply(intoList<CoursesModel>(&HomeStateBuilder::setCourses));
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchMaterials& event)
{
    Call call = [event](HomeDataSource& ds) {
        return ds.fetchMaterials(event.byCourse, event.countryId, event.courseId, event.levelId,
                                 event.universityId);
    };
    Reply reply(intoList<CoursesModel>(&HomeStateBuilder::setMaterials));
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchMyCourses&)
{
    Call call = [](HomeDataSource& ds) { return ds.fetchMyCourses(); };
    Reply reply(intoList<CoursesModel>(&HomeStateBuilder::setMyCourses));
    reply.ownData = true;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchMyMaterials&)
{
    Call call = [](HomeDataSource& ds) { return ds.fetchMyMaterials(); };
    Reply reply(intoList<MaterialModel>(&HomeStateBuilder::setMyMaterial));
    reply.ownData = true;
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchNewsFeed&)
{
    Call call = [](HomeDataSource& ds) { return ds.fetchNewsFeed(); };
    Reply reply(intoList<NewsFeedModel>(&HomeStateBuilder::setNewsFeed));
    co_await request(run, std::move(call), std::move(reply));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchQuiz&)
{
    Call call = [](HomeDataSource& ds) { return ds.fetchQuiz(); };
    Reply reply(intoList<QuizModel>(&HomeStateBuilder::setQuiz));
    co_await request(run, std::move(call), std::move(reply));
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
