// Site-wide data (home, subscriptions) and the purchases.
#include "state/home_bloc.h"

#include <QJsonObject>

#include "api/er.h"
#include "core/session.h"
#include "core/translation.h"
#include "models/check_subscription_model.h"
#include "models/home/home_model.h"
#include "models/json_decode.h"

namespace {

// Record replies carry their record under "data" as an object.
QJsonObject dataObject(const MainApiModel& envelope, const char* record)
{
    if (!envelope.data.isObject())
        throw DecodeError(record, u"data", "is not an object");
    return envelope.data.toObject();
}

// "A,B,C": each ended course, then its subject, no spaces.
QString endedNames(const QList<CheckSubscriptionModel>& items)
{
    QStringList names;
    for (const CheckSubscriptionModel& item : items) {
        if (item.course)
            names.append(item.course->name);
        if (item.material)
            names.append(item.material->name);
    }
    return names.join(QLatin1Char(','));
}

} // namespace

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchHome&)
{
    Reply how;
    how.onSuccess = [](const MainApiModel& envelope) -> StateUpdate {
        auto home = std::make_shared<const HomeModel>(
            HomeModel::fromJson(dataObject(envelope, HomeModel::kRecordName)));
        return [home](HomeStateBuilder& b) { b.setHomeResponse(home); };
    };
    Call call = [](HomeDataSource& ds) { return ds.fetchHome(); };
    co_await request(run, std::move(call), std::move(how));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnCheckSubscription&)
{
    Reply how;
    how.ownData = true;
    how.onSuccess = [](const MainApiModel& envelope) -> StateUpdate {
        const QString names = endedNames(decodeList<CheckSubscriptionModel>(envelope.data));
        if (names.isEmpty())
            return {};
        // A fixed text in each language, not a translation key.
        const QString prefix = session().language == QLatin1StringView("ar")
                                   ? QStringLiteral("تم انتهاء اشتراك ")
                                   : QStringLiteral("Subscription ended for ");
        return [message = prefix + names](HomeStateBuilder& b) {
            b.setCheckSubscriptionMessage(message);
        };
    };
    Call call = [](HomeDataSource& ds) { return ds.checkSubscription(); };
    co_await request(run, std::move(call), std::move(how));
}

QCoro::Task<> HomeBloc::on(Run&, const OnEmptySubscriptionMessage&)
{
    emitState([](HomeStateBuilder& b) { b.setCheckSubscriptionMessage(QString()); });
    co_return;
}

QCoro::Task<> HomeBloc::on(Run& run, const OnBuyCourse& event)
{
    Call call = [event](HomeDataSource& ds) { return ds.buyCourse(event.code, event.courseId); };
    HomeEvent ownListFetch = OnFetchMyCourses{};
    co_await purchase(run, std::move(call), std::move(ownListFetch));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnBuyMaterial& event)
{
    Call call = [event](HomeDataSource& ds) {
        return ds.buyMaterial(event.code, event.materialId);
    };
    HomeEvent ownListFetch = OnFetchMyMaterials{};
    co_await purchase(run, std::move(call), std::move(ownListFetch));
}

QCoro::Task<> HomeBloc::purchase(Run& run, Call call, HomeEvent ownListFetch)
{
    Reply how;
    how.fieldErrorsFail = true;
    how.ownData = true;
    // Each purchase reports its own outcome, even when another was tapped meanwhile.
    how.lastPostedWins = false;
    // Posted before the notice is emitted, so "Success" is published before the fetch starts.
    how.onSuccess = [this, ownListFetch](const MainApiModel&) {
        add(ownListFetch);
        return showText(Velarin::tr("Success"));
    };
    how.onError = [this, ownListFetch](const MainApiModel& envelope) {
        // A request that ran out of time may still have been carried out by the service.
        if (envelope.message == Er::error())
            add(ownListFetch);
        return showText(translate(envelope.message));
    };
    co_await request(run, std::move(call), std::move(how));
}
