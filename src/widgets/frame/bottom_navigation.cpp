/*
 * Lays out a row of checkable tab buttons and keeps one index, m_current, as the chosen tab. A
 * click and a caller both go through setCurrentIndex, but only the click then emits itemSelected.
 * The looks follow from that index alone: restyle draws every button from it, after an added item,
 * a choice or a theme change.
 */
#include "widgets/frame/bottom_navigation.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "widgets/controls/accessible_role.h"
#include "widgets/controls/buttons.h"
#include "widgets/style/icons.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
constexpr int kIcon = 24;
constexpr int kIconSelected = 30;
} // namespace

BottomNavigation::BottomNavigation(QWidget* parent) : QWidget(parent)
{
    Theme::fillBackground(this, ColorRole::Card);
    // The tab pictures are tinted pictures, made again in another theme.
    Theme::follow(this, [this] { restyle(); });
    AccessibleRole::set(this, QAccessible::PageTabList);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
}

void BottomNavigation::addItem(const QString& iconPath, const QString& title)
{
    auto* b = new ActionButton(this);
    b->setText(title);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCheckable(true); // checked is the chosen tab, read as "selected"
    AccessibleRole::set(b, QAccessible::PageTab);
    // The tint and size mark the chosen item; no pressed-in panel behind it.
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Taken before the append below, so it is the item's own place in m_items: 0 for the first, 1
    // for the second. It stays right because items are only added at the end.
    const int index = count();
    connect(b, &QAbstractButton::clicked, this, [this, index] {
        setCurrentIndex(index);
        Q_EMIT itemSelected(index);
    });
    layout()->addWidget(b);
    m_items << b;
    m_icons << iconPath;
    // Must come after both appends, since restyle reads m_items and m_icons by the same index.
    restyle();
}

void BottomNavigation::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    const int former = m_current;
    m_current = index;
    // Runs even when the index is unchanged: a click on the chosen tab has just unchecked its
    // button, and this checks it again.
    restyle();
    if (former != index) {
        if (former < count())
            AccessibleRole::announceSelectionChange(m_items[former]);
        AccessibleRole::announceSelectionChange(m_items[index]);
    }
}

void BottomNavigation::restyle()
{
    for (int i = 0; i < count(); ++i) {
        const bool selected = i == m_current;
        const ColorRole color = selected ? ColorRole::BrandText : ColorRole::MutedText;
        const int size = selected ? kIconSelected : kIcon;
        ActionButton* b = m_items[i];
        {
            const QSignalBlocker quiet(b); // not a pick
            b->setChecked(selected);
        }
        // The picture is made at twice the size it is shown at: 48 for 24, 60 for 30.
        b->setIcon(QIcon(Icons::tinted(m_icons[i], Theme::color(color), QSize(size, size) * 2)));
        b->setIconSize(QSize(size, size));
        TextStyle style = TextStyles::caption().withRole(color);
        if (selected)
            style = style.withWeight(QFont::Bold).withPixelSize(14);
        TextStyles::apply(b, style);
    }
}

} // namespace velarin
