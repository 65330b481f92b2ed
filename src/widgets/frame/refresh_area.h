#pragma once
#include <QElapsedTimer>
#include <QScrollArea>

class QTimer;
class Spinner;

// The desktop's pull-to-refresh: a vertical scroll area that is always scrollable and asks
// for a refresh when the student pulls past the top — the wheel (or touchpad) turned up
// while already at the top, or a drag downward from the top — or presses F5 / Ctrl+R.
// One refresh per gesture (touchpad inertia included); a spinner shows at the top for one
// second. Screens whose content is replaced by a spinner switch it off meanwhile.
//
//   auto* area = new RefreshArea;
//   area->setContent(grid);
//   connect(area, &RefreshArea::refreshRequested, this, [] { post(OnFetchCountries{}); });
class RefreshArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit RefreshArea(QWidget* parent = nullptr);

    void setContent(QWidget* content); // takes ownership; replaces the previous content
    QWidget* content() const { return widget(); }

    void setRefreshEnabled(bool enabled);
    bool isRefreshEnabled() const { return m_enabled; }
    bool isRefreshing() const;
    void setIndicatorDuration(int ms);

    static constexpr int kWheelThreshold = 120; // one notch past the top
    static constexpr int kDragThreshold = 64;   // pixels pulled down from the top
    static constexpr int kGestureGapMs = 350;   // quiet time that ends a wheel gesture

public Q_SLOTS:
    // Starts one refresh unless switched off or one is showing. Returns whether it started.
    bool refresh();

Q_SIGNALS:
    void refreshRequested();

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool atTop() const;
    void placeIndicator();

    bool m_enabled = true;
    Spinner* m_indicator;
    QTimer* m_indicatorTimer;
    // Wheel gesture: the pull past the top collected so far, and whether it already fired.
    QElapsedTimer m_lastWheel;
    int m_pull = 0;
    bool m_gestureFired = false;
    // Drag gesture.
    int m_dragStartY = -1;
};
