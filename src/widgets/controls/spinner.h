#pragma once
#include <QProgressBar>
#include <QWidget>

class QVariantAnimation;

namespace velarin {

// The centred circular progress indicator that replaces content while it loads.
// Accessible as "Loading". Spins only while visible.
class Spinner : public QWidget
{
    Q_OBJECT
public:
    explicit Spinner(int diameter = 40, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {m_diameter + 8, m_diameter + 8}; }

    // A page-filling widget with a Spinner in its centre.
    static QWidget* centred(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    int m_angle = 0;
    QVariantAnimation* m_spin;
};

// The thin indeterminate bar shown while a picture loads.
class ThinProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit ThinProgressBar(QWidget* parent = nullptr);
};

} // namespace velarin
