/*
 * Turns SIGTERM and SIGINT into an ordinary quit of the event loop on Unix; elsewhere the class
 * does nothing. The constructor makes a socket pair, watches its read end and then installs the
 * handler. The handler writes one byte, which received() reads back inside the event loop, where
 * logging and Qt calls are allowed. The pair and the saved handlers are process-wide, so one
 * object at a time can be active.
 */
#include "app/quit_on_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include "core/logging.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace velarin {

#ifdef Q_OS_UNIX

namespace {

// The handler may only write: it hands the signal to the event loop through a socket pair.
int g_pipe[2] = {-1, -1}; // written by the handler, read by the event loop
constexpr int kWriteEnd = 0;
constexpr int kReadEnd = 1;
struct sigaction g_before[2];
constexpr int kSignals[2] = {SIGTERM, SIGINT};

void onSignal(int number)
{
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[kWriteEnd], &byte, 1);
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent)
{
    // A pair already in place belongs to another live object; testing for it first keeps
    // socketpair() from overwriting it. On either failure m_notifier stays null, which tells the
    // destructor to touch nothing.
    if (g_pipe[kWriteEnd] != -1 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        qCWarning(lcCore) << "ending on SIGTERM is not set up: the app ends without teardown";
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[kReadEnd], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignals::received);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are resumed where the system allows it, instead of
    // failing with EINTR in unrelated code.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        sigaction(kSignals[i], &action, &g_before[i]);
}

QuitOnSignals::~QuitOnSignals()
{
    if (!m_notifier)
        return;
    // The earlier handlers go back before the ends are closed, so a late signal cannot make
    // onSignal() write to a closed or reused descriptor.
    for (int i = 0; i < 2; ++i)
        sigaction(kSignals[i], &g_before[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[kWriteEnd]);
    ::close(g_pipe[kReadEnd]);
    // Back to -1, the mark of no active object, so that a later one can set itself up.
    g_pipe[kWriteEnd] = g_pipe[kReadEnd] = -1;
}

void QuitOnSignals::received()
{
    char number = 0;
    if (::read(g_pipe[kReadEnd], &number, 1) != 1)
        return;
    qCInfo(lcCore) << "signal" << int(number) << "received: the app ends";
    QCoreApplication::quit();
}

#else

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {}
QuitOnSignals::~QuitOnSignals() = default;
void QuitOnSignals::received() {}

#endif

} // namespace velarin
