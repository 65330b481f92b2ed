#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace velarin {

// Calls back whenever the window holding a widget is resized: the grids take their column
// count from the window's width, not their own. The window changes when the widget is
// re-parented, so its owner calls follow() when shown and on a parent change.
class WindowResizeWatch : public QObject
{
public:
    WindowResizeWatch(QWidget* widget, std::function<void()> onResize);

    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    std::function<void()> m_onResize;
    QPointer<QWidget> m_window;
};

} // namespace velarin
