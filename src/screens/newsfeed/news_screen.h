#pragma once
#include "screens/screen_context.h"
#include "state/home_state.h"
#include "widgets/frame/page.h"

class CardColumn;

// The academy's news: one card per item of the feed, in order; a tap opens the item.
// An empty feed shows an empty page; while a new fetch runs the cards stay.
class NewsScreen : public Page
{
    Q_OBJECT
public:
    explicit NewsScreen(ScreenContext context, QWidget* parent = nullptr);

    int cardCount() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state);

    const ScreenContext m_context;
    CardColumn* m_cards;
};
