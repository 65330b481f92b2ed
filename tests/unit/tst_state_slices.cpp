// The slices of HomeState: which fields make up each one, and HomeBloc's slice signals, each
// emitted exactly when its slice changed (a news reply does not wake the catalogue, a notice
// does not wake the lists).
#include <QSignalSpy>
#include <QtTest>

#include "api/reply_decoder.h"
#include "bloc_fixture.h"
#include "state/home_slices.h"

using namespace velarin;

using Update = std::function<void(HomeStateBuilder&)>;
using Events = QList<HomeEvent>;
// Checks the division of HomeState into slices on two levels. First, fields are set through a
// builder on the initial state and changedSlices() must name the slices they belong to. Then
// events run through a HomeBloc against routed replies, and each slice signal is counted. The
// cases are data rows: an update function with its slices, or an event with its reply and a short
// text of expected counts. sliceSignals() and counts() turn that text into a number per signal,
// where a name left out means zero.
Q_DECLARE_METATYPE(Update)
Q_DECLARE_METATYPE(HomeEvent)
Q_DECLARE_METATYPE(HomeSlices)

namespace {

// Every slice signal by name, written out here rather than taken from the machine, so a
// slice wired to the wrong signal shows.
const QList<std::pair<QString, HomeBloc::SliceSignal>>& sliceSignals()
{
    // Built once and shared by reference. The names are the keys used in the rows' texts of
    // expected counts, so renaming one here means changing the rows as well.
    static const QList<std::pair<QString, HomeBloc::SliceSignal>> all{
        {QStringLiteral("loading"), &HomeBloc::loadingChanged},
        {QStringLiteral("notice"), &HomeBloc::noticeChanged},
        {QStringLiteral("subscription"), &HomeBloc::subscriptionMessageChanged},
        {QStringLiteral("account"), &HomeBloc::accountChanged},
        {QStringLiteral("home"), &HomeBloc::homeChanged},
        {QStringLiteral("categories"), &HomeBloc::categoriesChanged},
        {QStringLiteral("countries"), &HomeBloc::countriesChanged},
        {QStringLiteral("universities"), &HomeBloc::universitiesChanged},
        {QStringLiteral("levels"), &HomeBloc::levelsChanged},
        {QStringLiteral("courses"), &HomeBloc::coursesChanged},
        {QStringLiteral("subjects"), &HomeBloc::subjectsChanged},
        {QStringLiteral("lectures"), &HomeBloc::lecturesChanged},
        {QStringLiteral("myCourses"), &HomeBloc::myCoursesChanged},
        {QStringLiteral("mySubjects"), &HomeBloc::mySubjectsChanged},
        {QStringLiteral("news"), &HomeBloc::newsChanged},
        {QStringLiteral("quiz"), &HomeBloc::quizChanged},
        {QStringLiteral("animation"), &HomeBloc::animationChanged},
    };
    return all;
}

// "loading=2 news=1": how often each named signal fires; the others not at all.
QHash<QString, int> counts(const QString& expected)
{
    // "loading=2 news=1" splits into two parts and gives loading 2 and news 1. An empty text gives
    // an empty hash, since empty parts are skipped.
    QHash<QString, int> out;
    for (const QString& part : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Each part needs its equals sign: without one the list has a single element and at(1)
        // would be out of range.
        const QStringList kv = part.split(QLatin1Char('='));
        out.insert(kv.at(0), kv.at(1).toInt());
    }
    return out;
}

// A record whose id and email are set, used as the payload of the sign-in event.
LoginModel someone()
{
    LoginModel login;
    login.id = 9;
    login.email = QStringLiteral("s@velarin.test");
    return login;
}

} // namespace

class TstStateSlices : public QObject
{
    Q_OBJECT

    std::unique_ptr<BlocFixture> fx;

private Q_SLOTS:
    // A new fixture for each row, so the lists and notices one row leaves in the state cannot hide
    // a change in the next.
    void init() { fx = std::make_unique<BlocFixture>(); }
    void cleanup() { fx.reset(); }

