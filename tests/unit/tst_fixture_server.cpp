// The loopback fixture server other tests lean on: canned answers, recording and its faults.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include "fixture_server.h"

using namespace velarin;

// Runs a FixtureServer and a real QNetworkAccessManager against each other in one process, to
// prove the server's behaviour before other tests depend on it. A test registers routes, sends
// requests with nam, waits for replies and then checks both ends: what the client received and
// what the server recorded or still holds. Client and server both need the event loop, so waiting
// is done with signal spies and the QTRY macros, not by blocking.
class TestFixtureServer : public QObject
{
    Q_OBJECT

    QNetworkAccessManager nam;

    // Takes a path without a leading slash and resolves it against the server's URL. The caller
    // owns the reply and deletes it.
    QNetworkReply* post(FixtureServer& s, const char* path, const QByteArray& body)
    {
        QNetworkRequest req(s.url().resolved(QUrl(QString::fromLatin1(path))));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        req.setRawHeader("X-Probe", "1");
        return nam.post(req, body);
    }

    static bool finish(QNetworkReply* r, int ms = 5000)
    {
        // A reply that has already finished will not emit the signal again, so without this check
        // the spy would wait out its full time and report failure.
        if (r->isFinished())
            return true;
        QSignalSpy spy(r, &QNetworkReply::finished);
        return spy.wait(ms);
    }

private Q_SLOTS:
    void cannedAnswerAndRecording()
    {
        FixtureServer s;
        // The route is matched on the path alone: the request adds ?x=1 and still lands here, with
        // the query recorded separately.
        s.route("/api/login",
                FixtureResponse::json(201, R"({"ok":true})").withHeader("X-Extra", "yes"));
        QSignalSpy seen(&s, &FixtureServer::requestReceived);
        QNetworkReply* r = post(s, "api/login?x=1", "email=a%40b&name=%D8%B9+x");
        QVERIFY(finish(r));
        QCOMPARE(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(r->readAll(), QByteArray(R"({"ok":true})"));
        QCOMPARE(r->rawHeader("X-Extra"), QByteArray("yes"));
        QCOMPARE(seen.count(), 1);
        const FixtureRequest req = s.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, QByteArray("/api/login"));
        QCOMPARE(req.query, QByteArray("x=1"));
        // The header was sent as X-Probe and is looked up in lower case, so the lookup must ignore
        // case, as HTTP header names do.
        QCOMPARE(req.header("x-probe"), QByteArray("1"));
        // Form decoding in numbers: %40 is @, the two bytes %D8%B9 are one UTF-8 letter, and +
        // stands for a blank. The list also fixes the order of the fields.
        const QList<QPair<QString, QString>> expected{{"email", "a@b"},
                                                      {"name", QString::fromUtf8("ع x")}};
        QCOMPARE(req.formFields(), expected);
        delete r;
    }

