#pragma once
#include <QEvent>
#include <QObject>

namespace velarin {

// Counts the paint events of the widget it is installed on (as an event filter).
class PaintWatch : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace velarin
