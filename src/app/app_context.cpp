#include "app/app_context.h"

#include <QStandardPaths>
#include <QSysInfo>
#include <QtGlobal>

#include "api/http_manager.h"
#include "api/saved_replies.h"
#include "core/connectivity_checker.h"
#include "core/lecture_positions.h"
#include "core/preferences.h"
#include "core/push_service.h"
#include "core/reachability.h"
#include "core/recent_lectures.h"
#include "core/secret_store.h"
#include "core/service_reachability.h"
#include "core/translator.h"
#include "core/url_launcher.h"
#include "core/watched_lectures.h"
#include "pictures/image_cache.h"
#include "screens/courses/code_controller.h"
#include "screens/opening/login_screen.h"
#include "state/home_bloc.h"

namespace {
AppContext* g_current = nullptr;
}

AppContext::AppContext(AppConfig config, QObject* parent)
    : QObject(parent), m_config(std::move(config))
{
    Q_ASSERT_X(!g_current, "AppContext", "only one context at a time");
    g_current = this;
}

AppContext::~AppContext()
{
    m_ending = true;
    // Runs that use the transport end first; pending keychain writes are flushed before the
    // settings store closes.
    m_homeBloc.reset();
    m_http.reset();
    m_secretStore.reset();
    Preferences::close();
    if (g_current == this)
        g_current = nullptr;
}

void AppContext::setStarting(bool starting)
{
    const bool finished = m_starting && !starting;
    m_starting = starting;
    if (finished)
        Q_EMIT startupFinished();
}

SecretStore& AppContext::secretStore()
{
    if (!m_secretStore)
        m_secretStore = std::make_unique<SecretStore>(m_config.keychainService);
    return *m_secretStore;
}

ConnectivityChecker& AppContext::connectivityChecker()
{
    if (!m_connectivity)
        m_connectivity = std::make_unique<ConnectivityChecker>(m_config.serviceRoot.host(),
                                                               quint16(m_config.probePort));
    return *m_connectivity;
}

HTTPManager& AppContext::httpManager()
{
    if (!m_http)
        m_http = std::make_unique<HTTPManager>(m_config, m_session, connectivityChecker(),
                                               secretStore());
    return *m_http;
}

LanguageHost& AppContext::languageHost()
{
    if (!m_languageHost)
        m_languageHost = std::make_unique<LanguageHost>();
    return *m_languageHost;
}

Reachability& AppContext::reachability()
{
    if (!m_reachability)
        m_reachability = std::make_unique<SystemReachability>();
    if (!m_serviceReachability) {
        m_serviceReachability =
            std::make_unique<ServiceReachability>(*m_reachability, connectivityChecker());
        connect(&httpManager(), &HTTPManager::serviceReached, m_serviceReachability.get(),
                [service = m_serviceReachability.get()](bool reached) {
                    if (reached)
                        service->reportReached();
                    else
                        service->reportUnreachable();
                });
    }
    return *m_serviceReachability;
}

void AppContext::setReachability(std::unique_ptr<Reachability> reachability)
{
    m_serviceReachability.reset();
    m_reachability = std::move(reachability);
}

SavedReplies& AppContext::savedReplies()
{
    if (!m_savedReplies)
        m_savedReplies = std::make_unique<SavedReplies>(m_session);
    return *m_savedReplies;
}

UrlLauncher& AppContext::urlLauncher()
{
    if (!m_urlLauncher)
        m_urlLauncher = std::make_unique<UrlLauncher>();
    return *m_urlLauncher;
}

void AppContext::setUrlLauncher(std::unique_ptr<UrlLauncher> launcher)
{
    m_urlLauncher = std::move(launcher);
}

ImageCache& AppContext::imageCache()
{
    if (!m_imageCache)
        m_imageCache = std::make_unique<ImageCache>();
    return *m_imageCache;
}

