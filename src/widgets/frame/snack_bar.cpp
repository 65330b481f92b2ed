/*
 * Shows short notices over a surface widget, one at a time for each host. The static show
 * functions find or create a host that is a child of the surface and hand it the text and look;
 * the host builds a bar, places it, and takes the next item when the bar emits dismissed. The
 * timer, a click and a replacement all end a bar through dismiss. One widget can carry both a
 * window host and an over-widget host, since their object names differ.
 */
#include "widgets/frame/snack_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "core/translation.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

const QString kWindowHost = QStringLiteral("velarinSnackBarHost");
const QString kSurfaceHost = QStringLiteral("velarinSnackBarSurfaceHost");

ColorRole toneColor(SnackBar::Tone tone)
{
    switch (tone) {
    case SnackBar::Tone::Success:
        return ColorRole::NoticeSuccess;
    case SnackBar::Tone::Failure:
        return ColorRole::NoticeError;
    case SnackBar::Tone::Neutral:
        break;
    }
    return ColorRole::NoticeNeutral;
}

} // namespace

// Lives on the widget the notices show over; keeps the queue and places the notice. Over a
// window: at the bottom, queued. Over another widget: at the top, the newest replacing the
// one showing.
class SnackBarHost : public QObject
{
public:
    SnackBarHost(QWidget* surface, bool overWindow)
        : QObject(surface), m_surface(surface), m_overWindow(overWindow)
    {
        setObjectName(overWindow ? kWindowHost : kSurfaceHost);
        // The filter lets the host move the showing notice when the surface changes size.
        surface->installEventFilter(this);
    }

    static SnackBarHost* find(const QWidget* surface, bool overWindow)
    {
        // Direct children only, so a host that sits on a nested widget is not taken for the
        // surface's own.
        return surface ? surface->findChild<SnackBarHost*>(overWindow ? kWindowHost : kSurfaceHost,
                                                           Qt::FindDirectChildrenOnly)
                       : nullptr;
    }

    static SnackBarHost* obtain(QWidget* surface, bool overWindow)
    {
        // Without a surface there is no host, and the show functions drop the notice quietly.
        if (!surface)
            return nullptr;
        SnackBarHost* host = find(surface, overWindow);
        return host ? host : new SnackBarHost(surface, overWindow);
    }

    void enqueue(const QString& text, const SnackBar::Look& look)
    {
        if (!m_overWindow) {
            // The new item must be queued before the dismissal: dismiss emits dismissed, and the
            // handler set in next calls next again, which takes this item before dismiss returns.
            m_queue.clear();
            m_queue.enqueue({text, look});
            if (m_current)
                m_current->dismiss(); // the next one follows at once
            else
                next();
            return;
        }
        m_queue.enqueue({text, look});
        // While a notice shows, the item just waits; the dismissed handler fetches it in its turn.
        if (!m_current)
            next();
    }

