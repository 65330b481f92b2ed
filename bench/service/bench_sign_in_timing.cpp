// Whether a sign-in's time tells known e-mail addresses from unknown ones: wrong passwords for
// a known address and for unknown addresses, alternated, against a service hashing at its
// default cost. Prints both medians and their ratio; exits non-zero when they differ by more
// than a quarter or a request fails.
#include "service_fixture.h"
#include "service_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velarin;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kRounds = 15;
    // The default cost, and the throttle lifted: every sign-in here is a wrong one.
    ServiceProcess service({QStringLiteral("--hash-cost"), QStringLiteral("100"),
                            QStringLiteral("--throttle-limit"), QStringLiteral("1000000")});
    if (!service.isRunning()) {
        std::fputs("service did not start\n", stderr);
        return 1;
    }
    ServiceClient client(service.root());
    const Student known = signUp(client, QStringLiteral("timing@velarin.test"));
    if (known.token.isEmpty()) {
        std::fputs("sign-up failed\n", stderr);
        return 1;
    }
    std::vector<double> knownMs;
    std::vector<double> unknownMs;
    int failures = 0;
    for (int i = 0; i < kRounds; ++i) {
        for (const bool isKnown : {true, false}) {
            const QString email =
                isKnown ? known.email : QStringLiteral("nobody%1@velarin.test").arg(i);
            QElapsedTimer clock;
            clock.start();
            const ServiceReply reply =
                client.post(QStringLiteral("login"),
                            loginFields(email, QStringLiteral("wrong-pass"), known.device));
            (isKnown ? knownMs : unknownMs).push_back(double(clock.nsecsElapsed()) / 1e6);
            if (reply.status != 401)
                ++failures;
        }
    }
    const double k = median(knownMs);
    const double u = median(unknownMs);
    const double ratio = k > 0 ? u / k : 0;
    const bool met = ratio > 0.8 && ratio < 1.25;
    std::printf("wrong password, known e-mail:   median %.1f ms over %d\n", k, kRounds);
    std::printf("wrong password, unknown e-mail: median %.1f ms over %d\n", u, kRounds);
    std::printf("unknown / known: %.2f (goal 0.80-1.25: %s)\n", ratio, met ? "met" : "missed");
    if (failures > 0)
        std::fprintf(stderr, "%d sign-ins were not refused with 401\n", failures);
    return met && failures == 0 ? 0 : 1;
}
