/*
 * Builds the app's shared objects in one fixed order, connects them and hands out references to
 * them. The constructor body links the transport, the state machine and the per-student stores: a
 * sign-out found by the transport becomes an OnLogout event, and the machine's studentLeft signal
 * empties those stores. screens() and accountServices() bundle the references that pages and
 * account flows work with. The context is also reached through current(), which Registration sets
 * before the other members exist and clears after they are gone.
 */
#include "app/app_context.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtGlobal>

#include "api/connectivity_checker.h"
#include "api/http_manager.h"
#include "api/reachability.h"
#include "api/saved_replies.h"
#include "api/service_reachability.h"
#include "core/desktop_color_scheme.h"
#include "core/number_display.h"
#include "core/preferences.h"
#include "core/push_service.h"
#include "core/secret_store.h"
#include "core/translator.h"
#include "core/url_launcher.h"
#include "pictures/image_cache.h"
#include "screens/courses/code_controller.h"
#include "screens/login/login_screen.h"
#include "state/home_bloc.h"
#include "student/lecture_positions.h"
#include "student/recent_lectures.h"
#include "student/study_notes.h"
#include "student/watched_lectures.h"
#include "widgets/style/appearance.h"
#include "widgets/style/text_size.h"

namespace velarin {

namespace {

AppContext* g_current = nullptr;

QString appDataFile(const QString& name)
{
    // The path depends on the application and organization names, so they must be set before a
    // context is made.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/' + name;
}

} // namespace

AppContext::Registration::Registration(AppContext* context)
{
    Q_ASSERT_X(!g_current, "AppContext", "only one context at a time");
    g_current = context;
}

AppContext::Registration::~Registration()
{
    Preferences::close();
    g_current = nullptr;
}

// From m_deviceId on, the initializers read m_config, since config has been moved from. They run
// in the order the members are declared in the class, whatever the order here, so a new member
// must be declared below those it is built from.
AppContext::AppContext(AppConfig config, QObject* parent)
    : QObject(parent), m_registration(this), m_config(std::move(config)),
      m_deviceId(m_config.deviceId.isEmpty() ? QString::fromLatin1(QSysInfo::machineUniqueId())
                                             : m_config.deviceId),
      m_secretStore(std::make_unique<SecretStore>(m_config.keychainService)),
      m_connectivity(std::make_unique<ConnectivityChecker>(m_config.serviceRoot.host(),
                                                           quint16(m_config.probePort))),
      m_http(std::make_unique<HTTPManager>(m_config, m_session, *m_connectivity, *m_secretStore)),
      m_languageHost(std::make_unique<LanguageHost>()),
      m_numbers(std::make_unique<NumberDisplay>(*m_languageHost)),
      m_textSize(std::make_unique<TextSize>()),
      m_reachability(std::make_unique<SystemReachability>()),
      m_savedReplies(std::make_unique<SavedReplies>(m_session)),
      m_positions(std::make_unique<LecturePositions>(m_session)),
      m_recentLectures(
          std::make_unique<RecentLectures>(appDataFile(QStringLiteral("recent_lectures.json")))),
      m_watchedLectures(
          std::make_unique<WatchedLectures>(appDataFile(QStringLiteral("watched_lectures.json")))),
      m_studyNotes(std::make_unique<StudyNotes>(appDataFile(QStringLiteral("study_notes")))),
      m_purchaseCodes(std::make_unique<PurchaseCodes>()),
      m_urlLauncher(std::make_unique<UrlLauncher>()), m_imageCache(std::make_unique<ImageCache>()),
      m_pushService(std::make_unique<LocalPushService>(m_deviceId)),
      m_colorScheme(std::make_unique<DesktopColorScheme>()),
      m_appearance(std::make_unique<Appearance>(*m_colorScheme)),
      m_homeBloc(std::make_unique<HomeBloc>(*m_http, *m_secretStore, m_savedReplies.get()))
{
    // Fills m_serviceReachability, which the list above leaves null; reachability() dereferences
    // it.
    wireServiceReachability();
    // Numbers are written anew wherever texts are: every widget hears a language change.
    connect(m_numbers.get(), &NumberDisplay::changed, this, [] {
        // sendEvent() delivers before it returns, so the event can live on the stack.
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &changed);
    });
    // The transport has dropped the login: every view must rebuild signed out.
    HomeBloc* bloc = m_homeBloc.get();
    // The bloc is the receiver, so the connection ends with it. It is destroyed before m_http, and
    // a signedOut emitted after that does not reach it.
    connect(m_http.get(), &HTTPManager::signedOut, bloc, [bloc] { bloc->add(OnLogout{}); });
    // The notes are the student's to keep: leaving drops them from memory, not from disk.
    connect(bloc, &HomeBloc::studentLeft, this, [this] {
        m_recentLectures->clear();
        m_watchedLectures->clear();
        m_studyNotes->close();
        m_purchaseCodes->clear();
    });
    // The signed-in student becomes known at sign-in, or from the profile at a later start.
    connect(bloc, &HomeBloc::stateChanged, this,
            [this](const HomeState& state) { m_studyNotes->open(state.loginResponse()->id); });
    // A purchase empties the codes alone; the lecture lists and notes stay until the student
    // leaves.
    connect(bloc, &HomeBloc::purchased, this, [this] { m_purchaseCodes->clear(); });
}

