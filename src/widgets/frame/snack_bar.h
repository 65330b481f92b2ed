#pragma once
#include <QFrame>
#include <QPointer>
#include <QQueue>
#include <chrono>

class QLabel;
class QTimer;

// A short notice over the bottom of the window. One at a time: a notice asked for while
// another shows waits its turn, and each is shown once. A click dismisses it early.
// Screen readers hear it as an alert.
//
//   SnackBar::show(this, translate(state.errorMessage));
class SnackBar : public QFrame
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultDuration{4000};

    // anchor: any widget of the window to show it in.
    static void show(QWidget* anchor, const QString& text,
                     std::chrono::milliseconds duration = kDefaultDuration);
    // The notice showing in anchor's window (null when none), and how many wait. For tests.
    static SnackBar* current(QWidget* anchor);
    static int pending(QWidget* anchor);

    QString text() const;
    void dismiss();

Q_SIGNALS:
    void dismissed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SnackBar(QWidget* window, const QString& text, std::chrono::milliseconds duration);
    friend class SnackBarHost;

    QLabel* m_label;
    QTimer* m_timer;
};
