/*
 * Tests whether a host can be reached by opening a TCP connection to one port and dropping it at
 * once, with nothing sent.
 */
#include "core/connectivity_checker.h"

#include <QPointer>
#include <QTcpSocket>
#include <QCoroAbstractSocket>

#include "core/logging.h"

ConnectivityChecker::ConnectivityChecker(QString host, quint16 port, std::chrono::milliseconds timeout,
                                         QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_port(port), m_timeout(timeout)
{
}

QCoro::Task<bool> ConnectivityChecker::hasConnection()
{
    // Without a host or port the answer is false, and no socket is opened.
    if (m_host.isEmpty() || m_port == 0)
        co_return false;
    // Copied before the wait: after it, only locals may be used.
    const QString host = m_host;
    const quint16 port = m_port;
    const auto timeout = m_timeout;
    // The socket lives on the coroutine frame, so the checker may go away meanwhile.
    QTcpSocket socket;
    const bool ok = co_await qCoro(socket).connectToHost(host, port, QIODevice::ReadWrite,
                                                              QAbstractSocket::AnyIPProtocol, timeout);
    if (ok)
        socket.abort();
    else
        qCDebug(lcCore).noquote() << "probe" << host << port << "failed:" << socket.errorString();
    co_return ok;
}