AppContext::~AppContext()
{
    // Set before the members are destroyed. A QPointer to this context is cleared only in
    // ~QObject, after them, so during teardown it still looks valid and isEnding() is what tells
    // resumed work to stop.
    m_ending = true;
}

void AppContext::setStarting(bool starting)
{
    // Worked out before m_starting is overwritten, and emitted after, so slots see isStarting() as
    // false. setStarting(false) on a context that was not starting emits nothing.
    const bool finished = m_starting && !starting;
    m_starting = starting;
    if (finished)
        Q_EMIT startupFinished();
}

void AppContext::setSignInRead()
{
    // Set before the signal, so a listener that comes late can ask hasReadSignIn() instead.
    m_signInRead = true;
    Q_EMIT signInRead();
}

SecretStore& AppContext::secretStore()
{
    // References from this and the other accessors last as long as the context, except those from
    // reachability(), urlLauncher() and pushService(), whose objects the setters replace.
    return *m_secretStore;
}

ConnectivityChecker& AppContext::connectivityChecker()
{
    return *m_connectivity;
}

HTTPManager& AppContext::httpManager()
{
    return *m_http;
}

LanguageHost& AppContext::languageHost()
{
    return *m_languageHost;
}

NumberDisplay& AppContext::numbers()
{
    return *m_numbers;
}

TextSize& AppContext::textSize()
{
    return *m_textSize;
}

// The OS's view joined with what the transport and the probes learn of the service.
void AppContext::wireServiceReachability()
{
    // The raw checker pointer holds because m_connectivity is declared above m_serviceReachability
    // and so outlives it.
    m_serviceReachability = std::make_unique<ServiceReachability>(
        *m_reachability, [checker = m_connectivity.get()] { return checker->hasConnection(); });
    // With the joined object as receiver, its destruction also drops this connection, so the
    // captured pointer is not used after a setReachability().
    connect(m_http.get(), &HTTPManager::serviceReached, m_serviceReachability.get(),
            [service = m_serviceReachability.get()](bool reached) {
                if (reached)
                    service->reportReached();
                else
                    service->reportUnreachable();
            });
}

Reachability& AppContext::reachability()
{
    return *m_serviceReachability;
}

void AppContext::setReachability(std::unique_ptr<Reachability> reachability)
{
    // The joined object goes first, since its isOnline() dereferences the system view it was built
    // on. The new one starts out counting the service as reached, and slots connected to the old
    // one are not carried over, so call this before screens are built.
    m_serviceReachability.reset();
    m_reachability = std::move(reachability);
    wireServiceReachability();
}

