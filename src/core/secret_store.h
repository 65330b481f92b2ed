#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class Keychain;

// The access token, kept in the OS keychain (QtKeychain) under "key_UserToken" and the
// configured service name; never in the clear. Writes are fire-and-forget for callers but
// flushed before the store (and the process) ends. A plain-text token left in the settings
// by an older install is moved into the keychain, and removed at any write or erase.
//
// A keychain that answers with an error is absent: the token is kept for this run only. One
// that does not answer in time is unknown: the write or erase it missed is kept and tried again
// with the next write and when the store ends. An erase also leaves a "signed out" mark in the
// settings (not a secret), so a token read back later, one whose erase never reached the
// keychain, counts as gone and is erased, never taken: nobody starts as the student who left.
class SecretStore : public QObject
{
    Q_OBJECT
public:
    static inline const QString kTokenKey = QStringLiteral("key_UserToken");
    static inline const QString kSignedOutKey = QStringLiteral("key_SignedOut");

    explicit SecretStore(QString service,
                         std::chrono::milliseconds deadline = std::chrono::seconds(3),
                         QObject* parent = nullptr);
    ~SecretStore() override;

    // The stored token, "" when none. Sees earlier writes of this run at once.
    QCoro::Task<QString> readToken();
    // Stores the token ("" erases it). Callers don't wait.
    void writeToken(const QString& token);
    // Sends a write the keychain missed again, then waits until writes are done (or their
    // deadline passed). True when none is left.
    bool flush();

    bool hasBackend() const { return m_backend; }
    int pendingWrites() const { return m_pending; }
    // A write or erase the keychain did not answer in time, waiting to be sent again.
    bool hasUnsentWrite() const { return m_unsent.has_value(); }
    const QString& service() const { return m_service; }
    // How long one keychain call may take before it counts as unanswered.
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    // Where the token is kept: the OS keychain unless another is set before the first call.
    void setKeychain(std::shared_ptr<Keychain> keychain) { m_keychain = std::move(keychain); }

private:
    enum class Answer { Done, NoAnswer, Failed };
    QCoro::Task<std::optional<QString>> readKeychain();
    QCoro::Task<Answer> writeKeychain(QString token);
    // Sends m_unsent to the keychain, one write at a time, the newest value last.
    void sendUnsent();
    void lostBackend(const QString& why);

    QString m_service;
    std::chrono::milliseconds m_deadline;
    std::shared_ptr<Keychain> m_keychain;
    bool m_backend = true;
    bool m_writing = false;
    int m_pending = 0;
    std::optional<QString> m_known;  // the token as last read or written in this run
    std::optional<QString> m_unsent; // a value the keychain has yet to take
};
