/*
 * Shows one page at a time and slides to the next on a timer. updateTurning decides whether that
 * timer runs, from the page count and the show and hide events. A timeout calls next, which goes
 * through setCurrentIndex: it records the outgoing page in m_from and the incoming one in
 * m_current, then the time line feeds placePages until endSlide hides the page that left. The dots
 * are a sibling of the pages, so they are raised again whenever a page is added or raised.
 */
#include "widgets/cards/carousel.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimeLine>
#include <QTimer>

#include "core/number_display.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
constexpr int kDotsHeight = 18;
constexpr int kSlideMs = 300;
constexpr int kFrameMs = 40;
} // namespace

// Drawn above the pages.
class CarouselDots : public QWidget
{
public:
    explicit CarouselDots(Carousel* carousel) : QWidget(carousel), m_carousel(carousel)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_carousel->paintDots(p);
    }

private:
    Carousel* m_carousel;
};

Carousel::Carousel(const NumberDisplay& numbers, QWidget* parent)
    : QWidget(parent), m_numbers(numbers), m_timer(new QTimer(this)),
      m_slide(new QTimeLine(kSlideMs, this)), m_dots(new CarouselDots(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(80);
    m_timer->setInterval(3000);
    connect(m_timer, &QTimer::timeout, this, &Carousel::next);
    m_slide->setUpdateInterval(kFrameMs);
    m_slide->setEasingCurve(QEasingCurve::InOutCubic);
    // m_from and m_current are read at each frame, not captured, so both must be set before the
    // time line starts.
    connect(m_slide, &QTimeLine::valueChanged, this,
            [this](qreal progress) { placePages(progress, m_from, m_current); });
    connect(m_slide, &QTimeLine::finished, this, &Carousel::endSlide);
}

void Carousel::addPage(QWidget* page)
{
    page->setParent(this);
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pages << page;
    // The first page becomes current at once, without currentChanged; later ones stay hidden until
    // setCurrentIndex shows them.
    if (m_current < 0) {
        m_current = 0;
        placePages(1.0, -1, 0);
        page->show();
    } else {
        page->hide();
    }
    m_dots->raise();
    updateTurning();
    setAccessibleDescription(m_numbers.progress(m_current + 1, count()));
    update();
}

void Carousel::clear()
{
    m_slide->stop();
    m_timer->stop();
    // A page may already have been destroyed elsewhere: its QPointer is then null and delete does
    // nothing.
    for (const auto& p : m_pages)
        delete p.data();
    m_pages.clear();
    m_current = -1;
    update();
}

void Carousel::setCurrentIndex(int index, bool animated)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_slide->stop();
    // QTimeLine::stop does not emit finished, so a slide cut short has its outgoing page hidden
    // here. clear leaves m_from as it was, so after pages are added again it can equal m_current:
    // that page is the one on show and must not be hidden.
    if (auto* old = page(m_from); old && m_from != m_current)
        old->hide();
    m_from = m_current;
    m_current = index;
    if (auto* p = page(index)) {
        p->show();
        p->raise();
    }
    m_dots->raise();
    m_dots->update();
    if (animated && isVisible()) {
        // Both pages take their starting places before the first frame, or the incoming one would
        // appear wherever it was last placed.
        placePages(0.0, m_from, m_current);
        m_slide->start();
    } else {
        if (auto* old = page(m_from))
            old->hide();
        placePages(1.0, -1, index);
    }
    setAccessibleDescription(m_numbers.progress(index + 1, count()));
    update();
    Q_EMIT currentChanged(index);
}

void Carousel::endSlide()
{
    if (auto* old = page(m_from); old && m_from != m_current)
        old->hide();
    placePages(1.0, -1, m_current);
}

void Carousel::next()
{
    if (count() < 2)
        return;
    if (m_current + 1 < count())
        setCurrentIndex(m_current + 1);
    else if (m_loop)
        setCurrentIndex(0);
}

void Carousel::setInterval(int ms)
{
    m_timer->setInterval(ms);
}

