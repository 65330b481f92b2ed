/*
 * Tests whether a host accepts a TCP connection, as a coroutine that does not block its thread. It
 * copies its settings before the first suspension, then follows the socket's state changes until
 * it connects, fails or runs out of time.
 */
#include "api/connectivity_checker.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTcpSocket>
#include <algorithm>

#include "core/logging.h"

namespace velarin {

ConnectivityChecker::ConnectivityChecker(QString host, quint16 port,
                                         std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_port(port), m_timeout(timeout)
{}

QCoro::Task<bool> ConnectivityChecker::hasConnection()
{
    if (m_host.isEmpty() || m_port == 0)
        co_return false;
    const QString host = m_host;
    const quint16 port = m_port;
    const auto timeout = m_timeout;
    // The socket lives on the coroutine frame, so the checker may go away meanwhile.
    // Wait for the socket to settle: connected, refused (every address tried), or the time-out.
    QTcpSocket socket;
    QDeadlineTimer deadline(timeout);
    socket.connectToHost(host, port);
    while (socket.state() != QAbstractSocket::ConnectedState &&
           socket.state() != QAbstractSocket::UnconnectedState) {
        // A connection passes through several states, such as host lookup and connecting, so each
        // wait gets only what is left of one deadline: after 3 s of lookup, 7 of 10 s. The floor
        // of 1 ms keeps the time-out positive, as QCoro takes a negative one as no limit.
        const auto changed = co_await qCoro(
            &socket, &QAbstractSocket::stateChanged,
            std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
        if (!changed)
            break;
    }
    const bool ok = socket.state() == QAbstractSocket::ConnectedState;
    if (ok)
        socket.abort();
    else
        qCDebug(lcCore).noquote() << "probe" << host << port << "failed:"
                                  << (socket.error() == QAbstractSocket::UnknownSocketError
                                          ? QStringLiteral("no answer in time")
                                          : socket.errorString());
    co_return ok;
}

} // namespace velarin
