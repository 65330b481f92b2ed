/*
 * A scroll area for one resizable content widget that passes on the refresh requests of its
 * PullToRefresh.
 */
#include "widgets/frame/refresh_area.h"

#include "widgets/controls/spinner.h"

RefreshArea::RefreshArea(QWidget* parent) : QScrollArea(parent), m_pull(new PullToRefresh(this))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
