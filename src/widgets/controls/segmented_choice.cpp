/*
 * Builds an exclusive row of checkable buttons under a heading, with a QButtonGroup holding the
 * chosen state. A change of check state, by the user or by setChecked(), arrives through
 * idToggled, which recolours the whole row and emits chosen() unless m_quiet is raised. Colours
 * are set by role and applied again when the application palette changes.
 */
#include "widgets/controls/segmented_choice.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/controls/accessible_role.h"
#include "widgets/controls/buttons.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/text_styles.h"

namespace velarin {

namespace {
constexpr int kOptionWidth = 64;
constexpr int kOptionHeight = 36;
} // namespace

SegmentedChoice::SegmentedChoice(QWidget* parent)
    : QWidget(parent), m_heading(TextStyles::label({}, TextStyles::emphasis())),
      m_group(new QWidget), m_row(new QHBoxLayout(m_group)), m_buttons(new QButtonGroup(this))
{
    AccessibleRole::set(m_group, QAccessible::Grouping);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setWordWrap(true);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_buttons->setExclusive(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_heading);
    column->addWidget(m_group, 0, Qt::AlignHCenter);
    // Moving from option 0 to option 1 toggles twice, 1 on and 0 off; testing `checked` turns that
    // into a single chosen(1).
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        restyle();
        if (checked && !m_quiet)
            Q_EMIT chosen(id);
    });
}

void SegmentedChoice::setHeading(const QString& text)
{
    m_heading->setText(text);
    m_group->setAccessibleName(text);
}

ActionButton* SegmentedChoice::addOption(int id, const QString& objectName)
{
    auto* b = new ActionButton;
    b->setObjectName(objectName);
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(kOptionWidth, kOptionHeight);
    AccessibleRole::set(b, QAccessible::RadioButton);
    // Ids should be unique and not -1, for which QButtonGroup assigns an id of its own.
    m_buttons->addButton(b, id);
    m_row->addWidget(b);
    // Adding a button toggles nothing, so the new one gets its colours here.
    restyle();
    return b;
}

ActionButton* SegmentedChoice::option(int id) const
{
    // The cast holds because only addOption() fills the group; an unknown id gives null.
    return static_cast<ActionButton*>(m_buttons->button(id));
}

void SegmentedChoice::setChecked(int id)
{
    if (QAbstractButton* b = m_buttons->button(id); b && !b->isChecked()) {
        // idToggled is emitted inside setChecked(), so the flag covers just this change; restyle()
        // still runs.
        m_quiet = true;
        b->setChecked(true);
        m_quiet = false;
    }
}

int SegmentedChoice::checkedId() const
{
    // -1 while nothing is chosen.
    return m_buttons->checkedId();
}

void SegmentedChoice::restyle()
{
    for (QAbstractButton* b : m_buttons->buttons()) {
        const bool on = b->isChecked();
        TextStyles::apply(b, TextStyles::detail()
                                 .withWeight(QFont::Bold)
                                 .withRole(on ? ColorRole::OnBrand : ColorRole::BrandText));
        RolePalette::set(b, QPalette::Button, on ? ColorRole::Brand : ColorRole::Card);
    }
}

bool SegmentedChoice::event(QEvent* event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        restyle();
    return QWidget::event(event);
}

} // namespace velarin
