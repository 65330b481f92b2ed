#pragma once
#include "core/keychain.h"

// The OS keychain through QtKeychain: the Secret Service on Linux, the Credential Manager on
// Windows. A call it gave up waiting for still ends in the keychain, which cleans up after it.
class SystemKeychain final : public Keychain
{
public:
    std::unique_ptr<KeychainCall> read(const QString& service, const QString& key) override;
    std::unique_ptr<KeychainCall> write(const QString& service, const QString& key,
                                        const QString& value) override;
};
