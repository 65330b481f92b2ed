// Site-wide data (home, subscriptions) and the purchases.
#include "state/home_bloc.h"

#include "api/error_texts.h"
#include "api/http_manager.h"
#include "api/saved_replies.h"
#include "core/session.h"
#include "core/translation.h"
#include "models/check_subscription_model.h"
#include "models/home/home_model.h"

namespace velarin {

namespace {

// "A,B,C": each ended course, then its subject, no spaces.
QString endedNames(const QList<CheckSubscriptionModel>& items)
{
    // An item with course "Algebra" and material "Limits", followed by one with only course
    // "Physics", gives "Algebra,Limits,Physics". An item with neither adds nothing, and no items
    // give an empty text.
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
    Call call = [this](HomeDataSource& ds) {
        return then(ds.fetchHome(), [this](const HomeModel& reply) -> StateUpdate {
            withSaved([&reply](SavedReplies& saved) { saved.saveHome(reply); });
            // The record is copied once into a shared pointer, so copies of the update share it.
            // Being a new instance, it marks the Home slice even when its content is unchanged.
            auto home = std::make_shared<const HomeModel>(reply);
            return [home](HomeStateBuilder& b) { b.setHomeResponse(home); };
        });
    };
    co_await request(run, std::move(call), std::move(how));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnCheckSubscription&)
{
    Reply how;
    how.ownData = true;
    // The session is held by pointer, so the language is read when the reply is handled, not when
    // the request is made.
    Call call = [session = &m_http.session()](HomeDataSource& ds) {
        return then(ds.checkSubscription(),
                    [session](const QList<CheckSubscriptionModel>& items) -> StateUpdate {
                        const QString names = endedNames(items);
                        // No ended names means no update: a message already in the state stays
                        // until OnEmptySubscriptionMessage clears it.
                        if (names.isEmpty())
                            return {};
                        // A fixed text in each language, not a translation key.
                        const QString prefix = session->language == QLatin1StringView("ar")
                                                   ? QStringLiteral("تم انتهاء اشتراك ")
                                                   : QStringLiteral("Subscription ended for ");
                        return [message = prefix + names](HomeStateBuilder& b) {
                            b.setCheckSubscriptionMessage(message);
                        };
                    });
    };
    co_await request(run, std::move(call), std::move(how));
}

QCoro::Task<> HomeBloc::on(Run&, const OnEmptySubscriptionMessage&)
{
    // Texts compare by value, so clearing a message that is already empty does not mark its slice.
    emitState([](HomeStateBuilder& b) { b.setCheckSubscriptionMessage(QString()); });
    co_return;
}

QCoro::Task<> HomeBloc::on(Run& run, const OnBuyCourse& event)
{
    // Only the service call differs between the two purchases; purchase() handles the outcome. The
    // event is copied in, so buy does not depend on its lifetime.
    Buy buy = [event](HomeDataSource& ds) { return ds.buyCourse(event.code, event.courseId); };
    HomeEvent ownListFetch = OnFetchMyCourses{};
    co_await purchase(run, std::move(buy), std::move(ownListFetch));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnBuySubject& event)
{
    Buy buy = [event](HomeDataSource& ds) { return ds.buyMaterial(event.code, event.subjectId); };
    // Has to match what was bought: a subject shows up in mySubjects, which OnFetchMyCourses would
    // not refresh.
    HomeEvent ownListFetch = OnFetchMySubjects{};
    co_await purchase(run, std::move(buy), std::move(ownListFetch));
}

QCoro::Task<> HomeBloc::purchase(Run& run, Buy buy, HomeEvent ownListFetch)
{
    Reply how;
    how.ownData = true;
    // Each purchase reports its own outcome, even when another was tapped meanwhile.
    how.lastPostedWins = false;
    // A failure that rules out a completed purchase only shows its notice; an uncertain one also
    // fetches the own list again, which then shows whether the purchase went through.
    how.onError = [this, ownListFetch](const ApiFailure& failure) {
        // A purchase whose answer was lost may still have been carried out by the service.
        if (failure.mayHaveBeenCarriedOut())
            add(ownListFetch);
        return show(Notice::failure(ErrorTexts::failureKey(failure)));
    };
    // Posted before the notice is emitted, so "Success" is published before the fetch starts.
    Call call = [this, buy, ownListFetch](HomeDataSource& ds) {
        return then(buy(ds), [this, ownListFetch](const ApiDone&) {
            // Emitted before the returned update is applied, so a directly connected slot still
            // sees the state without the success notice.
            Q_EMIT purchased();
            add(ownListFetch);
            return show(Notice::success(QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "Success"))));
        });
    };
    co_await request(run, std::move(call), std::move(how));
}

} // namespace velarin
