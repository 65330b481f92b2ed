#include "app/main_window.h"

#include <QScreen>
#include <QVBoxLayout>

#include "api/http_manager.h"
#include "app/app_context.h"
#include "app/root_page.h"
#include "core/logging.h"
#include "core/preferences.h"
#include "core/session.h"
#include "screens/home/home_screen.h"
#include "screens/login/login_screen.h"
#include "state/home_bloc.h"
#include "widgets/frame/connection_banner.h"
#include "widgets/frame/navigator.h"
#include "widgets/style/theme.h"

namespace velarin {

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context),
      m_banner(new ConnectionBanner(context.reachability(), context.session())),
      m_navigator(new Navigator)
{
    setWindowTitle(QStringLiteral("Velarin"));
    setObjectName(QStringLiteral("velarinWindow"));
    restorePlacement();
    auto* central = new QWidget;
    Theme::fillBackground(central, ColorRole::Page);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_banner->setObjectName(QStringLiteral("connectionBanner"));
    layout->addWidget(m_banner);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    layout->addWidget(m_navigator, 1);
    setCentralWidget(central);

    context.rootNavigator = m_navigator;
    connect(&context.httpManager(), &HTTPManager::signedOut, this, &MainWindow::signedOut);
    connect(&context.homeBloc(), &HomeBloc::navigateToLogin, this, &MainWindow::navigateToLogin);
    m_navigator->push(new RootPage(context));
}

MainWindow::~MainWindow()
{
    savePlacement();
}

void MainWindow::bringToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    savePlacement();
    QMainWindow::closeEvent(event);
}

void MainWindow::restorePlacement()
{
    // The first start, or a placement that no longer fits the screens: 1024×720 where it fits.
    QSize size(1024, 720);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
    QString stored;
    try {
        stored = Preferences::getString(kPlacementKey);
    } catch (const PreferencesReadError& error) {
        qCWarning(lcUi).noquote() << error.what();
    }
    if (stored.isEmpty())
        return;
    // Qt moves a placement that would be off the screens (another monitor, a smaller one)
    // back onto one, and refuses one saved for a screen of a very different size.
    if (!restoreGeometry(QByteArray::fromBase64(stored.toLatin1())))
        qCInfo(lcUi) << "the stored window placement does not fit this screen; default size";
}

void MainWindow::savePlacement()
{
    Preferences::save(kPlacementKey, QString::fromLatin1(saveGeometry().toBase64()));
}

void MainWindow::signedOut()
{
    // Only a showing home shell is replaced; elsewhere (the login screen, the splash) the
    // student simply goes on signed out.
    if (!m_context.homeShell)
        return;
    qCInfo(lcUi) << "signed out by the service: a visitor's home shell replaces the stack";
    m_navigator->replaceAll(new HomeScreen(m_context.screens()));
}

void MainWindow::navigateToLogin()
{
    m_navigator->replaceAll(m_context.screens().loginPage(false));
}

} // namespace velarin
