/*
 * Lists the news feed as cards and opens an item when its card is clicked. render runs once at
 * construction for the state the bloc already holds and again on newsChanged, building a fresh set
 * of cards. A language change rebuilds nothing: the title is set again and the existing cards
 * retranslate themselves.
 */
#include "screens/newsfeed/news_screen.h"

#include <QEvent>

#include "core/app_config.h"
#include "core/translation.h"
#include "screens/newsfeed/news_card.h"
#include "screens/newsfeed/news_feed_show_screen.h"
#include "state/home_bloc.h"
#include "widgets/cards/card_column.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"

namespace velarin {

NewsScreen::NewsScreen(HomeBloc& bloc, const AppConfig& config, ImageCache& pictures,
                       const NumberDisplay& numbers, QWidget* parent)
    : Page(parent), m_bloc(bloc), m_config(config), m_pictures(pictures), m_numbers(numbers),
      m_cards(new CardColumn)
{
    setObjectName(QStringLiteral("newsScreen"));
    setAppBar(new AppBar(Velarin::tr("News Feed")))->showBackButton();
    setBody(m_cards);

    connect(&bloc, &HomeBloc::newsChanged, this, &NewsScreen::render);
    render(bloc.state());
}

int NewsScreen::cardCount() const
{
    return m_cards->count();
}

void NewsScreen::render(const HomeState& state)
{
    const NewsFeedList& feed = state.newsFeed();
    QList<QWidget*> cards;
    // The feed can be null as well as empty; both end in setCards with an empty list.
    for (int i = 0; feed && i < feed->size(); ++i) {
        auto* card = new NewsCard(m_pictures, m_config, m_numbers, feed->at(i));
        card->setObjectName(QStringLiteral("newsCard_%1").arg(i));
        // The click keeps the position, not the item: the opened page looks the index up in the
        // bloc itself.
        connect(card, &QAbstractButton::clicked, this, [this, i] {
            if (Navigator* nav = navigator())
                nav->push(new NewsFeedShowScreen(m_bloc, m_config, m_pictures, i));
        });
        cards << card;
    }
    m_cards->setCards(cards);
}

void NewsScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        appBar()->setTitle(Velarin::tr("News Feed"));
        for (auto* card : m_cards->findChildren<NewsCard*>())
            card->retranslate();
    }
}

} // namespace velarin
