#include "player_keys.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>

namespace velarin {

namespace {

// Whether the focus is where text is typed: the page reports its editable fields to the input
// method, as for any text field.
bool typingInFocus()
{
    QObject* focus = QGuiApplication::focusObject();
    if (!focus)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

} // namespace

bool PlayerKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    const std::optional<LectureProtocol::PlayerKey> key = LectureProtocol::playerKey(*press);
    if (!key || typingInFocus())
        return QObject::eventFilter(watched, event);
    Q_EMIT pressed(*key);
    return true;
}

} // namespace velarin
