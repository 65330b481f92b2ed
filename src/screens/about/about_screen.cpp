/*
 * Sets the about card on a brand-coloured page inside a pull-to-refresh area. The card's content
 * is fixed, so the bloc is only sent a fetch event and no state is read back. A language change
 * renews the two translated texts held here: the bar's title and the area's accessible name.
 */
#include "screens/about/about_screen.h"

#include <QEvent>
#include <QVBoxLayout>

#include "core/translation.h"
#include "screens/about/about_card.h"
#include "state/home_bloc.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/style/theme.h"

namespace velarin {

AboutScreen::AboutScreen(HomeBloc& bloc, QWidget* parent)
    : Page(parent), m_bloc(bloc), m_refresh(new RefreshArea), m_card(new AboutCard)
{
    setObjectName(QStringLiteral("aboutScreen"));
    AppBar* bar = setAppBar(new AppBar(Velarin::tr("About")));
    bar->setInverted(true);
    bar->showBackButton();

    auto* content = new QWidget;
    Theme::fillBackground(content, ColorRole::Brand);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(m_card);
    // The stretch takes the spare height, so the card stays at the top whether its panel is open
    // or closed.
    column->addStretch();
    m_refresh->setContent(content);
    // The viewport gets the same colour as the content, so no other shade shows where the content
    // does not cover it.
    Theme::fillBackground(m_refresh->viewport(), ColorRole::Brand);
    connect(m_refresh, &RefreshArea::refreshRequested, this, [this] { m_bloc.add(OnFetchHome{}); });
    // The page holds text alone: its area is the Tab stop that the arrows and Page keys
    // scroll, named like the page.
    m_refresh->setFocusPolicy(Qt::StrongFocus);
    m_refresh->setAccessibleName(Velarin::tr("About"));
    setBody(m_refresh);
}

void AboutScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        appBar()->setTitle(Velarin::tr("About"));
        m_refresh->setAccessibleName(Velarin::tr("About"));
    }
}

} // namespace velarin
