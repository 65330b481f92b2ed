// HomeBloc against a scriptable loopback server: the emission rule, every handler's success
// and error path, overlapping runs answered out of order, purchases and logout.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include "api/error_texts.h"
#include "api/reply_decoder.h"
#include "api/saved_replies.h"
#include "bloc_fixture.h"
#include "core/preferences.h"
#include "core/secret_store.h"
#include "core/translation.h"
#include "core/translator.h"
#include "screens/courses/code_controller.h"

using namespace velarin;

// The events travel through the data tables as test columns, and QFETCH takes them back by type,
// so the type has to be known to Qt's meta-type system. The macro specialises a template and
// therefore stands at global scope.
Q_DECLARE_METATYPE(HomeEvent)

namespace {

// One list field of the state, for tables over the list fetches.
struct ListField
{
    // The address of the list object the state points to. Two lists with equal entries still
    // differ here, so a test can tell a replaced list from one that was kept.
    std::function<const void*(const HomeState&)> instance;
    std::function<qsizetype(const HomeState&)> size;
};

// Turns a getter such as &HomeState::courses into a ListField. The element type is deduced from
// the getter, so lists of different models end up behind the same two functions and fit one table
// column.
template <class List> ListField field(const List& (HomeState::*getter)() const)
{
    // The initialisers follow the declaration order of ListField: instance first, size second. The
    // getter is captured by value, because the functions are called long after field() has
    // returned.
    return {[getter](const HomeState& s) -> const void* { return (s.*getter)().get(); },
            [getter](const HomeState& s) { return (s.*getter)()->size(); }};
}

// Gives the value of the first form field with this key. A missing field gives a null QString,
// which compares equal to an empty one, so a check against "" cannot tell a missing field from an
// empty one.
QString formValue(const FixtureRequest& request, const QString& key)
{
    for (const auto& [k, v] : request.formFields()) {
        if (k == key)
            return v;
    }
    return QString();
}

// A predicate for waitForState. It looks at the published flag alone, not at the machine's own
// count of runs.
bool idle(const HomeState& s)
{
    return !s.isLoading();
}

} // namespace

// Stands below the closed namespace, because the specialisation cannot be declared inside it, and
// before the class, whose tables use the type.
Q_DECLARE_METATYPE(ListField)

// Runs a step helper and ends the test when it failed.
#define CHECKED(call)                                                                              \
    call;                                                                                          \
    if (QTest::currentTestFailed())                                                                \
    return

class TstStateHomeBloc : public QObject
{
    Q_OBJECT

    std::unique_ptr<BlocFixture> fx;

    // Builds a new fixture, by default with a request timeout of 2 seconds. A test that needs
    // another timeout calls it again and loses what init() had set up, so it must do so before it
    // adds routes or keeps references into the fixture.
    void start(int requestTimeoutSeconds = 2)
    {
        // Destroys the old fixture before the new one is built. The assignment alone would
        // construct the second while the first was still alive.
        fx.reset();
        fx = std::make_unique<BlocFixture>(requestTimeoutSeconds);
    }

    // Returns before the event is handled, so a test that goes on from here has to wait for a
    // request or a state before it checks anything.
    void post(HomeEvent event) { fx->bloc().add(std::move(event)); }

    // Posts and waits until every run has ended.
    void settle(HomeEvent event)
    {
        post(std::move(event));
        // A failed QVERIFY returns from this helper only. The test that called settle() goes on to
        // its next line unless the call is wrapped in CHECKED.
        QVERIFY(fx->waitIdle());
    }

private Q_SLOTS:
    // Qt Test calls init() before each test function and each data row, and cleanup() after it,
    // also when the test failed. No row therefore sees routes, states or a session left by
    // another.
    void init() { start(); }
    void cleanup() { fx.reset(); }

    // --- machinery ---

    void addQueuesAndDeliversInOrder()
    {
        // The spy has to be connected before the first post, or the count of three below would
        // miss deliveries.
        QSignalSpy delivered(&fx->bloc(), &HomeBloc::eventDelivered);
        post(OnLoadingLectures{});
        post(OnNoticeShown{});
        post(OnLoadingLectures{});
        QCOMPARE(delivered.count(), 0); // add only queues
        QVERIFY(fx->states().isEmpty());
        // QTRY_COMPARE runs the event loop while it waits, which is what lets the queued events
        // reach their handlers.
        QTRY_COMPARE(delivered.count(), 3);
        QCOMPARE(delivered.at(0).at(0).toString(), QStringLiteral("OnLoadingLectures"));
        QCOMPARE(delivered.at(1).at(0).toString(), QStringLiteral("OnNoticeShown"));
        QCOMPARE(delivered.at(2).at(0).toString(), QStringLiteral("OnLoadingLectures"));
        // Two toggles publish two states and bring the flag back.
        QCOMPARE(fx->states().size(), 2);
        // The toggle starts from false: the first event sets it, the third sets it back. The
        // notice event between them changes nothing, so it adds no state.
        QVERIFY(fx->states().at(0).isLoadingLectures());
        QVERIFY(!fx->states().at(1).isLoadingLectures());
    }

    void firstEmissionIsAlwaysPublished()
    {
        // A copy of the starting state, which states() does not contain: the list starts empty and
        // gets its first entry from the first publication.
        const HomeState before = fx->state();
        settle(OnNoticeShown{});
        QCOMPARE(fx->states().size(), 1);
        QCOMPARE(fx->states().first(), before); // equal, yet published: it was the first
        settle(OnNoticeShown{});
        // There is no subscription message to clear, so the rebuilt state equals the last one and
        // is dropped, just like the second OnNoticeShown.
        settle(OnEmptySubscriptionMessage{});
        QCOMPARE(fx->states().size(), 1);
    }

    void equalStatesAreDropped()
    {
        settle(OnChangeAnimation{2.5});
        QCOMPARE(fx->state().animationNum1(), 2.5);
        settle(OnChangeAnimation{2.5});
        // The count is 1 after two events: the first value was published, and the repeated 2.5
        // gave an equal state.
        QCOMPARE(fx->states().size(), 1);
        // Two back-to-back fetches: the second run's isLoading true adds nothing.
        fx->server().route("/api/home", FixtureResponse::json(200, R"({"data":{}})").held());
        // Forgets the animation state, so that the count below covers the two fetches alone.
        fx->clearStates();
        post(OnFetchHome{});
        post(OnFetchHome{});
        // Both replies are held, so at this point both runs have started and neither can have
        // ended. The one state seen comes from the first start.
        QVERIFY(fx->server().waitForRequests(2));
        QCOMPARE(fx->states().size(), 1);
        QVERIFY(fx->states().first().isLoading());
        // Without the release both runs would stay out and waitIdle() could not succeed before
        // their requests timed out.
        fx->server().releaseAll();
        QVERIFY(fx->waitIdle());
    }

