#pragma once
#include <QPointF>
#include <QSizeF>
#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace velarin {

// The student's watermark wandering over a video: three labels with the same text, one
// shown at a time. Label 1 starts at the top right of the frame, label 2 at the top left
// (2 units outside), label 3 at the top, 150 units from the right. A motion value v runs
// from 0 to 1 in 7 s; each label moves by offset(label, v, window size); when v reaches 1
// the next label shows (1 → 2 → 3 → 1) and the run starts again. Sides are physical: the
// watermark does not mirror right to left.
//
// Transparent for the mouse; place it over the picture and under the player's controls.
class WatermarkOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRunMs = 7000;

    explicit WatermarkOverlay(const QString& text = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

    // Starts the runs (when the picture first shows); later calls do nothing.
    void start();
    bool isStarted() const { return m_started; }

    // 0, 1 or 2.
    int visibleLabel() const { return m_current; }
    QLabel* label(int index) const { return m_labels[index]; }
    qreal motion() const { return m_v; }
    // The clock of the runs: tests pause it and set its current time.
    QVariantAnimation* animation() const { return m_motion; }

    // The offset of a label (0, 1, 2) at v for a window of that size (landscape when
    // wider than high).
    static QPointF offset(int label, qreal v, QSizeF window);
    // Where a label's top-left corner goes in a frame of that size, before the offset.
    static QPointF anchor(int label, QSizeF frame, QSizeF labelSize);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void nextRun();

    QLabel* m_labels[3];
    QVariantAnimation* m_motion;
    qreal m_v = 0;
    int m_current = 0;
    bool m_started = false;
};

} // namespace velarin