    SnackBar* current() const { return m_current; }
    int pending() const { return int(m_queue.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_surface && event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    struct Item
    {
        QString text;
        SnackBar::Look look;
    };

    void next()
    {
        if (m_queue.isEmpty())
            return;
        const Item item = m_queue.dequeue();
        auto* bar = new SnackBar(m_surface, item.text, item.look);
        m_current = bar;
        // The bar emits dismissed from its own member function, so it must not be deleted on the
        // spot. m_current is cleared before next, which then records the following bar there.
        connect(bar, &SnackBar::dismissed, this, [this, bar] {
            bar->deleteLater();
            if (m_current == bar) {
                m_current = nullptr;
                next();
            }
        });
        place();
        // The static SnackBar::show hides QWidget::show, so the base class has to be named.
        bar->QWidget::show();
        bar->raise();
        // The alert goes to the text label, or to the title when an empty text left that label
        // hidden.
        QLabel* said = bar->m_label->isHidden() && bar->m_title ? bar->m_title : bar->m_label;
        QAccessibleEvent alert(said, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }

    void place()
    {
        if (!m_current)
            return;
        // Over a window 1000 wide the width is min(968, 640) = 640 at x 180; at 400 wide it is 368
        // at x 16. The height follows the wrapped text, and over a window it is taken off the
        // bottom, so a longer text grows upward.
        const int margin = m_overWindow ? 16 : 12;
        const int width = qMin(m_surface->width() - 2 * margin, m_overWindow ? 640 : 560);
        const int height = m_current->heightForWidth(width);
        const int y = m_overWindow ? m_surface->height() - height - margin : margin;
        m_current->setGeometry((m_surface->width() - width) / 2, y, width, height);
    }

    QWidget* m_surface;
    bool m_overWindow;
    QQueue<Item> m_queue;
    // Becomes null by itself when the bar is deleted, so the host keeps no stale pointer.
    QPointer<SnackBar> m_current;
};

SnackBar::SnackBar(QWidget* surface, const QString& given, const Look& look)
    : QFrame(surface),
      m_label(TextStyles::label(look.translated ? translate(given) : given, {}, this)),
      m_timer(new QTimer(this)), m_key(look.translated ? given : QString())
{
    // Read back from the label, which was given the translated text when the look asks for one.
    const QString text = m_label->text();
    Theme::fillBackground(this, toneColor(look.tone));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    if (look.title.isEmpty()) {
        TextStyles::apply(m_label, TextStyles::body().withRole(ColorRole::OnColor));
        layout->setContentsMargins(16, 12, 16, 12);
        setAccessibleName(text);
    } else {
        // A title line, then the text smaller (none when empty).
        m_title = TextStyles::label(
            look.title, TextStyles::body().withRole(ColorRole::OnColor).withWeight(QFont::Bold),
            this);
        m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        TextStyles::apply(m_label, TextStyles::detail().withRole(ColorRole::OnColor));
        m_label->setVisible(!text.isEmpty());
        layout->setContentsMargins(16, 10, 16, 10);
        layout->setSpacing(2);
        layout->addWidget(m_title);
        setAccessibleName(look.title);
        setAccessibleDescription(text);
    }
    layout->addWidget(m_label);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SnackBar::dismiss);
    // The duration counts from construction; the host shows the bar right after it.
    m_timer->start(look.duration);
}

void SnackBar::show(QWidget* anchor, const QString& text, std::chrono::milliseconds duration)
{
    if (auto* host = SnackBarHost::obtain(anchor ? anchor->window() : nullptr, true))
        host->enqueue(text, {.title = {}, .tone = Tone::Neutral, .duration = duration});
}

void SnackBar::showTranslated(QWidget* anchor, const QString& key)
{
    if (auto* host = SnackBarHost::obtain(anchor ? anchor->window() : nullptr, true))
        host->enqueue(
            key,
            {.title = {}, .tone = Tone::Neutral, .duration = kDefaultDuration, .translated = true});
}

void SnackBar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || m_key.isEmpty())
        return;
    m_label->setText(translate(m_key));
    // Keeps the constructor's split: with a title, the text is the accessible description; without
    // one, it is the accessible name.
    if (m_title)
        setAccessibleDescription(m_label->text());
    else
        setAccessibleName(m_label->text());
}

void SnackBar::showOver(QWidget* surface, const QString& text, const Look& look)
{
    if (auto* host = SnackBarHost::obtain(surface, false))
        host->enqueue(text, look);
}

SnackBar* SnackBar::current(QWidget* anchor)
{
    // find and not obtain, so that asking about a window does not create a host on it.
    auto* host = SnackBarHost::find(anchor ? anchor->window() : nullptr, true);
    return host ? host->current() : nullptr;
}

int SnackBar::pending(QWidget* anchor)
{
    auto* host = SnackBarHost::find(anchor ? anchor->window() : nullptr, true);
    return host ? host->pending() : 0;
}

SnackBar* SnackBar::currentOver(const QWidget* surface)
{
    auto* host = SnackBarHost::find(surface, false);
    return host ? host->current() : nullptr;
}

QString SnackBar::title() const
{
    return m_title ? m_title->text() : QString();
}

QString SnackBar::text() const
{
    return m_label->text();
}

void SnackBar::dismiss()
{
    // After a dismissal the bar is hidden and its timer stopped, so a further call returns here
    // and dismissed is not emitted twice.
    if (!isVisible() && !m_timer->isActive())
        return;
    m_timer->stop();
    // Hidden before the signal, because the slot may put up the next notice at once.
    hide();
    Q_EMIT dismissed();
}

void SnackBar::mouseReleaseEvent(QMouseEvent*)
{
    // The release of any mouse button counts, as the event is not looked at.
    dismiss();
}

} // namespace velarin
