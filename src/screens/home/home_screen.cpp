/*
 * Frames the tab screens with an app bar (profile, logout) and a bottom bar. One tab screen lives
 * at a time: selectTab() stores the index, and makeTabScreen() deletes the old screen and builds
 * the chosen one. The account signal drives render(), which sets the bar's buttons; the notice and
 * loading signals both drive listen(), which shows a waiting notice once. Two shells can exist for
 * a moment while one replaces the other, so listen() acts only for the one recorded as homeShell.
 */
#include "screens/home/home_screen.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "core/logging.h"
#include "core/session.h"
#include "core/translation.h"
#include "screens/home/main_screen.h"
#include "screens/mycourses/my_courses_screen.h"
#include "screens/mycourses/my_subjects_screen.h"
#include "screens/profile/profile_screen.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/bottom_navigation.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

constexpr int kTabFadeMs = 200;

// The title is a source string marked for translation; it is translated at use, so retranslate()
// can put it into the new language.
struct TabItem
{
    const char* icon;
    const char* title;
};

// The three items of the bottom bar, in tab order.
const TabItem kTabs[] = {
    {":/assets/Images/icon_home.png", QT_TRANSLATE_NOOP("Velarin", "Home")},
    {":/assets/Images/icon_courses.png", QT_TRANSLATE_NOOP("Velarin", "My Courses")},
    {":/assets/Images/icon_subjects.png", QT_TRANSLATE_NOOP("Velarin", "My Subjects")},
};

} // namespace

HomeScreen::HomeScreen(ScreenContext context, QWidget* parent)
    : Page(parent), m_context(std::move(context)), m_tabArea(new QWidget),
      m_tabLayout(new QVBoxLayout(m_tabArea)), m_navigation(new BottomNavigation)
{
    setObjectName(QStringLiteral("homeScreen"));
    // Set ahead of the listen() call that ends the constructor, which returns at once unless this
    // is the current shell.
    m_context.homeShell = this;

    AppBar* bar = setAppBar(new AppBar);
    m_profile = bar->iconButton(QStringLiteral("user"), Velarin::tr("Profile"));
    m_profile->setObjectName(QStringLiteral("homeProfile"));
    bar->setLeading(m_profile);
    m_logout = bar->iconButton(QStringLiteral("right-from-bracket"), Velarin::tr("Logout"));
    m_logout->setObjectName(QStringLiteral("homeLogout"));
    bar->addAction(m_logout);
    // Keeps the title where it is while a visitor has no logout button.
    m_logoutSpace = new QWidget;
    m_logoutSpace->setFixedSize(m_logout->sizeHint());
    bar->addAction(m_logoutSpace);
    connect(m_profile, &QAbstractButton::clicked, this, &HomeScreen::openProfile);
    connect(m_logout, &QAbstractButton::clicked, this, &HomeScreen::confirmLogout);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tabArea, 1);
    m_navigation->setObjectName(QStringLiteral("homeNavigation"));
    // The items must exist before the loop below names them and before retranslate() writes their
    // texts by index.
    for (const TabItem& item : kTabs)
        m_navigation->addItem(QString::fromLatin1(item.icon), Velarin::tr(item.title));
    for (int i = 0; i < m_navigation->count(); ++i)
        m_navigation->item(i)->setObjectName(QStringLiteral("homeTab_%1").arg(i));
    column->addWidget(m_navigation);
    setBody(body);
    connect(m_navigation, &BottomNavigation::itemSelected, this, &HomeScreen::selectTab);

    retranslate();
    HomeBloc& bloc = m_context.bloc;
    connect(&bloc, &HomeBloc::accountChanged, this, &HomeScreen::render);
    // A notice waits while requests run: it shows once they have ended.
    connect(&bloc, &HomeBloc::noticeChanged, this, &HomeScreen::listen);
    connect(&bloc, &HomeBloc::loadingChanged, this, &HomeScreen::listen);
    // The signals report changes, so the first look is set by a direct call.
    render(bloc.state());
    // The dashboard's slider and the site information are fetched anew for every shell,
    // unless a fetch is already under way (the start-up's, made moments before).
    if (!bloc.isUnderWay<OnFetchHome>())
        bloc.add(OnFetchHome{});
    makeTabScreen();
    // A notice already waiting is shown by this shell too.
    listen(bloc.state());
}

HomeScreen::~HomeScreen() = default;

bool HomeScreen::isCurrentShell() const
{
    return m_context.homeShell == this;
}

// Reads the session instead of the state; the parameter is there for the signal. Exactly one of
// the logout button and its spacer is set visible: the button with a token, the spacer without.
// Demonstration mode hides the profile button whatever the token.
void HomeScreen::render(const HomeState&)
{
    m_profile->setVisible(!m_context.session.isDemo);
    const bool signedIn = !m_context.session.token.isEmpty();
    m_logout->setVisible(signedIn);
    m_logoutSpace->setVisible(!signedIn);
}

