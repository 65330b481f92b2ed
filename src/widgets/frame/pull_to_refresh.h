#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QTimer;

namespace velarin {

class Spinner;

// The desktop's pull-to-refresh, for any scroll area (a RefreshArea, a list view): asks for a
// refresh when the student pulls past the top — the wheel (or touchpad) turned up while
// already at the top, or a drag downward from the top — or presses F5 / Ctrl+R.
// One refresh per gesture (touchpad inertia included); a spinner shows at the top of the area
// for one second. Screens whose content is replaced by a spinner switch it off meanwhile.
//
//   auto* pull = new PullToRefresh(view);   // owned by the view
//   connect(pull, &PullToRefresh::refreshRequested, this, [] { post(OnFetchCountries{}); });
class PullToRefresh : public QObject
{
    Q_OBJECT
public:
    explicit PullToRefresh(QAbstractScrollArea* area);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isRefreshing() const;
    void setIndicatorDuration(int ms);
    Spinner* indicator() const { return m_indicator; }

    static constexpr int kWheelThreshold = 120; // one notch past the top
    static constexpr int kDragThreshold = 64;   // pixels pulled down from the top
    static constexpr int kGestureGapMs = 350;   // quiet time that ends a wheel gesture

public Q_SLOTS:
    // Starts one refresh unless switched off or one is showing. Returns whether it started.
    bool refresh();

Q_SIGNALS:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool atTop() const;
    // Whether the wheel event was taken as a pull.
    bool wheel(QEvent* event);
    void placeIndicator();

    QAbstractScrollArea* m_area;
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

} // namespace velarin
