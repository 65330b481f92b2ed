#pragma once
#include <QAccessibleWidget>

class QAbstractScrollArea;

namespace velarin {

// What the accessibility bus sees of a scroll area: its viewport, then the shown scroll bars'
// containers and the corner widget, as Qt's own interface has it. The bus asks for the count
// and then for a child by index in separate calls, and a scroll bar can hide in between; here
// an index past the end reads as no child, where Qt's own interface reads past its list.
class ScrollAreaAccessible : public QAccessibleWidget
{
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea* area);

    // Installs the factory for QScrollArea and QAbstractScrollArea (once per process). Item
    // views and text edits keep their own interfaces.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidgetList shownChildren() const;
};

} // namespace velarin
