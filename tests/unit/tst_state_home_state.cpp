/*
 * Pins down the value behaviour of HomeState and its builder. A builder taken from a state holds
 * on to that state until a field is read or set; from then on build() makes a new instance that
 * still shares the lists and records nobody replaced. That sharing matters because equality
 * compares flags, numbers, text and the notice by value, but lists and records by instance.
 * Construction, copying, failed builds, equality with hashing, and the text form are tested in
 * turn, with HomeState::initial() as the usual starting point.
 */
#include <QSet>
#include <QtTest>

#include "state/home_state.h"

using namespace velarin;

using Update = std::function<void(HomeStateBuilder&)>;
// Lets the test data table store the function: addColumn and QFETCH work only with types known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(Update)

class TstStateHomeState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initialValues()
    {
        // Absent data is modelled as empty objects, not null pointers, so the checks below can
        // dereference the records and lists directly.
        const HomeState s = HomeState::initial();
        QVERIFY(!s.isLoading() && !s.isLoadingLectures() && !s.isLogout());
        QVERIFY(s.notice().text().isEmpty() && s.checkSubscriptionMessage().isEmpty());
        QCOMPARE(s.animationNum1(), 1.1);
        QCOMPARE(s.animationNum2(), 4.0);
        QCOMPARE(s.loginResponse()->id, 0);
        QVERIFY(s.loginResponse()->email.isEmpty());
        QVERIFY(s.homeResponse()->slider && s.homeResponse()->slider->isEmpty());
        QVERIFY(s.homeResponse()->info && s.homeResponse()->info->id == 0);
        QVERIFY(s.newsFeedWithPagination()->data.isEmpty());
        QCOMPARE(s.newsFeedWithPagination()->pagination, PaginationModel());
        QCOMPARE(s.quizWithPagination()->pagination, PaginationModel());
        QVERIFY(s.myCourses()->isEmpty() && s.categories()->isEmpty() && s.quiz()->isEmpty());

        // Every empty list is a list of its own.
        const QSet<const void*> lists{
            s.myCourses().get(), s.countries().get(), s.universities().get(), s.levels().get(),
            s.courses().get(),   s.subjects().get(),  s.lectures().get(),     s.categories().get()};
        // The set holds addresses, so two fields sharing one list would collapse into a single
        // entry and give a size below 8.
        QCOMPARE(lists.size(), 8);
        QVERIFY(s.newsFeedWithPagination()->pagination.total == 0);
        // A second call to initial() creates its own lists and records, so the two states differ
        // although their contents match.
        QVERIFY(HomeState::initial() != s);
    }

    void untouchedBuilderReturnsTheSameInstance()
    {
        const HomeState s = HomeState::initial();
        HomeStateBuilder b = s.toBuilder();
        QVERIFY(b.isHoldingState());
        // With no field touched, build() hands back the held state itself instead of a copy.
        QVERIFY(b.build().isSameInstance(s));
        QVERIFY(s.rebuild([](HomeStateBuilder&) {}).isSameInstance(s));
    }

    void touchingCopiesAndMakesANewInstance()
    {
        const HomeState s = HomeState::initial();
        HomeStateBuilder b = s.toBuilder();
        QVERIFY(b.notice()->isEmpty()); // a read counts as a touch
        QVERIFY(!b.isHoldingState());
        const HomeState built = b.build();
        QVERIFY(!built.isSameInstance(s));
        // Equal despite being a new instance, because the copy took over the same list and record
        // pointers.
        QCOMPARE(built, s);
        // Building again without a touch hands back what was built.
        QVERIFY(b.build().isSameInstance(built));
    }

    void builderChangesNeverReachTheSource()
    {
        const HomeState s = HomeState::initial();
        // Keeping this pointer lets the later check prove that the source still refers to the very
        // same list, not merely to another empty one.
        const auto countries = s.countries();
        HomeStateBuilder b = s.toBuilder();
        b.setNotice(Notice::failure(QStringLiteral("x")))
            .setIsLoading(true)
            .setCountries(makeList<CatalogueEntry>());
        const HomeState next = b.build();
        QVERIFY(s.notice().isEmpty());
        QVERIFY(!s.isLoading());
        QVERIFY(s.countries() == countries);
        QCOMPARE(next.notice().key, QStringLiteral("x"));
        // Unchanged records and lists are shared, not copied.
        QVERIFY(next.categories() == s.categories());
        QVERIFY(next.loginResponse() == s.loginResponse());
    }

    void buildFailsOnTheFirstAbsentField()
    {
        HomeStateBuilder b = HomeState::initial().toBuilder();
        // Two fields are cleared so the error has a choice: notice comes before quiz in field
        // order, so notice is the one reported.
        b.setNotice(std::nullopt).setQuiz(std::nullopt);
        try {
            b.build();
            // Reached only if build() did not throw.
            QFAIL("build succeeded with absent fields");
        } catch (const HomeStateBuildError& e) {
            QCOMPARE(QByteArray(e.field()), QByteArray("notice"));
            QVERIFY(QByteArray(e.what()).contains("HomeState"));
            QVERIFY(QByteArray(e.what()).contains("notice"));
        }
        // The builder keeps its fields: filling the gaps makes it buildable.
        QVERIFY(b.checkSubscriptionMessage().has_value());
        b.setNotice(Notice());
        // Notice is filled again but quiz is still absent, so one gap is enough to make the build
        // fail.
        QVERIFY_THROWS_EXCEPTION(HomeStateBuildError, b.build());
        b.setQuiz(makeList<QuizModel>());
        QVERIFY(b.build().notice().isEmpty());

        // A default-constructed builder supplies no defaults, not even for flags, so the first
        // field, isLoading, is reported.
        HomeStateBuilder empty;
        try {
            empty.build();
            QFAIL("empty builder built");
        } catch (const HomeStateBuildError& e) {
            QCOMPARE(QByteArray(e.field()), QByteArray("isLoading"));
        }
    }

    // Qt Test pairs this table with equality() by the _data suffix and runs that test once per
    // row.
    void equality_data()
    {
        QTest::addColumn<Update>("update");
        QTest::addColumn<bool>("equal");
        QTest::newRow("no notice, new value")
            << Update([](HomeStateBuilder& b) { b.setNotice(Notice()); }) << true;
        QTest::newRow("same number")
            << Update([](HomeStateBuilder& b) { b.setAnimationNum1(1.1); }) << true;
        // Reads the list pointer and sets it back, so the field still refers to the same instance.
        QTest::newRow("same list instance")
            << Update([](HomeStateBuilder& b) { b.setCountries(*b.countries()); }) << true;
        QTest::newRow("flag") << Update([](HomeStateBuilder& b) { b.setIsLogout(true); }) << false;
        QTest::newRow("text") << Update([](HomeStateBuilder& b) {
            b.setCheckSubscriptionMessage(QStringLiteral("A"));
        }) << false;
        QTest::newRow("number") << Update([](HomeStateBuilder& b) { b.setAnimationNum2(4.5); })
                                << false;
        // Both lists are empty, yet the states differ, since contents are not compared.
        QTest::newRow("equal empty list, new instance")
            << Update([](HomeStateBuilder& b) { b.setCountries(makeList<CatalogueEntry>()); })
            << false;
        QTest::newRow("equal record, new instance") << Update([](HomeStateBuilder& b) {
            // The first star opens the optional, the second the shared pointer; the result is a
            // copy with the same contents at a new address.
            b.setLoginResponse(std::make_shared<const LoginModel>(**b.loginResponse()));
        }) << false;
        QTest::newRow("equal paged record, new instance") << Update([](HomeStateBuilder& b) {
            b.setQuizWithPagination(std::make_shared<const QuizWithPaginationModel>());
        }) << false;
    }

    void equality()
    {
        QFETCH(Update, update);
        QFETCH(bool, equal);
        const HomeState s = HomeState::initial();
        const HomeState next = s.rebuild(update);
        // Holds for the equal rows too: the update touched the builder, so a new instance is built
        // even when the values match.
        QVERIFY(!next.isSameInstance(s));
        QCOMPARE(next == s, equal);
        QCOMPARE(next != s, !equal);
        // Equal states must hash alike under the same seed. Unequal states may collide, so nothing
        // is asserted for them.
        if (equal)
            QCOMPARE(qHash(next, 7), qHash(s, 7));
        // Uses hash and equality together: an equal pair collapses to one element, an unequal pair
        // stays two.
        QCOMPARE(QSet<HomeState>({s, next}).size(), equal ? 1 : 2);
    }

    void textFormListsEveryFieldInOrder()
    {
        const HomeState s = HomeState::initial().rebuild([](HomeStateBuilder& b) {
            CatalogueEntry c;
            c.id = 5;
            c.name = QStringLiteral("A");
            b.setNotice(Notice::failure(QStringLiteral("oops")))
                .setCategories(makeList<CatalogueEntry>({c}));
        });
        const QString text = s.toString();
        QVERIFY(text.startsWith(QStringLiteral("HomeState")));
        // The loop checks only the names given here, in this order, so a new field needs its name
        // added at its place.
        const QStringList names{"isLoading",
                                "isLoadingLectures",
                                "isLogout",
                                "notice",
                                "checkSubscriptionMessage",
                                "animationNum1",
                                "animationNum2",
                                "loginResponse",
                                "homeResponse",
                                "myCourses",
                                "countries",
                                "universities",
                                "levels",
                                "courses",
                                "subjects",
                                "lectures",
                                "categories",
                                "mySubjects",
                                "newsFeedWithPagination",
                                "newsFeed",
                                "quizWithPagination",
                                "quiz"};
        qsizetype at = 0;
        for (const QString& name : names) {
            // The leading brace or space and the trailing equals sign force a whole-name match, so
            // isLoading cannot match inside isLoadingLectures.
            const QRegularExpression field(QStringLiteral("[{ ]%1=").arg(name));
            const qsizetype found = text.indexOf(field, at);
            // A missing name gives -1, which fails because at is never negative. A name found at
            // 10 moves the next search to 11, so a field printed too early is not found.
            QVERIFY2(found >= at, qPrintable(name));
            at = found + 1;
        }
        QVERIFY(text.contains(QStringLiteral("\"oops\"")));
        // List elements are written out with their contents, not just as a count or an address.
        QVERIFY(text.contains(QStringLiteral("\"id\":5")));
        QVERIFY(text.contains(QStringLiteral("animationNum1=1.1")));
    }
};

// Generates main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// source file, not a header.
QTEST_MAIN(TstStateHomeState)
#include "tst_state_home_state.moc"
