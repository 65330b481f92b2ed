#pragma once
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "core/app_config.h"
#include "screens/screen_context.h"

namespace velarin {

class AppContext;
class HomeBloc;
class ManualReachability;
class MainWindow;
class Navigator;
class Page;

// The whole root around a test: an AppContext pointed at a loopback server, the settings
// store and the translation host as start-up leaves them (Arabic), a settable reachability,
// and the real main window (MainWindow) with its root page, banner and sign-out wiring.
class AppHarness
{
public:
    explicit AppHarness(const QUrl& serviceRoot, const std::function<void(AppConfig&)>& tweak = {});
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Makes and shows the main window (after the test has set the session up).
    MainWindow& start();

    AppContext& context() { return *m_context; }
    // What the screens under test are built with.
    ScreenContext screens();
    HomeBloc& bloc();
    MainWindow& window() { return *m_window; }
    Navigator& navigator();
    ManualReachability& reachability() { return *m_reachability; }
    Page* top();
    QString topClass();

    // Posts the three start-up events, as start-up does.
    void postStartupEvents();

    static bool waitFor(const std::function<bool()>& cond, int timeoutMs = 10000);
    bool waitIdle(int timeoutMs = 10000);

private:
    std::unique_ptr<AppContext> m_context;
    ManualReachability* m_reachability;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace velarin
