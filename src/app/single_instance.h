#pragma once
#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace velarin {

// One running copy per user and install (its settings and data locations). The first start
// holds a lock file in the install's data location and listens on a local socket, both named
// after the install; a later start finds the lock held and asks that copy to bring its window
// to the front. A lock left by a copy that crashed (its process is gone) is taken over, and
// so is its socket.
//
// The socket lives where only this user can make one: the user's runtime folder when it is
// theirs alone (XDG_RUNTIME_DIR, mode 0700), else a 0700 folder "run" beside the lock; on
// Windows the pipe is the user's already. On Linux each side also checks that the other end
// runs as the same user before believing it.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        First,     // this process is the one copy: it holds the lock and listens
        Forwarded, // another copy runs and took the request to come to the front
        NoAnswer,  // another copy holds the lock but did not take the request in time
    };
    Q_ENUM(Claim)

    // The key of the install this process uses: the user and the settings and data locations.
    static QString installKey();
    static QString keyFor(const QString& user, const QString& configDir, const QString& dataDir);
    // Where the install keeps its lock: its data location.
    static QString installDir();

    // Whether the other end of a connected socket runs as this user: on Linux by its peer's
    // credentials; elsewhere the pipe is the user's already.
    static bool peerIsThisUser(const QLocalSocket& socket);
    using PeerCheck = std::function<bool(const QLocalSocket&)>;

    explicit SingleInstance(QString key = installKey(), const QString& lockDir = installDir(),
                            std::chrono::milliseconds answerWithin = std::chrono::seconds(3),
                            PeerCheck peerCheck = &SingleInstance::peerIsThisUser,
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();

    const QString& key() const { return m_key; }
    const QString& lockPath() const { return m_lockPath; }
    // What the socket is listened on and connected to: a full path outside Windows.
    const QString& socketName() const { return m_socketName; }
    // The folder for this user's sockets: the runtime folder when it is private, else
    // `fallback` (made 0700). Empty when neither is private (no socket then).
    static QString privateSocketDir(const QString& fallback);

Q_SIGNALS:
    // A later start asked this copy to show its window.
    void activationRequested();

private:
    bool forward();
    void listen();
    void accept();
    void answer(QLocalSocket* socket);

    QString m_key;
    QString m_lockPath;
    QString m_socketName;
    std::chrono::milliseconds m_answerWithin;
    PeerCheck m_peerCheck;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace velarin
