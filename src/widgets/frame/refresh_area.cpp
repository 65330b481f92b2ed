#include "widgets/frame/refresh_area.h"

#include "widgets/controls/spinner.h"

namespace velarin {

RefreshArea::RefreshArea(QWidget* parent) : QScrollArea(parent), m_pull(new PullToRefresh(this))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the controls it holds, and the area follows them; a stop of its own would
    // hold nothing a screen reader could name.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    connect(m_pull, &PullToRefresh::refreshRequested, this, &RefreshArea::refreshRequested);
}

void RefreshArea::setContent(QWidget* content)
{
    // takeWidget() hands ownership back, so the old content must be deleted here; null is
    // harmless.
    delete takeWidget();
    if (content)
        content->setAutoFillBackground(false);
    setWidget(content);
    m_pull->indicator()->raise();
}

} // namespace velarin
