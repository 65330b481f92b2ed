/*
 * Turns a click, and an unmodified Enter or Return on a valid current row, into one signal; other
 * keys, and Enter without a current row, keep QListView's handling.
 */
#include "widgets/controls/opening_list_view.h"

#include <QKeyEvent>

OpeningListView::OpeningListView(QWidget* parent) : QListView(parent)
{
    connect(this, &QAbstractItemView::clicked, this, &OpeningListView::opened);
}

void OpeningListView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        Q_EMIT opened(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
