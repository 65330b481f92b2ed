#pragma once
#include <QPointer>
#include <QString>

#include "screens/screen_context.h"
#include "state/home_state.h"
#include "widgets/frame/page.h"

class QVBoxLayout;

namespace velarin {

class ActionButton;
class BottomNavigation;

// The home shell: an app bar with the profile and logout buttons and three tabs (the
// dashboard, my courses, my subjects). It shows every notice the state carries as
// a snack bar, once, over whatever page is on top. While it exists, the context's homeShell
// points at it; choosing a tab makes every tab screen anew, so the chosen tab starts fresh
// and fetches again.
class HomeScreen : public Page
{
    Q_OBJECT
public:
    enum Tab { MainTab = 0, MyCoursesTab = 1, MySubjectsTab = 2 };

    explicit HomeScreen(ScreenContext context, QWidget* parent = nullptr);
    ~HomeScreen() override;

    int currentTab() const { return m_tab; }
    // The tab screen showing (a MainScreen, MyCoursesScreen or MySubjectsScreen).
    QWidget* tabScreen() const { return m_tabScreen; }
    BottomNavigation* navigation() const { return m_navigation; }
    ActionButton* profileButton() const { return m_profile; }
    ActionButton* logoutButton() const { return m_logout; }

    // As if the student picked this tab.
    void selectTab(int index);

Q_SIGNALS:
    // The tab screens were made anew.
    void tabsRecreated(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state); // the builder: the bar's buttons
    void listen(const HomeState& state); // the listener: notices as snack bars
    void openProfile();
    void confirmLogout();
    void retranslate();
    void makeTabScreen();
    bool isCurrentShell() const;

    const ScreenContext m_context;
    int m_tab = MainTab;
    ActionButton* m_profile;
    ActionButton* m_logout;
    QWidget* m_logoutSpace;
    QWidget* m_tabArea;
    QVBoxLayout* m_tabLayout;
    QPointer<QWidget> m_tabScreen;
    BottomNavigation* m_navigation;
    Notice m_noticeShown; // the notice shown whose reset has not come back yet
};

} // namespace velarin
