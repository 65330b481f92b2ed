#pragma once
#include "widgets/frame/page.h"

namespace velarin {

class AboutCard;
class HomeBloc;
class RefreshArea;

// The academy's presentation: a brand-blue page holding AboutCard. Pulling it down asks for the
// home record again (the page itself does not change).
class AboutScreen : public Page
{
    Q_OBJECT
public:
    explicit AboutScreen(HomeBloc& bloc, QWidget* parent = nullptr);

    AboutCard* card() const { return m_card; }
    RefreshArea* refreshArea() const { return m_refresh; }

protected:
    void changeEvent(QEvent* event) override;

private:
    HomeBloc& m_bloc;
    RefreshArea* m_refresh;
    AboutCard* m_card;
};

} // namespace velarin
