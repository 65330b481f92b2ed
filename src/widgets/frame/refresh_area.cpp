#include "widgets/frame/refresh_area.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

#include "core/logging.h"
#include "widgets/controls/spinner.h"

RefreshArea::RefreshArea(QWidget* parent)
    : QScrollArea(parent), m_indicator(new Spinner(28, this)), m_indicatorTimer(new QTimer(this))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_indicator->hide();
    m_indicatorTimer->setSingleShot(true);
    m_indicatorTimer->setInterval(1000);
    connect(m_indicatorTimer, &QTimer::timeout, m_indicator, &QWidget::hide);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
        // Only the area on the showing page answers: hidden widgets' shortcuts never match.
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &RefreshArea::refresh);
    }
}

void RefreshArea::setContent(QWidget* content)
{
    delete takeWidget();
    if (content)
        content->setAutoFillBackground(false);
    setWidget(content);
    m_indicator->raise();
}

void RefreshArea::setRefreshEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool RefreshArea::isRefreshing() const
{
    return m_indicatorTimer->isActive();
}

void RefreshArea::setIndicatorDuration(int ms)
{
    m_indicatorTimer->setInterval(ms);
}

bool RefreshArea::refresh()
{
    if (!m_enabled || isRefreshing())
        return false;
    qCDebug(lcUi) << "pull to refresh";
    placeIndicator();
    m_indicator->show();
    m_indicator->raise();
    m_indicatorTimer->start();
    Q_EMIT refreshRequested();
    return true;
}

bool RefreshArea::atTop() const
{
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

void RefreshArea::wheelEvent(QWheelEvent* event)
{
    // A pause, or the touchpad saying a new gesture began, starts a new gesture.
    if (!m_lastWheel.isValid() || m_lastWheel.elapsed() > kGestureGapMs ||
        event->phase() == Qt::ScrollBegin) {
        m_pull = 0;
        m_gestureFired = false;
    }
    m_lastWheel.start();
    const int dy = event->angleDelta().y();
    if (dy > 0 && atTop()) {
        m_pull += dy;
        if (!m_gestureFired && m_pull >= kWheelThreshold) {
            m_gestureFired = true;
            refresh();
        }
        event->accept();
        return;
    }
    if (dy < 0)
        m_pull = 0;
    QScrollArea::wheelEvent(event);
}

bool RefreshArea::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        m_dragStartY = e->button() == Qt::LeftButton && atTop() ? int(e->position().y()) : -1;
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_dragStartY >= 0 && e->position().y() - m_dragStartY >= kDragThreshold) {
            m_dragStartY = -1; // once per drag
            refresh();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragStartY = -1;
        break;
    default:
        break;
    }
    return QScrollArea::viewportEvent(event);
}

void RefreshArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeIndicator();
}

void RefreshArea::placeIndicator()
{
    const QSize s = m_indicator->sizeHint();
    m_indicator->setGeometry((width() - s.width()) / 2, 8, s.width(), s.height());
}
