#pragma once
#include "state/home_state.h"
#include "widgets/frame/page.h"

class QLabel;

namespace velarin {

class HomeBloc;
class LaunchCard;
class UrlLauncher;

// Six tiles that open the academy's links from the site information. Follows the state: a
// home record that arrives after the page opened fills the tiles in. A tile without a link
// is hidden; without any, the page says there is nothing to show, and asks for the home
// record again when none has come.
class ContactUsScreen : public Page
{
    Q_OBJECT
public:
    ContactUsScreen(HomeBloc& bloc, UrlLauncher& launcher, QWidget* parent = nullptr);

    QList<LaunchCard*> tiles() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state);

    QList<LaunchCard*> m_tiles; // in the order of the links
    QLabel* m_empty;
};

} // namespace velarin