    void loginAndNotices()
    {
        LoginModel login;
        login.id = 9;
        login.email = QStringLiteral("s@velarin.test");
        settle(OnLogin{login});
        // Compares the models behind the pointer by value, since the state holds its own object
        // and not the local one.
        QCOMPARE(*fx->state().loginResponse(), login);
        QVERIFY(!fx->state().isLoading());

        fx->server().route("/api/home",
                           FixtureResponse::json(200, R"({"status":"error","message":"Bad"})"));
        settle(OnFetchHome{});
        QCOMPARE(fx->state().notice().text(), QStringLiteral("Bad"));
        settle(OnNoticeShown{});
        // The message stays in the state until OnNoticeShown takes it out. A view that did not
        // post that event would find the same text in the following states.
        QCOMPARE(fx->state().notice().text(), QString());
    }

    // --- the list fetches ---

    void listFetch_data()
    {
        // Each row names the event, the path it must request, the list it must fill, one form
        // field to check and how many of three sent entries remain.
        QTest::addColumn<HomeEvent>("event");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<ListField>("target");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("kept"); // of 3 entries sent

        const auto courses = field(&HomeState::courses);
        // An empty key means that no form field is checked for this row.
        QTest::newRow("categories")
            << HomeEvent(OnFetchCategories{}) << QByteArray("/api/categories")
            << field(&HomeState::categories) << QStringLiteral("") << QStringLiteral("") << 3;
        // Three entries are sent and the first is dropped, so two remain. The event carries no
        // argument, yet the request has to name category_id -1.
        QTest::newRow("countries drop the first")
            << HomeEvent(OnFetchCountries{}) << QByteArray("/api/countries")
            << field(&HomeState::countries) << QStringLiteral("category_id") << QStringLiteral("-1")
            << 2;
        QTest::newRow("universities")
            << HomeEvent(OnFetchUniversities{7}) << QByteArray("/api/universities")
            << field(&HomeState::universities) << QStringLiteral("country_id")
            << QStringLiteral("7") << 3;
        // The two ids differ on purpose of the check: 4 must go out as university_id, and swapped
        // arguments would send 7 and fail.
        QTest::newRow("levels") << HomeEvent(OnFetchLevels{4, 7}) << QByteArray("/api/levels")
                                << field(&HomeState::levels) << QStringLiteral("university_id")
                                << QStringLiteral("4") << 3;
        // The second of the four arguments, 9, is the one that goes out as category_id. The values
        // are all different, so a mix-up shows.
        QTest::newRow("courses") << HomeEvent(OnFetchCourses{2, 9, 4, 7})
                                 << QByteArray("/api/courses") << courses
                                 << QStringLiteral("category_id") << QStringLiteral("9") << 3;
        // Same event type as the next row. The last argument chooses the path: false asks
        // /api/materials, true asks /api/materials/by/course.
        QTest::newRow("materials") << HomeEvent(OnFetchSubjects{5, 7, 4, 2, false})
                                   << QByteArray("/api/materials") << field(&HomeState::subjects)
                                   << QStringLiteral("course_id") << QStringLiteral("5") << 3;
        // With the flag set, the fourth argument, 2, is checked as level_id, while the row above
        // checks the first one as course_id.
        QTest::newRow("materials by course")
            << HomeEvent(OnFetchSubjects{5, 7, 4, 2, true})
            << QByteArray("/api/materials/by/course") << field(&HomeState::subjects)
            << QStringLiteral("level_id") << QStringLiteral("2") << 3;
        QTest::newRow("my courses")
            << HomeEvent(OnFetchMyCourses{}) << QByteArray("/api/my/courses")
            << field(&HomeState::myCourses) << QStringLiteral("") << QStringLiteral("") << 3;
        QTest::newRow("my materials")
            << HomeEvent(OnFetchMySubjects{}) << QByteArray("/api/my/materials")
            << field(&HomeState::mySubjects) << QStringLiteral("") << QStringLiteral("") << 3;
        QTest::newRow("news") << HomeEvent(OnFetchNewsFeed{}) << QByteArray("/api/news")
                              << field(&HomeState::newsFeed) << QStringLiteral("paginate")
                              << QStringLiteral("false") << 3;
        QTest::newRow("quiz") << HomeEvent(OnFetchQuiz{}) << QByteArray("/api/quizzes")
                              << field(&HomeState::quiz) << QStringLiteral("paginate")
                              << QStringLiteral("false") << 3;
    }

    // Runs one row twice over the same fixture: first with a good reply, then with an error reply,
    // so the second half starts from a filled list.
    void listFetch()
    {
        QFETCH(HomeEvent, event);
        QFETCH(QByteArray, path);
        QFETCH(ListField, target);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, kept);

        fx->server().route(path, FixtureResponse::json(200, BlocFixture::listReply(3)));
        // Taken before the event, to show below that the reply brought a new list object and did
        // not alter the old one.
        const void* before = target.instance(fx->state());
        // The event is copied into settle(), which leaves the local one intact for the second
        // round.
        settle(event);
        QCOMPARE(fx->server().requestCount(), 1);
        QCOMPARE(fx->server().lastRequest().path, path);
        if (!key.isEmpty())
            QCOMPARE(formValue(fx->server().lastRequest(), key), value);
        // One fetch publishes two states: isLoading true, then the new list together with
        // isLoading false. A list published apart from the flag would make three.
        QCOMPARE(fx->states().size(), 2);
        QVERIFY(fx->states().first().isLoading());
        const HomeState last = fx->states().last();
        QVERIFY(!last.isLoading());
        QVERIFY(target.instance(last) != before);
        QCOMPARE(target.size(last), kept);
        QCOMPARE(last.notice().text(), QString());

