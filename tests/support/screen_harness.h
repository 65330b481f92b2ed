#pragma once
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/url_launcher.h"
#include "screens/screen_context.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"

namespace velarin {

class AppContext;
class HomeBloc;
class Navigator;
class Page;

// A launcher that records instead of opening anything.
class RecordingLauncher : public UrlLauncher
{
public:
    bool canLaunch(const QUrl&) const override { return true; }
    bool launch(const QUrl& url) override
    {
        launched << url.toString();
        return true;
    }
    QStringList launched;
};

// What a screen test needs around a screen: an AppContext pointed at a loopback server, a
// window holding the root navigator (AppContext::rootNavigator), and helpers to wait for the
// state machine. The window is shown at the given size (the column rules read its width).
class ScreenHarness
{
public:
    explicit ScreenHarness(const QUrl& serviceRoot,
                           const QString& deviceId = QStringLiteral("screen-test-device"),
                           const QString& platform = {});
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    AppContext& context() { return *m_context; }
    // What the screens under test are built with.
    ScreenContext screens();
    HomeBloc& bloc();
    Navigator& navigator() { return *m_navigator; }
    QWidget& window() { return m_window; }
    RecordingLauncher& launcher() { return *m_launcher; }
    Page* top() const;
    // The class name of the top page ("" when none).
    QString topClass() const;

    void resize(int width, int height = 700);

    // Spins the event loop until cond holds (true) or the time is up (false).
    static bool waitFor(const std::function<bool()>& cond, int timeoutMs = 10000);
    // Until no run of the machine waits for a reply and the queue is drained.
    bool waitIdle(int timeoutMs = 10000);

    // Signs in through the service (the account must exist) and tells the machine.
    bool signIn(const QString& email, const QString& password);

private:
    std::unique_ptr<AppContext> m_context;
    QWidget m_window;
    Navigator* m_navigator;
    RecordingLauncher* m_launcher;
};

} // namespace velarin