    void fallbackAndCallback()
    {
        FixtureServer s;
        int calls = 0;
        s.route("/count", [&](const FixtureRequest& req) {
            return FixtureResponse::text(200, QByteArray::number(++calls) + req.method);
        });
        QNetworkReply* a = nam.get(QNetworkRequest(s.url().resolved(QUrl("count"))));
        QVERIFY(finish(a));
        // The callback runs when the request arrives: the counter goes from 0 to 1 and the method
        // is appended, giving "1GET".
        QCOMPARE(a->readAll(), QByteArray("1GET"));
        QNetworkReply* b = nam.get(QNetworkRequest(s.url().resolved(QUrl("nowhere"))));
        QVERIFY(finish(b));
        // No route was set for this path, and the server answers 404 instead of leaving the client
        // waiting.
        QCOMPARE(b->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        delete a;
        delete b;
    }

    void heldRepliesOutOfOrder()
    {
        FixtureServer s;
        s.route("/first", FixtureResponse::text(200, "first").held());
        s.route("/second", FixtureResponse::text(200, "second").held());
        QNetworkReply* a = nam.get(QNetworkRequest(s.url().resolved(QUrl("first"))));
        // Waiting for the first request before sending the second fixes their order in the held
        // list, so index 1 is surely the second.
        QVERIFY(s.waitForRequests(1));
        QNetworkReply* b = nam.get(QNetworkRequest(s.url().resolved(QUrl("second"))));
        QVERIFY(s.waitForRequests(2));
        QCOMPARE(s.heldCount(), 2);
        // Two connections answered back to back may finish in either order on the client:
        // release one, see only it arrive, then the rest.
        s.release(1);
        QTRY_VERIFY(b->isFinished());
        QCOMPARE(b->readAll(), QByteArray("second"));
        // qWait keeps the event loop running, so a reply released by mistake would have a chance
        // to arrive and be caught.
        QTest::qWait(50); // the held one must not come meanwhile
        QVERIFY(!a->isFinished());
        s.releaseAllReversed();
        QTRY_VERIFY(a->isFinished());
        QCOMPARE(a->readAll(), QByteArray("first"));
        QCOMPARE(s.heldCount(), 0);
        delete a;
        delete b;
    }

    void faults_data()
    {
        // The fault travels as an int, so the enum needs no metatype declaration; faults() casts
        // it back.
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("expectError");
        QTest::newRow("truncate") << int(FixtureResponse::Fault::Truncate) << true;
        QTest::newRow("reset") << int(FixtureResponse::Fault::Reset) << true;
        QTest::newRow("trickle") << int(FixtureResponse::Fault::Trickle) << false;
    }

    void faults()
    {
        QFETCH(int, fault);
        QFETCH(bool, expectError);
        FixtureServer s;
        // 40 bytes in pieces of 10, 50 ms apart, make four pieces and take a fraction of a second,
        // well inside the 5 seconds finish() allows.
        FixtureResponse resp = FixtureResponse::text(200, QByteArray(40, 'x'));
        resp.fault = FixtureResponse::Fault(fault);
        resp.trickleBytes = 10;
        resp.trickleIntervalMs = 50;
        s.route("/f", resp);
        QNetworkReply* r = nam.get(QNetworkRequest(s.url().resolved(QUrl("f"))));
        QVERIFY(finish(r));
        // A truncated or reset reply must reach the client as an error, while a trickled one is
        // merely slow and has to arrive whole.
        QCOMPARE(r->error() != QNetworkReply::NoError, expectError);
        if (!expectError)
            QCOMPARE(r->readAll().size(), 40);
        delete r;
    }

    // A body without a length runs until the close; an endless one keeps coming, its piece
    // over and over, until the client gives up.
    void bodiesWithoutALength()
    {
        FixtureServer s;
        FixtureResponse unsized = FixtureResponse::text(200, QByteArray(300 * 1024, 'u'));
        unsized.withoutLength = true;
        s.route("/unsized", unsized);
        s.route("/endless",
                FixtureResponse::text(200, "ab").withFault(FixtureResponse::Fault::Endless));

        QNetworkReply* r = nam.get(QNetworkRequest(s.url().resolved(QUrl("unsized"))));
        QVERIFY(finish(r));
        QCOMPARE(r->error(), QNetworkReply::NoError);
        // The missing header proves that the client learned the end of the body from the close and
        // not from a length.
        QVERIFY(!r->header(QNetworkRequest::ContentLengthHeader).isValid());
        QCOMPARE(r->readAll(), QByteArray(300 * 1024, 'u'));
        delete r;

        r = nam.get(QNetworkRequest(s.url().resolved(QUrl("endless"))));
        QByteArray got;
        // Collects the data as it comes, since this reply does not finish by itself. Using r as
        // the context object ends the connection when r is deleted.
        connect(r, &QNetworkReply::readyRead, r, [&got, r] { got += r->readAll(); });
        QTRY_VERIFY(got.size() > 4 * 1024 * 1024);
        QVERIFY(!r->isFinished());
        QVERIFY(!r->header(QNetworkRequest::ContentLengthHeader).isValid());
        // The piece is "ab", so a doubled letter would reveal a byte lost or repeated where two
        // pieces join.
        QVERIFY(got.startsWith("abab") && !got.contains("aa") && !got.contains("bb"));
        // The body has no end, so the client has to break it off before the reply is deleted.
        r->abort();
        delete r;
    }

    void neverAnswerAndDelay()
    {
        FixtureServer s;
        s.route("/silent", FixtureResponse().withFault(FixtureResponse::Fault::NeverAnswer));
        s.route("/slow", FixtureResponse::text(200, "late").withDelay(300));
        QNetworkReply* silent = nam.get(QNetworkRequest(s.url().resolved(QUrl("silent"))));
        // Both requests are open at once. The slow one arriving after its 300 ms proves that the
        // silent one does not block the server.
        QNetworkReply* slow = nam.get(QNetworkRequest(s.url().resolved(QUrl("slow"))));
        QVERIFY(finish(slow));
        QCOMPARE(slow->readAll(), QByteArray("late"));
        // The silent request was sent first and is still open, which tells a missing answer from a
        // late or failed one.
        QVERIFY(!silent->isFinished());
        silent->abort();
        delete silent;
        delete slow;
    }
};

QTEST_MAIN(TestFixtureServer)
#include "tst_fixture_server.moc"
