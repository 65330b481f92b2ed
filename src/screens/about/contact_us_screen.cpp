#include "screens/about/contact_us_screen.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app_bloc.h"
#include "core/translation.h"
#include "state/home_bloc.h"
#include "widgets/app_bar.h"
#include "widgets/launch_card.h"

namespace {

struct ContactLink
{
    const char* title;
    QString InfoModel::*link;
    const char* icon;
    QRgb color;
};

// The site information has no Telegram key: its tile opens "linkedin".
const ContactLink kLinks[] = {
    {"Telegram", &InfoModel::linkedin, "telegram", 0xFF029ED8},
    {"Facebook", &InfoModel::facebook, "facebook", 0xFF0E4690},
    {"Twitter", &InfoModel::twitter, "twitter", 0xFF029ED8},
    {"Instagram", &InfoModel::instagram, "instagram", 0xFFF56040},
    {"Youtube", &InfoModel::youtube, "youtube", 0xFFE90109},
    {"Whatsapp", &InfoModel::whatsapp, "whatsapp", 0xFF45A146},
};

} // namespace

ContactUsScreen::ContactUsScreen(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("contactUsScreen"));
    setAppBar(new AppBar(Velarin::tr("Contact Us")))->showBackButton();

    const HomeRecord home = AppBloc::homeBloc().state().homeResponse();
    const InfoModel info = home && home->info ? *home->info : InfoModel{};
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    for (const ContactLink& link : kLinks) {
        const QString title = QString::fromLatin1(link.title);
        auto* tile = new LaunchCard(title, info.*link.link, QString::fromLatin1(link.icon),
                                    QColor::fromRgba(link.color));
        tile->setObjectName(QStringLiteral("contactTile_") + title);
        column->addWidget(tile);
    }
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    setBody(scroll);
}

QList<LaunchCard*> ContactUsScreen::tiles() const
{
    return body()->findChildren<LaunchCard*>();
}

void ContactUsScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        appBar()->setTitle(Velarin::tr("Contact Us"));
}
