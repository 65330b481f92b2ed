/*
 * Keeps an install to one running copy where a lock can be made, and has a second start bring the
 * first one's window forward. claim() tries a lock file: the copy that gets it listens on a local
 * socket, while one that finds it held connects there through forward(), sends one line and waits
 * for the reply. On the running side accept() takes the callers and answer() emits
 * activationRequested before replying. Lock and socket share one key, and both sides run
 * m_peerCheck before they exchange anything.
 */
#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include "core/logging.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velarin {

namespace {

const QByteArray kActivate = "velarin activate\n";
const QByteArray kDone = "velarin shown\n";

#ifdef Q_OS_UNIX
// A folder that is this user's alone: owned by them, no access for anyone else.
bool isPrivateDir(const QString& path)
{
    struct stat st
    {
    };
    // lstat() does not follow links, so a link to a folder fails S_ISDIR. Mode 0700 passes; 0750
    // leaves 050 under the mask and fails.
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}
#endif

} // namespace

bool SingleInstance::peerIsThisUser(const QLocalSocket& socket)
{
#if defined(Q_OS_LINUX)
    struct ucred cred
    {
    };
    socklen_t size = sizeof cred;
    const auto fd = int(socket.socketDescriptor());
    // The kernel names the peer's user here, not the peer itself. A socket without a descriptor
    // (-1) or a failed query counts as a mismatch.
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 &&
           cred.uid == ::getuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

QString SingleInstance::privateSocketDir(const QString& fallback)
{
#ifdef Q_OS_UNIX
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateDir(runtime))
        return runtime;
    QDir().mkpath(fallback);
    QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The results of the two calls above are not looked at, so the folder itself is tested: one
    // owned by another user fails here whatever they did.
    if (isPrivateDir(fallback))
        return fallback;
    qCWarning(lcCore).noquote() << "single instance: no private folder for the socket (" << fallback
                                << "is not this user's alone)";
    // An empty name switches off the socket but not the lock: forward() then fails at once and
    // listen() returns early.
    return {};
#else
    Q_UNUSED(fallback);
    return QStringLiteral("."); // unused: pipe names are per user
#endif
}

QString SingleInstance::installKey()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return keyFor(user, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString SingleInstance::keyFor(const QString& user, const QString& configDir,
                               const QString& dataDir)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Cleaned paths make "/a/b/" and "/a/b" give the same key. The newline after each part keeps
    // the borders in the hash: "ab" then "c" differs from "a" then "bc".
    for (const QString& part : {user, QDir::cleanPath(configDir), QDir::cleanPath(dataDir)}) {
        hash.addData(part.toUtf8());
        hash.addData(QByteArrayView("\n"));
    }
    // 16 hex digits are 64 bits of the hash; with the 8-character prefix the key is 24 characters,
    // short enough to leave room for the folder in a socket path, whose length is limited.
    return QStringLiteral("velarin-") + QString::fromLatin1(hash.result().toHex().left(16));
}

QString SingleInstance::installDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

SingleInstance::SingleInstance(QString key, const QString& lockDir,
                               std::chrono::milliseconds answerWithin, PeerCheck peerCheck,
                               QObject* parent)
    : QObject(parent), m_key(std::move(key)),
      m_lockPath(QDir(lockDir).filePath(m_key + QStringLiteral(".lock"))),
      m_answerWithin(answerWithin), m_peerCheck(std::move(peerCheck)), m_lock(m_lockPath)
{
    // The lock file is first created in claim(), and QLockFile does not make missing folders.
    QDir().mkpath(lockDir);
#ifdef Q_OS_UNIX
    const QString socketDir = privateSocketDir(QDir(lockDir).filePath(QStringLiteral("run")));
    if (!socketDir.isEmpty())
        m_socketName = QDir(socketDir).filePath(m_key);
#else
    m_socketName = m_key;
#endif
    // A running copy's lock never ages out; only one whose process is gone is stale.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    // Closed in the destructor's body, while the m_lock member still holds the lock. The next copy
    // can take the lock and make its own socket only after this one is done with the name.
    if (m_server)
        m_server->close();
}

SingleInstance::Claim SingleInstance::claim()
{
    // A wait of 0 gives the answer at once; the waiting is done below, where the other copy is
    // asked again and again.
    if (m_lock.tryLock(0)) {
        listen();
        return Claim::First;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        // No lock can be made here (permissions, a full disk): run rather than not at all.
        qCWarning(lcCore).noquote() << "single instance: cannot create" << lockPath()
                                    << "; running without the one-copy check";
        return Claim::First;
    }
    // The other copy may be between taking the lock and listening: ask again for a moment.
    const QDeadlineTimer deadline(m_answerWithin);
    // At least one attempt is made, even with a wait of zero. The deadline is looked at between
    // attempts, so one under way may run past it.
    do {
        if (forward()) {
            qCInfo(lcCore) << "another copy runs for this install: it was asked to come to "
                              "the front";
            return Claim::Forwarded;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    qCWarning(lcCore) << "another copy holds" << lockPath() << "but does not answer";
    return Claim::NoAnswer;
}

bool SingleInstance::forward()
{
    if (m_socketName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(500))
        return false;
    if (!m_peerCheck(socket)) {
        qCWarning(lcCore).noquote()
            << "single instance:" << m_socketName << "is served by another user; not believed";
        return false;
    }
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(1000))
        return false;
    // Taken only when the running copy says so: a hung copy does not count.
    QByteArray reply;
    const QDeadlineTimer deadline(m_answerWithin);
    // A reply may come in pieces, so they are gathered up to the newline. The wait is at least 1
    // ms because the time left can reach 0 after the check; a negative value would mean waiting
    // without limit.
    while (!reply.contains('\n') && !deadline.hasExpired() &&
           socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
        reply += socket.readAll();
    socket.disconnectFromServer();
    // The whole reply must match, so one cut off by the deadline counts as no answer and claim()
    // tries again.
    return reply == kDone;
}

void SingleInstance::listen()
{
    if (m_socketName.isEmpty())
        return; // logged where the folder was refused
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket of that name was left by a copy that crashed.
    QLocalServer::removeServer(m_socketName);
    // A failure here does not undo the claim: the lock is held and claim() still returns First.
    if (!m_server->listen(m_socketName)) {
        qCWarning(lcCore).noquote()
            << "single instance: cannot listen on" << m_socketName << ":" << m_server->errorString()
            << "; a second start will not find this window";
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

void SingleInstance::accept()
{
    // Several callers may be waiting by the time this runs, so the queue is emptied until it
    // returns null.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!m_peerCheck(*socket)) {
            qCWarning(lcCore) << "single instance: a caller of another user is turned away";
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        // A caller that never says anything is dropped.
        QTimer::singleShot(m_answerWithin, socket, [socket] { socket->abort(); });
        // The request may have arrived before readyRead was connected, and no further signal would
        // come for it.
        answer(socket);
    }
}

void SingleInstance::answer(QLocalSocket* socket)
{
    // A request may arrive in parts. Without a newline, up to 17 bytes (the length of kActivate)
    // are left in the buffer for the next readyRead; an 18th shows that this is no valid request.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kActivate.size())
            socket->abort();
        return;
    }
    if (socket->readLine() != kActivate) {
        socket->abort();
        return;
    }
    qCInfo(lcUi) << "a second start asked for the window";
    // Emitted before the reply, so directly connected slots have run by the time the caller is
    // told the window was shown.
    Q_EMIT activationRequested();
    socket->write(kDone);
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace velarin
