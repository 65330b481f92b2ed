#include "app/startup.h"

#include <QCoroFuture>
#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include "api/home_data_source.h"
#include "api/saved_replies.h"
#include "app/app_context.h"
#include "core/logging.h"
#include "core/number_display.h"
#include "core/platform.h"
#include "core/preferences.h"
#include "core/push_service.h"
#include "core/secret_store.h"
#include "core/translator.h"
#include "state/home_bloc.h"
#include "student/recent_lectures.h"
#include "student/student_store.h"
#include "student/study_notes.h"
#include "student/watched_lectures.h"
#include "widgets/style/appearance.h"
#include "widgets/style/text_size.h"

namespace velarin {

namespace {

// Push set-up of the mobile builds: three calls, none awaited, results ignored.
void initOneSignal(AppContext& context)
{
    PushService& push = context.pushService();
    push.setLogLevel(PushService::LogLevel::Verbose, PushService::LogLevel::None);
    push.setAppId(context.config().pushAppId);
    push.promptUserForPushNotificationPermission(false);
}

// The probe's address: the first IPv4 answer, else the first answer of any family.
QString pickAddress(const QList<QHostAddress>& addresses)
{
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return addresses.isEmpty() ? QString() : addresses.first().toString();
}

// The first address of the service host, "" when it does not resolve (the connectivity
// checker resolves the host again on each check).
QCoro::Task<QString> resolveServiceHost(QString host)
{
    QFuture<QHostInfo> lookup = QtConcurrent::run(&QHostInfo::fromName, host);
    const QHostInfo info = co_await lookup;
    const QString address =
        info.error() == QHostInfo::NoError ? pickAddress(info.addresses()) : QString();
    if (address.isEmpty())
        qCWarning(lcCore).noquote()
            << "service host" << host << "did not resolve:" << info.errorString();
    co_return address;
}

// A stored value that cannot be read keeps its default; the others are still read.
void readStored(const QString& key, bool lang, QString& into)
{
    try {
        into = Preferences::getString(key, lang);
    } catch (const PreferencesReadError& error) {
        qCWarning(lcCore).noquote() << "stored value" << key << "cannot be read:" << error.what();
    }
}

// The stored sign-in is known: the session's token and language and the student's values; the
// student's saved data shows at once, or whatever a previous student left is removed.
void takeStoredSignIn(AppContext& context, const QString& token)
{
    Session& session = context.session();
    session.language = QStringLiteral("ar");
    session.token = token;
    StudentStore::restore(session);
    if (session.token.isEmpty()) {
        context.savedReplies().clear();
        context.recentLectures().clear();
        context.watchedLectures().clear();
    } else {
        // The student's notes are theirs offline too: known from the stored id.
        context.studyNotes().open(session.studentId);
        context.homeBloc().add(OnShowSaved{});
    }
    readStored(QStringLiteral("key_Language"), true, session.language);
    context.setSignInRead();
}

} // namespace

QCoro::Task<void> runStartup(AppContext& context)
{
    // The window shows while this runs and may be closed first: after each wait, stop if the
    // context is going away.
    const QPointer<AppContext> alive(&context);
    const auto ended = [&alive] { return !alive || alive->isEnding(); };
    context.setStarting(true);
    Session& session = context.session();

    context.languageHost().init();
    Preferences::init();
    // Before the window is made: it opens in the digits and at the text size chosen.
    context.numbers().restore();
    context.textSize().restore();
    context.appearance().restore();
    if (isMobile(context.platform()))
        initOneSignal(context);
    // Asked first: the keychain answers while the host resolves. Under the signed-out mark the
    // answer is there at once, so the login shows while the rest of start-up runs.
    QCoro::Task<QString> storedToken = context.secretStore().readToken();
    const bool tokenAtOnce = storedToken.isReady();
    if (tokenAtOnce) {
        const QString token = co_await storedToken;
        takeStoredSignIn(context, token);
    }
    const QString host = context.config().serviceRoot.host();
    const QString address = co_await resolveServiceHost(host);
    if (ended())
        co_return;
    session.serviceAddress = address;
    // The demonstration probe needs no login: it runs while the keychain answers.
    HomeDataSource source(context.httpManager());
    QCoro::Task<> demoProbe = source.getDemo();

    if (!tokenAtOnce) {
        const QString token = co_await storedToken;
        if (ended())
            co_return;
        takeStoredSignIn(context, token);
    }

    co_await std::move(demoProbe);
    if (ended())
        co_return;

    HomeBloc& bloc = context.homeBloc();
    bloc.add(OnFetchHome{});
    bloc.add(OnCheckSubscription{});
    bloc.add(OnFetchCategories{});
    context.setStarting(false);
}

} // namespace velarin
