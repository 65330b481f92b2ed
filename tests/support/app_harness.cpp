/*
 * Builds the application's context and, on request, its main window around a service root that the
 * test supplies, and takes both down again in an order that suits their dependencies. The
 * constructor fills in the configuration, lets the test alter it and swaps in a reachability
 * object the test can steer; start() then makes the window from that context. navigator() goes
 * through the window and so needs start() first, while bloc() and waitIdle() need only the
 * context.
 */
#include "app_harness.h"

#include "test_env.h"
#include "wait_idle.h"

#include <QApplication>
#include <QTest>

#include "api/reachability.h"
#include "app/app_context.h"
#include "app/main_window.h"
#include "core/preferences.h"
#include "core/translator.h"
#include "state/home_bloc.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/style/theme.h"

namespace velarin {

AppHarness::AppHarness(const QUrl& serviceRoot, const std::function<void(AppConfig&)>& tweak)
{
    // The static initialiser runs once per process, so only the first harness registers the fonts
    // and applies the theme; the QApplication must exist by then.
    static const bool themed = [] {
        Theme::registerFonts();
        Theme::apply(*qApp);
        return true;
    }();
    Q_UNUSED(themed);
    AppConfig config;
    config.serviceRoot = serviceRoot;
    config.placeholderImageUrl =
        serviceRoot.resolved(QUrl(QStringLiteral("images/placeholder.jpg")));
    config.probePort = serviceRoot.port();
    config.requestTimeoutSeconds = 5;
    config.keychainService = QStringLiteral("velarin-test-app");
    config.deviceId = QStringLiteral("app-test-device");
    config.lectureHelper = QString::fromUtf8(kLectureBinary);
    // Runs after the defaults are set, so a test can override them, and before the context is
    // built from the result.
    if (tweak)
        tweak(config);
    m_context = std::make_unique<AppContext>(config);
    auto reachability = std::make_unique<ManualReachability>(true);
    // Taken before the move below gives the ownership away.
    m_reachability = reachability.get();
    m_context->setReachability(std::move(reachability));
    Preferences::init();
    m_context->languageHost().init();
}

AppHarness::~AppHarness()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QDialog"))
            delete w;
    // The window was built on the context, so it goes first; runs still in flight then get up to
    // three seconds to end before the context is destroyed.
    m_window.reset();
    waitIdle(3000);
    // The next test starts in the default language again.
    m_context->languageHost().setLocale(LanguageHost::fallbackLocale());
    m_context.reset();
}

MainWindow& AppHarness::start()
{
    m_window = std::make_unique<MainWindow>(*m_context);
    m_window->resize(900, 700);
    m_window->show();
    QCoreApplication::processEvents();
    return *m_window;
}

ScreenContext AppHarness::screens()
{
    return m_context->screens();
}

HomeBloc& AppHarness::bloc()
{
    return m_context->homeBloc();
}

Navigator& AppHarness::navigator()
{
    return *m_window->navigator();
}

Page* AppHarness::top()
{
    return m_window ? navigator().top() : nullptr;
}

// A class name "velarin::Page" gives "Page", a name without "::" comes back whole, and no page
// gives a null string.
QString AppHarness::topClass()
{
    Page* page = top();
    // The class name alone, without its namespace.
    return page ? QString::fromLatin1(page->metaObject()->className())
                      .section(QStringLiteral("::"), -1)
                : QString();
}

void AppHarness::postStartupEvents()
{
    bloc().add(OnFetchHome{});
    bloc().add(OnCheckSubscription{});
    bloc().add(OnFetchCategories{});
}

bool AppHarness::waitFor(const std::function<bool()>& cond, int timeoutMs)
{
    return QTest::qWaitFor(cond, timeoutMs);
}

bool AppHarness::waitIdle(int timeoutMs)
{
    return waitBlocIdle(bloc(), timeoutMs);
}

} // namespace velarin
