/*
 * Shows one launch tile per entry of a fixed link table, with a fallback text when no tile has an
 * address. The constructor builds the tiles, subscribes to the home state and renders the current
 * one; each later homeChanged goes through the same render. The table and the tile list run in
 * parallel by index, so their order must stay the same.
 */
#include "screens/about/contact_us_screen.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/translation.h"
#include "core/url_launcher.h"
#include "state/home_bloc.h"
#include "widgets/cards/launch_card.h"
#include "widgets/frame/app_bar.h"
#include "widgets/style/text_styles.h"

namespace velarin {

namespace {

// One row of the table: what a tile shows, and which field of the site information holds its
// address.
struct ContactLink
{
    const char* title;
    // A pointer to member, not a value: it names the field to read, and render applies it to
    // whichever InfoModel is current.
    QString InfoModel::*link;
    const char* icon;
    ColorRole color;
};

// The site information has no Telegram key: its tile opens "linkedin".
const ContactLink kLinks[] = {
    {"Telegram", &InfoModel::linkedin, "telegram", ColorRole::MarkTelegram},
    {"Facebook", &InfoModel::facebook, "facebook", ColorRole::MarkFacebook},
    {"Twitter", &InfoModel::twitter, "twitter", ColorRole::MarkTwitter},
    {"Instagram", &InfoModel::instagram, "instagram", ColorRole::MarkInstagram},
    {"Youtube", &InfoModel::youtube, "youtube", ColorRole::MarkYoutube},
    {"Whatsapp", &InfoModel::whatsapp, "whatsapp", ColorRole::MarkWhatsapp},
};

} // namespace

ContactUsScreen::ContactUsScreen(HomeBloc& bloc, UrlLauncher& launcher, QWidget* parent)
    : Page(parent), m_empty(TextStyles::label({}, TextStyles::title()))
{
    setObjectName(QStringLiteral("contactUsScreen"));
    setAppBar(new AppBar(Velarin::tr("Contact Us")))->showBackButton();

    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    // Tiles are appended in table order, which render relies on when it pairs tile i with
    // kLinks[i]. Skipping or reordering one here would give tiles the wrong addresses.
    for (const ContactLink& link : kLinks) {
        const QString title = QString::fromLatin1(link.title);
        auto* tile = new LaunchCard(launcher, title, std::nullopt, QString::fromLatin1(link.icon),
                                    link.color, list);
        // The name uses the untranslated table title, such as "contactTile_Facebook", so it is the
        // same in every language.
        tile->setObjectName(QStringLiteral("contactTile_") + title);
        column->addWidget(tile);
        m_tiles << tile;
    }
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setText(Velarin::tr("There is no data to show"));
    column->addWidget(m_empty);
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    setBody(scroll);

    // Connected before the fetch further down, so that its answer finds render listening. The
    // direct call then covers a record that is already there, for which no signal need come. It
    // must also run before the check on the tiles, which reads the addresses it sets.
    connect(&bloc, &HomeBloc::homeChanged, this, &ContactUsScreen::render);
    render(bloc.state());
    // No link to offer: the home record has not come, failed or has none. Ask again.
    if (std::none_of(m_tiles.begin(), m_tiles.end(), [](LaunchCard* t) { return t->url(); }))
        bloc.add(OnFetchHome{});
}

// Sets every tile again from the given state, so an address that has gone from the record is
// cleared too.
void ContactUsScreen::render(const HomeState& state)
{
    const HomeRecord& home = state.homeResponse();
    // Either the record or its info may be absent; a default InfoModel then stands in, so the loop
    // needs no null checks of its own.
    const InfoModel info = home && home->info ? *home->info : InfoModel{};
    bool any = false;
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const QString& link = info.*kLinks[i].link;
        // An empty string becomes nullopt, so that "no link" has one form for the tile and for the
        // constructor's check on url().
        m_tiles[i]->setUrl(link.isEmpty() ? std::nullopt : std::optional<QString>(link));
        any |= !link.isEmpty();
    }
    // One non-empty link is enough to hide the text: with only "facebook" filled, any ends true.
    m_empty->setVisible(!any);
}

QList<LaunchCard*> ContactUsScreen::tiles() const
{
    return m_tiles;
}

void ContactUsScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    // The tile titles come straight from the table and are not translated here, so they need no
    // renewal.
    if (event->type() == QEvent::LanguageChange) {
        appBar()->setTitle(Velarin::tr("Contact Us"));
        m_empty->setText(Velarin::tr("There is no data to show"));
    }
}

} // namespace velarin