SavedReplies& AppContext::savedReplies()
{
    return *m_savedReplies;
}

UrlLauncher& AppContext::urlLauncher()
{
    return *m_urlLauncher;
}

void AppContext::setUrlLauncher(std::unique_ptr<UrlLauncher> launcher)
{
    m_urlLauncher = std::move(launcher);
}

ImageCache& AppContext::imageCache()
{
    return *m_imageCache;
}

HomeBloc& AppContext::homeBloc()
{
    return *m_homeBloc;
}

PushService& AppContext::pushService()
{
    return *m_pushService;
}

void AppContext::setPushService(std::unique_ptr<PushService> service)
{
    m_pushService = std::move(service);
}

ColorScheme& AppContext::colorScheme()
{
    return *m_colorScheme;
}

Appearance& AppContext::appearance()
{
    return *m_appearance;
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
    return *m_positions;
}

RecentLectures& AppContext::recentLectures()
{
    return *m_recentLectures;
}

WatchedLectures& AppContext::watchedLectures()
{
    return *m_watchedLectures;
}

StudyNotes& AppContext::studyNotes()
{
    return *m_studyNotes;
}

PurchaseCodes& AppContext::purchaseCodes()
{
    return *m_purchaseCodes;
}

void AppContext::chooseLanguage(const QLocale& locale)
{
    // English of any region gives "en" (en_GB too); every other language gives "ar". Only this
    // code is stored, while the language host gets the full locale.
    m_session.language =
        locale.language() == QLocale::English ? QStringLiteral("en") : QStringLiteral("ar");
    Preferences::save(QStringLiteral("key_Language"), m_session.language);
    languageHost().setLocale(locale);
}

AccountServices AppContext::accountServices()
{
    // The QPointer covers the two callbacks only; the references in the struct still need the
    // context alive.
    const QPointer<AppContext> self(this);
    return {.http = httpManager(),
            .connectivity = connectivityChecker(),
            .secrets = secretStore(),
            .machine = homeBloc(),
            .config = m_config,
            .starting = [self] { return self && self->isStarting(); },
            .deviceIds =
                [self] {
                    // A context gone meanwhile gives no device id: the request is refused.
                    if (!self)
                        return DeviceIds{};
                    // The push id is "windows" on the desktop builds, the push layer's user id
                    // ("" without one) on the mobile builds.
                    const QString pushId = isDesktop(self->platform())
                                               ? QStringLiteral("windows")
                                               : self->pushService().userId().value_or(QString());
                    // pushService() is asked on each mobile call, so a service set later, or a
                    // user id it gets later, is picked up.
                    return DeviceIds{.pushId = pushId, .deviceId = self->m_deviceId};
                }};
}

ScreenContext AppContext::screens()
{
    const LectureContext lectures{.bloc = homeBloc(),
                                  .navigator = rootNavigator,
                                  .config = m_config,
                                  .session = m_session,
                                  .pictures = imageCache(),
                                  .positions = lecturePositions(),
                                  .recent = recentLectures(),
                                  .watched = watchedLectures(),
                                  .notes = studyNotes(),
                                  .numbers = numbers(),
                                  .platform = platform()};
    // A ring's base comes first, by position: designators cannot name it.
    const CatalogueContext catalogue{
        lectures, urlLauncher(), purchaseCodes(), [this](bool loginRequired) -> Page* {
            // screens() runs again only when a login page is asked for, so this does not recurse,
            // and the page gets the launcher and reachability set by then. The page is made
            // without a parent here: the caller takes it over.
            return new LoginScreen(screens(), accountServices(), loginRequired);
        }};
    return ScreenContext{catalogue,
                         homeShell,
                         reachability(),
                         languageHost(),
                         textSize(),
                         appearance(),
                         [this](const QLocale& locale) { chooseLanguage(locale); }};
}

} // namespace velarin