    // Each field changed alone on the first state: the slice it belongs to, and no other.
    void fieldsBelongToOneSlice_data()
    {
        QTest::addColumn<Update>("update");
        QTest::addColumn<HomeSlices>("expected");
        // The parameter types do the conversion: a lambda becomes an Update and a single HomeSlice
        // becomes HomeSlices, the exact types of the columns. Streaming the raw values into
        // newRow() would not match them.
        const auto row = [](const char* name, Update update, HomeSlices expected) {
            QTest::newRow(name) << std::move(update) << expected;
        };
        // Makes a new empty list at each call. The rows capture this helper by value because their
        // updates run later, in the test function, when the locals here are gone.
        const auto courses = [] { return makeList<CatalogueEntry>(); };
        row("untouched", [](HomeStateBuilder&) {}, {});
        row("same values set again",
            [](HomeStateBuilder& b) {
                // Setting a field is not a change in itself: these three hold the same values as
                // the initial state, so no slice may be reported.
                b.setIsLoading(false).setNotice(Notice()).setCheckSubscriptionMessage(QString());
            },
            {});
        row(
            "isLoading", [](HomeStateBuilder& b) { b.setIsLoading(true); }, HomeSlice::Loading);
        // Shares its slice with isLoading, so a listener on loadingChanged is woken by either
        // flag.
        row(
            "isLoadingLectures", [](HomeStateBuilder& b) { b.setIsLoadingLectures(true); },
            HomeSlice::Loading);
        // The signed-out flag belongs to the account slice, together with the login record.
        row(
            "isLogout", [](HomeStateBuilder& b) { b.setIsLogout(true); }, HomeSlice::Account);
        row(
            "notice",
            [](HomeStateBuilder& b) { b.setNotice(Notice::failure(QStringLiteral("x"))); },
            HomeSlice::Notice);
        row(
            "notice of another request",
            [](HomeStateBuilder& b) {
                // Only the request number differs from the initial notice, the rest stays at its
                // defaults. That must count as a change, so the same text coming from another
                // request is noticed too.
                Notice n;
                n.request = 3;
                b.setNotice(n);
            },
            HomeSlice::Notice);
        row(
            "checkSubscriptionMessage",
            [](HomeStateBuilder& b) { b.setCheckSubscriptionMessage(QStringLiteral("ended")); },
            HomeSlice::SubscriptionMessage);
        row(
            "animationNum1", [](HomeStateBuilder& b) { b.setAnimationNum1(2.5); },
            HomeSlice::Animation);
        row(
            "animationNum2", [](HomeStateBuilder& b) { b.setAnimationNum2(0.5); },
            HomeSlice::Animation);
        // A default record put in place of the initial one: the contents are equal, yet the slice
        // must count as changed, because records are compared by instance. The flags and texts in
        // the second row are compared by value.
        row(
            "loginResponse equal record, new instance",
            [](HomeStateBuilder& b) { b.setLoginResponse(std::make_shared<const LoginModel>()); },
            HomeSlice::Account);
        row(
            "homeResponse",
            [](HomeStateBuilder& b) { b.setHomeResponse(std::make_shared<const HomeModel>()); },
            HomeSlice::Home);
        row(
            "categories", [courses](HomeStateBuilder& b) { b.setCategories(courses()); },
            HomeSlice::Categories);
        row(
            "countries", [courses](HomeStateBuilder& b) { b.setCountries(courses()); },
            HomeSlice::Countries);
        row(
            "universities", [courses](HomeStateBuilder& b) { b.setUniversities(courses()); },
            HomeSlice::Universities);
        row(
            "levels", [courses](HomeStateBuilder& b) { b.setLevels(courses()); },
            HomeSlice::Levels);
        row(
            "courses", [courses](HomeStateBuilder& b) { b.setCourses(courses()); },
            HomeSlice::Courses);
        row(
            "subjects", [courses](HomeStateBuilder& b) { b.setSubjects(courses()); },
            HomeSlice::Subjects);
        row(
            "lectures", [courses](HomeStateBuilder& b) { b.setLectures(courses()); },
            HomeSlice::Lectures);
        row(
            "myCourses", [courses](HomeStateBuilder& b) { b.setMyCourses(courses()); },
            HomeSlice::MyCourses);
        // Needs a list of MaterialModel, so the shared courses helper does not fit here.
        row(
            "mySubjects", [](HomeStateBuilder& b) { b.setMySubjects(makeList<MaterialModel>()); },
            HomeSlice::MySubjects);
        row(
            "newsFeed", [](HomeStateBuilder& b) { b.setNewsFeed(makeList<NewsFeedModel>()); },
            HomeSlice::News);
        // The plain list and the paged reply are two fields of one slice; the quiz rows below
        // follow the same pattern.
        row(
            "newsFeedWithPagination",
            [](HomeStateBuilder& b) {
                b.setNewsFeedWithPagination(std::make_shared<const NewsFeedWithPaginationModel>());
            },
            HomeSlice::News);
        row(
            "quiz", [](HomeStateBuilder& b) { b.setQuiz(makeList<QuizModel>()); }, HomeSlice::Quiz);
        row(
            "quizWithPagination",
            [](HomeStateBuilder& b) {
                b.setQuizWithPagination(std::make_shared<const QuizWithPaginationModel>());
            },
            HomeSlice::Quiz);
        // Two fields of different slices changed in one update must give both slices joined, not
        // just the first or the last.
        row(
            "a reply's list and the loading flag",
            [courses](HomeStateBuilder& b) { b.setIsLoading(true).setCountries(courses()); },
            HomeSlice::Loading | HomeSlice::Countries);
    }

