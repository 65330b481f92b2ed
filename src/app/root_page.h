#pragma once
#include <QPointer>

#include "state/home_state.h"
#include "widgets/frame/page.h"

namespace velarin {

class AppContext;
class SplashScreen;

// The first page of the root navigator. While start-up runs it shows the splash; from its end
// on, at every new state, it chooses what a student sees: the login screen while no token is
// stored, the splash until the first non-empty categories, then the home shell. The token is
// read only when a state arrives (or start-up ends). Once a screen has replaced the whole
// stack this page is gone and chooses nothing any more.
//
// Our choices: while the login form runs a routine or its success animation, the form's
// own completion decides (it replaces this page), so a sign-in is not cut short; and when
// the first data cannot be had, the splash shows why with "Retry" and asks again by itself
// when the connection comes back. A signed-in student with saved data goes straight to the
// home shell, whose data is fetched again whenever the connection comes back.
class RootPage : public Page
{
    Q_OBJECT
public:
    enum class Choice { None, Login, Splash, Home };
    Q_ENUM(Choice)

    explicit RootPage(AppContext& context, QWidget* parent = nullptr);

    Choice choice() const { return m_choice; }
    Page* chosen() const { return m_chosen; }

    bool handleBack() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void choose(const HomeState& state);
    void showSplashState(const HomeState& state);
    void retry();
    void refreshAll();
    void updateSafeArea();
    bool isStillRoot() const;
    bool isStarting() const;

    QPointer<AppContext> m_context; // gone first when the app closes
    Choice m_choice = Choice::None;
    QPointer<Page> m_chosen;
    bool m_sawState = false; // a state has arrived since this page was made
    bool m_retrying = false; // asked again; waiting for the request to start
};

} // namespace velarin
