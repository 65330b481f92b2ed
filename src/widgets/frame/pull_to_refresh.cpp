/*
 * Watches a scroll area and its viewport through one event filter and turns a wheel pull, a drag
 * or a shortcut into refreshRequested. These routes all end in refresh, which refuses while
 * switched off or while the single-shot timer runs, so that timer is both the spinner's time on
 * screen and the busy state. Wheel and drag keep separate state, and both count only from the top
 * of the scroll range.
 */
#include "widgets/frame/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

#include "core/logging.h"
#include "widgets/controls/spinner.h"

namespace velarin {

PullToRefresh::PullToRefresh(QAbstractScrollArea* area)
    : QObject(area), m_area(area), m_indicator(new Spinner(28, area)),
      m_indicatorTimer(new QTimer(this))
{
    m_indicator->hide();
    m_indicatorTimer->setSingleShot(true);
    m_indicatorTimer->setInterval(1000);
    connect(m_indicatorTimer, &QTimer::timeout, m_indicator, &QWidget::hide);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
        // Only the area on the showing page answers: hidden widgets' shortcuts never match.
        auto* shortcut = new QShortcut(key, area);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &PullToRefresh::refresh);
    }
    // Events reach the viewport first; the area itself only hears of a resize.
    area->viewport()->installEventFilter(this);
    area->installEventFilter(this);
}

bool PullToRefresh::isRefreshing() const
{
    // Tells of the indicator's time only, however long the work behind refreshRequested takes.
    return m_indicatorTimer->isActive();
}

void PullToRefresh::setIndicatorDuration(int ms)
{
    m_indicatorTimer->setInterval(ms);
}

bool PullToRefresh::refresh()
{
    if (!m_enabled || isRefreshing())
        return false;
    qCDebug(lcUi) << "pull to refresh";
    placeIndicator();
    m_indicator->show();
    m_indicator->raise();
    // Started before the signal, so a slot that calls refresh again gets false.
    m_indicatorTimer->start();
    Q_EMIT refreshRequested();
    return true;
}

bool PullToRefresh::atTop() const
{
    const QScrollBar* bar = m_area->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

bool PullToRefresh::wheel(QEvent* event)
{
    auto* e = static_cast<QWheelEvent*>(event);
    // A pause, or the touchpad saying a new gesture began, starts a new gesture.
    if (!m_lastWheel.isValid() || m_lastWheel.elapsed() > kGestureGapMs ||
        e->phase() == Qt::ScrollBegin) {
        m_pull = 0;
        m_gestureFired = false;
    }
    m_lastWheel.start();
    const int dy = e->angleDelta().y();
    if (dy > 0 && atTop()) {
        // Small touchpad steps add up: deltas of 30 reach 120 and fire on the fourth event, while
        // a single delta of 120 fires at once.
        m_pull += dy;
        if (!m_gestureFired && m_pull >= kWheelThreshold) {
            m_gestureFired = true;
            refresh();
        }
        // Taken below the threshold and after firing too, so the viewport does not see the rest of
        // the pull.
        e->accept();
        return true;
    }
    // Turning down drops the collected pull but leaves m_gestureFired set, so turning up again
    // within the same gesture cannot fire twice.
    if (dy < 0)
        m_pull = 0;
    return false;
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area) {
        if (event->type() == QEvent::Resize)
            placeIndicator();
        return false;
    }
    switch (event->type()) {
    case QEvent::Wheel:
        return wheel(event);
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // -1 means no drag is followed. A left press at y 10 with the area at its top arms one,
        // and a move to y 74 fires it.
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
    // Mouse events are only observed here; the viewport still gets them.
    return false;
}

void PullToRefresh::placeIndicator()
{
    const QSize s = m_indicator->sizeHint();
    m_indicator->setGeometry((m_area->width() - s.width()) / 2, 8, s.width(), s.height());
}

} // namespace velarin
