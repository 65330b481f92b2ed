#include "widgets/frame/snack_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

// Lives on the top-level window; keeps the queue and places the notice.
class SnackBarHost : public QObject
{
public:
    explicit SnackBarHost(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("velarinSnackBarHost"));
        window->installEventFilter(this);
    }

    static SnackBarHost* of(QWidget* anchor, bool create)
    {
        if (!anchor)
            return nullptr;
        QWidget* window = anchor->window();
        auto* host = window->findChild<SnackBarHost*>(QStringLiteral("velarinSnackBarHost"),
                                                      Qt::FindDirectChildrenOnly);
        return host || !create ? host : new SnackBarHost(window);
    }

    void enqueue(const QString& text, std::chrono::milliseconds duration)
    {
        m_queue.enqueue({text, duration});
        if (!m_current)
            next();
    }

    SnackBar* current() const { return m_current; }
    int pending() const { return int(m_queue.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    struct Item
    {
        QString text;
        std::chrono::milliseconds duration;
    };

    void next()
    {
        if (m_queue.isEmpty())
            return;
        const Item item = m_queue.dequeue();
        m_current = new SnackBar(m_window, item.text, item.duration);
        connect(m_current, &SnackBar::dismissed, this, [this] {
            m_current->deleteLater();
            m_current = nullptr;
            next();
        });
        place();
        m_current->QWidget::show();
        m_current->raise();
        QAccessibleEvent alert(m_current->m_label, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }

    void place()
    {
        if (!m_current)
            return;
        const int margin = 16;
        const int width = qMin(m_window->width() - 2 * margin, 640);
        const int height = m_current->heightForWidth(width);
        m_current->setGeometry((m_window->width() - width) / 2,
                               m_window->height() - height - margin, width, height);
    }

    QWidget* m_window;
    QQueue<Item> m_queue;
    QPointer<SnackBar> m_current;
};

SnackBar::SnackBar(QWidget* window, const QString& text, std::chrono::milliseconds duration)
    : QFrame(window), m_label(MyText::label(text, MyText::display1().withColor(Qt::white), this)),
      m_timer(new QTimer(this))
{
    Theme::fillBackground(this, QColor(0x32, 0x32, 0x32));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);
    setAccessibleName(text);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SnackBar::dismiss);
    m_timer->start(duration);
}

void SnackBar::show(QWidget* anchor, const QString& text, std::chrono::milliseconds duration)
{
    if (auto* host = SnackBarHost::of(anchor, true))
        host->enqueue(text, duration);
}

SnackBar* SnackBar::current(QWidget* anchor)
{
    auto* host = SnackBarHost::of(anchor, false);
    return host ? host->current() : nullptr;
}

int SnackBar::pending(QWidget* anchor)
{
    auto* host = SnackBarHost::of(anchor, false);
    return host ? host->pending() : 0;
}

QString SnackBar::text() const
{
    return m_label->text();
}

void SnackBar::dismiss()
{
    if (!isVisible() && !m_timer->isActive())
        return;
    m_timer->stop();
    hide();
    Q_EMIT dismissed();
}

void SnackBar::mouseReleaseEvent(QMouseEvent*)
{
    dismiss();
}
