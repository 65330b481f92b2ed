#include "core/secret_store.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "core/logging.h"
#include "core/preferences.h"
#include "core/system_keychain.h"

namespace velarin {

namespace {

// Waits for the call's answer up to the deadline. False: no answer in time.
QCoro::Task<bool> answered(KeychainCall& call, std::chrono::milliseconds deadline)
{
    if (call.isAnswered())
        co_return true;
    auto waiting = qCoro(&call, &KeychainCall::finished, deadline);
    const auto finished = co_await std::move(waiting);
    co_return finished.has_value();
}

} // namespace

SecretStore::SecretStore(QString service, std::chrono::milliseconds deadline, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_deadline(deadline),
      m_keychain(std::make_shared<SystemKeychain>())
{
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
    const std::unique_ptr<KeychainCall> call = m_keychain->read(m_service, kTokenKey);
    QPointer<SecretStore> self(this);
    const bool inTime = co_await answered(*call, m_deadline);
    if (!inTime) {
        qCWarning(lcCore) << "the keychain did not answer in time; no stored sign-in is taken";
        co_return std::nullopt;
    }
    if (call->result() == KeychainCall::Result::Done)
        co_return call->text();
    if (call->result() == KeychainCall::Result::NotFound)
        co_return QString();
    if (self)
        self->lostBackend(call->errorString());
    co_return std::nullopt;
}

QCoro::Task<SecretStore::Answer> SecretStore::writeKeychain(QString token)
{
    const std::unique_ptr<KeychainCall> call = m_keychain->write(m_service, kTokenKey, token);
    QPointer<SecretStore> self(this);
    const bool inTime = co_await answered(*call, m_deadline);
    if (!inTime) {
        qCWarning(lcCore).noquote()
            << "the keychain did not answer in time; the" << (token.isEmpty() ? "erase" : "write")
            << "is tried again later";
        co_return Answer::NoAnswer;
    }
    const bool ok = call->result() == KeychainCall::Result::Done ||
                    (token.isEmpty() && call->result() == KeychainCall::Result::NotFound);
    if (!ok) {
        if (self)
            self->lostBackend(call->errorString());
        co_return Answer::Failed;
    }
    co_return Answer::Done;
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
            plain = QString();
        }
    }

    if (Preferences::contains(kSignedOutKey)) {
        // The student left on this install: nobody is signed in, whatever a store still holds.
        // A clear-text copy goes now, the keychain is looked at a moment later.
        if (plain) {
            Preferences::remove(kTokenKey);
            Preferences::sync();
            if (!plain->isEmpty())
                qCInfo(lcCore) << "a sign-in left after a logout counts as gone and is erased";
        }
        m_known = QString();
        if (!m_leftoverCheckDue) {
            m_leftoverCheckDue = true;
            m_writesAtRead = m_writes;
            QTimer::singleShot(kLeftoverCheckAfter, this, &SecretStore::checkLeftover);
        }
        co_return QString();
    }

    QString token;
    bool noEntry = false; // the keychain answered that it holds none
    if (m_backend) {
        const std::optional<QString> stored = co_await readKeychain();
        if (!self)
            co_return QString();
        if (stored)
            token = *stored;
        noEntry = stored && stored->isEmpty() && m_backend;
    }
    if (m_known) // a write during the read wins
        co_return *m_known;

    if (plain) {
        bool moved =
            m_backend && !token.isEmpty(); // the keychain's copy is newer: just drop the clear one
        if (token.isEmpty() && !plain->isEmpty()) {
            token = *plain;
            if (m_backend)
                moved = co_await writeKeychain(token) == Answer::Done;
            if (!self)
                co_return token;
        }
        if (moved || plain->isEmpty()) {
            Preferences::remove(kTokenKey);
            Preferences::sync();
            qCInfo(lcCore) << (plain->isEmpty()
                                   ? "dropped an empty or unreadable plain-text sign-in"
                                   : "moved the stored sign-in into the keychain");
        }
    }
    if (m_known)
        co_return *m_known;
    if (noEntry && token.isEmpty()) {
        // Known to hold nothing: the next start need not wait for the keychain.
        Preferences::save(kSignedOutKey, QStringLiteral("true"));
        Preferences::sync();
    }
    m_known = token;
    co_return *m_known;
}

void SecretStore::checkLeftover()
{
    if (!m_leftoverCheckDue)
        return;
    m_leftoverCheckDue = false;
    // A sign-in or a logout of this run since the read has decided for itself.
    if (!m_backend || m_writes != m_writesAtRead)
        return;
    ++m_pending;
    [](QPointer<SecretStore> self) -> QCoro::Task<> {
        const std::optional<QString> stored = co_await self->readKeychain();
        if (!self)
            co_return;
        --self->m_pending;
        if (self->m_writes != self->m_writesAtRead || !stored || stored->isEmpty())
            co_return;
        qCInfo(lcCore) << "a sign-in left after a logout counts as gone and is erased";
        self->writeToken(QString());
    }(QPointer<SecretStore>(this));
}

void SecretStore::writeToken(const QString& token)
{
    ++m_writes;
    m_known = token;
    // The settings first: whatever the keychain does, a later start knows whether the student
    // left, and no clear-text copy outlives a write or an erase.
    if (token.isEmpty())
        Preferences::save(kSignedOutKey, QStringLiteral("true"));
    else
        Preferences::remove(kSignedOutKey);
    if (Preferences::contains(kTokenKey)) {
        Preferences::remove(kTokenKey);
        qCInfo(lcCore) << "removed the plain-text sign-in of an older install";
    }
    Preferences::sync();
    if (!m_backend)
        return;
    m_unsent = token;
    sendUnsent();
}

void SecretStore::sendUnsent()
{
    if (m_writing || !m_unsent || !m_backend)
        return;
    m_writing = true;
    ++m_pending;
    [](QPointer<SecretStore> self) -> QCoro::Task<> {
        while (self && self->m_unsent && self->m_backend) {
            const QString value = *std::exchange(self->m_unsent, std::nullopt);
            const Answer answer = co_await self->writeKeychain(value);
            if (!self)
                co_return;
            if (answer == Answer::NoAnswer) {
                // A newer value written meanwhile goes next; else this one is kept for the
                // next write or the end of the run.
                if (self->m_unsent)
                    continue;
                self->m_unsent = value;
                break;
            }
        }
        if (self) {
            self->m_writing = false;
            --self->m_pending;
        }
    }(QPointer<SecretStore>(this));
}

bool SecretStore::flush()
{
    checkLeftover();
    // One more try for a write the keychain missed.
    sendUnsent();
    if (m_pending == 0)
        return !m_unsent;
    // Each job has its own deadline; this one only guards against a job that never resumes.
    QDeadlineTimer guard(m_deadline * 2 + std::chrono::seconds(1));
    while (m_pending > 0 && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return m_pending == 0 && !m_unsent;
}

} // namespace velarin
