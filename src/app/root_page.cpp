#include "app/root_page.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "api/error_texts.h"
#include "api/reachability.h"
#include "app/app_context.h"
#include "app/splash_screen.h"
#include "core/logging.h"
#include "core/platform.h"
#include "core/session.h"
#include "screens/home/home_screen.h"
#include "screens/login/login_screen.h"
#include "state/home_bloc.h"
#include "widgets/frame/navigator.h"

namespace velarin {

RootPage::RootPage(AppContext& context, QWidget* parent) : Page(parent), m_context(&context)
{
    setObjectName(QStringLiteral("rootPage"));
    // Transparent: the chosen screen paints its own background.
    setAutoFillBackground(false);
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    setBody(frame);

    HomeBloc& bloc = context.homeBloc();
    connect(&bloc, &HomeBloc::stateChanged, this, [this](const HomeState& state) {
        if (isStarting())
            return; // chosen once start-up ends
        m_sawState = true;
        choose(state);
    });
    connect(&context.reachability(), &Reachability::onlineChanged, this, [this](bool online) {
        if (!online || !isStillRoot())
            return;
        auto* splash = qobject_cast<SplashScreen*>(m_chosen.data());
        if (splash && splash->isShowingFailure())
            retry();
        else if (m_choice == Choice::Home)
            refreshAll();
    });
    connect(&context, &AppContext::startupFinished, this, [this, &bloc] { choose(bloc.state()); });
    connect(&context, &AppContext::signInRead, this, [this, &bloc] { choose(bloc.state()); });
    choose(bloc.state());
}

bool RootPage::isStarting() const
{
    return m_context && m_context->isStarting();
}

bool RootPage::isStillRoot() const
{
    const Navigator* nav = navigator();
    return !nav || nav->pageAt(0) == this;
}

void RootPage::choose(const HomeState& state)
{
    if (!isStillRoot())
        return;
    if (auto* login = qobject_cast<LoginScreen*>(m_chosen.data()); login && login->isSubmitting())
        return;
    const CoursesList& categories = state.categories();
    // Until start-up has read the stored sign-in the splash waits; nobody signed in shows the
    // login at once; the home shell waits for start-up's end and the first categories.
    const bool signInUnknown = isStarting() && !m_context->hasReadSignIn();
    const Choice next = !m_context || signInUnknown                            ? Choice::Splash
                        : m_context->session().token.isEmpty()                 ? Choice::Login
                        : isStarting() || !categories || categories->isEmpty() ? Choice::Splash
                                                                               : Choice::Home;
    if (next != m_choice) {
        Page* page = nullptr;
        switch (next) {
        case Choice::Login:
            page = m_context->screens().loginPage(false);
            break;
        case Choice::Splash: {
            auto* splash = new SplashScreen;
            connect(splash, &SplashScreen::retryRequested, this, &RootPage::retry);
            page = splash;
            break;
        }
        case Choice::Home:
        case Choice::None:
            page = new HomeScreen(m_context->screens());
            break;
        }
        qCDebug(lcUi) << "root shows" << page->metaObject()->className();
        if (m_chosen) {
            m_chosen->hide();
            m_chosen->deleteLater();
        }
        m_chosen = page;
        m_choice = next;
        body()->layout()->addWidget(page);
        setFocusProxy(page);
        if (isVisible()) {
            // Shown now, not on the layout's queued call: no frame of the root without it.
            page->show();
            page->setFocus(Qt::OtherFocusReason);
        }
    }
    if (next == Choice::Splash)
        showSplashState(state);
}

void RootPage::showSplashState(const HomeState& state)
{
    auto* splash = qobject_cast<SplashScreen*>(m_chosen.data());
    if (!splash)
        return;
    if (state.isLoading()) {
        m_retrying = false;
        splash->showWaiting();
        return;
    }
    // Nothing is in flight and still no categories: the first data could not be had.
    if (!m_sawState || m_retrying) {
        splash->showWaiting();
        return;
    }
    splash->showFailure(state.notice().isEmpty() ? ErrorTexts::error() : state.notice().text());
}

void RootPage::retry()
{
    if (auto* splash = qobject_cast<SplashScreen*>(m_chosen.data()))
        splash->showWaiting();
    if (!m_context)
        return;
    m_retrying = true;
    HomeBloc& bloc = m_context->homeBloc();
    // The failure was shown here; the home shell must not show it again later.
    bloc.add(OnNoticeShown{});
    bloc.add(OnFetchCategories{});
}

void RootPage::refreshAll()
{
    if (!m_context || m_context->session().token.isEmpty())
        return;
    // What the home shell may show from the saved data is asked for again (not the
    // subscription check, whose warning the student has already seen).
    HomeBloc& bloc = m_context->homeBloc();
    bloc.add(OnFetchHome{});
    bloc.add(OnFetchCategories{});
    bloc.add(OnFetchMyCourses{});
    bloc.add(OnFetchMySubjects{});
}

bool RootPage::handleBack()
{
    return m_chosen && m_chosen->handleBack();
}

void RootPage::updateSafeArea()
{
    // Keeps the chosen screen clear of what the system reserves (bars, notches) where the
    // window reaches under it; a desktop window inside the work area has no insets.
    QMargins insets;
    if (const QScreen* screen = this->screen()) {
        const QRect window(mapToGlobal(QPoint(0, 0)), size());
        const QRect free = screen->availableGeometry();
        insets = QMargins(qMax(0, free.left() - window.left()), qMax(0, free.top() - window.top()),
                          qMax(0, window.right() - free.right()),
                          qMax(0, window.bottom() - free.bottom()));
    }
    if (isDesktop(m_context ? m_context->platform() : compileTargetPlatform()))
        insets = {};
    body()->layout()->setContentsMargins(insets);
}

void RootPage::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    updateSafeArea();
}

void RootPage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    updateSafeArea();
}

} // namespace velarin
