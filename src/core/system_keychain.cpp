#include "core/system_keychain.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <functional>
#include <qt6keychain/keychain.h>

#include "core/logging.h"

namespace velarin {

using namespace QKeychain;

namespace {

// How long the end of the app waits for a keychain call still under way.
constexpr unsigned long kStopWaitMs = 2000;

// The keychain's thread (started on the first call, ended with the application) and, on the
// main thread, the calls waiting for their answers.
class KeychainThread : public QObject
{
public:
    static KeychainThread& instance()
    {
        static KeychainThread* const one = [] {
            auto* made = new KeychainThread;
            qAddPostRoutine(&KeychainThread::stop);
            return made;
        }();
        return *one;
    }

    // Makes the job on the keychain's thread, starts it there and hands its answer to the
    // call here, if the call still exists by then.
    std::unique_ptr<KeychainCall> start(std::function<Job*()> makeJob, const QString& key)
    {
        auto call = std::make_unique<KeychainCall>();
        const quint64 id = ++m_lastId;
        m_waiting.insert(id, call.get());
        QMetaObject::invokeMethod(m_context, [this, makeJob = std::move(makeJob), key, id] {
            Job* job = makeJob();
            job->setKey(key);
            // The job deletes itself once it has answered (it may answer inside start()).
            QObject::connect(job, &Job::finished, job, [this, id](Job* done) {
                KeychainCall::Result result = KeychainCall::Result::Failed;
                QString text;
                QString error;
                switch (done->error()) {
                case NoError:
                    result = KeychainCall::Result::Done;
                    if (const auto* read = qobject_cast<const ReadPasswordJob*>(done))
                        text = read->textData();
                    break;
                case EntryNotFound:
                    result = KeychainCall::Result::NotFound;
                    break;
                default:
                    error = done->errorString();
                    break;
                }
                QMetaObject::invokeMethod(
                    this, [this, id, result, text, error] { deliver(id, result, text, error); },
                    Qt::QueuedConnection);
            });
            job->start();
        });
        return call;
    }

private:
    KeychainThread() : m_context(new QObject)
    {
        m_thread.setObjectName(QStringLiteral("keychain"));
        m_context->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
        m_thread.start();
    }

    // At the application's end: the thread ends, then what it answers to. A call that never
    // returns (a keychain blocked in the OS) leaves both to the end of the process.
    static void stop()
    {
        KeychainThread& self = instance();
        self.m_thread.quit();
        if (!self.m_thread.wait(kStopWaitMs)) {
            qCWarning(lcCore) << "the keychain's thread did not end; left running";
            return;
        }
        self.m_waiting.clear();
    }

    void deliver(quint64 id, KeychainCall::Result result, const QString& text, const QString& error)
    {
        if (const QPointer<KeychainCall> call = m_waiting.take(id))
            call->answer(result, text, error);
    }

    QThread m_thread;
    QObject* m_context; // lives on m_thread, deleted as it ends
    QHash<quint64, QPointer<KeychainCall>> m_waiting;
    quint64 m_lastId = 0;
};

} // namespace

std::unique_ptr<KeychainCall> SystemKeychain::read(const QString& service, const QString& key)
{
    return KeychainThread::instance().start([service] { return new ReadPasswordJob(service); },
                                            key);
}

std::unique_ptr<KeychainCall> SystemKeychain::write(const QString& service, const QString& key,
                                                    const QString& value)
{
    if (value.isEmpty())
        return KeychainThread::instance().start(
            [service] { return new DeletePasswordJob(service); }, key);
    return KeychainThread::instance().start(
        [service, value] {
            auto* job = new WritePasswordJob(service);
            job->setTextData(value);
            return job;
        },
        key);
}

} // namespace velarin
