// The lecture helper's protocol: which addresses the helper may open (only http and https
// under the configured roots, nothing that climbs out of a root once a browser reads it),
// the one-object-per-line framing, and the playback positions both ways (the saved start
// position, the reported one): numbers only, none negative, none out of range.
#include <QJsonArray>
#include <QTest>
#include <limits>

#include "core/lecture_protocol.h"

class TestCoreLectureProtocol : public QObject
{
    Q_OBJECT

    const QList<QUrl> roots{QUrl(QStringLiteral("http://127.0.0.1:8765/video/")),
                            QUrl(QStringLiteral("https://academy.example/embed")),
                            QUrl(QStringLiteral("http://127.0.0.1:8765/media/"))};

private Q_SLOTS:
    void allowedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("video page")
            << "http://127.0.0.1:8765/video/?videoId=a&waterMark=0599" << true;
        QTest::newRow("below a root") << "http://127.0.0.1:8765/media/abc.webm" << true;
        QTest::newRow("root without its slash") << "https://academy.example/embed" << true;
        QTest::newRow("under a root without slash")
            << "https://academy.example/embed/xyz?rel=0" << true;
        QTest::newRow("default port spelled out") << "https://academy.example:443/embed/x" << true;
        QTest::newRow("another path of the host") << "http://127.0.0.1:8765/api/profile" << false;
        QTest::newRow("a prefix, not a folder") << "https://academy.example/embedded" << false;
        QTest::newRow("another port") << "http://127.0.0.1:8766/video/" << false;
        QTest::newRow("another host") << "http://localhost:8765/video/" << false;
        QTest::newRow("another scheme than the root's") << "https://127.0.0.1:8765/video/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
        QTest::newRow("ftp on a root's host") << "ftp://127.0.0.1:8765/video/" << false;
        QTest::newRow("user info") << "http://student:pw@127.0.0.1:8765/video/" << false;
        QTest::newRow("dot dot") << "http://127.0.0.1:8765/video/../api/x" << false;
        QTest::newRow("encoded dot dot") << "http://127.0.0.1:8765/video/%2e%2e/api/x" << false;
        QTest::newRow("backslash") << "http://127.0.0.1:8765/video/..%5Capi" << false;
        QTest::newRow("encoded tab") << "http://127.0.0.1:8765/video/.%09./api" << false;
        QTest::newRow("relative") << "/video/?videoId=a" << false;
        QTest::newRow("empty") << "" << false;
    }

    void allowedAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(LectureProtocol::isAllowed(QUrl(url), roots), allowed);
    }

    void noRootsAllowNothing()
    {
        QVERIFY(
            !LectureProtocol::isAllowed(QUrl(QStringLiteral("http://127.0.0.1:8765/video/")), {}));
    }

    void oneObjectPerLine()
    {
        // Texts with newlines and quotes stay on their one line and come back whole.
        const QJsonObject message{{QStringLiteral("open"), QStringLiteral("http://h/?a=\"b\"")},
                                  {QStringLiteral("title"), QStringLiteral("سطر\nآخر")}};
        const QByteArray line = LectureProtocol::encode(message);
        QVERIFY(line.endsWith('\n'));
        QCOMPARE(line.count('\n'), 1);
        QCOMPARE(LectureProtocol::decode(line), message);
    }

    void positionsRoundTrip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("seconds");
        const QString start(LectureProtocol::kStart);
        const QString position(LectureProtocol::kPosition);
        QTest::newRow("start at zero") << start << 0.0;
        QTest::newRow("a saved start") << start << 754.0;
        QTest::newRow("a reported fraction") << position << 12.375;
        QTest::newRow("the largest") << position << LectureProtocol::kMaxSeconds;
    }

    void positionsRoundTrip()
    {
        QFETCH(QString, key);
        QFETCH(double, seconds);
        QJsonObject message{{key, seconds}};
        if (key == LectureProtocol::kStart)
            message.insert(LectureProtocol::kOpen, QStringLiteral("http://127.0.0.1:8765/video/"));
        const auto back = LectureProtocol::decode(LectureProtocol::encode(message));
        QVERIFY(back);
        QCOMPARE(LectureProtocol::seconds(back->value(key)), std::optional<double>(seconds));
    }

    void badPositions_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("missing") << QByteArray(R"({"closed": true})");
        QTest::newRow("null") << QByteArray(R"({"position": null})");
        QTest::newRow("a text") << QByteArray(R"({"position": "12"})");
        QTest::newRow("a boolean") << QByteArray(R"({"position": true})");
        QTest::newRow("an object") << QByteArray(R"({"position": {"s": 1}})");
        QTest::newRow("negative") << QByteArray(R"({"position": -0.5})");
        QTest::newRow("beyond the largest") << QByteArray(R"({"position": 1000001})");
        QTest::newRow("huge") << QByteArray(R"({"position": 1e300})");
        QTest::newRow("overflowing to infinity") << QByteArray(R"({"position": 1e999})");
    }

    void badPositions()
    {
        QFETCH(QByteArray, line);
        // A line the parser refuses carries no position either.
        const auto message = LectureProtocol::decode(line);
        QVERIFY(!message || !LectureProtocol::seconds(message->value(LectureProtocol::kPosition)));
    }

    void notANumberIsNoPosition()
    {
        // JSON has no NaN or infinity; a value made in memory can still hold them.
        for (const double bad :
             {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity()})
            QCOMPARE(LectureProtocol::seconds(QJsonValue(bad)), std::nullopt);
    }

    void unreadableLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArray("\n");
        QTest::newRow("not json") << QByteArray("[1234:ERROR:gpu_init.cc] noise\n");
        QTest::newRow("an array") << QByteArray("[1,2]\n");
        QTest::newRow("a number") << QByteArray("42\n");
        QTest::newRow("cut short") << QByteArray("{\"winId\": 12");
    }

    void unreadableLines()
    {
        QFETCH(QByteArray, line);
        QVERIFY(!LectureProtocol::decode(line));
    }
};

QTEST_GUILESS_MAIN(TestCoreLectureProtocol)
#include "tst_core_lecture_protocol.moc"