int Carousel::interval() const
{
    return m_timer->interval();
}

bool Carousel::isTurning() const
{
    return m_timer->isActive();
}

void Carousel::updateTurning()
{
    // A running timer is left alone: calling start again would restart its interval, and each
    // added page would put off the next turn.
    if (!m_onScreen || count() < 2)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

void Carousel::setSliderHeightRule(bool on, Platform platform)
{
    m_heightRule = on;
    m_platform = platform;
    applyHeightRule();
}

// At progress 0 the from page fills the carousel, at 1 the to page does. With a width of 400 and
// progress 0.25, from lies at x -100 and to at 300; right to left they lie at 100 and -300. An
// index of -1 finds no page and is skipped, which is how a page is placed alone.
void Carousel::placePages(qreal progress, int from, int to)
{
    // Pages move toward the reading direction's start, as a finger would push them.
    const int w = width();
    const int sign = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    const QRect area(0, 0, w, height());
    if (auto* p = page(from))
        p->setGeometry(area.translated(-sign * int(progress * w), 0));
    if (auto* p = page(to))
        p->setGeometry(area.translated(sign * int((1.0 - progress) * w), 0));
}

void Carousel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePages(1.0, -1, m_current);
    m_dots->setGeometry(0, height() - kDotsHeight, width(), kDotsHeight);
}

void Carousel::paintDots(QPainter& p)
{
    if (count() < 2)
        return;
    constexpr int d = 8, gap = 6;
    // Five dots take 5 * 8 + 4 * 6 = 64 units, so in a carousel 400 wide they start at x 168.
    const int total = count() * d + (count() - 1) * gap;
    // Drawn once per look: the dots are painted again with every frame of a slide.
    const qreal dpr = p.device()->devicePixelRatioF();
    const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6")
                            .arg(count())
                            .arg(m_current)
                            .arg(int(layoutDirection()))
                            .arg(dpr)
                            .arg(Theme::color(ColorRole::Brand).rgba())
                            .arg(Theme::color(ColorRole::DotIdle).rgba());
    if (key != m_dotsKey) {
        m_dotsPixmap = QPixmap(QSize(total, d) * dpr);
        m_dotsPixmap.setDevicePixelRatio(dpr);
        m_dotsPixmap.fill(Qt::transparent);
        QPainter dots(&m_dotsPixmap);
        dots.setRenderHint(QPainter::Antialiasing);
        dots.setPen(Qt::NoPen);
        for (int i = 0; i < count(); ++i) {
            // i counts places from the left; right to left, the first of five pages has its dot at
            // place 4.
            const int visual = layoutDirection() == Qt::RightToLeft ? count() - 1 - i : i;
            dots.setBrush(
                Theme::color(visual == m_current ? ColorRole::Brand : ColorRole::DotIdle));
            dots.drawEllipse(QRect(i * (d + gap), 0, d, d));
        }
        m_dotsKey = key;
    }
    p.drawPixmap((width() - total) / 2, (kDotsHeight - d) / 2, m_dotsPixmap);
}

bool Carousel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Resize)
        applyHeightRule();
    return false;
}

void Carousel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_onScreen = true;
    updateTurning();
    // The filter goes on at show time, when the carousel sits in its window; removing it first
    // keeps repeated shows from adding up.
    if (m_heightRule && window() != this) {
        window()->removeEventFilter(this);
        window()->installEventFilter(this);
    }
    applyHeightRule();
}

void Carousel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_onScreen = false;
    updateTurning();
    // A slide under way ends where it was going.
    if (m_slide->state() == QTimeLine::Running) {
        m_slide->stop();
        endSlide();
    }
}

void Carousel::applyHeightRule()
{
    if (!m_heightRule || window() == this)
        return;
    const QSize w = window()->size();
    // With a factor of 0.25, a window 800 high gives 200; one 200 high would give 50 and gets the
    // minimum of 80.
    setFixedHeight(qMax(80, int(w.height() * Theme::sliderHeightFactor(w, m_platform))));
}

} // namespace velarin
