#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace QKeychain {
class Job;
}

// The access token, kept in the OS keychain (QtKeychain) under "key_UserToken" and the
// configured service name; never in the clear. Writes are fire-and-forget for callers but
// flushed before the store (and the process) ends. A plain-text token left in the settings
// by an older install is moved into the keychain and erased. Without a keychain backend
// (any error but "not found", or no answer in time) the token is kept for this run only.
class SecretStore : public QObject
{
    Q_OBJECT
public:
    static inline const QString kTokenKey = QStringLiteral("key_UserToken");

    explicit SecretStore(QString service,
                         std::chrono::milliseconds deadline = std::chrono::seconds(3),
                         QObject* parent = nullptr);
    ~SecretStore() override;

    // The stored token, "" when none. Sees earlier writes of this run at once.
    QCoro::Task<QString> readToken();
    // Stores the token ("" erases it). Callers don't wait.
    void writeToken(const QString& token);
    // Waits until pending writes are done (or their deadline passed). True when none is left.
    bool flush();

    bool hasBackend() const { return m_backend; }
    int pendingWrites() const { return m_pending; }
    const QString& service() const { return m_service; }

private:
    // Runs a job with the deadline; calls done(job) or done(nullptr) on time-out, exactly once.
    void run(QKeychain::Job* job, std::function<void(QKeychain::Job*)> done);
    QCoro::Task<std::optional<QString>> readKeychain();
    QCoro::Task<bool> writeKeychain(QString token);
    void lostBackend(const QString& why);

    QString m_service;
    std::chrono::milliseconds m_deadline;
    bool m_backend = true;
    int m_pending = 0;
    std::optional<QString> m_known; // the token as last read or written in this run
};
