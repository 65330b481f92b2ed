#include "widgets/style/focus_ring.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

#include "widgets/style/colors.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

constexpr int kRing = 2;
// Becomes null when the application deletes the ring, so a later application in the same process
// gets its own.
QPointer<FocusRing> g_ring;

class RingOverlay : public QWidget
{
public:
    explicit RingOverlay(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // The theme's focus colour, unless it would not stand out from what the ring is drawn on
    // (a brand-blue page): then the light or the dark text colour, whichever does.
    QColor ringColor() const
    {
        constexpr double kNonText = 3.0;
        const QColor focus = Theme::color(ColorRole::Focus);
        const QColor under = backgroundUnder();
        if (contrastRatio(focus, under) >= kNonText)
            return focus;
        const QColor light = Theme::color(ColorRole::OnColor);
        const QColor dark = Theme::color(ColorRole::OnLightColor);
        return contrastRatio(light, under) >= contrastRatio(dark, under) ? light : dark;
    }

    // The colour of the nearest ancestor that fills its background.
    QColor backgroundUnder() const
    {
        for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (w->autoFillBackground() || w->isWindow()) {
                const QColor c = w->palette().color(w->backgroundRole());
                if (c.alpha() == 255)
                    return c;
            }
        }
        return Theme::color(ColorRole::Page);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ringColor(), kRing));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

} // namespace

FocusRing::FocusRing(QObject* parent) : QObject(parent) {}

void FocusRing::install(QApplication& app)
{
    if (g_ring)
        return;
    g_ring = new FocusRing(&app);
    app.installEventFilter(g_ring);
}

QWidget* FocusRing::target()
{
    return g_ring ? static_cast<QWidget*>(g_ring->m_target.data()) : nullptr;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    // An application-wide filter sees the events of every object, also of objects being
    // destroyed and of the web engine's objects built without type information: `watched` is
    // only ever compared with widgets this ring already knows, never called.
    switch (event->type()) {
    case QEvent::FocusIn: {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || static_cast<QObject*>(focused) != watched || focused == m_ring)
            return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                              reason == Qt::ShortcutFocusReason;
        // Any other reason, such as the window becoming active, passes null and hides the ring.
        follow(keyboard && !focused->isWindow() ? focused : nullptr);
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == m_target)
            place();
        break;
    case QEvent::Hide:
    case QEvent::FocusOut:
        if (watched == m_target)
            follow(nullptr);
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::follow(QWidget* widget)
{
    m_target = widget;
    QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (!parent) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    if (!m_ring)
        m_ring = new RingOverlay(parent);
    else if (m_ring->parentWidget() != parent)
        m_ring->setParent(parent);
    // setParent() hides a widget, so show() must follow it; placing first avoids a flash at the
    // old spot.
    place();
    m_ring->show();
    m_ring->raise();
}

void FocusRing::place()
{
    // Target and overlay share a parent, so geometry() suits both: a control at (10, 20) sized
    // 100x30 gets an overlay at (8, 18) sized 104x34.
    if (m_target && m_ring)
        m_ring->setGeometry(static_cast<QWidget*>(m_target.data())
                                ->geometry()
                                .adjusted(-kRing, -kRing, kRing, kRing));
}

} // namespace velarin
