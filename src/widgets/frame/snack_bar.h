#pragma once
#include <QFrame>
#include <QPointer>
#include <QQueue>
#include <chrono>

class QLabel;
class QTimer;

namespace velarin {

// A short notice over a window or over one widget. Over a window it sits at the bottom, one
// at a time: a notice asked for while another shows waits its turn, and each is shown once.
// Over a widget (a form telling how its request went) it sits at the top of that widget, a new
// one replaces the one showing, and it goes when the widget goes. A click dismisses it early.
// Screen readers hear it as an alert.
//
//   SnackBar::showTranslated(this, state.notice().key);
//   SnackBar::showOver(form, text, {.title = Velarin::tr("Error"), .tone =
//   SnackBar::Tone::Failure});
class SnackBar : public QFrame
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultDuration{4000};

    // Dark grey, green or red.
    enum class Tone { Neutral, Success, Failure };

    struct Look
    {
        QString title; // a bold line above the text; none when empty
        Tone tone = Tone::Neutral;
        std::chrono::milliseconds duration = kDefaultDuration;
        // The text is a translation key: shown translated, and again after a language switch.
        bool translated = false;
    };

    // anchor: any widget of the window to show it in.
    static void show(QWidget* anchor, const QString& text,
                     std::chrono::milliseconds duration = kDefaultDuration);
    // The same for a text kept as its key, which follows a language switch while it shows.
    static void showTranslated(QWidget* anchor, const QString& key);
    // Over the top of surface itself, in place of the notice showing there.
    static void showOver(QWidget* surface, const QString& text, const Look& look);
    // The notice showing in anchor's window (null when none), and how many wait. For tests.
    static SnackBar* current(QWidget* anchor);
    static int pending(QWidget* anchor);
    // The notice showing over surface (null when none).
    static SnackBar* currentOver(const QWidget* surface);

    QString title() const;
    QString text() const;
    void dismiss();

Q_SIGNALS:
    void dismissed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    SnackBar(QWidget* surface, const QString& text, const Look& look);
    friend class SnackBarHost;

    QLabel* m_title = nullptr;
    QLabel* m_label;
    QTimer* m_timer;
    QString m_key; // the translation key of the text; empty when it is shown as given
};

} // namespace velarin
