/*
 * Lays a page out as a column, with an optional bar first and one body that takes the spare
 * height. The navigator is not stored but looked up through the parent chain at each request, so a
 * page outside one still works and its bar's back request does nothing.
 */
#include "widgets/frame/page.h"

#include <QVBoxLayout>

#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"
#include "widgets/style/theme.h"

namespace velarin {

Page::Page(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    Theme::fillBackground(this, ColorRole::Page);
}

AppBar* Page::setAppBar(AppBar* bar)
{
    delete m_appBar;
    m_appBar = bar;
    if (bar) {
        // Index 0 keeps the bar above the body, whichever of the two was set first.
        m_layout->insertWidget(0, bar);
        connect(bar, &AppBar::backRequested, this, [this] {
            if (auto* nav = navigator())
                nav->back();
        });
    }
    return bar;
}

void Page::setBody(QWidget* body)
{
    delete m_body;
    m_body = body;
    if (body)
        m_layout->addWidget(body, 1);
}

Navigator* Page::navigator() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(w))
            return nav;
    }
    return nullptr;
}

bool Page::isOnTop() const
{
    const Navigator* nav = navigator();
    return nav && nav->top() == this;
}

Page* Page::holding(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* page = qobject_cast<Page*>(w))
            return page;
    }
    return nullptr;
}

} // namespace velarin
