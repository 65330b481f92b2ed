#pragma once
#include <QScrollArea>

#include "widgets/frame/pull_to_refresh.h"

namespace velarin {

// A vertical scroll area of one content widget with the desktop's pull-to-refresh
// (PullToRefresh: the wheel or a drag past the top, F5 / Ctrl+R; one refresh per gesture).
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

    void setRefreshEnabled(bool enabled) { m_pull->setEnabled(enabled); }
    bool isRefreshEnabled() const { return m_pull->isEnabled(); }
    bool isRefreshing() const { return m_pull->isRefreshing(); }
    void setIndicatorDuration(int ms) { m_pull->setIndicatorDuration(ms); }

    static constexpr int kWheelThreshold = PullToRefresh::kWheelThreshold;
    static constexpr int kDragThreshold = PullToRefresh::kDragThreshold;
    static constexpr int kGestureGapMs = PullToRefresh::kGestureGapMs;

public Q_SLOTS:
    // Starts one refresh unless switched off or one is showing. Returns whether it started.
    bool refresh() { return m_pull->refresh(); }

Q_SIGNALS:
    void refreshRequested();

private:
    PullToRefresh* m_pull;
};

} // namespace velarin
