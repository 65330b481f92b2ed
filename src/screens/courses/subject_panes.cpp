/*
 * Switches between two stacked pages with a pair of exclusive text buttons. Both directions meet
 * in showNotes(): the button group's toggles call it, and a caller may call it directly, and it
 * sets the page and the checked button together. The stack's current index is the state that
 * showsNotes() reads back, so there is no separate flag to keep in step.
 */
#include "screens/courses/subject_panes.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/translation.h"
#include "screens/courses/subject_notes_view.h"
#include "widgets/controls/buttons.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
// The values serve both as button ids in the group and as page indexes in the stack, so the pages
// must go in in this order.
enum Pane { Lectures, Notes };
}

SubjectPanes::SubjectPanes(QWidget* lectures, SubjectNotesView* notes, QWidget* parent)
    : QWidget(parent), m_notes(notes), m_stack(new QStackedWidget),
      m_lecturesButton(Buttons::text({}, TextStyles::emphasis().withRole(ColorRole::BrandText))),
      m_notesButton(Buttons::text({}, TextStyles::emphasis().withRole(ColorRole::BrandText)))
{
    setObjectName(QStringLiteral("subjectPanes"));
    m_lecturesButton->setObjectName(QStringLiteral("showLectures"));
    m_notesButton->setObjectName(QStringLiteral("showNotes"));
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_lecturesButton, Lectures);
    group->addButton(m_notesButton, Notes);
    for (ActionButton* button : {m_lecturesButton, m_notesButton})
        button->setCheckable(true);
    // Checked before the connection below, so the slot does not run while the stack has no pages.
    m_lecturesButton->setChecked(true);
    // Toggled, not clicked: a screen reader's toggle action checks the button without a click.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            showNotes(id == Notes);
    });

    m_stack->insertWidget(Lectures, lectures);
    m_stack->insertWidget(Notes, notes);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 4, 8, 0);
    buttons->addWidget(m_lecturesButton);
    buttons->addWidget(m_notesButton);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(buttons);
    column->addWidget(m_stack, 1);
    retranslate();
}

// Called from code, setChecked() makes the group report the toggle, which calls this again; the
// second pass finds page and button already set and changes nothing, so it ends there.
void SubjectPanes::showNotes(bool notes)
{
    m_stack->setCurrentIndex(notes ? Notes : Lectures);
    (notes ? m_notesButton : m_lecturesButton)->setChecked(true);
}

bool SubjectPanes::showsNotes() const
{
    return m_stack->currentIndex() == Notes;
}

void SubjectPanes::retranslate()
{
    m_lecturesButton->setText(Velarin::tr("Lectures"));
    m_notesButton->setText(Velarin::tr("My notes"));
}

void SubjectPanes::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace velarin
