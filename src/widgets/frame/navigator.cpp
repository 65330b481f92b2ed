/*
 * Keeps pages in the widget order of a QStackedWidget, so index 0 is the root and the last index
 * is the top. Pushing, popping and replacing bring the new page forward through show, and only
 * then take old pages off through discard; removing a page beneath the top needs no show. The
 * shortcuts lead to back, which lets the top page answer before pop runs.
 */
#include "widgets/frame/navigator.h"

#include <QShortcut>

#include "core/logging.h"
#include "widgets/frame/page.h"

namespace velarin {

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent)
{
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left),
          QKeySequence(Qt::Key_Back)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &Navigator::back);
    }
}

void Navigator::push(Page* page)
{
    addWidget(page);
    show(page);
}

bool Navigator::pop()
{
    if (count() <= 1)
        return false;
    Page* old = top();
    // With three pages, index 1 is shown first and index 2 is then discarded.
    show(pageAt(count() - 2));
    discard(old);
    return true;
}

void Navigator::replaceAll(Page* page)
{
    // Listed before the new page is added, so that the new one is not discarded with them.
    QList<Page*> old;
    for (int i = 0; i < count(); ++i)
        old << pageAt(i);
    addWidget(page);
    show(page);
    for (Page* p : old)
        discard(p);
}

void Navigator::replaceTop(Page* page)
{
    Page* old = top();
    insertWidget(count(), page);
    show(page);
    if (old)
        discard(old);
}

bool Navigator::remove(Page* page)
{
    const int index = indexOf(page);
    // indexOf gives -1 for a page not in the stack and 0 for the root, so one test refuses both.
    if (index <= 0)
        return false;
    if (index == count() - 1)
        return pop();
    discard(page);
    return true;
}

Page* Navigator::top() const
{
    return count() ? pageAt(count() - 1) : nullptr;
}

Page* Navigator::pageAt(int index) const
{
    return qobject_cast<Page*>(widget(index));
}

bool Navigator::back()
{
    Page* page = top();
    if (page && page->handleBack())
        return true;
    return pop();
}

void Navigator::show(Page* page)
{
    setCurrentWidget(page);
    qCDebug(lcUi) << "page" << page->metaObject()->className() << "depth" << count();
    // Keyboard users land on the new page, not on a control of the page beneath.
    if (isVisible() && (!focusWidget() || !page->isAncestorOf(focusWidget())))
        page->setFocus(Qt::OtherFocusReason);
    Q_EMIT topChanged(page);
}

void Navigator::discard(Page* page)
{
    // removeWidget leaves the page a child of the navigator. Deletion waits for the event loop, so
    // a handler of the page that asked to go can still finish.
    removeWidget(page);
    page->hide();
    page->deleteLater();
}

} // namespace velarin
