/*
 * Builds the page of a single news item from the feed the bloc holds at that moment. The item is
 * copied out by its index and laid on a card inside a scroll area: the picture if there is one,
 * the title, then the body. The bloc is read once and nothing here is connected to it, so a later
 * change of the feed does not alter an open page.
 */
#include "screens/newsfeed/news_feed_show_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "screens/newsfeed/news_card.h"
#include "screens/newsfeed/news_html_view.h"
#include "state/home_bloc.h"
#include "widgets/controls/pictures.h"
#include "widgets/frame/app_bar.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

NewsFeedShowScreen::NewsFeedShowScreen(const HomeBloc& bloc, const AppConfig& config,
                                       ImageCache& pictures, int index, QWidget* parent)
    : Page(parent)
{
    setObjectName(QStringLiteral("newsFeedShowScreen"));
    const NewsFeedList feed = bloc.state().newsFeed();
    // A missing feed or an index outside it still gives a page with a back button, made from a
    // default item and without a body.
    const bool present = feed && index >= 0 && index < feed->size();
    const NewsFeedModel item = present ? feed->at(index) : NewsFeedModel{};
    const QString title = item.title.value_or(QString());
    setAppBar(new AppBar(title))->showBackButton();

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("newsItemCard"));
    Theme::fillBackground(card, ColorRole::Card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    if (item.img) {
        auto* picture = Pictures::cached(pictures, newsPictureAddress(config, *item.img),
                                         ImageCache::allExtensions(), PictureView::Fit::Contain);
        picture->setObjectName(QStringLiteral("newsPicture"));
        picture->setMinimumHeight(220);
        column->addWidget(picture);
    }
    auto* titleLabel = TextStyles::label(title, TextStyles::title());
    titleLabel->setObjectName(QStringLiteral("newsTitle"));
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    if (present) {
        m_body = new NewsHtmlView(pictures);
        m_body->setObjectName(QStringLiteral("newsBody"));
        m_body->setBody(item.content.value_or(QString()));
        m_body->fitContent(true);
        column->addWidget(m_body);
    }

    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(card);
    // Takes the spare height, so that a short item keeps its card at the top instead of stretching
    // it.
    outer->addStretch();
    auto* scroll = new QScrollArea;
    // Without this the page would keep to its own size hint and not follow the width of the scroll
    // area, at which the title wraps.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Set once the page has its layout, as Qt asks for.
    scroll->setWidget(page);
    setBody(scroll);
}

} // namespace velarin