        // An error reply keeps the list and shows the message once.
        fx->server().route(
            path, FixtureResponse::json(200, R"({"status":"error","message":"Service says no"})"));
        // Read again after the success, because the error round has to be measured against the
        // filled list and not the initial one.
        const void* filled = target.instance(fx->state());
        settle(event);
        // The same object, not merely the same number of entries: an error reply leaves the
        // pointer in the state alone.
        QCOMPARE(target.instance(fx->state()), filled);
        QCOMPARE(fx->state().notice().text(), QStringLiteral("Service says no"));
        QVERIFY(!fx->state().isLoading());
    }

    // One entry sent leaves an empty list, and an empty reply has no first entry to drop and must
    // end the same way.
    void countriesDropTheFirstEntry_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("kept");
        QTest::newRow("three") << 3 << 2;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("none") << 0 << 0;
    }

    void countriesDropTheFirstEntry()
    {
        QFETCH(int, sent);
        QFETCH(int, kept);
        fx->server().route("/api/countries",
                           FixtureResponse::json(200, BlocFixture::listReply(sent)));
        // Holds a copy of the pointer, so the old list stays alive and a new one cannot turn up at
        // its address.
        const auto before = fx->state().countries();
        settle(OnFetchCountries{});
        // A new list even when both are empty, so the state is published.
        QVERIFY(fx->state().countries() != before);
        QCOMPARE(fx->state().countries()->size(), kept);
        // The check needs an entry to look at, and the other two rows keep none. With three sent,
        // the first one kept has id 2.
        if (kept)
            QCOMPARE(fx->state().countries()->first().id, 2);
    }

    // --- replies that cannot be decoded ---

    void undecodableReply_data()
    {
        // The rows go from the outside of a reply inwards: not JSON, not an object, no data, data
        // of the wrong type, a wrong element, a wrong field inside an element.
        QTest::addColumn<HomeEvent>("event");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        const QByteArray js("application/json");
        const HomeEvent categories = OnFetchCategories{};
        const QByteArray path("/api/categories");
        // The status is 200, so the body and its content type are what has to end this run with an
        // error.
        QTest::newRow("html page") << categories << path << 200 << QByteArray("text/html")
                                   << QByteArray("<html><body>Maintenance</body></html>");
        QTest::newRow("bare list") << categories << path << 200 << js << QByteArray("[1,2]");
        // A status of success does not help when data is missing: the list fetch still counts as
        // failed.
        QTest::newRow("data missing")
            << categories << path << 200 << js << QByteArray(R"({"status":"success"})");
        QTest::newRow("data an object")
            << categories << path << 200 << js << QByteArray(R"({"data":{"a":1}})");
        QTest::newRow("element not an object")
            << categories << path << 200 << js << QByteArray(R"({"data":[1]})");
        // The element is an object, but its id is a text where a number belongs. One such record
        // fails the whole list.
        QTest::newRow("record of the wrong shape")
            << categories << path << 200 << js << QByteArray(R"({"data":[{"id":"seven"}]})");
        // The mirror of the list rows: home expects an object under data, so here the list is the
        // wrong shape.
        QTest::newRow("home data a list") << HomeEvent(OnFetchHome{}) << QByteArray("/api/home")
                                          << 200 << js << QByteArray(R"({"data":[]})");
        QTest::newRow("profile data a text") << HomeEvent(OnFetchProfile{}) << QByteArray("/api/me")
                                             << 200 << js << QByteArray(R"({"data":"me"})");
        QTest::newRow("subscriptions data missing")
            << HomeEvent(OnCheckSubscription{}) << QByteArray("/api/check/subscription") << 200
            << js << QByteArray("{}");
    }

    void undecodableReply()
    {
        QFETCH(HomeEvent, event);
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        fx->server().route(path, FixtureResponse::text(status, body, contentType));
        // Shows that an undecodable reply is handled inside the run as an ordinary error.
        // runFailed is for exceptions, as in exceptionEndsOnlyThatRun.
        QSignalSpy failed(&fx->bloc(), &HomeBloc::runFailed);
        const HomeState before = fx->state();
        settle(event);
        const HomeState s = fx->state();
        QCOMPARE(s.notice().text(), ErrorTexts::error());
        QVERIFY(!s.isLoading());
        // These three compare pointers, so a row fails even if the old content was replaced by an
        // equal copy. They run for all rows, which also shows that a fetch does not touch its
        // neighbours.
        QVERIFY(s.categories() == before.categories());
        QVERIFY(s.homeResponse() == before.homeResponse());
        QVERIFY(s.loginResponse() == before.loginResponse());
        QCOMPARE(s.checkSubscriptionMessage(), QString());
        QCOMPARE(failed.count(), 0);
    }

    void signedOutReplyEndsQuietly()
    {
        // Signed in as far as the session knows, so the 401 means that the service has ended a
        // running sign-in.
        fx->session().token = QStringLiteral("tok-dead");
        fx->server().route("/api/categories",
                           FixtureResponse::json(401, R"({"message":"Unauthenticated."})"));
        settle(OnFetchCategories{});
        // The transport's reset posts OnLogout, which finds no token.
        QVERIFY(fx->waitForState([](const HomeState& s) { return s.isLogout(); }));
        QVERIFY(fx->waitIdle());
        // The text of the 401 reply is not shown as a notice; the isLogout flag is the sign the
        // view gets.
        QCOMPARE(fx->state().notice().text(), QString());
        QVERIFY(!fx->state().isLoading());
        QCOMPARE(fx->server().requestCount(), 1); // no logout request: nobody was signed in
    }

    // --- overlapping runs ---

    void isLoadingCountsRunsInFlight()
    {
        // Both replies are held, so the test decides which run ends first and can look at the
        // state in between.
        fx->server().route("/api/courses",
                           FixtureResponse::json(200, BlocFixture::listReply(2)).held());
        fx->server().route("/api/my/courses",
                           FixtureResponse::json(200, BlocFixture::listReply(1)).held());
        post(OnFetchCourses{1, 1, 1, 1});
        post(OnFetchMyCourses{});
        QVERIFY(fx->server().waitForRequests(2));
        QCOMPARE(fx->bloc().inFlight(), 2);

        // The index is looked up by path, because the two requests may have reached the server in
        // either order.
        fx->server().release(int(fx->server().heldPaths().indexOf("/api/courses")));
        QVERIFY(fx->waitForState([](const HomeState& s) { return s.courses()->size() == 2; }));
        // The other request is still out: the screen must keep its spinner.
        QVERIFY(fx->state().isLoading());

        // A call-less event names isLoading false too; it follows the count.
        post(OnFetchLectures{
            ReplyDecoder::list<CatalogueEntry>(QJsonObject{{"data", QJsonArray()}})});
        // The lectures were empty before, so the count is what shows that the event arrived. State
        // 1 is the spinner, state 2 the two courses, state 3 this new empty list; the second fetch
        // added none, since isLoading was already true.
        QTRY_VERIFY(fx->state().lectures()->isEmpty() && fx->states().size() == 3);
        QVERIFY(fx->state().isLoading());

        fx->server().releaseAll();
        QVERIFY(fx->waitForState(idle));
        QCOMPARE(fx->state().myCourses()->size(), 1);
        // Leaves out the first and the last state. With four states (spinner, courses, lectures,
        // own courses) it checks indexes 1 and 2, the ones published while a run was still out.
        for (qsizetype i = 1; i + 1 < fx->states().size(); ++i)
            QVERIFY2(fx->states().at(i).isLoading(), "isLoading dropped while a run was out");
    }

    void lastPostedRequestWins_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<bool>("olderFails");
        QTest::newRow("older answers last") << true << false;
        QTest::newRow("older answers first") << false << false;
        QTest::newRow("older answers last with an error") << true << true;
    }

    // Two runs of the same event type overlap. The newer one supersedes the older, so the older
    // reply is dropped whether it comes first or last, and its error message with it.
    void lastPostedRequestWins()
    {
        QFETCH(bool, reversed);
        QFETCH(bool, olderFails);
        // The reply is built per request from country_id, so the names in the list tell which
        // request filled it. Country 1 is the older request, country 2 the newer.
        fx->server().route("/api/universities", [olderFails](const FixtureRequest& r) {
            const QString country = formValue(r, QStringLiteral("country_id"));
            if (olderFails && country == QLatin1String("1"))
                return FixtureResponse::json(200, R"({"status":"error","message":"Old"})").held();
            return FixtureResponse::json(
                       200, BlocFixture::listReply(2, QStringLiteral("country ") + country))
                .held();
        });
        post(OnFetchUniversities{1});
        post(OnFetchUniversities{2});
        QVERIFY(fx->server().waitForRequests(2));
        // Reversed release answers country 2 first and country 1 after it, the order in which a
        // late reply could overwrite the newer list.
        if (reversed)
            fx->server().releaseAllReversed();
        else
            fx->server().releaseAll();
        QVERIFY(fx->waitIdle());
        QCOMPARE(fx->state().universities()->size(), 2);
        QVERIFY(fx->state().universities()->first().name.startsWith(QStringLiteral("country 2")));
        // In the row where the older request fails, its "Old" text must not appear either.
        QCOMPARE(fx->state().notice().text(), QString());
        QVERIFY(!fx->state().isLoading());
        // Looks through all published states, because a list of country 1 shown for a moment and
        // then replaced would pass the checks on the final state.
        for (const HomeState& s : fx->states()) {
            for (const CatalogueEntry& u : *s.universities())
                QVERIFY2(!u.name.startsWith(QStringLiteral("country 1")), "older reply shown");
        }
    }

    void runsOfOtherTypesAreNotStale()
    {
        // Both fill `materials`, but a by-course fetch is the same event type: only the
        // categories run below is of another type and must land.
        fx->server().route("/api/categories",
                           FixtureResponse::json(200, BlocFixture::listReply(1)).held());
        fx->server().route("/api/quizzes", FixtureResponse::json(200, BlocFixture::listReply(2)));
        // Posted first, so this is the older run when the quiz reply lands. If staleness were
        // counted across event types, its reply would be dropped and the last wait would fail.
        post(OnFetchCategories{});
        post(OnFetchQuiz{});
        QVERIFY(fx->waitForState([](const HomeState& s) { return s.quiz()->size() == 2; }));
        fx->server().releaseAll();
        QVERIFY(fx->waitForState([](const HomeState& s) { return s.categories()->size() == 1; }));
    }

    // --- purchases ---

    void purchase_data()
    {
        QTest::addColumn<HomeEvent>("event");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("ownPath");
        QTest::addColumn<ListField>("own");
        QTest::newRow("course") << HomeEvent(OnBuyCourse{12, QStringLiteral("0123456789")})
                                << QByteArray("/api/buy/course") << QByteArray("/api/my/courses")
                                << field(&HomeState::myCourses);
        QTest::newRow("material") << HomeEvent(OnBuySubject{34, QStringLiteral("0123456789")})
                                  << QByteArray("/api/buy/material")
                                  << QByteArray("/api/my/materials")
                                  << field(&HomeState::mySubjects);
    }

    // Follows a successful purchase from the code fields through the purchase request and the
    // notice to the follow-up fetch of the student's own list.
    void purchase()
    {
        QFETCH(HomeEvent, event);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, ownPath);
        QFETCH(ListField, own);
        fx->server().route(
            path, FixtureResponse::json(200, R"({"status":"success","message":"Bought"})"));
        fx->server().route(ownPath, FixtureResponse::json(200, BlocFixture::listReply(1)));
        // Both fields are filled in both rows, since a success clears the two of them whichever
        // kind was bought.
        PurchaseCodes& codes = fx->context().purchaseCodes();
        codes.courses.setText(QStringLiteral("0123456789"));
        codes.subjects.setText(QStringLiteral("0123456789"));
        // Covers the purchase and the fetch it causes, so both requests are on record afterwards.
        settle(event);
        // The code has done its work: no dialog offers it again.
        QCOMPARE(codes.courses.text(), QString());
        QCOMPARE(codes.subjects.text(), QString());

        const QList<FixtureRequest> wire = fx->server().requests();
        // Exactly two requests, and the order matters: asking for the own list before the purchase
        // was answered could bring back a list without the new item.
        QCOMPARE(wire.size(), 2);
        QCOMPARE(wire.at(0).path, path);
        QCOMPARE(formValue(wire.at(0), QStringLiteral("code")), QStringLiteral("0123456789"));
        QCOMPARE(wire.at(1).path, ownPath);

        // The notice is published before the follow-up fetch shows its spinner.
        const QList<HomeState>& states = fx->states();
        // The expected sequence is spinner, success notice, spinner again, own list. The search
        // finds the first state with the notice, normally index 1.
        qsizetype success = -1;
        for (qsizetype i = 0; i < states.size(); ++i) {
            if (states.at(i).notice().text() == Velarin::tr("Success")) {
                success = i;
                break;
            }
        }
        // Rejects both -1, where the notice was not found, and 0, where the spinner should be.
        QVERIFY(success > 0);
        QVERIFY(!states.at(success).isLoading());
        // The notice must not wait for the own list, which is still empty at this point and holds
        // one entry in the last state.
        QCOMPARE(own.size(states.at(success)), 0);
        QVERIFY(states.at(success + 1).isLoading());
        QCOMPARE(own.size(states.last()), 1);
        QVERIFY(!states.last().isLoading());
    }

    void purchaseRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        // Two forms of refusal: a 422 without a status field, and a 200 whose status says error.
        // Both show the message of the service.
        QTest::newRow("field errors without status")
            << 422
            << QByteArray(R"({"message":"The code field is required.","errors":{"code":["x"]}})")
            << QStringLiteral("The code field is required.");
        QTest::newRow("business refusal")
            << 200 << QByteArray(R"({"status":"error","message":"Code already used"})")
            << QStringLiteral("Code already used");
    }

    void purchaseRefused()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        fx->server().route("/api/buy/course", FixtureResponse::json(status, body));
        PurchaseCodes& codes = fx->context().purchaseCodes();
        codes.courses.setText(QStringLiteral("1"));
        settle(OnBuyCourse{12, QStringLiteral("1")});
        QCOMPARE(fx->state().notice().text(), shown);
        QCOMPARE(codes.courses.text(), QStringLiteral("1")); // kept to be corrected
        // A refusal is a definite answer, so nothing was bought and the list needs no refresh.
        // Compare the lost answers in the next test.
        QCOMPARE(fx->server().requestCount(), 1);            // no own-list fetch
    }

    // A purchase whose answer was lost may have gone through at the service: the own list is
    // fetched again, by the kind of failure, whatever language the app switched to meanwhile.
    void purchaseWithoutAnAnswerFetchesTheOwnList_data()
    {
        // Carried as an int, so the enum needs no meta-type of its own; the test converts it back.
        QTest::addColumn<int>("fault"); // FixtureResponse::Fault
        QTest::addColumn<int>("status");
        QTest::newRow("timed out") << int(FixtureResponse::Fault::NeverAnswer) << 200;
        QTest::newRow("cut short") << int(FixtureResponse::Fault::Truncate) << 200;
        QTest::newRow("server fault") << int(FixtureResponse::Fault::None) << 503;
    }

    void purchaseWithoutAnAnswerFetchesTheOwnList()
    {
        QFETCH(int, fault);
        QFETCH(int, status);
        // Replaces the fixture from init() with one that gives up after 1 second, so the row that
        // gets no answer ends soon. It comes before anything takes hold of the fixture.
        start(1);
        LanguageHost language;
        language.setLocale(QLocale(QStringLiteral("en_US")));
        FixtureResponse lost = FixtureResponse::json(status, R"({"status":"success","data":[]})");
        lost.fault = FixtureResponse::Fault(fault);
        // The answer is delayed by 300 ms and the language changes after about 100 ms, so the
        // failure falls into a time when the app speaks another language than at the post.
        fx->server().route("/api/buy/material", lost.withDelay(300));
        fx->server().route("/api/my/materials",
                           FixtureResponse::json(200, BlocFixture::listReply(1)));
        post(OnBuySubject{34, QStringLiteral("0123456789")});
        // qWait runs the event loop, so the purchase can go out while the first language is still
        // set.
        QTest::qWait(100);
        language.setLocale(QLocale(QStringLiteral("ar_AE")));
        // The limit of 8 seconds leaves room for the 1 second timeout and the fetch that follows
        // it.
        QVERIFY(
            fx->waitForState([](const HomeState& s) { return s.mySubjects()->size() == 1; }, 8000));
        QVERIFY(fx->waitIdle());
        const QList<FixtureRequest> wire = fx->server().requests();
        QCOMPARE(wire.size(), 2);
        QCOMPARE(wire.at(1).path, QByteArray("/api/my/materials"));
        // The notice is searched in all states, because the follow-up fetch publishes more states
        // after the one that first showed it.
        bool shownUnknown = false;
        for (const HomeState& s : fx->states())
            shownUnknown = shownUnknown || s.notice().text() == ErrorTexts::error();
        QVERIFY(shownUnknown);
    }

    // --- logout ---

    void logoutWithoutToken()
    {
        QSignalSpy navigate(&fx->bloc(), &HomeBloc::navigateToLogin);
        const HomeState before = fx->state();
        settle(OnLogout{});
        QCOMPARE(fx->states().size(), 1);
        QVERIFY(fx->state().isLogout());
        // Built from the starting state with one flag changed, so the comparison also proves that
        // the logout altered nothing else.
        QCOMPARE(fx->state(), before.rebuild([](HomeStateBuilder& b) { b.setIsLogout(true); }));
        settle(OnLogout{});
        // The flag is already set, so a second logout gives an equal state and publishes nothing.
        QCOMPARE(fx->states().size(), 1);
        // Without a token the flag in the state is the whole effect: no signal to open the login
        // screen and no request.
        QCOMPARE(navigate.count(), 0);
        QCOMPARE(fx->server().requestCount(), 0);
    }

    void logoutWithToken_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("success") << QByteArray(R"({"status":"success","message":"Logged out"})")
                                 << QStringLiteral("Logged out");
        QTest::newRow("error") << QByteArray(R"({"status":"error","message":"Already out"})")
                               << QStringLiteral("Already out");
    }

    void logoutWithToken()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        fx->session().token = QStringLiteral("tok-live");
        // The token lives in the session and in the secret store. Both are filled here, so that
        // the checks below can show both being emptied.
        fx->context().secretStore().writeToken(QStringLiteral("tok-live"));
        fx->server().route("/api/logout", FixtureResponse::json(200, body).held());
        QSignalSpy navigate(&fx->bloc(), &HomeBloc::navigateToLogin);
        // Uses post() and not settle(), because the held reply would keep the run from ending.
        post(OnLogout{});
        QVERIFY(fx->server().waitForRequests(1));
        // The login screen is up and the token gone before the service has answered.
        QCOMPARE(navigate.count(), 1);
        QVERIFY(fx->session().token.isEmpty());
        QVERIFY(fx->state().isLoading());
        // The session token is already empty, yet the request carries the old one. The header
        // therefore depends on the token being taken before the session is cleared.
        QCOMPARE(fx->server().lastRequest().header("Authorization"), QByteArray("Bearer tok-live"));
        fx->server().releaseAll();
        QVERIFY(fx->waitForState(idle));
        // Both rows show the text of the service. An error reply does not undo the logout, since
        // the token was removed before it came.
        QCOMPARE(fx->state().notice().text(), shown);
        QCOMPARE(QCoro::waitFor(fx->context().secretStore().readToken()), QString());
        // The flag stays false on this path, where navigateToLogin has done its work. It is set
        // when OnLogout finds no token.
        QVERIFY(!fx->state().isLogout());
    }

    // Student A signed in with own lists, a lecture list, a subscription notice, a stored
    // watermark and a saved position.
    void signInStudentA()
    {
        LoginModel a;
        a.id = 11;
        a.email = QStringLiteral("a@v.test");
        a.watermark = QStringLiteral("WM-A");
        // The login goes first, because a sign-in empties the own lists and would wipe what the
        // fetches below bring in.
        settle(OnLogin{a});
        fx->session().token = QStringLiteral("tok-A");
        fx->session().waterMark = a.watermark;
        Preferences::save(QStringLiteral("key_WaterMark"), a.watermark);
        // The key is the position id set in the session below, so the entry stands for this
        // student's place and must go with them.
        Preferences::save(QStringLiteral("101"), QStringLiteral("30"));
        // A setting that does not belong to the student. It is here to show that leaving removes
        // chosen keys and not the whole file.
        Preferences::save(QStringLiteral("key_Language"), QStringLiteral("en"));
        fx->session().positionId = 101;
        fx->server().route("/api/my/courses",
                           FixtureResponse::json(200, BlocFixture::listReply(2)));
        fx->server().route("/api/my/materials",
                           FixtureResponse::json(200, BlocFixture::listReply(1)));
        fx->server().route(
            "/api/check/subscription",
            FixtureResponse::json(200,
                                  R"({"data":[{"course":{"id":1,"name":"C1"},"material":null}]})"));
        fx->server().route("/api/get/material/videos",
                           FixtureResponse::json(200, BlocFixture::listReply(3)));
        settle(OnFetchMyCourses{});
        settle(OnFetchMySubjects{});
        settle(OnCheckSubscription{});
        post(OnFetchLectures{ReplyDecoder::list<CatalogueEntry>(
            QJsonDocument::fromJson(BlocFixture::listReply(3)).object())});
        QVERIFY(fx->waitIdle());
        // These checks guard the tests that use the helper: a list that was empty from the start
        // would make "it is empty afterwards" prove nothing.
        QCOMPARE(fx->state().myCourses()->size(), 2);
        QCOMPARE(fx->state().mySubjects()->size(), 1);
        QCOMPARE(fx->state().lectures()->size(), 3);
        QVERIFY(!fx->state().checkSubscriptionMessage().isEmpty());
    }

    // Whether the student leaves by logging out or is signed out by the service, nothing of
    // theirs stays: in the session, in the state or in the settings file.
    void leavingForgetsTheStudent_data()
    {
        QTest::addColumn<bool>("byService");
        QTest::newRow("logout") << false;
        QTest::newRow("signed out by the service") << true;
    }

    void leavingForgetsTheStudent()
    {
        QFETCH(bool, byService);
        CHECKED(signInStudentA());
        SavedReplies& saved = fx->context().savedReplies();
        // The fetches in the helper have also written their replies to disk, so there is something
        // for the departure to delete.
        QCOMPARE(saved.load().myCourses->size(), 2);
        // A 401 to any fetch is enough. The news feed is used because it is not one of the own
        // lists checked below.
        if (byService) {
            fx->server().route("/api/news",
                               FixtureResponse::json(401, R"({"message":"Unauthenticated."})"));
            post(OnFetchNewsFeed{});
            QVERIFY(fx->waitForState([](const HomeState& s) { return s.isLogout(); }));
        } else {
            post(OnLogout{});
        }
        QVERIFY(fx->waitIdle());
        const HomeState& s = fx->state();
        QCOMPARE(*s.loginResponse(), LoginModel());
        QVERIFY(s.myCourses()->isEmpty());
        QVERIFY(s.mySubjects()->isEmpty());
        QVERIFY(s.lectures()->isEmpty());
        QCOMPARE(s.checkSubscriptionMessage(), QString());
        QVERIFY(fx->session().token.isEmpty());
        QCOMPARE(fx->session().waterMark, QString());
        // -1 stands for no position.
        QCOMPARE(fx->session().positionId, -1);
        QVERIFY(!Preferences::contains(QStringLiteral("key_WaterMark")));
        QVERIFY(!Preferences::contains(QStringLiteral("101")));
        QCOMPARE(Preferences::getString(QStringLiteral("key_Language")), QStringLiteral("en"));
        // On disk too, not only in the store's memory.
        const QString file = [] {
            // A file that cannot be opened gives an empty text, which would pass the watermark
            // check unnoticed. The later check for key_Language fails in that case and so covers
            // it.
            QFile f(Preferences::filePath());
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        }();
        QVERIFY(!file.contains(QLatin1String("WM-A")));
        QVERIFY(file.contains(QLatin1String("key_Language")));
        // The whole directory has to go, not just the file of the current login.
        QVERIFY(!QDir(saved.directory()).exists());
    }

    // Categories fetched before the sign-in are saved for the student who signs in, and
    // nothing saved for an earlier login stays.
    void signInSavesTheCategoriesOnScreen()
    {
        fx->server().route(
            "/api/categories",
            FixtureResponse::json(200, BlocFixture::listReply(4, QStringLiteral("c"))));
        // Fetched while the session has no token, so the categories exist on screen before there
        // is a student to save them for.
        settle(OnFetchCategories{});
        SavedReplies& saved = fx->context().savedReplies();
        fx->session().token = QStringLiteral("tok-old");
        saved.saveMyCourses({CatalogueEntry()});
        // Asked for while the old token is still set, to keep the name of the earlier login's file
        // for the last check.
        const QString oldFile = saved.currentFile();

        // The token is in place before OnLogin, because saving happens in that handler and must
        // count for the new login.
        fx->session().token = QStringLiteral("tok-A");
        LoginModel a;
        a.id = 11;
        settle(OnLogin{a});
        // load() gives optionals, and the expected value is wrapped in one, so a missing entry
        // fails the comparison and is not dereferenced.
        QCOMPARE(saved.load().categories, std::optional(*fx->state().categories()));
        QVERIFY(!saved.load().myCourses);
        QVERIFY(!QFile::exists(oldFile));
    }

    // The saved replies show at once and fill only what no reply has filled yet; the next
    // good reply replaces them on screen and on disk.
    void savedDataUntilTheServiceAnswers()
    {
        // Set before anything is saved: without a token there would be no saved data to show, as
        // the end of this test checks.
        fx->session().token = QStringLiteral("tok-A");
        SavedReplies& saved = fx->context().savedReplies();
        CatalogueEntry category;
        category.id = 1;
        category.name = QStringLiteral("saved");
        saved.saveCategories({category});
        CatalogueEntry course;
        course.id = 2;
        saved.saveMyCourses({course});
        MaterialModel subject;
        subject.id = 3;
        saved.saveMyMaterials({subject});
        HomeModel home;
        home.slider = QStringList{QStringLiteral("http://127.0.0.1:1/s.jpg")};
        saved.saveHome(home);

        // Own subjects came from the service first: they stay.
        fx->server().route(
            "/api/my/materials",
            FixtureResponse::json(200, BlocFixture::listReply(2, QStringLiteral("fresh"), 7)));
        settle(OnFetchMySubjects{});
        // Keeps the list that came from the service, with ids from 7 on, against the saved one
        // with id 3. OnShowSaved must leave it in place.
        const MaterialList fresh = fx->state().mySubjects();
        settle(OnShowSaved{});
        QCOMPARE(fx->state().categories()->first().name, QStringLiteral("saved"));
        QCOMPARE(fx->state().myCourses()->first().id, 2);
        QCOMPARE(fx->state().homeResponse()->slider, home.slider);
        QCOMPARE(fx->state().mySubjects(), fresh);

        fx->server().route(
            "/api/categories",
            FixtureResponse::json(200, BlocFixture::listReply(3, QStringLiteral("live"))));
        settle(OnFetchCategories{});
        QCOMPARE(fx->state().categories()->size(), 3);
        // The good reply has replaced the saved entry on disk as well: three categories where one
        // was stored.
        QCOMPARE(saved.load().categories->size(), 3);
        // The id is 7 and not the 3 saved at the start, so the earlier fetch of the own subjects
        // reached the disk too.
        QCOMPARE(saved.load().myMaterials->first().id, 7);

        // A visitor has nothing saved to show.
        fx->session().token.clear();
        const HomeState before = fx->state();
        settle(OnShowSaved{});
        // Stronger than equality: nothing was published at all, so the state is still the very
        // same object.
        QVERIFY(fx->state().isSameInstance(before));
    }

    // A reply for the student who left arrives after the logout (or after the next sign-in):
    // it is dropped, whatever it would have filled.
    void lateReplyOfTheStudentBefore_data()
    {
        QTest::addColumn<HomeEvent>("event");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("nextSignsIn");
        const QByteArray list = BlocFixture::listReply(2);
        // Carries a watermark, so the profile rows can show that a dropped reply leaves neither
        // state nor session nor settings changed.
        const QByteArray me = R"({"data":{"id":11,"email":"a@v.test","watermark":"WM-A"}})";
        const QByteArray ended = R"({"data":[{"course":{"id":1,"name":"C1"},"material":null}]})";
        // Four requests, each with and without a following sign-in, give eight rows.
        for (bool next : {false, true}) {
            const char* when = next ? ", the next student signed in" : "";
            QTest::addRow("own courses%s", when)
                << HomeEvent(OnFetchMyCourses{}) << QByteArray("/api/my/courses") << list << next;
            QTest::addRow("own subjects%s", when)
                << HomeEvent(OnFetchMySubjects{}) << QByteArray("/api/my/materials") << list
                << next;
            QTest::addRow("profile%s", when)
                << HomeEvent(OnFetchProfile{}) << QByteArray("/api/me") << me << next;
            QTest::addRow("subscriptions%s", when)
                << HomeEvent(OnCheckSubscription{}) << QByteArray("/api/check/subscription")
                << ended << next;
        }
    }

    void lateReplyOfTheStudentBefore()
    {
        QFETCH(HomeEvent, event);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, nextSignsIn);
        fx->session().token = QStringLiteral("tok-A");
        fx->server().route(path, FixtureResponse::json(200, reply).held());
        post(event);
        QVERIFY(fx->server().waitForRequests(1));
        post(OnLogout{});
        QVERIFY(fx->server().waitForRequests(2));
        // The logout run ends on its own while the fetch is still held. Waiting for a count of 1
        // makes sure that the logout has fully finished before the next student signs in.
        QTRY_COMPARE(fx->bloc().inFlight(), 1);
        // Built in both cases, because the expected watermark below reads it; the login itself is
        // posted only when the row asks for it.
        LoginModel b;
        b.id = 12;
        b.watermark = QStringLiteral("WM-B");
        if (nextSignsIn) {
            // The session is filled before OnLogin is posted, so the late reply meets a session
            // that already belongs to the next student.
            fx->session().token = QStringLiteral("tok-B");
            fx->session().waterMark = b.watermark;
            post(OnLogin{b});
            QVERIFY(
                fx->waitForState([](const HomeState& s) { return s.loginResponse()->id == 12; }));
        }
        // Taken while the late fetch is still in flight, so isLoading is true here. Ending that
        // run may clear this flag and change nothing else.
        const HomeState before = fx->state();
        fx->server().releaseAll();
        QVERIFY(fx->waitIdle());
        QCOMPARE(fx->state(),
                 before.rebuild([](HomeStateBuilder& builder) { builder.setIsLoading(false); }));
        QCOMPARE(fx->session().waterMark, nextSignsIn ? b.watermark : QString());
        // Nothing in this test stores a watermark, so a key found here could come only from the
        // dropped profile reply.
        QVERIFY(!Preferences::contains(QStringLiteral("key_WaterMark")));
    }

    // A sign-in starts from empty own lists, whoever was signed in before.
    void signInStartsWithEmptyOwnLists()
    {
        CHECKED(signInStudentA());
        LoginModel b;
        b.id = 12;
        // No logout comes between the two students, so the emptying checked below has to be done
        // by the login itself.
        settle(OnLogin{b});
        QCOMPARE(fx->state().loginResponse()->id, 12);
        QVERIFY(fx->state().myCourses()->isEmpty());
        QVERIFY(fx->state().mySubjects()->isEmpty());
        QVERIFY(fx->state().lectures()->isEmpty());
        QCOMPARE(fx->state().checkSubscriptionMessage(), QString());
    }

    // --- profile ---

    void fetchProfileCopiesTheWatermark()
    {
        fx->server().route("/api/me",
                           FixtureResponse::json(
                               200, R"({"data":{"id":3,"email":"s@v.test","watermark":"WM-3"}})"));
        settle(OnFetchProfile{});
        QCOMPARE(fx->state().loginResponse()->id, 3);
        QCOMPARE(fx->session().waterMark, QStringLiteral("WM-3"));
        // The watermark goes to two places, the session for the running app and the settings under
        // key_WaterMark.
        QCOMPARE(Preferences::getString(QStringLiteral("key_WaterMark")), QStringLiteral("WM-3"));

        fx->server().route("/api/me",
                           FixtureResponse::json(200, R"({"status":"error","message":"Nope"})"));
        const auto login = fx->state().loginResponse();
        settle(OnFetchProfile{});
        // Compares pointers: the failed fetch keeps the login object of the successful one, and
        // the watermark in the session with it.
        QVERIFY(fx->state().loginResponse() == login);
        QCOMPARE(fx->state().notice().text(), QStringLiteral("Nope"));
        QCOMPARE(fx->session().waterMark, QStringLiteral("WM-3"));
    }

    void updateProfileKeepsTheOtherFields()
    {
        LoginModel login;
        login.id = 9;
        login.name = QStringLiteral("Old");
        login.email = QStringLiteral("old@v.test");
        login.phone = QStringLiteral("0700000000");
        login.mobileId = QStringLiteral("device-9");
        login.watermark = QStringLiteral("WM-9");
        login.notiId = QStringLiteral("windows");
        // All fields are filled beforehand, so that one lost in the update shows up as a
        // difference.
        settle(OnLogin{login});
        fx->server().route(
            "/api/update/profile",
            FixtureResponse::json(200, R"({"status":"success","data":{"name":"ignored"}})"));
        // The event takes name, password, phone and email, while the form sends name, email,
        // password and phone. The checks on the order below pin the form's order.
        settle(OnUpdateProfile{QStringLiteral("New"), QStringLiteral("pw-1"),
                               QStringLiteral("0799999999"), QStringLiteral("new@v.test")});

        const QList<QPair<QString, QString>> sent = fx->server().lastRequest().formFields();
        QCOMPARE(sent.size(), 4);
        QCOMPARE(sent.at(0).first, QStringLiteral("name"));
        QCOMPARE(sent.at(1).first, QStringLiteral("email"));
        QCOMPARE(sent.at(2), qMakePair(QStringLiteral("password"), QStringLiteral("pw-1")));
        QCOMPARE(sent.at(3).first, QStringLiteral("phone"));

        // Three fields change and the rest stay. The new values are those of the event, not those
        // of the reply, whose name "ignored" must not appear.
        LoginModel expected = login;
        expected.name = QStringLiteral("New");
        expected.email = QStringLiteral("new@v.test");
        expected.phone = QStringLiteral("0799999999");
        QCOMPARE(*fx->state().loginResponse(), expected);
        QCOMPARE(fx->state().notice().text(), Velarin::tr("Success"));
    }

    void updateProfileRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        // Without a status field, an error on the email gives its own text, and the message
        // "taken" is not used.
        QTest::newRow("email, no status")
            << QByteArray(R"({"message":"taken","errors":{"email":["x"]}})")
            << ErrorTexts::emailError();
        // The same field error together with status error gives the general text. The status
        // therefore makes a difference that the row above does not have.
        QTest::newRow("only email with status error")
            << QByteArray(R"({"status":"error","message":"m","errors":{"email":["x"]}})")
            << ErrorTexts::error();
        // Two fields fail and one text is shown. The password wins although phone comes first in
        // the body, so the choice follows a fixed order of fields.
        QTest::newRow("password before phone")
            << QByteArray(R"({"errors":{"phone":["x"],"password":["y"]}})")
            << ErrorTexts::password();
        // The device id is likewise looked at before the phone number.
        QTest::newRow("device before phone")
            << QByteArray(R"({"errors":{"phone":["x"],"mobile_id":["y"]}})")
            << ErrorTexts::phoneTaken();
        QTest::newRow("phone") << QByteArray(R"({"errors":{"phone":["x"]}})")
                               << ErrorTexts::phoneError();
        QTest::newRow("name") << QByteArray(R"({"errors":{"name":["x"]}})")
                              << ErrorTexts::dataError();
        QTest::newRow("another kind of field")
            << QByteArray(R"({"errors":{"code":["x"]}})") << ErrorTexts::error();
        QTest::newRow("message only")
            << QByteArray(R"({"status":"error","message":"Server says no"})")
            << QStringLiteral("Server says no");
        // An empty message falls back to the general text, so the user does not get a blank
        // notice.
        QTest::newRow("no text at all")
            << QByteArray(R"({"status":"error","message":""})") << ErrorTexts::error();
    }

    void updateProfileRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        fx->server().route("/api/update/profile", FixtureResponse::json(422, body));
        const auto login = fx->state().loginResponse();
        settle(OnUpdateProfile{QStringLiteral("N"), QStringLiteral("p"), QStringLiteral("1"),
                               QStringLiteral("e")});
        QCOMPARE(fx->state().notice().text(), shown);
        // Guards the comparison above, which would also pass if the expected text itself were
        // empty.
        QVERIFY(!fx->state().notice().text().isEmpty());
        QVERIFY(fx->state().loginResponse() == login);
    }

    // --- site ---

    void fetchHome()
    {
        fx->server().route(
            "/api/home",
            FixtureResponse::json(
                200, R"({"data":{"slider":["a.png","b.png"],"info":{"id":1,"site_name":"V"}}})"));
        settle(OnFetchHome{});
        // The slider is optional in the model, so the dereference relies on the reply having
        // filled it.
        QCOMPARE(*fx->state().homeResponse()->slider, QStringList({"a.png", "b.png"}));
        QCOMPARE(fx->state().homeResponse()->info->siteName, QStringLiteral("V"));
    }

    void subscriptionMessage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringLiteral("Subscription ended for A,B,C");
        QTest::newRow("ar") << QStringLiteral("ar") << QStringLiteral("تم انتهاء اشتراك A,B,C");
    }

    void subscriptionMessage()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // The language of the message is taken from the session here; no locale is set in this
        // test.
        fx->session().language = language;
        // The first entry gives A and B, course before material, the second gives C, and the third
        // has neither and adds nothing. Together they make "A,B,C" without empty places.
        fx->server().route("/api/check/subscription", FixtureResponse::json(200, R"({"data":[
            {"course":{"id":1,"name":"A"},"material":{"id":2,"name":"B"}},
            {"course":{"id":3,"name":"C"},"material":null},
            {"course":null,"material":null}]})"));
        settle(OnCheckSubscription{});
        QCOMPARE(fx->state().checkSubscriptionMessage(), expected);
        settle(OnEmptySubscriptionMessage{});
        QCOMPARE(fx->state().checkSubscriptionMessage(), QString());
    }

    void noEndedSubscriptionOnlyClearsLoading()
    {
        fx->server().route("/api/check/subscription", FixtureResponse::json(200, R"({"data":[]})"));
        const HomeState before = fx->state();
        settle(OnCheckSubscription{});
        // The spinner goes on and off again, and the second state equals the one before the event.
        QCOMPARE(fx->states().size(), 2);
        QCOMPARE(fx->states().last(), before);
        QCOMPARE(fx->state().checkSubscriptionMessage(), QString());
    }

    // --- videos ---

    void fetchVideos_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<int>("videos"); // -1: unchanged
        QTest::addColumn<QString>("shown");
        // The second lecture has no video_code and still counts, so both entries are kept.
        QTest::newRow("lectures") << QByteArray(R"({"data":[{"id":1,"video_code":"a"},{"id":2}]})")
                                  << 2 << QStringLiteral("");
        QTest::newRow("error reply") << QByteArray(R"({"status":"error","message":"No access"})")
                                     << -1 << QStringLiteral("No access");
        QTest::newRow("data not a list")
            << QByteArray(R"({"data":{"id":1}})") << -1 << ErrorTexts::error();
    }

    void fetchVideos()
    {
        QFETCH(QByteArray, response);
        QFETCH(int, videos);
        QFETCH(QString, shown);
        const auto before = fx->state().lectures();
        // The event brings a reply that is decoded already. The handler sends no request itself
        // and only moves the result, a list or an error, into the state.
        settle(OnFetchLectures{
            ReplyDecoder::list<CatalogueEntry>(QJsonDocument::fromJson(response).object())});
        QCOMPARE(fx->server().requestCount(), 0);
        QVERIFY(!fx->state().isLoading());
        QCOMPARE(fx->state().notice().text(), shown);
        if (videos < 0)
            QVERIFY(fx->state().lectures() == before);
        else
            QCOMPARE(fx->state().lectures()->size(), videos);
    }

    // --- run boundary ---

    void exceptionEndsOnlyThatRun()
    {
        // Makes the view fail once. The state that ends the run is published through the same
        // connection and has to get through.
        bool thrown = false;
        // The context object of the connection. It is declared after the flag and so destroyed
        // before it, which ends the connection while the captured reference is still valid.
        QObject guard;
        connect(&fx->bloc(), &HomeBloc::stateChanged, &guard, [&thrown](const HomeState& s) {
            if (s.isLoading() && !thrown) {
                thrown = true;
                // Thrown inside the signal that the run emits, so the exception travels back into
                // the running handler.
                throw std::runtime_error("view failed");
            }
        });
        QSignalSpy failed(&fx->bloc(), &HomeBloc::runFailed);
        settle(OnFetchHome{});
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("OnFetchHome"));
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("view failed"));
        // The failed run has been taken out of the count. Otherwise isLoading would stay true for
        // all later runs.
        QCOMPARE(fx->bloc().inFlight(), 0);
        QVERIFY(!fx->state().isLoading());
        // The machine goes on.
        fx->server().route("/api/categories",
                           FixtureResponse::json(200, BlocFixture::listReply(2)));
        settle(OnFetchCategories{});
        QCOMPARE(fx->state().categories()->size(), 2);
    }

    void runOutlivingItsMachineDoesNothing()
    {
        fx->server().route("/api/home", FixtureResponse::json(200, R"({"data":{}})").held());
        // A second machine beside the one in the fixture, using the same connection and store. It
        // is held by a plain pointer, because the test deletes it in the middle of a run.
        auto* machine = new HomeBloc(fx->context().httpManager(), fx->context().secretStore());
        int published = 0;
        QObject guard;
        connect(machine, &HomeBloc::stateChanged, &guard, [&published] { ++published; });
        machine->add(OnFetchHome{});
        QVERIFY(fx->server().waitForRequests(1));
        // The one state so far is the spinner, and the number must not grow from here.
        QCOMPARE(published, 1);
        // The run is still waiting for the held reply and now outlives its machine. When it
        // resumes, it must not touch the deleted object.
        delete machine;
        fx->server().releaseAll();
        QTest::qWait(
            100); // the reply reaches the gone machine's run meanwhile; it must publish nothing
        QCOMPARE(published, 1);
    }
};

// Provides main() with the application object that the event loop needs. The class is declared in
// a .cpp file, so its generated moc code has to be included below it.
QTEST_MAIN(TstStateHomeBloc)
#include "tst_state_home_bloc.moc"
