// The student's account: sign-in result, logout, profile, notices.
#include "state/home_bloc.h"

#include <utility>

#include "api/error_texts.h"
#include "api/http_manager.h"
#include "api/saved_replies.h"
#include "core/secret_store.h"
#include "core/session.h"
#include "core/translation.h"
#include "student/student_store.h"

namespace velarin {

namespace {

// The notice's key for a refused profile update; the service's own text when it gave one
// alone.
QString profileErrorKey(const ApiFailure& failure)
{
    if (!failure.fieldErrors)
        return ErrorTexts::failureKey(failure);
    return ErrorTexts::key(
        ErrorTexts::forFieldErrors(*failure.fieldErrors, failure.kind != ApiFailure::Kind::Refused)
            .value_or(ErrorTexts::Text::Unknown));
}

// A new login keeps nothing saved of anyone before, and starts its saved data with the
// site-wide replies already on screen (they may not be fetched again in this run).
void startSaved(SavedReplies& saved, const HomeState& state)
{
    saved.clear();
    static const HomeModel noHome = *HomeState::initial().homeResponse();
    if (!(*state.homeResponse() == noHome))
        saved.saveHome(*state.homeResponse());
    if (!state.categories()->isEmpty())
        saved.saveCategories(*state.categories());
}

} // namespace

QCoro::Task<> HomeBloc::on(Run&, const OnLogin& event)
{
    // A new student starts with nothing of anyone before: own lists are fetched afresh.
    nextStudent();
    auto login = std::make_shared<const LoginModel>(event.loginModel);
    emitState([this, login](HomeStateBuilder& b) {
        clearOwnFields(b);
        b.setIsLoading(loadingNow());
        b.setNotice(Notice());
        b.setLoginResponse(login);
    });
    withSaved([this](SavedReplies& saved) { startSaved(saved, m_state); });
    co_return;
}

QCoro::Task<> HomeBloc::on(Run& run, const OnLogout&)
{
    if (m_http.session().token.isEmpty()) {
        // Already signed out (e.g. by the transport): forget that student and let every
        // view know.
        forgetStudent();
        emitState([](HomeStateBuilder& b) {
            clearOwnFields(b);
            b.setIsLogout(true);
        });
        co_return;
    }
    Reply how;
    how.lastPostedWins = false;
    // The service's message is shown whether it reports an error or not.
    Call call = [this](HomeDataSource& ds) {
        // Runs after the isLoading emission, before the request goes out.
        Q_EMIT navigateToLogin();
        // The logout is the last request that carries this token: every later one goes out
        // with the session's, which is empty from here on.
        QString departing = std::exchange(m_http.session().token, QString());
        m_secrets.writeToken(QString());
        forgetStudent();
        emitState(&HomeBloc::clearOwnFields);
        return then(ds.logout(std::move(departing)),
                    [](const QString& message) { return show(Notice::info(message)); });
    };
    co_await request(run, std::move(call), std::move(how));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnFetchProfile&)
{
    Reply how;
    how.ownData = true;
    Call call = [session = &m_http.session()](HomeDataSource& ds) {
        return then(ds.fetchProfile(), [session](const LoginModel& student) -> StateUpdate {
            auto login = std::make_shared<const LoginModel>(student);
            StudentStore::setStudent(*session, login->id, login->watermark);
            return [login](HomeStateBuilder& b) { b.setLoginResponse(login); };
        });
    };
    co_await request(run, std::move(call), std::move(how));
}

QCoro::Task<> HomeBloc::on(Run& run, const OnUpdateProfile& event)
{
    Reply how;
    how.ownData = true;
    how.onError = [](const ApiFailure& failure) {
        return show(Notice::failure(profileErrorKey(failure)));
    };
    // The reply's "data" is not read; the password is kept nowhere.
    Call call = [event](HomeDataSource& ds) {
        return then(
            ds.updateProfile(event.email, event.name, event.password, event.phone),
            [name = event.name, email = event.email,
             phone = event.phone](const ApiDone&) -> StateUpdate {
                return [name, email, phone](HomeStateBuilder& b) {
                    LoginModel login = **b.loginResponse();
                    login.name = name;
                    login.email = email;
                    login.phone = phone;
                    b.setLoginResponse(std::make_shared<const LoginModel>(std::move(login)));
                    b.setNotice(
                        Notice::success(QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "Success"))));
                };
            });
    };
    co_await request(run, std::move(call), std::move(how));
}

QCoro::Task<> HomeBloc::on(Run&, const OnNoticeShown&)
{
    emitState([](HomeStateBuilder& b) { b.setNotice(Notice()); });
    co_return;
}

QCoro::Task<> HomeBloc::on(Run&, const OnChangeAnimation& event)
{
    emitState([value = event.value1](HomeStateBuilder& b) { b.setAnimationNum1(value); });
    co_return;
}

} // namespace velarin
