/*
 * Stores the new text and name before sending the two accessibility events, so a screen reader
 * that queries the label on either event finds the new text; repeating a text sends both again.
 */
#include "widgets/controls/live_announcer.h"

#include <QAccessible>

namespace velarin {

LiveAnnouncer::LiveAnnouncer(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("liveAnnouncer"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void LiveAnnouncer::announce(const QString& text)
{
    setText(text);
    setAccessibleName(text);
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleValueChangeEvent valueChanged(this, text);
    QAccessible::updateAccessibility(&valueChanged);
    Q_EMIT announced(text);
}

} // namespace velarin
