/*
 * Builds a titled row of checkable buttons on an exclusive QButtonGroup, which holds the choice;
 * no separate copy is kept. A change of check state, from the user or from code, restyles the row,
 * and a flag decides whether it is also announced.
 */
#include "widgets/controls/choice_group.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/controls/accessible_role.h"
#include "widgets/controls/buttons.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/text_styles.h"

ChoiceGroup::ChoiceGroup(QWidget* parent)
    : QWidget(parent), m_title(TextStyles::label({}, TextStyles::emphasis(), this)),
      m_row(new QHBoxLayout), m_buttons(new QButtonGroup(this))
{
    AccessibleRole::set(this, QAccessible::Grouping);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(6);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    column->addLayout(m_row);
    m_buttons->setExclusive(true);
    // On the check state, not the click: a screen reader's Toggle action checks without one.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // One change toggles two buttons: going from 1 to 2 reports 1 unchecked and 2 checked, and
        // only the second emits choiceMade(2). Restyling comes before the quiet test, so
        // setChosen() updates the colours too.
        restyle();
        if (checked && !m_quiet)
            Q_EMIT choiceMade(id);
    });
}

void ChoiceGroup::setTitle(const QString& title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

QString ChoiceGroup::title() const
{
    return m_title->text();
}

ActionButton* ChoiceGroup::addChoice(int id, const QString& text)
{
    auto* b = new ActionButton(this);
    b->setText(text);
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(64, 36);
    AccessibleRole::set(b, QAccessible::RadioButton);
    // Ids should be 0 or more: QButtonGroup takes -1 as a request to assign an id itself, and
    // chosen() returns -1 for no choice.
    m_buttons->addButton(b, id);
    m_row->addWidget(b);
    restyle();
    return b;
}

ActionButton* ChoiceGroup::choice(int id) const
{
    // The cast holds because addChoice() puts only ActionButtons in the group. An unknown id gives
    // null.
    return static_cast<ActionButton*>(m_buttons->button(id));
}

int ChoiceGroup::chosen() const
{
    return m_buttons->checkedId();
}

void ChoiceGroup::setChosen(int id)
{
    if (QAbstractButton* b = m_buttons->button(id)) {
        // The toggled signals arrive inside setChecked(), so the flag need only span that call. An
        // unknown id leaves the choice as it is.
        m_quiet = true;
        b->setChecked(true);
        m_quiet = false;
    }
}

void ChoiceGroup::restyle()
{
    for (QAbstractButton* b : m_buttons->buttons()) {
        const bool on = b->isChecked();
        TextStyles::apply(b, TextStyles::detail()
                                 .withWeight(QFont::Bold)
                                 .withRole(on ? ColorRole::OnBrand : ColorRole::BrandText));
        RolePalette::set(b, QPalette::Button, on ? ColorRole::Brand : ColorRole::Card);
    }
}
