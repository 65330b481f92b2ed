/*
 * Finds visible texts in a window that have too little room and returns one line for each.
 * clippedTexts() goes through the window and its descendants and picks a size test by widget type;
 * a widget that passes is then held against the rectangles of its ancestors, unless it sits in
 * scrolled content. Labels have separate tests for elided, wrapped and plain text. The size
 * comparisons share a one-pixel slack.
 */
#include "text_fit.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "widgets/controls/elided_label.h"

namespace velarin {

namespace {

// A pixel of rounding either way is not a cut.
constexpr int kSlack = 1;

QString describe(const QWidget* w, const QString& text, const QString& why)
{
    return QStringLiteral("%1 %2 \"%3\": %4")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text, why);
}

QString sizes(QSize has, QSize needs)
{
    return QStringLiteral("%1x%2, needs %3x%4")
        .arg(has.width())
        .arg(has.height())
        .arg(needs.width())
        .arg(needs.height());
}

// Too small in one dimension is enough: with a slack of 1, a width of 99 passes for a needed 100
// and 98 does not.
bool smaller(QSize has, QSize needs)
{
    return has.width() + kSlack < needs.width() || has.height() + kSlack < needs.height();
}

// Inside a scroll area's content a widget may lie partly out of view: the student scrolls.
bool scrolled(const QWidget* w)
{
    // A viewport is a direct child of its scroll area, so each ancestor is tested for being one.
    // Being inside the area is not enough: its scroll bars lie outside the viewport and do not
    // count as scrolled.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            return true;
    return false;
}

// The part of the widget its ancestors let show, in its own coordinates.
QRect shownPart(const QWidget* w)
{
    QRect shown = w->rect();
    QPoint offset(0, 0);
    const QWidget* child = w;
    for (const QWidget* p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        // offset is now the widget's top left corner in p's coordinates, so moving p's rectangle
        // back by it puts it in the widget's own. A widget 100 wide at x = 250 in a parent 300
        // wide keeps 50 pixels.
        offset += child->pos();
        shown &= p->rect().translated(-offset);
        // The window's own position is on the screen, not in a parent, so the walk must end here.
        if (p->isWindow())
            break;
    }
    return shown;
}

QString labelProblem(const QLabel* label)
{
    const QString text = label->text();
    // Tested first, as an ElidedLabel is a QLabel too. Shortening its text to the width is
    // allowed, so only the height counts, and a shortened text must be whole in its accessible
    // name.
    if (auto* elided = qobject_cast<const ElidedLabel*>(label)) {
        const int lines = elided->hasHeightForWidth() ? elided->heightForWidth(elided->width())
                                                      : elided->minimumSizeHint().height();
        if (elided->height() + kSlack < lines)
            return describe(label, text, QStringLiteral("its lines are cut off below"));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
        if (elided->isElided() && (!a || a->text(QAccessible::Name) != text))
            return describe(label, text, QStringLiteral("cut without its whole text as its name"));
        return {};
    }
    if (label->wordWrap()) {
        // Wrapped text trades width for height, so the test is the height it needs at its present
        // width.
        const int needs = label->heightForWidth(label->width());
        if (label->height() + kSlack < needs)
            return describe(label, text,
                            sizes(label->size(), QSize(label->width(), needs)) +
                                QStringLiteral(" (wrapped)"));
        return {};
    }
    if (smaller(label->size(), label->sizeHint()))
        return describe(label, text, sizes(label->size(), label->sizeHint()));
    return {};
}

} // namespace

QStringList clippedTexts(QWidget* window)
{
    QStringList problems;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren() does not return the window itself.
    widgets.prepend(window);
    for (QWidget* w : std::as_const(widgets)) {
        // Skips hidden widgets and other windows below this one: a dialog owned by the window has
        // isWindow() true without being the window asked about.
        if (!w->isVisible() || w->isWindow() != (w == window))
            continue;
        QString text;
        QString problem;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            if (!text.isEmpty())
                problem = labelProblem(label);
        } else if (auto* button = qobject_cast<QToolButton*>(w)) {
            // Buttons that draw their text (a tile's labels are checked as labels).
            text = button->text();
            const bool iconOnly = button->toolButtonStyle() == Qt::ToolButtonIconOnly;
            if (!text.isEmpty() && !iconOnly && smaller(w->size(), w->sizeHint()))
                problem = describe(w, text, sizes(w->size(), w->sizeHint()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // An empty field shows its placeholder, so that is the text reported. Only the height
            // is tested, since a long text scrolls sideways inside the field.
            text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            if (w->height() + kSlack < w->minimumSizeHint().height())
                problem = describe(w, text, sizes(w->size(), w->minimumSizeHint()));
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            text = box->currentText();
            if (smaller(w->size(), w->minimumSizeHint()))
                problem = describe(w, text, sizes(w->size(), w->minimumSizeHint()));
        }
        // Widgets of other types never set a text and end here, as do empty ones.
        if (text.isEmpty())
            continue;
        // Runs only when the size test found nothing, so a widget adds at most one line.
        if (problem.isEmpty() && !scrolled(w)) {
            // For the message, sizes() gives for instance "50x20, needs 100x20", and the part
            // before the comma, "50x20", is what shows.
            const QRect shown = shownPart(w);
            if (shown.width() + kSlack < w->width() || shown.height() + kSlack < w->height())
                problem = describe(w, text,
                                   QStringLiteral("reaches past its surroundings: %1 of it shows")
                                       .arg(sizes(shown.size(), w->size()).section(u',', 0, 0)));
        }
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems;
}

} // namespace velarin
