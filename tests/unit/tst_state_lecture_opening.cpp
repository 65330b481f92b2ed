// Opening a subject's lectures over a real HomeBloc and a scripted loopback server, without
// any screen: what each reply gives (outcome, notice, the loading-videos flag), the profile
// asked for only when the watermark is unknown, nothing opened for a screen the student has
// left, and one opening at a time.
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <algorithm>

#include "api/error_texts.h"
#include "api/home_data_source.h"
#include "api_replies.h"
#include "bloc_fixture.h"
#include "core/session.h"
#include "core/translation.h"
#include "state/lecture_opening.h"

using namespace velarin;

using ApiReplies::envelope;
using Outcome = LectureOpening::Outcome;

// Drives LectureOpening::open over a BlocFixture whose server is given its scripted reply before
// each call. start() hands the opening two callbacks, one reading onTop and one counting into
// opened, so a test sets onTop first and reads opened afterwards; open() is the same call run to
// its end. init() builds a new fixture and resets both fields before each test and each data row,
// so no lectures, notice or request count carries over from one to the next.
Q_DECLARE_METATYPE(LectureOpening::Outcome)

namespace {

// Two well-formed lecture records in the service's envelope. The size of 2 is checked where the
// student has left the screen, so a change here has to be matched there.
QByteArray lectures()
{
    return envelope(
        QJsonArray{QJsonObject{{"id", 9}, {"name", "L1"}, {"video_code", "v1"}, {"duration", 5}},
                   QJsonObject{{"id", 10}, {"name", "L2"}, {"video_code", "v2"}, {"duration", 7}}});
}

} // namespace

class TestStateLectureOpening : public QObject
{
    Q_OBJECT

    std::unique_ptr<BlocFixture> fx;
    // Counts calls of the open callback rather than noting that one came, so an opening that ran
    // twice shows as 2 where the tests expect 1.
    int opened = 0;
    // What the stillOnTop callback answers. It is read when the opening asks, not when it starts,
    // since the callback captures this and not the value.
    bool onTop = true;

    // Gives back the task without waiting for it, which lets oneOpeningAtATime() try further
    // openings while the first is still pending.
    QCoro::Task<Outcome> start(int subjectId)
    {
        // The open callback ignores its lectures and its number: only the fact that it was called
        // matters to these tests.
        LectureOpening::Asker asker{
            .stillOnTop = [this] { return onTop; },
            .open = [this](const QList<CatalogueEntry>&, quint64) { ++opened; }};
        return LectureOpening::open(fx->bloc(), HomeDataSource(fx->context().httpManager()),
                                    subjectId, std::move(asker));
    }

    // waitFor runs an event loop until the task ends, so network replies are still handled while
    // the test stands here.
    Outcome open(int subjectId) { return QCoro::waitFor(start(subjectId)); }

    void route(int status, const QByteArray& body)
    {
        fx->server().route("/api/get/material/videos", FixtureResponse::text(status, body));
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<BlocFixture>();
        fx->session().token = QStringLiteral("tok");
        // A known watermark keeps the profile request away. replies() relies on that when it takes
        // lastRequest() to be the one for the lectures.
        fx->session().waterMark = QStringLiteral("WM");
        opened = 0;
        onTop = true;
    }

    void cleanup() { fx.reset(); }

