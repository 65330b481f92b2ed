#pragma once
#include <QString>
#include <QTemporaryFile>

namespace velarin {

// Everything logged while it lives, for a test that reads the whole log: the messages of this
// process (still handed on to the handler before it) and, on Unix, what child processes
// write to the standard error they share with it (the lecture helper's log). Which
// categories log at debug level is the test's choice (the test environment turns on
// velarin.*.debug). One at a time.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages so far, one per line as "category: message", then what the children wrote.
    QString text() const;

private:
    QTemporaryFile m_stderr;
    int m_savedStderr = -1;
};

} // namespace velarin
