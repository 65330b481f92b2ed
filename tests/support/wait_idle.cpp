#include "wait_idle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <algorithm>

#include "state/home_bloc.h"
#include "state/lecture_opening.h"

namespace velarin {

namespace {

// No run waits for a reply and no lecture opening (which calls the service itself) is under way.
bool idle(const HomeBloc& bloc)
{
    return bloc.inFlight() == 0 && !LectureOpening::busy(bloc.state());
}

} // namespace

bool waitBlocIdle(HomeBloc& bloc, int timeoutMs)
{
    constexpr int kSettleMs = 30;
    QDeadlineTimer deadline(timeoutMs);
    QCoreApplication::processEvents();
    for (;;) {
        if (!QTest::qWaitFor([&bloc] { return idle(bloc); },
                             int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
        QTest::qWait(kSettleMs);
        if (idle(bloc))
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

} // namespace velarin