    // Three outcomes are told apart: a usable list opens, an error message from the service is a
    // refusal that shows that message, and anything unreadable or a server fault shows the general
    // error text.
    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("notice"); // "" when none
        QTest::newRow("lectures") << 200 << lectures() << Outcome::Opened << "";
        // An empty list is a valid answer: the opening goes through and the callback is called
        // once, with no notice.
        QTest::newRow("no lectures") << 200 << envelope(QJsonArray{}) << Outcome::Opened << "";
        QTest::newRow("refused") << 200 << ApiReplies::error("You have to buy the subject first")
                                 << Outcome::Refused << "You have to buy the subject first";
        // The message counts, not the status: a 403 with an error body ends as the same Refused
        // that a 200 gives in the row above.
        QTest::newRow("refused with 403") << 403 << ApiReplies::error("This account is blocked.")
                                          << Outcome::Refused << "This account is blocked.";
        QTest::newRow("html page") << 200 << QByteArray("<html><body>maintenance</body></html>")
                                   << Outcome::Failed << ErrorTexts::error();
        QTest::newRow("a list") << 200 << QByteArray("[1,2,3]") << Outcome::Failed
                                << ErrorTexts::error();
        QTest::newRow("data not a list")
            << 200 << envelope(QJsonObject{{"id", 1}}) << Outcome::Failed << ErrorTexts::error();
        QTest::newRow("lecture not a record")
            << 200 << envelope(QJsonArray{1, 2}) << Outcome::Failed << ErrorTexts::error();
        // The body is the valid list from lectures(), so only the 503 can make this row fail to
        // open.
        QTest::newRow("server fault")
            << 503 << lectures() << Outcome::Failed << ErrorTexts::error();
        // 20 * 1024 * 1024 is 20,971,520 bytes of the letter x, which is no JSON at all; a body of
        // that size has to end in the same plain failure as the small ones.
        QTest::newRow("20 MB of text")
            << 200 << QByteArray(20 * 1024 * 1024, 'x') << Outcome::Failed << ErrorTexts::error();
    }

    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        QFETCH(QString, notice);
        route(status, body);
        // Kept for the last check. In the row with no lectures the new list is empty too, and it
        // must still compare as different from this one.
        const CoursesList before = fx->state().lectures();

        QCOMPARE(open(41), outcome);
        QVERIFY(fx->waitIdle());
        // Exactly one request, also in the failing rows: a 503 or an unreadable body is not asked
        // for again.
        QCOMPARE(fx->server().countPath("/api/get/material/videos"), 1);
        QCOMPARE(fx->server().lastRequest().formField("material_id"), QStringLiteral("41"));
        QCOMPARE(opened, outcome == Outcome::Opened ? 1 : 0);
        // The column holds the untranslated text, so it goes through translate() before it is
        // compared with what the state shows.
        QCOMPARE(fx->state().notice().text(), translate(notice));
        // The flag was on while the request ran and is off again, whatever came back.
        QVERIFY(std::any_of(fx->states().begin(), fx->states().end(),
                            [](const HomeState& s) { return s.isLoadingLectures(); }));
        QVERIFY(!fx->state().isLoadingLectures());
        QVERIFY(!LectureOpening::busy(fx->state()));
        // A failure keeps the lectures shown before.
        QCOMPARE(fx->state().lectures() == before, outcome != Outcome::Opened);
    }

    void profileOnlyWithoutWatermark_data()
    {
        QTest::addColumn<QString>("waterMark");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("known") << "WM" << false;
        QTest::newRow("unknown") << "" << true;
    }

    void profileOnlyWithoutWatermark()
    {
        QFETCH(QString, waterMark);
        QFETCH(bool, fetched);
        // Replaces the watermark set by init(); the empty one stands for unknown and must lead to
        // one profile request, the known one to none.
        fx->session().waterMark = waterMark;
        route(200, lectures());
        QCOMPARE(open(41), Outcome::Opened);
        QVERIFY(fx->waitIdle());
        QCOMPARE(fx->server().countPath("/api/me"), fetched ? 1 : 0);
    }

    void nothingOpensForAScreenTheStudentLeft()
    {
        route(200, lectures());
        // Set before the opening starts, so the answer is already no whenever the opening asks.
        // The request still goes out and only the callback is held back.
        onTop = false;
        QCOMPARE(open(41), Outcome::Left);
        QVERIFY(fx->waitIdle());
        QCOMPARE(opened, 0);
        // The lectures are in the state all the same, and nothing is left running.
        QCOMPARE(fx->state().lectures()->size(), 2);
        QVERIFY(!fx->state().isLoadingLectures());
    }

    void oneOpeningAtATime()
    {
        // The held reply stays at the server until releaseAll(), which keeps the first opening
        // unfinished while the next two are tried.
        fx->server().route("/api/get/material/videos",
                           FixtureResponse::json(200, lectures()).held());
        QCoro::Task<Outcome> first = start(41);
        // Turned away at once, before the machine has even seen the first one's flag.
        QCOMPARE(open(42), Outcome::Busy);
        // From here on the first request has reached the server, so the second refusal is tested
        // at a later stage than the first.
        QVERIFY(fx->server().waitForRequests(1));
        QCOMPARE(open(43), Outcome::Busy);
        QVERIFY(LectureOpening::busy(fx->state()));
        fx->server().releaseAll();
        QCOMPARE(QCoro::waitFor(std::move(first)), Outcome::Opened);
        QVERIFY(fx->waitIdle());
        // Still one request after three attempts: those for 42 and 43 were turned away without
        // asking the service.
        QCOMPARE(fx->server().countPath("/api/get/material/videos"), 1);
        QCOMPARE(opened, 1);
        // Free again afterwards.
        route(200, lectures());
        // This would give Busy if the first opening had left its mark behind.
        QCOMPARE(open(44), Outcome::Opened);
    }
};

QTEST_MAIN(TestStateLectureOpening)
#include "tst_state_lecture_opening.moc"
