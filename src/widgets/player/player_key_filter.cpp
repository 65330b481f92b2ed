/*
 * Watches key presses across the application and turns the player's keys into the pressed signal.
 * A press must be aimed at the scope or a widget inside it, be one of the player's keys and not be
 * claimed by that widget; otherwise it goes on as usual.
 */
#include "widgets/player/player_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace velarin {

PlayerKeyFilter::PlayerKeyFilter(QWidget* scope) : QObject(scope), m_scope(scope)
{
    // Installed on the application because a filter on the scope would not see events sent to its
    // children. As a child of the scope, this object goes when the scope does.
    QCoreApplication::instance()->installEventFilter(this);
}

bool PlayerKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    if (widget != m_scope && !m_scope->isAncestorOf(widget))
        return QObject::eventFilter(watched, event);
    const auto* press = static_cast<const QKeyEvent*>(event);
    const std::optional<LectureProtocol::PlayerKey> key = LectureProtocol::playerKey(*press);
    if (!key)
        return QObject::eventFilter(watched, event);
    // Asked as a shortcut would ask: a widget that overrides shortcuts for this key keeps it.
    QKeyEvent asked(QEvent::ShortcutOverride, press->key(), press->modifiers(),
                    press->nativeScanCode(), press->nativeVirtualKey(), press->nativeModifiers(),
                    press->text(), press->isAutoRepeat(), quint16(press->count()));
    // Events start out accepted, so the flag is cleared to let only the widget's own answer count.
    // Sending this one re-enters the filter, which passes it on at the first check as it is not a
    // KeyPress.
    asked.ignore();
    QCoreApplication::sendEvent(widget, &asked);
    if (asked.isAccepted())
        return QObject::eventFilter(watched, event);
    Q_EMIT pressed(*key);
    return true;
}

} // namespace velarin
