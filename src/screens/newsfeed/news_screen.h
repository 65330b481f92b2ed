#pragma once
#include "state/home_state.h"
#include "widgets/frame/page.h"

namespace velarin {

class CardColumn;
class HomeBloc;
class ImageCache;
class NumberDisplay;
struct AppConfig;

// The academy's news: one card per item of the feed, in order; a tap opens the item.
// An empty feed shows an empty page; while a new fetch runs the cards stay.
class NewsScreen : public Page
{
    Q_OBJECT
public:
    NewsScreen(HomeBloc& bloc, const AppConfig& config, ImageCache& pictures,
               const NumberDisplay& numbers, QWidget* parent = nullptr);

    int cardCount() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state);

    HomeBloc& m_bloc;
    const AppConfig& m_config;
    ImageCache& m_pictures;
    const NumberDisplay& m_numbers;
    CardColumn* m_cards;
};

} // namespace velarin