    void fieldsBelongToOneSlice()
    {
        QFETCH(Update, update);
        QFETCH(HomeSlices, expected);
        const HomeState before = HomeState::initial();
        // rebuild() gives a new state and leaves before as it was, which the comparisons below
        // depend on.
        const HomeState after = before.rebuild(update);
        QCOMPARE(changedSlices(before, after), expected);
        // The comparison has to be symmetric: going back from after to before changes the same
        // slices.
        QCOMPARE(changedSlices(after, before), expected);
        // A state compared with itself reports nothing, even for the rows whose records are
        // compared by instance.
        QCOMPARE(changedSlices(after, after), HomeSlices());
    }

    // Each event's emissions: how often each slice signal fires, with the state it carries.
    void signalsFireForTheirSliceOnly_data()
    {
        QTest::addColumn<Events>("prime"); // settled before counting
        QTest::addColumn<HomeEvent>("event");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("fired");

        const QByteArray list = BlocFixture::listReply(3);
        // A refusal by its body only: the test sends every reply with status 200.
        const QByteArray refused = R"({"status":"error","message":"Service says no"})";
        // Wraps newRow() so that string literals reach the columns as QByteArray and QString. An
        // empty path means that no reply is routed, for events that bring their data with them.
        const auto row = [](const char* name, Events prime, HomeEvent event, QByteArray path,
                            QByteArray reply, const char* fired) {
            QTest::newRow(name) << std::move(prime) << std::move(event) << std::move(path)
                                << std::move(reply) << QString::fromLatin1(fired);
        };
        // Loading fires twice for a request: once when the flag goes on and once when it goes off.
        // The list itself arrives in a single change.
        row("news reply wakes news alone", {}, OnFetchNewsFeed{}, "/api/news", list,
            "loading=2 news=1");
        row("quiz", {}, OnFetchQuiz{}, "/api/quizzes", list, "loading=2 quiz=1");
        row("categories", {}, OnFetchCategories{}, "/api/categories", list,
            "loading=2 categories=1");
        row("countries", {}, OnFetchCountries{}, "/api/countries", list, "loading=2 countries=1");
        row("universities", {}, OnFetchUniversities{7}, "/api/universities", list,
            "loading=2 universities=1");
        row("levels", {}, OnFetchLevels{4, 7}, "/api/levels", list, "loading=2 levels=1");
        row("courses", {}, OnFetchCourses{2, 9, 4, 7}, "/api/courses", list, "loading=2 courses=1");
        row("subjects", {}, OnFetchSubjects{5, 7, 4, 2, false}, "/api/materials", list,
            "loading=2 subjects=1");
        row("my courses", {}, OnFetchMyCourses{}, "/api/my/courses", list, "loading=2 myCourses=1");
        row("my subjects", {}, OnFetchMySubjects{}, "/api/my/materials", list,
            "loading=2 mySubjects=1");
        row("home", {}, OnFetchHome{}, "/api/home", R"({"data":{"slider":["a.png"]}})",
            "loading=2 home=1");
        row("subscription warning", {}, OnCheckSubscription{}, "/api/check/subscription",
            R"({"data":[{"course":{"id":1,"name":"A"},"material":null}]})",
            "loading=2 subscription=1");
        // With no ended subscription the message stays empty as it was, so its signal stays silent
        // while the two loading changes still come.
        row("a reply that changes nothing wakes only loading", {}, OnCheckSubscription{},
            "/api/check/subscription", R"({"data":[]})", "loading=2");
        // The refusal leaves the countries untouched, so only the notice joins the two loading
        // changes.
        row("a refusal wakes the notice, not the list", {}, OnFetchCountries{}, "/api/countries",
            refused, "loading=2 notice=1");
        // The path and the refusal serve the primed fetch, which leaves a notice in the state. The
        // counted event then clears it without any request, so loading does not fire.
        row("the notice shown wakes only the notice", {OnFetchCountries{}}, OnNoticeShown{},
            "/api/countries", refused, "notice=1");
        // The lectures travel inside the event, so no request is made and the loading flag does
        // not move.
        row("lectures", {}, OnFetchLectures{QList<CatalogueEntry>{CatalogueEntry{}}}, "", "",
            "lectures=1");
        // Fires once, not twice: this event turns the flag on and nothing in the row turns it off
        // again.
        row("the lecture spinner", {}, OnLoadingLectures{}, "", "", "loading=1");
        row("sign-in", {}, OnLogin{someone()}, "", "", "account=1");
        row("animation", {}, OnChangeAnimation{2.5}, "", "", "animation=1");
    }

