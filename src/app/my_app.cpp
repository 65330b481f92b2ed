/*
 * Builds the main window as a column, the connection banner above the navigator, and answers two
 * sign-out signals by swapping the whole page stack. The HTTP manager's signal leads to a new home
 * screen if the session holds a home shell; the home bloc's leads to the login screen. Both slots
 * work through the navigator that the constructor also publishes in the context.
 */
#include "app/my_app.h"

#include <QVBoxLayout>

#include "api/http_manager.h"
#include "app/app_context.h"
#include "app/root_page.h"
#include "core/logging.h"
#include "core/session.h"
#include "screens/home/home_screen.h"
#include "screens/opening/login_screen.h"
#include "state/home_bloc.h"
#include "widgets/connection_banner.h"
#include "widgets/navigator.h"
#include "widgets/theme.h"

MyApp::MyApp(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context),
      m_banner(new ConnectionBanner(context.reachability())), m_navigator(new Navigator)
{
    setWindowTitle(QStringLiteral("Velarin"));
    setObjectName(QStringLiteral("velarinWindow"));
    resize(1024, 720);
    auto* central = new QWidget;
    Theme::fillBackground(central, Theme::pageBackground());
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_banner->setObjectName(QStringLiteral("connectionBanner"));
    layout->addWidget(m_banner);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    // Stretch 1 against the banner's 0 gives the navigator the height the banner leaves over.
    layout->addWidget(m_navigator, 1);
    setCentralWidget(central);

    // Published and connected before the first page is pushed, so a page that looks up the
    // navigator or sets off a sign-out finds both ready.
    context.navigatorKey = m_navigator;
    connect(&context.httpManager(), &HTTPManager::signedOut, this, &MyApp::signedOut);
    connect(&context.homeBloc(), &HomeBloc::navigateToLogin, this, &MyApp::navigateToLogin);
    m_navigator->push(new RootPage);
}

MyApp::~MyApp() = default;

void MyApp::signedOut()
{
    // Only a showing home shell is replaced; elsewhere (the login screen, the splash) the
    // student simply goes on signed out.
    if (!session().homeScaffoldKey)
        return;
    qCInfo(lcUi) << "signed out by the service: a visitor's home shell replaces the stack";
    m_navigator->replaceAll(new HomeScreen);
}

// Unlike signedOut(), this replaces the stack whatever it shows.
void MyApp::navigateToLogin()
{
    m_navigator->replaceAll(new LoginScreen(false));
}
