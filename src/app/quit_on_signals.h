#pragma once
#include <QObject>

class QSocketNotifier;

namespace velarin {

// While it lives, SIGTERM (a logout, `kill`) and SIGINT (Ctrl+C in a terminal) end the event
// loop as closing the window does, so teardown runs: the window keeps its placement, pending
// keychain writes are flushed and the install's lock and socket are released. The handlers in
// place before are put back when it ends. Nothing happens on systems without these signals.
class QuitOnSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;

private:
    void received();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace velarin
