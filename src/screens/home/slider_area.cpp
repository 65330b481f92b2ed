/*
 * Switches one area between a spinner, a carousel and nothing. setSlides() makes that choice, and
 * m_shown remembers which list the carousel's pages were built from. While the spinner shows, the
 * area has a fixed height that follows the window through an event filter.
 */
#include "screens/home/slider_area.h"

#include <QEvent>
#include <QStackedLayout>

#include "widgets/cards/carousel.h"
#include "widgets/controls/pictures.h"
#include "widgets/controls/spinner.h"

namespace velarin {

SliderArea::SliderArea(ImageCache& cache, const NumberDisplay& numbers, Platform platform,
                       int intervalMs, PictureSource pictures, bool spinnerWhileWaiting,
                       QWidget* parent)
    : QWidget(parent), m_cache(cache), m_pictures(pictures),
      m_spinnerWhileWaiting(spinnerWhileWaiting), m_stack(new QStackedLayout(this)),
      m_waiting(Spinner::centred()), m_carousel(new Carousel(numbers))
{
    setObjectName(QStringLiteral("sliderArea"));
    m_carousel->setObjectName(QStringLiteral("slider"));
    m_carousel->setInterval(intervalMs);
    m_carousel->setLoop(true);
    m_carousel->setSliderHeightRule(true, platform);
    m_waiting->setObjectName(QStringLiteral("sliderSpinner"));
    m_stack->addWidget(m_waiting);
    m_stack->addWidget(m_carousel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Sets the first look: the spinner if it is wanted, otherwise a collapsed area.
    setSlides(std::nullopt, false);
}

void SliderArea::setSlides(const std::optional<QStringList>& slides, bool replied)
{
    const QStringList list = slides.value_or(QStringList{});
    if (!replied && m_spinnerWhileWaiting) {
        m_stack->setCurrentWidget(m_waiting);
        setVisible(true);
        fitWaitingBox();
        return;
    }
    if (list.isEmpty()) {
        m_carousel->clear();
        // Must be emptied along with the carousel. If it kept list A, then A, empty, A would find
        // the lists equal and show a carousel without pages.
        m_shown.clear();
        setVisible(false);
        return;
    }
    // The same list again keeps the pages already built.
    if (list != m_shown) {
        m_carousel->clear();
        const QStringList extensions = ImageCache::allExtensions();
        for (const QString& url : list)
            m_carousel->addPage(m_pictures == PictureSource::Cached
                                    ? Pictures::cached(m_cache, url, extensions)
                                    : Pictures::cachedOverNetwork(m_cache, url, extensions));
        m_shown = list;
    }
    m_stack->setCurrentWidget(m_carousel);
    // Undoes the fixed height of the waiting box, which had set both minimum and maximum.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setVisible(true);
}

bool SliderArea::isWaiting() const
{
    // isHidden() looks at this widget's own state, so the answer holds even before the window is
    // shown.
    return !isHidden() && m_stack->currentWidget() == m_waiting;
}

bool SliderArea::isCollapsed() const
{
    return isHidden();
}

void SliderArea::fitWaitingBox()
{
    if (m_stack->currentWidget() != m_waiting)
        return;
    // A window 900 high gives 180; one 200 high gives 40, raised to 48. Without an enclosing
    // window the height is 80.
    const int fifth = window() != this ? window()->height() / 5 : 80;
    setFixedHeight(qMax(48, fifth));
}

void SliderArea::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (window() != this) {
        window()->removeEventFilter(this);
        window()->installEventFilter(this);
    }
    fitWaitingBox();
}

bool SliderArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Resize)
        fitWaitingBox();
    // The resize is only observed; false lets the window handle it as usual.
    return false;
}

} // namespace velarin
