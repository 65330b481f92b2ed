#pragma once
#include <QObject>
#include <QPointer>
#include <memory>

#include "core/app_config.h"
#include "core/platform.h"
#include "core/session.h"
#include "screens/screen_context.h"
#include "state/account_flows.h"

class QLocale;

namespace velarin {

class Preferences;
class SecretStore;
class HTTPManager;
class ConnectivityChecker;
class LanguageHost;
class HomeBloc;
class Reachability;
class UrlLauncher;
class ImageCache;
class Navigator;
class PushService;
class LecturePositions;
class SavedReplies;
class ServiceReachability;
class RecentLectures;
class WatchedLectures;
class StudyNotes;
class NumberDisplay;
class TextSize;
class ColorScheme;
class Appearance;
struct PurchaseCodes;

// Owns every process-wide object, so the app can be started, torn down and started again
// in one process (the end-to-end tests do). At most one context exists at a time.
class AppContext : public QObject
{
    Q_OBJECT
public:
    explicit AppContext(AppConfig config = AppConfig::load(), QObject* parent = nullptr);
    ~AppContext() override;

    static AppContext* current();

    const AppConfig& config() const { return m_config; }
    Session& session() { return m_session; }
    // The compile target, unless the configuration names another platform.
    Platform platform() const;

    // Made with the context, kept until it ends.
    SecretStore& secretStore();
    HTTPManager& httpManager();
    ConnectivityChecker& connectivityChecker(); // the service host on probePort, 10-s time-out
    LanguageHost& languageHost(); // the translation lookup (init() restores the locale)
    // Every number shown, in the digits chosen (restore() reads the choice); a change of choice
    // has every widget retranslate, as a change of language does.
    NumberDisplay& numbers();
    // The text size chosen (restore() reads and applies it); the standard sizes again when the
    // context ends.
    TextSize& textSize();
    HomeBloc& homeBloc();
    LecturePositions& lecturePositions();
    // The signed-in student's last opened lectures (cleared when the student leaves).
    RecentLectures& recentLectures();
    // The lectures the signed-in student watched, per subject (cleared when the student leaves).
    WatchedLectures& watchedLectures();
    // The signed-in student's notes at moments of lectures: read when the student is known,
    // dropped from memory when they leave; their file stays for their next sign-in.
    StudyNotes& studyNotes();
    PurchaseCodes& purchaseCodes(); // the purchase dialogs' code fields
    // The OS's view (tests set a ManualReachability) joined with whether the service answers.
    Reachability& reachability();
    void setReachability(std::unique_ptr<Reachability> reachability);
    SavedReplies& savedReplies(); // the signed-in student's last good replies
    UrlLauncher& urlLauncher();   // QDesktopServices; tests set a recording one
    void setUrlLauncher(std::unique_ptr<UrlLauncher> launcher);
    ImageCache& imageCache();   // the picture cache on disk
    PushService& pushService(); // the mobile builds' push client; tests set their own
    void setPushService(std::unique_ptr<PushService> service);
    // The desktop's light or dark, and the theme chosen for this install (start-up restores
    // it once the settings store is open).
    ColorScheme& colorScheme();
    Appearance& appearance();

    // The root navigator of the main window (set by the window that owns it).
    QPointer<Navigator> rootNavigator;
    // The home shell showing, if any (the shell sets it; a sign-out reset replaces it).
    QPointer<QWidget> homeShell;

    // What the screens are built with; refers to this context, which must outlive them.
    ScreenContext screens();
    // What the account flows of the sign-in page use; the device ids are read per request.
    AccountServices accountServices();
    // The session's language, the stored choice and the translation tables, in that order.
    void chooseLanguage(const QLocale& locale);

    // Start-up (runStartup) runs behind the window: until it ends the root shows the splash,
    // or the login once start-up has found nobody signed in.
    bool isStarting() const { return m_starting; }
    void setStarting(bool starting); // true → false emits startupFinished
    // Whether start-up has read the stored sign-in into the session.
    bool hasReadSignIn() const { return m_signInRead; }
    void setSignInRead(); // emits signInRead
    // Set once teardown begins: work that resumes now must not touch the context.
    bool isEnding() const { return m_ending; }

Q_SIGNALS:
    void startupFinished();
    void signInRead();

private:
    // Ends the context's hold on the process-wide pieces (the current context, the settings
    // store) once every member below has gone.
    struct Registration
    {
        explicit Registration(AppContext* context);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
    };
    void wireServiceReachability();

    // Built in this order, each from the ones above it; destroyed in reverse, so the runs
    // that use the transport end before it and pending keychain writes are flushed before
    // the settings store closes.
    Registration m_registration;
    AppConfig m_config;
    QString m_deviceId; // the configured device id, else this machine's
    Session m_session;
    std::unique_ptr<SecretStore> m_secretStore;
    std::unique_ptr<ConnectivityChecker> m_connectivity;
    std::unique_ptr<HTTPManager> m_http;
    std::unique_ptr<LanguageHost> m_languageHost;
    std::unique_ptr<NumberDisplay> m_numbers;
    std::unique_ptr<TextSize> m_textSize;
    std::unique_ptr<Reachability> m_reachability;
    std::unique_ptr<ServiceReachability> m_serviceReachability;
    std::unique_ptr<SavedReplies> m_savedReplies;
    std::unique_ptr<LecturePositions> m_positions;
    std::unique_ptr<RecentLectures> m_recentLectures;
    std::unique_ptr<WatchedLectures> m_watchedLectures;
    std::unique_ptr<StudyNotes> m_studyNotes;
    std::unique_ptr<PurchaseCodes> m_purchaseCodes;
    std::unique_ptr<UrlLauncher> m_urlLauncher;
    std::unique_ptr<ImageCache> m_imageCache;
    std::unique_ptr<PushService> m_pushService;
    std::unique_ptr<ColorScheme> m_colorScheme;
    std::unique_ptr<Appearance> m_appearance;
    std::unique_ptr<HomeBloc> m_homeBloc;
    bool m_starting = false;
    bool m_signInRead = false;
    bool m_ending = false;
};

} // namespace velarin
