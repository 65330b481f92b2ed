#pragma once
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/platform.h"

class QStackedLayout;

namespace velarin {

class Carousel;
class ImageCache;
class NumberDisplay;

// The picture slider over the home record's "slider" list, as wide as the page and as tall
// as the window's slider height rule allows. Pictures come through the picture cache (any of
// the eight extensions). With the waiting spinner on, the area shows a spinner (at most a
// fifth of the window high) until the first home reply; otherwise, and once a reply has come,
// an absent or empty list collapses the area.
class SliderArea : public QWidget
{
    Q_OBJECT
public:
    enum class PictureSource { Cached, CachedOverNetwork };

    // Give it its parent at once: it shows itself on construction, and without a parent that
    // opens a window of its own (which takes the keyboard focus from the main window).
    SliderArea(ImageCache& cache, const NumberDisplay& numbers, Platform platform, int intervalMs,
               PictureSource pictures, bool spinnerWhileWaiting, QWidget* parent = nullptr);

    // replied: whether a home reply has arrived.
    void setSlides(const std::optional<QStringList>& slides, bool replied);

    Carousel* carousel() const { return m_carousel; }
    bool isWaiting() const;   // the spinner shows
    bool isCollapsed() const; // nothing shows

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitWaitingBox();

    ImageCache& m_cache;
    PictureSource m_pictures;
    bool m_spinnerWhileWaiting;
    QStackedLayout* m_stack;
    QWidget* m_waiting;
    Carousel* m_carousel;
    QStringList m_shown;
    bool m_hasSlides = false;
};

} // namespace velarin
