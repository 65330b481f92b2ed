#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>

namespace velarin {

// Answers whether the service can be reached: a TCP connection to its host on the probe port,
// opened and closed at once. The host is resolved again on every check (IPv4 or IPv6), so a
// machine that was offline at start recovers; while it does not resolve, there is no connection.
class ConnectivityChecker : public QObject
{
    Q_OBJECT
public:
    ConnectivityChecker(QString host, quint16 port,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10),
                        QObject* parent = nullptr);

    QCoro::Task<bool> hasConnection();

    const QString& host() const { return m_host; }
    quint16 port() const { return m_port; }

private:
    QString m_host;
    quint16 m_port;
    std::chrono::milliseconds m_timeout;
};

} // namespace velarin
