#pragma once
#include <QObject>
#include <QPointer>

class QWindow;

namespace velarin {

// Under X11 the keyboard goes to the window under the pointer whenever that window lies inside
// the one with the focus: the helper's window, embedded in the client's, would get every key
// typed while the pointer rests over the page, even with the focus in the client's own
// controls (a note being written beside the video). So the embedded window hears keys only
// while it has the focus itself (otherwise the X server hands them on to the client's window),
// takes the focus when it is clicked, as a window of its own would under a window manager, and
// hands it back to the window it is embedded in when the client is to take the keys (N: the
// note's field). Each focus change carries the time of the input that asked for it, as X wants.
// Does nothing on other platforms.
class KeysFollowFocus : public QObject
{
    Q_OBJECT
public:
    KeysFollowFocus(QWindow* window, QObject* parent);

    // The keyboard to the window this one is embedded in.
    void handBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    // Whether the X server gives this window the keys typed while the pointer is over it.
    void hearKeys(bool hear);

    QPointer<QWindow> m_window;
    quint64 m_inputTime = 0; // of the last press or key in the window (X server time)
};

} // namespace velarin
