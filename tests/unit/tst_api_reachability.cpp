// Whether the student is online: the service is probed only after a request found it
// unreachable, less often each time, never while it answers; the system's own view loads its
// backend after the first frames.
#include <QNetworkInformation>
#include <QSignalSpy>
#include <QTest>

#include "api/reachability.h"
#include "api/service_reachability.h"

using namespace velarin;

using std::chrono::milliseconds;

class TestApiReachability : public QObject
{
    Q_OBJECT

    ManualReachability system;
    int probes = 0;
    bool answers = false;

    ServiceReachability::Probe probe()
    {
        return [this]() -> QCoro::Task<bool> {
            ++probes;
            co_return answers;
        };
    }

private Q_SLOTS:
    void init()
    {
        system.setOnline(true);
        probes = 0;
        answers = false;
    }

    void nothingIsProbedWhileTheServiceAnswers()
    {
        ServiceReachability service(system, probe(), {milliseconds(10), milliseconds(40)});
        service.reportReached();
        QTest::qWait(150);
        QCOMPARE(probes, 0);
        QCOMPARE(service.nextProbeIn(), milliseconds(0));
        QVERIFY(service.isOnline());
    }

    // Each failed probe doubles the wait, up to the longest; an answer ends the probing and
    // the next loss starts again from the first wait.
    void probingBacksOff()
    {
        ServiceReachability service(system, probe(), {milliseconds(20), milliseconds(80)});
        QSignalSpy changes(&service, &Reachability::onlineChanged);
        service.reportUnreachable();
        QVERIFY(!service.isOnline());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(service.nextProbeIn(), milliseconds(20));
        for (const milliseconds next : {milliseconds(40), milliseconds(80), milliseconds(80)}) {
            const int before = probes;
            QTRY_COMPARE_WITH_TIMEOUT(probes, before + 1, 5000);
            QCOMPARE(service.nextProbeIn(), next);
        }
        service.reportUnreachable(); // another failed request keeps the wait it has
        QCOMPARE(service.nextProbeIn(), milliseconds(80));

        answers = true;
        QTRY_VERIFY_WITH_TIMEOUT(service.isOnline(), 5000);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(service.nextProbeIn(), milliseconds(0));
        const int settled = probes;
        QTest::qWait(200);
        QCOMPARE(probes, settled);

        service.reportUnreachable();
        QCOMPARE(service.nextProbeIn(), milliseconds(20));
    }

    // The system coming back online asks at once; a request that reaches the service ends
    // the probing without one.
    void comingBackProbesAtOnce()
    {
        ServiceReachability service(system, probe(), {milliseconds(60000), milliseconds(60000)});
        service.reportUnreachable();
        system.setOnline(false);
        QCOMPARE(probes, 0);
        answers = true;
        system.setOnline(true);
        QCOMPARE(probes, 1);
        QVERIFY(service.isOnline());

        answers = false;
        service.reportUnreachable();
        service.reportReached();
        QVERIFY(service.isOnline());
        QCOMPARE(service.nextProbeIn(), milliseconds(0));
        QCOMPARE(probes, 1);
    }

    // Last: the backend stays loaded for the process.
    void systemBackendLoadsLater()
    {
        if (QNetworkInformation::availableBackends().isEmpty())
            QSKIP("no reachability backend here");
        QVERIFY(!QNetworkInformation::instance());
        SystemReachability reachability(milliseconds(50));
        QVERIFY(reachability.isOnline());
        QVERIFY(!QNetworkInformation::instance());
        QTRY_VERIFY_WITH_TIMEOUT(QNetworkInformation::instance(), 5000);
    }
};

QTEST_GUILESS_MAIN(TestApiReachability)
#include "tst_api_reachability.moc"
