#include "screens/newsfeed/news_screen.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app_bloc.h"
#include "core/translation.h"
#include "screens/newsfeed/news_card.h"
#include "screens/newsfeed/news_feed_show_screen.h"
#include "state/home_bloc.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"

NewsScreen::NewsScreen(QWidget* parent)
    : Page(parent), m_list(new QWidget), m_column(new QVBoxLayout(m_list))
{
    setObjectName(QStringLiteral("newsScreen"));
    setAppBar(new AppBar(Velarin::tr("News Feed")))->showBackButton();
    m_column->setContentsMargins(8, 8, 8, 8);
    m_column->setSpacing(8);
    m_column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_list);
    setBody(scroll);

    HomeBloc& bloc = AppBloc::homeBloc();
    connect(&bloc, &HomeBloc::stateChanged, this, &NewsScreen::render);
    render(bloc.state());
}

int NewsScreen::cardCount() const
{
    return m_column->count() - 1;
}

void NewsScreen::render(const HomeState& state)
{
    const NewsFeedList feed = state.newsFeed();
    if (feed.get() == m_shown)
        return;
    m_shown = feed.get();
    while (m_column->count() > 1) {
        QLayoutItem* item = m_column->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (!feed)
        return;
    for (int i = 0; i < feed->size(); ++i) {
        auto* card = new NewsCard(feed->at(i));
        card->setObjectName(QStringLiteral("newsCard_%1").arg(i));
        connect(card, &QAbstractButton::clicked, this, [this, i] {
            if (Navigator* nav = navigator())
                nav->push(new NewsFeedShowScreen(i));
        });
        m_column->insertWidget(i, card);
    }
}

void NewsScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        appBar()->setTitle(Velarin::tr("News Feed"));
        for (auto* card : m_list->findChildren<NewsCard*>())
            card->retranslate();
    }
}
