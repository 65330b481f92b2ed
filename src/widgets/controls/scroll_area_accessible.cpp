/*
 * Replaces Qt's accessible interface for plain scroll areas with one whose children come from a
 * single list, shownChildren(). The count, the child lookup and the index lookup each rebuild that
 * list, so their answers follow what is visible at that moment.
 */
#include "widgets/controls/scroll_area_accessible.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace velarin {

namespace {

QAccessibleInterface* factory(const QString& key, QObject* object)
{
    // Null leaves the object to the other factories. The cast relies on the key naming a class the
    // object derives from.
    if ((key == QLatin1String("QScrollArea") || key == QLatin1String("QAbstractScrollArea")) &&
        object && object->isWidgetType())
        return new ScrollAreaAccessible(static_cast<QAbstractScrollArea*>(object));
    return nullptr;
}

} // namespace

ScrollAreaAccessible::ScrollAreaAccessible(QAbstractScrollArea* area)
    : QAccessibleWidget(area, QAccessible::Client)
{}

void ScrollAreaAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QWidgetList ScrollAreaAccessible::shownChildren() const
{
    const auto* area = static_cast<const QAbstractScrollArea*>(widget());
    QWidgetList children;
    if (QWidget* viewport = area->viewport())
        children << viewport;
    // A scroll bar sits in a container of its own; the container is the child.
    for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        if (bar && bar->isVisible() && bar->parentWidget())
            children << bar->parentWidget();
    }
    if (QWidget* corner = area->cornerWidget(); corner && corner->isVisible())
        children << corner;
    return children;
}

int ScrollAreaAccessible::childCount() const
{
    return int(shownChildren().size());
}

QAccessibleInterface* ScrollAreaAccessible::child(int index) const
{
    // With the viewport and one scroll bar shown the indices are 0 and 1; if the bar hides after
    // the count was read, child(1) meets a list of one and returns null.
    const QWidgetList children = shownChildren();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int ScrollAreaAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object())
        return -1;
    // An object that is not a widget casts to null, which the list never holds, so the result is
    // -1.
    return int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}

} // namespace velarin
