#include "widgets/cards/opening_list_view.h"

#include <QKeyEvent>

namespace velarin {

OpeningListView::OpeningListView(QWidget* parent) : QListView(parent)
{
    // Emitted on the release of the left button over the pressed row, not for a double
    // click's second release.
    connect(this, &QAbstractItemView::clicked, this, &OpeningListView::opened);
}

void OpeningListView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == 0 &&
        currentIndex().isValid()) {
        Q_EMIT opened(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace velarin
