/*
 * Lays out a leading slot, a title and a row of actions, and keeps its icon buttons in step with
 * colours, layout direction and language. Buttons made by iconButton() carry their icon name as a
 * dynamic property, and the bar's own buttons also carry an untranslated name key. restyle() and
 * changeEvent() find the buttons through these properties, so no list of them is kept. The back
 * button lives in the leading slot, which holds one widget at a time.
 */
#include "widgets/frame/app_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "core/translation.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/style/icons.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

AppBar::AppBar(const QString& title, QWidget* parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this)), m_leadingSlot(new QWidget(this)),
      m_title(TextStyles::label(title, TextStyles::title(), this)), m_actions(new QHBoxLayout)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(56);
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setSpacing(8);
    auto* leading = new QHBoxLayout(m_leadingSlot);
    leading->setContentsMargins(0, 0, 0, 0);
    // Hidden while empty, so the title starts at the bar's margin.
    m_leadingSlot->hide();
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_actions->setSpacing(4);
    m_layout->addWidget(m_leadingSlot);
    // The title takes all spare width, which pushes the actions to the far end.
    m_layout->addWidget(m_title, 1);
    m_layout->addLayout(m_actions);
    restyle();
}

void AppBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString AppBar::title() const
{
    return m_title->text();
}

ActionButton* AppBar::showBackButton()
{
    // Made once; later calls return the same button until setLeading() replaces it.
    if (!m_back) {
        m_back = iconButton(Icons::backArrow(layoutDirection()), Velarin::tr("Back"));
        m_back->setObjectName(QStringLiteral("appBarBack"));
        m_back->setProperty("velarinNameKey", QByteArray("Back"));
        connect(m_back, &QAbstractButton::clicked, this, &AppBar::backRequested);
        setLeading(m_back);
    }
    return m_back;
}

void AppBar::setLeading(QWidget* widget)
{
    // The slot owns its widget, so the former one is deleted, and m_back is cleared with it so
    // that showBackButton() makes a new button. deleteLater() lets a widget be replaced from its
    // own click handler.
    if (m_leading && m_leading != widget) {
        if (m_leading == m_back)
            m_back = nullptr;
        m_leading->deleteLater();
    }
    m_leading = widget;
    if (widget)
        m_leadingSlot->layout()->addWidget(widget);
    m_leadingSlot->setVisible(widget != nullptr);
}

void AppBar::addAction(QWidget* widget)
{
    m_actions->addWidget(widget);
}

void AppBar::addActionSpace()
{
    m_actions->addSpacing(Theme::kAppBarIconSize + 8);
}

void AppBar::clearActions()
{
    // Taking an item shifts the others down, so index 0 is taken until none is left. Deleting a
    // layout item does not delete its widget; spacings have none.
    while (QLayoutItem* item = m_actions->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
}

ActionButton* AppBar::addRefreshAction(RefreshArea* area)
{
    ActionButton* b = iconButton(QStringLiteral("rotate-right"), Velarin::tr("Refresh"));
    b->setProperty("velarinNameKey", QByteArray("Refresh"));
    // The area is the receiver, so the connection ends when it is destroyed.
    connect(b, &QAbstractButton::clicked, area, &RefreshArea::refresh);
    addAction(b);
    return b;
}

ActionButton* AppBar::iconButton(const QString& iconName, const QString& accessibleName)
{
    auto* b = Buttons::icon(iconName, accessibleName, foreground(), Theme::kAppBarIconSize, this);
    // Remembered so that restyle() can draw the same icon in another colour.
    b->setProperty("velarinIcon", iconName);
    return b;
}

void AppBar::setInverted(bool inverted)
{
    m_inverted = inverted;
    restyle();
}

ColorRole AppBar::foreground() const
{
    return m_inverted ? ColorRole::OnBrand : ColorRole::BrandText;
}

void AppBar::restyle()
{
    Theme::fillBackground(this, m_inverted ? ColorRole::Brand : ColorRole::Card);
    TextStyles::apply(m_title, TextStyles::title().withRole(foreground()));
    // Icons made by iconButton() follow the colours.
    for (auto* b : findChildren<ActionButton*>()) {
        const QString name = b->property("velarinIcon").toString();
        // Buttons without the property, such as those an owner made otherwise, keep their icon.
        if (!name.isEmpty())
            b->setIcon(Icons::icon(name, foreground()));
    }
}

void AppBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange && m_back) {
        // The stored name changes too, or the next restyle() would bring back the arrow of the
        // former direction.
        m_back->setProperty("velarinIcon", Icons::backArrow(layoutDirection()));
        m_back->setIcon(Icons::icon(Icons::backArrow(layoutDirection()), foreground()));
    }
    if (event->type() == QEvent::LanguageChange) {
        // The bar's own buttons; screen readers must hear them in the new language too.
        for (auto* b : findChildren<ActionButton*>()) {
            const QByteArray key = b->property("velarinNameKey").toByteArray();
            if (key.isEmpty())
                continue;
            b->setAccessibleName(Velarin::tr(key.constData()));
            b->setToolTip(b->accessibleName());
        }
    }
    QWidget::changeEvent(event);
}

} // namespace velarin
