/*
 * Wires a line edit up as a list filter: the find shortcut on `scope` brings the focus here, each
 * text change goes out as filterChanged, and Esc empties a field that holds text.
 */
#include "widgets/controls/filter_field.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/translation.h"
#include "widgets/style/text_styles.h"

namespace velarin {

FilterField::FilterField(QWidget* scope, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("filterField"));
    setClearButtonEnabled(true);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    TextStyles::apply(this, TextStyles::detail());
    auto* find = new QShortcut(QKeySequence::Find, scope);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        setFocus(Qt::ShortcutFocusReason);
        selectAll();
    });
    // textChanged rather than textEdited, so clear() and setText() reach the list too.
    connect(this, &QLineEdit::textChanged, this, &FilterField::filterChanged);
    retranslate();
}

QLayout* FilterField::paddedRow()
{
    auto* row = new QVBoxLayout;
    row->setContentsMargins(8, 8, 8, 4);
    row->addWidget(this);
    return row;
}

void FilterField::retranslate()
{
    setPlaceholderText(Velarin::tr("Search"));
    setAccessibleName(Velarin::tr("Search"));
}

// An accepted ShortcutOverride makes Qt deliver the key as a KeyPress instead of firing a
// shortcut. With "abc" typed, the first Esc is claimed and clears the text; the next finds it
// empty and goes to QLineEdit.
bool FilterField::event(QEvent* event)
{
    // Esc belongs to the field while it has text: the window's Back shortcut must not see it.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            !text().isEmpty()) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                clear();
            return true;
        }
    }
    return QLineEdit::event(event);
}

} // namespace velarin
