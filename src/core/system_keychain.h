#pragma once
#include "core/keychain.h"

namespace velarin {

// The OS keychain through QtKeychain: the Secret Service on Linux, the Credential Manager on
// Windows. Its calls run on one thread of their own for the whole process (QtKeychain queues
// its jobs on the thread of the first one), so the key exchange and the bus round trips of a
// start-up's read go on while the main thread builds and paints the window; answers come back
// on the main thread. A call it gave up waiting for still ends in the keychain, which cleans
// up after it.
class SystemKeychain final : public Keychain
{
public:
    std::unique_ptr<KeychainCall> read(const QString& service, const QString& key) override;
    std::unique_ptr<KeychainCall> write(const QString& service, const QString& key,
                                        const QString& value) override;
};

} // namespace velarin