HomeBloc& AppContext::homeBloc()
{
    if (!m_homeBloc) {
        m_homeBloc = std::make_unique<HomeBloc>(httpManager(), secretStore(), &savedReplies());
        // The transport has dropped the login: every view must rebuild signed out.
        HomeBloc* bloc = m_homeBloc.get();
        connect(&httpManager(), &HTTPManager::signedOut, bloc, [bloc] { bloc->add(OnLogout{}); });
        connect(bloc, &HomeBloc::studentLeft, this, [this] {
            recentLectures().clear();
            watchedLectures().clear();
            purchaseCodes().clear();
        });
        connect(bloc, &HomeBloc::purchased, this, [this] { purchaseCodes().clear(); });
    }
    return *m_homeBloc;
}

PushService& AppContext::pushService()
{
    if (!m_pushService) {
        const QString device = m_config.deviceId.isEmpty()
                                   ? QString::fromLatin1(QSysInfo::machineUniqueId())
                                   : m_config.deviceId;
        m_pushService = std::make_unique<LocalPushService>(device);
    }
    return *m_pushService;
}

void AppContext::setPushService(std::unique_ptr<PushService> service)
{
    m_pushService = std::move(service);
}

AppContext* AppContext::current()
{
    return g_current;
}

Platform AppContext::platform() const
{
    return configuredPlatform(m_config.platform);
}

LecturePositions& AppContext::lecturePositions()
{
    if (!m_positions)
        m_positions = std::make_unique<LecturePositions>(m_session);
    return *m_positions;
}

RecentLectures& AppContext::recentLectures()
{
    if (!m_recentLectures)
        m_recentLectures = std::make_unique<RecentLectures>(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
            QStringLiteral("/recent_lectures.json"));
    return *m_recentLectures;
}

WatchedLectures& AppContext::watchedLectures()
{
    if (!m_watchedLectures)
        m_watchedLectures = std::make_unique<WatchedLectures>(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
            QStringLiteral("/watched_lectures.json"));
    return *m_watchedLectures;
}

PurchaseCodes& AppContext::purchaseCodes()
{
    if (!m_purchaseCodes)
        m_purchaseCodes = std::make_unique<PurchaseCodes>();
    return *m_purchaseCodes;
}

void AppContext::chooseLanguage(const QLocale& locale)
{
    m_session.language =
        locale.language() == QLocale::English ? QStringLiteral("en") : QStringLiteral("ar");
    Preferences::save(QStringLiteral("key_Language"), m_session.language);
    languageHost().setLocale(locale);
}

AccountServices AppContext::accountServices()
{
    const QPointer<AppContext> self(this);
    return {.http = httpManager(),
            .connectivity = connectivityChecker(),
            .secrets = secretStore(),
            .machine = homeBloc(),
            .config = m_config,
            .deviceIds = [self] {
                // A context gone meanwhile gives no device id: the request is refused.
                if (!self)
                    return DeviceIds{};
                // The push id is "windows" on the desktop builds, the push layer's user id
                // ("" without one) on the mobile builds.
                const QString pushId = isDesktop(self->platform())
                                           ? QStringLiteral("windows")
                                           : self->pushService().userId().value_or(QString());
                const QString deviceId = self->m_config.deviceId.isEmpty()
                                             ? QString::fromLatin1(QSysInfo::machineUniqueId())
                                             : self->m_config.deviceId;
                return DeviceIds{.pushId = pushId, .deviceId = deviceId};
            }};
}

ScreenContext AppContext::screens()
{
    return ScreenContext{
        .bloc = homeBloc(),
        .navigator = navigatorKey,
        .homeShell = homeShell,
        .config = m_config,
        .session = m_session,
        .positions = lecturePositions(),
        .recent = recentLectures(),
        .watched = watchedLectures(),
        .purchaseCodes = purchaseCodes(),
        .pictures = imageCache(),
        .launcher = urlLauncher(),
        .reachability = reachability(),
        .languages = languageHost(),
        .chooseLanguage = [this](const QLocale& locale) { chooseLanguage(locale); },
        .loginPage = [this](bool loginRequired) -> Page* {
            return new LoginScreen(screens(), accountServices(), loginRequired);
        },
        .platform = platform()};
}
