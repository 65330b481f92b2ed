#include "widgets/controls/focus_report.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace velarin {

void FocusReport::install()
{
    static const QPointer<FocusReport> report = [] {
        auto* filter = new FocusReport(qApp);
        qApp->installEventFilter(filter);
        return QPointer<FocusReport>(filter);
    }();
    Q_UNUSED(report);
}

void FocusReport::reportCurrentItem(QAbstractItemView* view)
{
    const QModelIndex current = view->currentIndex();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    if (!current.isValid() || !list)
        return;
    // A table's cell for the current index; else the item the view itself names as focused.
    QAccessibleInterface* item = nullptr;
    if (QAccessibleTableInterface* table = list->tableInterface())
        item = table->cellAt(current.row(), current.column());
    else if (QAccessibleInterface* child = list->focusChild(); child != list)
        item = child;
    const int index = item ? list->indexOfChild(item) : -1;
    if (index < 0)
        return;
    QAccessibleEvent focus(view, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

bool FocusReport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn || m_redelivering || !watched->isWidgetType() ||
        !QAccessible::isActive())
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        // The field's own focus-in handling (the caret placed, the text selected on Tab) waits
        // until Qt has reported the focus, which follows this event.
        QMetaObject::invokeMethod(
            this,
            [this, edit = QPointer<QLineEdit>(edit),
             reason = static_cast<QFocusEvent*>(event)->reason()] {
                if (!edit || !edit->hasFocus())
                    return;
                QFocusEvent again(QEvent::FocusIn, reason);
                m_redelivering = true;
                QCoreApplication::sendEvent(edit, &again);
                m_redelivering = false;
            },
            Qt::QueuedConnection);
        return true;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
        // After the view's own report, which follows this event.
        QMetaObject::invokeMethod(
            this,
            [view = QPointer<QAbstractItemView>(view)] {
                if (view && view->hasFocus())
                    reportCurrentItem(view);
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace velarin
