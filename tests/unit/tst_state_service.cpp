// HomeBloc against the stand-in academy service: a signed-in student walks the catalogue,
// buys a course with a fresh code and is told which subscription has ended.
#include <QSignalSpy>
#include <QtTest>

#include "api/home_data_source.h"
#include "app/app_context.h"
#include "core/translation.h"
#include "models/main_api_model.h"
#include "service_process.h"
#include "state/home_bloc.h"

using namespace velarin;

// Posts events to a HomeBloc that talks to a running service process and reads the results from
// the bloc's state. initTestCase() starts the service, points the app's configuration at it, signs
// in and puts the token into the session; the tests then share that one service and context.
// settle() returns once an event is delivered and nothing is in flight, so each step can take its
// ids from the list the step before has loaded. Buying a course changes what the service holds for
// the student, and the tests after it see that.
class TstStateService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceProcess> service;
    // Declared after the service, so it is destroyed first even when cleanupTestCase() has not
    // run.
    std::unique_ptr<AppContext> context;

    HomeBloc& bloc() { return context->homeBloc(); }

    // Posts and waits until the machine has nothing in flight or queued.
    void settle(HomeEvent event)
    {
        // Watches before the event is posted, so the delivery cannot be missed. Waiting for
        // inFlight() alone would not do: it can still be 0 because the event has not been handled
        // yet.
        QSignalSpy delivered(&bloc(), &HomeBloc::eventDelivered);
        bloc().add(std::move(event));
        QTRY_COMPARE(delivered.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(bloc().inFlight(), 0, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        service = std::make_unique<ServiceProcess>();
        QVERIFY(service->isRunning());
        AppConfig config;
        config.serviceRoot = service->root();
        // The connectivity probe is aimed at the service's own port, so the app counts as online
        // while the service listens.
        config.probePort = service->port();
        config.keychainService = QStringLiteral("velarin-test-state-service");
        context = std::make_unique<AppContext>(config);

        // Signs in through the data source and not through a bloc event, so the token has to be
        // put into the session by hand below.
        const ApiResult<SignedIn> signedIn = QCoro::waitFor(
            HomeDataSource(context->httpManager())
                .login(QStringLiteral("student@velarin.test"), QStringLiteral("student-pass-1"),
                       QStringLiteral("seed-student-device-01"), QStringLiteral("windows")));
        // The message is picked by the result, so failure() is read only when there is one.
        QVERIFY2(signedIn.ok(), signedIn ? "" : qPrintable(signedIn.failure().message));
        context->session().token = signedIn->token;
    }

    void cleanupTestCase()
    {
        // The context goes before the service it sends its requests to.
        context.reset();
        service.reset();
    }

    void walkTheCatalogueAndBuy()
    {
        settle(OnFetchCategories{});
        QVERIFY(!bloc().state().categories()->isEmpty());
        // Kept in the session and read back for the course request further down, which needs all
        // four ids.
        context->session().categoryId = bloc().state().categories()->first().id;

        settle(OnFetchCountries{});
        const auto countries = bloc().state().countries();
        QVERIFY(!countries->isEmpty());
        settle(OnFetchUniversities{countries->first().id});
        QVERIFY(!bloc().state().universities()->isEmpty());
        const int countryId = countries->first().id;
        const int universityId = bloc().state().universities()->first().id;

        settle(OnFetchLevels{universityId, countryId});
        QVERIFY(!bloc().state().levels()->isEmpty());
        const int levelId = bloc().state().levels()->first().id;
        settle(OnFetchCourses{levelId, context->session().categoryId, universityId, countryId});
        // Only the first entry of each list is followed. If that path ends without a course there
        // is nothing to buy, so the test is skipped, not failed.
        if (bloc().state().courses()->isEmpty())
            QSKIP("the seed offers no course on the first path");
        const CatalogueEntry course = bloc().state().courses()->first();

        settle(OnFetchMyCourses{});
        const qsizetype owned = bloc().state().myCourses()->size();
        // A code works once, as the second purchase below shows, so each run asks for a new one
        // for just this course.
        const QStringList codes = service->issueCodes(QStringLiteral("course"), course.id);
        QCOMPARE(codes.size(), 1);
        settle(OnBuyCourse{course.id, codes.first()});
        // With 2 courses owned before, 3 must show here. The check polls for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(bloc().state().myCourses()->size() == owned + 1, 10000);
        QTRY_VERIFY(bloc().inFlight() == 0);

        // The same code a second time is refused by the service, shown as its message.
        settle(OnNoticeShown{});
        settle(OnBuyCourse{course.id, codes.first()});
        QVERIFY(!bloc().state().notice().text().isEmpty());
        QVERIFY(bloc().state().notice().text() != Velarin::tr("Success"));
    }

    void endedSubscriptionIsNamed()
    {
        // Set before the event, as the expected beginning of the message is English.
        context->session().language = QStringLiteral("en");
        settle(OnCheckSubscription{});
        QVERIFY(bloc().state().checkSubscriptionMessage().startsWith(
            QStringLiteral("Subscription ended for ")));
    }

    void profileAndNewsAndQuizzes()
    {
        settle(OnFetchProfile{});
        QCOMPARE(bloc().state().loginResponse()->email, QStringLiteral("student@velarin.test"));
        // Sign-in above stored only the token; the profile reply is what brings the watermark into
        // the session.
        QCOMPARE(context->session().waterMark, bloc().state().loginResponse()->watermark);
        settle(OnFetchNewsFeed{});
        QVERIFY(!bloc().state().newsFeed()->isEmpty());
        settle(OnFetchQuiz{});
        QVERIFY(!bloc().state().quiz()->isEmpty());
        settle(OnFetchHome{});
        QVERIFY(bloc().state().homeResponse()->info.has_value());
    }
};

QTEST_MAIN(TstStateService)
#include "tst_state_service.moc"
