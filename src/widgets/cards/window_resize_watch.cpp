/*
 * Keeps an event filter on the top-level window around a widget and runs a callback when that
 * window resizes. Nothing is watched until the first follow().
 */
#include "widgets/cards/window_resize_watch.h"

#include <QEvent>
#include <QWidget>

namespace velarin {

WindowResizeWatch::WindowResizeWatch(QWidget* widget, std::function<void()> onResize)
    : QObject(widget), m_widget(widget), m_onResize(std::move(onResize))
{}

void WindowResizeWatch::follow()
{
    QWidget* w = m_widget->window();
    if (w == m_window)
        return;
    // The QPointer is null if the old window was destroyed meanwhile.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = w;
    // A widget that is its own window hears its resizes itself.
    if (w != m_widget)
        w->installEventFilter(this);
}

bool WindowResizeWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        m_onResize();
    // The event is only observed; the window still handles it.
    return false;
}

} // namespace velarin
