/*
 * Registers an accessible factory, once per process, that wraps a widget offered under the class
 * name QStackedWidget in an interface with the Client role; for other objects it returns null,
 * leaving them to other factories.
 */
#include "widgets/controls/stack_accessible.h"

#include <QStackedWidget>

namespace velarin {

namespace {

QAccessibleInterface* factory(const QString& key, QObject* object)
{
    if (key == QLatin1String("QStackedWidget") && object && object->isWidgetType())
        return new StackAccessible(static_cast<QStackedWidget*>(object));
    return nullptr;
}

} // namespace

StackAccessible::StackAccessible(QStackedWidget* stack)
    : QAccessibleWidget(stack, QAccessible::Client)
{}

void StackAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace velarin
