#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace velarin {

// A journey script of scripts/ (the built client under Xvfb, driven from outside) run by a
// test: it gets the build folder, a real display of its own and no offscreen platform.
class JourneyScript
{
public:
    // Why the script cannot run here: the first of tools (or python3's AT-SPI binding) that is
    // not installed; empty when everything is.
    static QString missing(const QStringList& tools);

    // Runs scripts/<name>, killed after timeoutMs if it has not ended by itself, and keeps what
    // it printed (also handed to the test log).
    static JourneyScript run(const QString& name, int timeoutMs);

    // What the script said when it found it cannot run here ("SKIPPED: …"); empty when it
    // ran.
    QString skipped() const;

    // Empty when the script ended by itself with exit code 0 and printed PASSED; else what
    // went wrong, with the end of its output.
    QString failure() const;

private:
    bool m_ended = false;
    QProcess::ExitStatus m_status = QProcess::CrashExit;
    int m_exitCode = -1;
    QByteArray m_output;
};

} // namespace velarin