    void signalsFireForTheirSliceOnly()
    {
        QFETCH(Events, prime);
        QFETCH(HomeEvent, event);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, reply);
        QFETCH(QString, fired);

        // Routed before the priming, since a primed event may need this reply as well.
        if (!path.isEmpty())
            fx->server().route(path, FixtureResponse::json(200, reply));
        for (const HomeEvent& e : prime) {
            // Each primed event is settled before the next, and the counters are connected only
            // afterwards, so none of its emissions are counted.
            fx->bloc().add(e);
            QVERIFY(fx->waitIdle());
        }
        // Drops the states published while priming, so the last one seen below belongs to the
        // counted event.
        fx->clearStates();

        // Each slice signal must carry the state stateChanged has just published.
        HomeBloc& bloc = fx->bloc();
        // The context object of the connections. It is destroyed when the function returns, also
        // after a failed check, and takes down the lambdas that refer to the local seen.
        QObject guard;
        QHash<QString, int> seen;
        for (const auto& [name, signal] : sliceSignals()) {
            // The name is captured by value, as the loop variable changes with each round, while
            // seen is shared by all the lambdas.
            connect(&bloc, signal, &guard, [this, &seen, name](const HomeState& state) {
                ++seen[name];
                QVERIFY(!fx->states().isEmpty());
                // Asks for the same instance and not an equal one: stateChanged must have come
                // first, and both signals must carry one and the same state.
                QVERIFY(state.isSameInstance(fx->states().last()));
            });
        }
        bloc.add(event);
        QVERIFY(fx->waitIdle());
        // Guards against an event that published nothing at all.
        QVERIFY(!fx->states().isEmpty());

        const QHash<QString, int> expected = counts(fired);
        // Goes through all the signals and not just the expected ones. value() gives 0 for a
        // missing name, so a signal that fires without being listed in the row fails here.
        for (const auto& [name, signal] : sliceSignals())
            QVERIFY2(seen.value(name) == expected.value(name),
                     qPrintable(QStringLiteral("%1 fired %2 times, expected %3")
                                    .arg(name)
                                    .arg(seen.value(name))
                                    .arg(expected.value(name))));
    }
};

QTEST_MAIN(TstStateSlices)
#include "tst_state_slices.moc"
