#pragma once
#include "screens/screen_context.h"
#include "widgets/frame/page.h"

class Card1;
class RefreshArea;

// The academy's presentation: a brand-blue page holding Card1. Pulling it down asks for the
// home record again (the page itself does not change).
class AboutScreen : public Page
{
    Q_OBJECT
public:
    explicit AboutScreen(ScreenContext context, QWidget* parent = nullptr);

    Card1* card() const { return m_card; }
    RefreshArea* refreshArea() const { return m_refresh; }

protected:
    void changeEvent(QEvent* event) override;

private:
    const ScreenContext m_context;
    RefreshArea* m_refresh;
    Card1* m_card;
};
