// The connectivity probe: a TCP connection to the service host on the probe port.
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include "api/connectivity_checker.h"

using namespace velarin;

// Runs the checker against a QTcpServer on this machine, so the results do not depend on an
// outside network. Each test opens its own server on a port the system picks.
class TestCoreConnectivity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void probes_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("expected");
        QTest::newRow("ipv4 address") << "127.0.0.1" << true << true;
        QTest::newRow("host name") << "localhost" << true << true;
        QTest::newRow("refused") << "127.0.0.1" << false << false;
        QTest::newRow("no host") << "" << true << false;
    }

    void probes()
    {
        QFETCH(QString, host);
        QFETCH(bool, listening);
        QFETCH(bool, expected);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::Any, 0));
        // Read before the server may close, since a closed server reports port 0. Listening first
        // also gives the refused case a port that was free a moment ago.
        const quint16 port = server.serverPort();
        if (!listening)
            server.close();
        // A refusal answers at once, not at the end of the time-out.
        ConnectivityChecker checker(host, port, std::chrono::seconds(60));
        QElapsedTimer t;
        t.start();
        QCOMPARE(QCoro::waitFor(checker.hasConnection()), expected);
        // The checker may wait 60 seconds, so an answer that came only from its time-out would
        // break the 20 second limit.
        QVERIFY(t.elapsed() < 20000);
    }

    void ipv6Only()
    {
        QTcpServer server;
        // A machine without IPv6 skips the test instead of failing it.
        if (!server.listen(QHostAddress::LocalHostIPv6, 0))
            QSKIP("no IPv6 loopback here");
        ConnectivityChecker checker(QStringLiteral("::1"), server.serverPort());
        QVERIFY(QCoro::waitFor(checker.hasConnection()));
    }

    void recoversOnTheNextCheck()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const quint16 port = server.serverPort();
        server.close();
        ConnectivityChecker checker(QStringLiteral("localhost"), port);
        QVERIFY(!QCoro::waitFor(checker.hasConnection()));
        // Listens again on the same port, because the checker keeps the one it was built with. The
        // same checker must now turn from false to true, so an earlier failure may not be
        // remembered.
        QVERIFY(server.listen(QHostAddress::LocalHost, port));
        QVERIFY(QCoro::waitFor(checker.hasConnection()));
    }
};

QTEST_GUILESS_MAIN(TestCoreConnectivity)
#include "tst_api_connectivity.moc"
