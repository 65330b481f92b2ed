/*
 * Reads and drives widgets from outside, through the accessibility tree, key events and the
 * application's widget lists.
 */
#include "widget_probes.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "widgets/frame/dialogs.h"

namespace velarin {

QStringList accessibleRowNames(QWidget* list)
{
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(list))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QStringList names;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    // Children with another role than ListItem are passed over, so the names may be fewer than the
    // children.
    for (int i = 0; iface && i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i);
            child && child->role() == QAccessible::ListItem)
            names << child->text(QAccessible::Name);
    return names;
}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Space goes out as its real key, for widgets that react to Key_Space. Other characters
        // travel as event text under Key_unknown, so handlers that look at the key code do not
        // recognise them.
        if (c == u' ')
            QTest::keyClick(widget, Qt::Key_Space);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

PlainDialog* dialogNamed(const QString& name)
{
    // Windows are searched first, so a dialog with its own window wins over one of the same name
    // embedded in another.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<PlainDialog*>(w); d && d->objectName() == name && d->isVisible())
            return d;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<PlainDialog*>(w); d && d->objectName() == name && d->isVisible())
            return d;
    return nullptr;
}

} // namespace velarin
