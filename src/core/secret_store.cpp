/*
 * Reads and writes one token through asynchronous keychain jobs, each bounded by a deadline.
 * m_known is the copy that answers callers: it is filled by the first read or by any write, and
 * later reads never reach the keychain. The first failure clears m_backend, after which no new job
 * is started. m_pending counts the writes in flight, and flush() spins the event loop until it
 * falls to zero.
 */
#include "core/secret_store.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QPointer>
#include <qt6keychain/keychain.h>

#include "core/logging.h"
#include "core/preferences.h"

using namespace QKeychain;

namespace {

// Starts the job and waits for it up to the deadline. False: no answer in time (the job then
// cleans itself up if it ever answers). On true the caller owns the finished job.
QCoro::Task<bool> runJob(Job* job, std::chrono::milliseconds deadline)
{
    // The job must outlive its finished signal, because the callers still read its error and text
    // after the wait.
    job->setAutoDelete(false);
    auto waiting =
        qCoro(job, &Job::finished, deadline); // connected before start: errors may come at once
    job->start();
    const auto answered = co_await std::move(waiting);
    if (!answered) {
        job->setAutoDelete(true);
        co_return false;
    }
    co_return true;
}

} // namespace

SecretStore::SecretStore(QString service, std::chrono::milliseconds deadline, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_deadline(deadline)
{
    // Quitting is the last point where the application's event loop machinery is surely there to
    // finish a write; the destructor flushes again for a store that ends earlier.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &SecretStore::flush);
}

SecretStore::~SecretStore()
{
    flush();
}

void SecretStore::lostBackend(const QString& why)
{
    // Several jobs may fail one after another; only the first is logged.
    if (!m_backend)
        return;
    m_backend = false;
    qCWarning(lcCore).noquote() << "keychain unavailable (" << why
                                << "); the sign-in is kept for this run only";
}

QCoro::Task<std::optional<QString>> SecretStore::readKeychain()
{
    auto* job = new ReadPasswordJob(m_service);
    job->setKey(kTokenKey);
    // The store can be destroyed while the coroutine is suspended, so members are touched after
    // the wait only through this pointer.
    QPointer<SecretStore> self(this);
    const bool answered = co_await runJob(job, m_deadline);
    if (!answered) {
        if (self)
            self->lostBackend(QStringLiteral("no answer in time"));
        co_return std::nullopt;
    }
    job->deleteLater();
    if (job->error() == NoError)
        co_return job->textData();
    // A missing entry is a valid answer, an empty token. Only nullopt means that the keychain
    // failed.
    if (job->error() == EntryNotFound)
        co_return QString();
    if (self)
        self->lostBackend(job->errorString());
    co_return std::nullopt;
}

QCoro::Task<bool> SecretStore::writeKeychain(QString token)
{
    Job* job = nullptr;
    if (token.isEmpty()) {
        job = new DeletePasswordJob(m_service);
    } else {
        auto* write = new WritePasswordJob(m_service);
        write->setTextData(token);
        job = write;
    }
    job->setKey(kTokenKey);
    QPointer<SecretStore> self(this);
    const bool answered = co_await runJob(job, m_deadline);
    if (!answered) {
        if (self)
            self->lostBackend(QStringLiteral("no answer in time"));
        co_return false;
    }
    job->deleteLater();
    // Erasing a token that was never stored has reached its goal, so "not found" counts as success
    // for a delete but not for a write.
    const bool ok = job->error() == NoError || (token.isEmpty() && job->error() == EntryNotFound);
    if (!ok && self)
        self->lostBackend(job->errorString());
    co_return ok;
}

QCoro::Task<QString> SecretStore::readToken()
{
    if (m_known)
        co_return *m_known;
    QPointer<SecretStore> self(this);

    // An older install kept the token in the clear in the settings.
    std::optional<QString> plain;
    if (Preferences::contains(kTokenKey)) {
        try {
            plain = Preferences::getString(kTokenKey);
        } catch (const PreferencesReadError& e) {
            qCWarning(lcCore).noquote() << e.what();
            // An unreadable setting is treated like an empty one, so it is erased below and does
            // not fail again at every start.
            plain = QString();
        }
    }

    QString token;
    if (m_backend) {
        const std::optional<QString> stored = co_await readKeychain();
        if (!self)
            co_return QString();
        if (stored)
            token = *stored;
    }
    if (plain) {
        bool moved =
            m_backend && !token.isEmpty(); // the keychain's copy is newer: just drop the clear one
        if (token.isEmpty() && !plain->isEmpty()) {
            token = *plain;
            if (m_backend)
                moved = co_await writeKeychain(token);
            if (!self)
                co_return token;
        }
        // The clear copy goes only when the keychain holds a token or the copy has nothing in it.
        // If the move failed it stays, and the next start can try again.
        if (moved || plain->isEmpty()) {
            Preferences::remove(kTokenKey);
            Preferences::sync();
            qCInfo(lcCore) << (plain->isEmpty()
                                   ? "dropped an empty or unreadable plain-text sign-in"
                                   : "moved the stored sign-in into the keychain");
        }
    }
    if (!m_known) // a write during the read wins
        m_known = token;
    co_return *m_known;
}

void SecretStore::writeToken(const QString& token)
{
    // Set before the job starts, so readToken() returns the new value even while the write is
    // pending or if it fails.
    m_known = token;
    if (!m_backend)
        return;
    ++m_pending;
    // The lambda captures nothing: the coroutine outlives this call, and only parameters are
    // copied into its frame.
    [](QPointer<SecretStore> self, QString value) -> QCoro::Task<> {
        co_await self->writeKeychain(value);
        if (self)
            --self->m_pending;
    }(QPointer<SecretStore>(this), token);
}

bool SecretStore::flush()
{
    if (m_pending == 0)
        return true;
    // Each job has its own deadline; this one only guards against a job that never resumes.
    QDeadlineTimer guard(m_deadline * 2 + std::chrono::seconds(1));
    // The finished signals and deadline timers arrive as events, so blocking here without
    // processing them would never lower m_pending. With the default 3 s deadline the loop gives up
    // after 7 s.
    while (m_pending > 0 && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return m_pending == 0;
}
