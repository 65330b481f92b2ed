#pragma once
#include <QObject>

namespace velarin {

// Reads standard input line by line on a thread of its own (a blocking read works on pipes
// everywhere, where a socket notifier on a pipe does not) and hands each line to the main
// thread. ended() comes once, at the end of input: the client has gone.
class StdinLines : public QObject
{
    Q_OBJECT
public:
    // The reader; it must outlive the read, so it is made once and never deleted: the
    // process ends with its reader still waiting for input.
    static StdinLines* create();
    // Starts reading; connect to the signals first.
    void start();

Q_SIGNALS:
    void lineRead(const QByteArray& line);
    void ended();

private:
    StdinLines() = default;
    void run();
};

} // namespace velarin