void HomeScreen::listen(const HomeState& state)
{
    // A shell on its way out (replaced, not yet deleted) leaves the notice to the new one.
    if (!isCurrentShell())
        return;
    const Notice& notice = state.notice();
    if (notice.isEmpty()) {
        // Forgetting the last notice lets the same one be shown again when it comes up later.
        m_noticeShown = {};
        return;
    }
    // While loading, the notice is left unrecorded, so the call made by loadingChanged can still
    // show it.
    if (state.isLoading() || notice == m_noticeShown)
        return;
    // Recorded before OnNoticeShown goes out, so another listen() call with the same notice is
    // stopped by the test above.
    m_noticeShown = notice;
    m_context.bloc.add(OnNoticeShown{});
    SnackBar::showTranslated(this, notice.key);
}

// Indexes out of range are ignored: with three items, -1 and 3 change nothing. Choosing the
// current tab again is not filtered out, so it rebuilds that screen.
void HomeScreen::selectTab(int index)
{
    if (index < 0 || index >= m_navigation->count())
        return;
    m_tab = index;
    m_navigation->setCurrentIndex(index);
    makeTabScreen();
}

void HomeScreen::makeTabScreen()
{
    // Every tab screen goes; the chosen one is made anew (the others are made when chosen).
    if (m_tabScreen)
        delete m_tabScreen.data();
    QWidget* screen = nullptr;
    switch (m_tab) {
    case MyCoursesTab:
        screen = new MyCoursesScreen(m_context);
        break;
    case MySubjectsTab:
        screen = new MySubjectsScreen(m_context);
        break;
    // Any value other than the two tabs above gives MainScreen, so screen is never null below.
    default:
        screen = new MainScreen(m_context, m_context.reachability);
        break;
    }
    screen->setObjectName(QStringLiteral("homeTabScreen_%1").arg(m_tab));
    m_tabLayout->addWidget(screen);
    m_tabScreen = screen;

    // The effect belongs to the screen, as does the animation, so deleting the screen in mid-fade
    // takes both along.
    auto* fade = new QGraphicsOpacityEffect(screen);
    screen->setGraphicsEffect(fade);
    auto* animation = new QPropertyAnimation(fade, "opacity", screen);
    animation->setDuration(kTabFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Removing the effect, which also deletes it, lets the screen paint directly again instead of
    // through an opacity pass.
    connect(animation, &QPropertyAnimation::finished, screen,
            [screen] { screen->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    qCDebug(lcUi) << "home tab" << m_tab << "made anew";
    // The first emission comes from inside the constructor, before its caller can connect.
    Q_EMIT tabsRecreated(m_tab);
}

// Without a token this leads to the login page; with one, to the profile page, preceded by a fetch
// if the login record is absent or has no email.
void HomeScreen::openProfile()
{
    if (m_context.session.token.isEmpty()) {
        Routes::openLogin(m_context, false);
        return;
    }
    HomeBloc& bloc = m_context.bloc;
    const LoginRecord& login = bloc.state().loginResponse();
    if (!login || login->email.isEmpty())
        bloc.add(OnFetchProfile{});
    // Without a navigator the page is not made, though a fetch asked for above still goes out.
    if (Navigator* nav = navigator())
        nav->push(new ProfileScreen(m_context.bloc, m_context.languages, m_context.numbers,
                                    m_context.textSize, m_context.appearance,
                                    m_context.chooseLanguage));
}

void HomeScreen::confirmLogout()
{
    // Cancel carries no action. Ok just sends OnLogout to the bloc; nothing on this page is
    // changed here.
    PlainDialog* dialog = PlainDialog::open(
        this, Velarin::tr("Logout"), Velarin::tr("Do you want to log out?"),
        {{Velarin::tr("Cancel")}, {Velarin::tr("Ok"), [this] { m_context.bloc.add(OnLogout{}); }}});
    dialog->setObjectName(QStringLiteral("logoutDialog"));
}

void HomeScreen::retranslate()
{
    appBar()->setTitle(Velarin::tr("Home"));
    m_profile->setAccessibleName(Velarin::tr("Profile"));
    m_profile->setToolTip(Velarin::tr("Profile"));
    m_logout->setAccessibleName(Velarin::tr("Logout"));
    m_logout->setToolTip(Velarin::tr("Logout"));
    // Pairs item i with kTabs[i], which holds because the constructor adds the items in the order
    // of that table.
    for (int i = 0; i < m_navigation->count(); ++i)
        m_navigation->item(i)->setText(Velarin::tr(kTabs[i].title));
}

void HomeScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    Page::changeEvent(event);
}

} // namespace velarin
