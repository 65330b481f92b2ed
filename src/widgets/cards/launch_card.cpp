/*
 * Builds a tile from an icon and a title and opens its address when clicked. The constructor and
 * later callers both go through setUrl, which keeps the address, the accessible description and
 * the visibility in step. A click passes the address to the launcher and reports the result
 * through launched.
 */
#include "widgets/cards/launch_card.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/translation.h"
#include "core/url_launcher.h"
#include "widgets/controls/elided_label.h"
#include "widgets/style/icons.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

LaunchCard::LaunchCard(UrlLauncher& launcher, const QString& title, std::optional<QString> url,
                       const QString& iconName, ColorRole iconColor, QWidget* parent)
    : Tile(parent), m_launcher(launcher), m_url(std::move(url))
{
    setText(title);
    // A tile without a caption still needs a name a screen reader can say.
    setAccessibleName(title.isEmpty() ? Velarin::tr("Open link") : title);
    setMinimumHeight(56);

    auto* icon = new QLabel;
    Icons::setPixmap(icon, iconName, iconColor, 28);
    auto* label = new ElidedLabel(title, 2);
    TextStyles::apply(label, TextStyles::body().withRole(ColorRole::BrandText));
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The icon and label let mouse events through, so a press on them reaches the tile, which is
    // the button.
    for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(label)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(16);
    row->addWidget(icon);
    row->addWidget(label, 1);

    setUrl(std::move(m_url));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_url)
            Q_EMIT launched(_launchURL(*m_url));
    });
}

bool LaunchCard::_launchURL(const QString& url)
{
    return launchExternalUrl(m_launcher, url);
}

void LaunchCard::setUrl(std::optional<QString> url)
{
    m_url = std::move(url);
    setAccessibleDescription(m_url.value_or(QString()));
    if (!m_url)
        hide();
    else if (isHidden() && parentWidget()) // a tile without a parent would open a window
        show();
}

} // namespace velarin
