#pragma once
#include <QAccessibleWidget>

class QStackedWidget;

namespace velarin {

// What the accessibility bus sees of a stack of pages (QStackedWidget, the navigator's page
// stack among them): a plain container holding its pages, where Qt's own interface reports a
// "layered pane" that screen readers announce, nameless, each time the focus enters it.
class StackAccessible : public QAccessibleWidget
{
public:
    explicit StackAccessible(QStackedWidget* stack);

    // Installs the factory for QStackedWidget and its subclasses (once per process).
    static void install();
};

} // namespace velarin
