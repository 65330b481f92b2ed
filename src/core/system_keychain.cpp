#include "core/system_keychain.h"

#include <qt6keychain/keychain.h>

using namespace QKeychain;

namespace {

// Starts the job; its answer goes to the call while the call exists. The job deletes itself
// once it has answered (it may answer inside start()).
std::unique_ptr<KeychainCall> start(Job* job, const QString& key)
{
    auto call = std::make_unique<KeychainCall>();
    job->setKey(key);
    QObject::connect(job, &Job::finished, call.get(), [target = call.get()](Job* done) {
        switch (done->error()) {
        case NoError: {
            const auto* read = qobject_cast<const ReadPasswordJob*>(done);
            target->answer(KeychainCall::Result::Done, read ? read->textData() : QString());
            break;
        }
        case EntryNotFound:
            target->answer(KeychainCall::Result::NotFound);
            break;
        default:
            target->answer(KeychainCall::Result::Failed, {}, done->errorString());
            break;
        }
    });
    job->start();
    return call;
}

} // namespace

std::unique_ptr<KeychainCall> SystemKeychain::read(const QString& service, const QString& key)
{
    return start(new ReadPasswordJob(service), key);
}

std::unique_ptr<KeychainCall> SystemKeychain::write(const QString& service, const QString& key,
                                                    const QString& value)
{
    if (value.isEmpty())
        return start(new DeletePasswordJob(service), key);
    auto* job = new WritePasswordJob(service);
    job->setTextData(value);
    return start(job, key);
}
