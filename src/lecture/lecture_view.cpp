/*
 * Turns the Back keys and an accepted close of the view into signals for its owner.
 */
#include "lecture_view.h"

#include <QCloseEvent>
#include <QShortcut>

namespace velarin {

LectureView::LectureView(QWidget* parent) : QWebEngineView(parent)
{
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Back)}) {
        auto* shortcut = new QShortcut(keys, this);
        // Works wherever the focus is within the window, including the engine's child widget.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &LectureView::backRequested);
    }
}

void LectureView::closeEvent(QCloseEvent* event)
{
    QWebEngineView::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closedByStudent();
}

} // namespace velarin
