// Puts an access token into the keychain the way the client keeps it, so a benchmark can
// start the client signed in. Usage: bench_store_token SERVICE TOKEN
#include <QCoreApplication>
#include <cstdio>

#include "core/secret_store.h"

using namespace velarin;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SERVICE TOKEN\n", argv[0]);
        return 2;
    }
    SecretStore store(QString::fromLocal8Bit(argv[1]));
    store.writeToken(QString::fromLocal8Bit(argv[2]));
    if (!store.flush() || !store.hasBackend()) {
        std::fprintf(stderr, "the token could not be stored (no keychain backend?)\n");
        return 1;
    }
    return 0;
}
