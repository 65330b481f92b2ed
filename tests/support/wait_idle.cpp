#include "wait_idle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <algorithm>

#include "state/home_bloc.h"

bool waitBlocIdle(HomeBloc& bloc, int timeoutMs)
{
    constexpr int kSettleMs = 30;
    QDeadlineTimer deadline(timeoutMs);
    QCoreApplication::processEvents();
    for (;;) {
        if (!QTest::qWaitFor([&bloc] { return bloc.inFlight() == 0; },
                             int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
        QTest::qWait(kSettleMs);
        if (bloc.inFlight() == 0)
            return true;
        if (deadline.hasExpired())
            return false;
    }
}
