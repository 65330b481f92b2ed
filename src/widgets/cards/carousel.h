#pragma once
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "core/platform.h"

class QPainter;
class QTimer;
class QTimeLine;

namespace velarin {

class NumberDisplay;

// Pages that slide by themselves every interval (looping back to the first if loop is on),
// each change animated over 300 ms at 25 frames a second (every frame repaints the pages
// and goes to the display: the rate is what an idle dashboard costs), with a row of dots
// marking the current page. Pages do not react to clicks. They turn only while the carousel
// is on screen: hidden, on a page not shown or in a minimised window it rests, so an idle app
// does not wake for it. With the slider height rule on, the carousel is as tall as
// Theme::sliderHeightFactor allows for its window.
//
//   auto* slider = new Carousel(numbers);
//   slider->setInterval(2000);
//   for (const QString& url : slides) slider->addPage(Pictures::cached(url,
//   ImageCache::allExtensions()));
class Carousel : public QWidget
{
    Q_OBJECT
public:
    // numbers writes "2 / 5" (the accessible description); it must outlive the carousel.
    explicit Carousel(const NumberDisplay& numbers, QWidget* parent = nullptr);

    void addPage(QWidget* page);
    void clear();
    int count() const { return int(m_pages.size()); }
    QWidget* page(int index) const { return m_pages.value(index); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index, bool animated = true);

    void setInterval(int ms);
    int interval() const;
    // Whether the pages turn by themselves now.
    bool isTurning() const;
    void setLoop(bool loop) { m_loop = loop; }
    // The height follows Theme::sliderHeightFactor for the window and this platform.
    void setSliderHeightRule(bool on, Platform platform);

public Q_SLOTS:
    void next();

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTurning();
    void endSlide();
    void placePages(qreal progress, int from, int to);
    void applyHeightRule();
    void paintDots(QPainter& painter);
    friend class CarouselDots;

    QList<QPointer<QWidget>> m_pages;
    int m_current = -1;
    bool m_loop = true;
    bool m_heightRule = false;
    Platform m_platform = Platform::Linux;
    const NumberDisplay& m_numbers;
    bool m_onScreen = false; // between a show and a hide event, spontaneous ones included
    QTimer* m_timer;
    QTimeLine* m_slide;
    QWidget* m_dots;
    QPixmap m_dotsPixmap;
    QString m_dotsKey; // what m_dotsPixmap was drawn for
    int m_from = -1;
};

} // namespace velarin
