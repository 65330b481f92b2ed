// Buying against the stand-in service, end to end: the courses and subjects screens over a
// real HomeBloc, codes issued by the service, ownership as the tiles show it (course owned,
// subject owned, demonstration mode, visitor) and the two code fields.
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include "app/app_context.h"
#include "core/bidi.h"
#include "core/session.h"
#include "core/translation.h"
#include "screen_harness.h"
#include "screens/courses/code_controller.h"
#include "screens/courses/courses_screen.h"
#include "screens/courses/purchase_dialog.h"
#include "screens/courses/subjects_screen.h"
#include "service_process.h"
#include "state/home_bloc.h"
#include "tiles.h"
#include "widgets/controls/app_text_input.h"
#include "widgets/controls/buttons.h"

using namespace velarin;

namespace {

const QString kEmail = QStringLiteral("buyer@velarin.test");
const QString kPassword = QStringLiteral("buyer-pass-1");

CatalogueEntry item(int id, const QString& name, double price = 0)
{
    CatalogueEntry m;
    m.id = id;
    m.name = name;
    m.price = price;
    return m;
}

} // namespace

class TestScreenPurchase : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<ScreenHarness> app;
    // Where the walk down the catalogue ended.
    int categoryId = 0, universityId = 0, levelId = 0;

    // Signs in (unless visitor) and walks the service's catalogue down to a level of the first
    // university of the home country, in the first catalogue category. Each test buys in a
    // level of its own.
    void startApp(bool signIn = true, int levelIndex = 0,
                  const QString& deviceId = QStringLiteral("purchase-device"))
    {
        app.reset();
        if (!service) {
            service = std::make_unique<ServiceProcess>();
            QVERIFY(service->addAccount(kEmail, kPassword, QStringLiteral("Buyer")));
        }
        app = std::make_unique<ScreenHarness>(service->root(), deviceId);
        if (signIn)
            QVERIFY(app->signIn(kEmail, kPassword));
        HomeBloc& bloc = app->bloc();
        bloc.add(OnFetchCategories{});
        QVERIFY(app->waitIdle());
        categoryId = bloc.state().categories()->first().id;
        app->context().session().categoryId = categoryId;
        bloc.add(OnFetchUniversities{1});
        QVERIFY(app->waitIdle());
        universityId = bloc.state().universities()->first().id;
        bloc.add(OnFetchLevels{universityId, 1});
        QVERIFY(app->waitIdle());
        QVERIFY(bloc.state().levels()->size() > levelIndex);
        levelId = bloc.state().levels()->at(levelIndex).id;
        bloc.add(OnFetchCourses{levelId, categoryId, universityId, 1});
        if (signIn) {
            bloc.add(OnFetchMyCourses{});
            bloc.add(OnFetchMySubjects{});
        }
        QVERIFY(app->waitIdle());
        QVERIFY(!bloc.state().courses()->isEmpty());
    }

    CoursesScreen* openCourses()
    {
        auto* screen = new CoursesScreen(app->screens(), levelId, categoryId, 1, universityId);
        app->navigator().push(screen);
        return screen;
    }

    CatalogueEntry course(int index) const { return app->bloc().state().courses()->at(index); }

    bool shows(const QString& name) const { return Tiles::shows(name, app->top()); }
    bool hasBuy(const QString& name) const { return Tiles::hasBuyButton(name, app->top()); }
    bool click(const QString& name) const { return Tiles::click(name, app->top()); }

    PurchaseDialog* openDialogFrom(const QString& name)
    {
        if (!Tiles::clickBuy(name, app->top()))
            return nullptr;
        return qobject_cast<PurchaseDialog*>(QApplication::activeModalWidget());
    }

    // Types a code into an open dialog and presses "Ok"; waits for the outcome.
    QString buy(PurchaseDialog* dialog, const QString& code)
    {
        dialog->codeInput()->lineEdit()->clear();
        QTest::keyClicks(dialog->codeInput()->lineEdit(), code);
        dialog->okButton()->click();
        app->waitIdle();
        return app->bloc().state().notice().text();
    }

    void clearNotice()
    {
        app->bloc().add(OnNoticeShown{});
        QVERIFY(app->waitIdle());
    }

private Q_SLOTS:
    void cleanupTestCase()
    {
        app.reset();
        service.reset();
    }

    // A refused code keeps the course locked and the code in the field; a good one buys it,
    // and once the student's courses are reloaded its buy button is gone.
    void coursePurchaseEndToEnd()
    {
        startApp();
        CoursesScreen* screen = openCourses();
        const CatalogueEntry target = course(0);
        const QString tileName = QStringLiteral("courseTile_%1").arg(target.id);
        QVERIFY(hasBuy(tileName));

        PurchaseDialog* dialog = openDialogFrom(tileName);
        QVERIFY(dialog);
        QCOMPARE(dialog->kind(), PurchaseDialog::Kind::Course);
        QCOMPARE(dialog->item().id, target.id);
        const QString refusal = buy(dialog, QStringLiteral("0000000000"));
        QVERIFY(!refusal.isEmpty());
        QVERIFY(refusal != Velarin::tr("Success"));
        QVERIFY(hasBuy(tileName));
        clearNotice();

        const QStringList codes = service->issueCodes(QStringLiteral("course"), target.id);
        QCOMPARE(codes.size(), 1);
        dialog = openDialogFrom(tileName);
        QCOMPARE(dialog->codeInput()->text(), QStringLiteral("0000000000")); // kept
        QVERIFY(dialog->okButton()->isEnabled());
        QCOMPARE(buy(dialog, codes.first()), Velarin::tr("Success"));
        QVERIFY(app->waitIdle());
        QTRY_VERIFY(shows(tileName) && !hasBuy(tileName));
        QVERIFY(!screen->showsSpinner());
        clearNotice();

        // A used code is refused the second time.
        dialog = PurchaseDialog::open(app->screens(), screen, PurchaseDialog::Kind::Course, target);
        QVERIFY(buy(dialog, codes.first()) != Velarin::tr("Success"));
        clearNotice();

        // The owned course's subjects are all open: no buy buttons.
        QVERIFY(click(tileName));
        QVERIFY(app->waitIdle());
        QCOMPARE(app->topClass(), QStringLiteral("SubjectsScreen"));
        const auto materials = app->bloc().state().subjects();
        QVERIFY(!materials->isEmpty());
        for (const CatalogueEntry& m : *materials) {
            QVERIFY(SubjectsScreen::mayOpen(app->context().session(), app->bloc().state(), m));
            QVERIFY(!hasBuy(QStringLiteral("subjectTile_%1").arg(m.id)));
        }
    }

    // A subject bought on its own opens although its course is not owned; a locked subject's
    // tap offers it for sale.
    void subjectPurchaseEndToEnd()
    {
        startApp(true, 1);
        openCourses();
        const CatalogueEntry locked = course(0);
        QVERIFY(click(QStringLiteral("courseTile_%1").arg(locked.id)));
        QVERIFY(app->waitIdle());
        QCOMPARE(app->topClass(), QStringLiteral("SubjectsScreen"));
        const auto materials = app->bloc().state().subjects();
        QVERIFY(materials->size() >= 2);
        const CatalogueEntry subject = materials->at(0);
        const QString tileName = QStringLiteral("subjectTile_%1").arg(subject.id);
        QVERIFY(hasBuy(tileName));

        // A tap on a locked subject opens its purchase dialog, not its lectures.
        QVERIFY(click(tileName));
        auto* dialog = qobject_cast<PurchaseDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->kind(), PurchaseDialog::Kind::Subject);
        QVERIFY(dialog->windowTitle().endsWith(Bidi::isolate(subject.name)));
        const QStringList codes = service->issueCodes(QStringLiteral("material"), subject.id);
        QCOMPARE(buy(dialog, codes.first()), Velarin::tr("Success"));
        QVERIFY(app->waitIdle());
        clearNotice();
        QTRY_VERIFY(!hasBuy(tileName));
        QVERIFY(hasBuy(QStringLiteral("subjectTile_%1").arg(materials->at(1).id)));

        // Now a tap fetches its lectures.
        const qsizetype before = service->log().count(QStringLiteral("/api/get/material/videos"));
        QVERIFY(click(tileName));
        QVERIFY(app->waitIdle());
        QTRY_COMPARE(service->log().count(QStringLiteral("/api/get/material/videos")), before + 1);
        QVERIFY(!app->bloc().state().lectures()->isEmpty());
        QVERIFY(!app->bloc().state().isLoadingLectures());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The two code fields are separate, and each keeps its text from one dialog to the next
    // for as long as the app runs; a new app starts empty.
    void codeControllers()
    {
        startApp(true, 1);
        openCourses();
        PurchaseDialog* courseDialog =
            openDialogFrom(QStringLiteral("courseTile_%1").arg(course(0).id));
        QVERIFY(courseDialog);
        courseDialog->codeInput()->lineEdit()->clear();
        QTest::keyClicks(courseDialog->codeInput()->lineEdit(), "111");
        courseDialog->reject();
        QVERIFY(app->waitIdle());

        auto* subjectDialog = PurchaseDialog::open(app->screens(), app->top(),
                                                   PurchaseDialog::Kind::Subject, item(5, "S"));
        QCOMPARE(subjectDialog->codeInput()->text(), QString());
        QVERIFY(!subjectDialog->okButton()->isEnabled());
        QTest::keyClicks(subjectDialog->codeInput()->lineEdit(), "222");
        subjectDialog->reject();

        courseDialog = PurchaseDialog::open(app->screens(), app->top(),
                                            PurchaseDialog::Kind::Course, course(0));
        QCOMPARE(courseDialog->codeInput()->text(), QStringLiteral("111"));
        QVERIFY(courseDialog->okButton()->isEnabled());
        courseDialog->reject();
        QCOMPARE(app->context().purchaseCodes().subjects.text(), QStringLiteral("222"));
        QVERIFY(&app->context().purchaseCodes().courses !=
                &app->context().purchaseCodes().subjects);

        startApp(); // a new app
        QCOMPARE(app->context().purchaseCodes().courses.text(), QString());
        QCOMPARE(app->context().purchaseCodes().subjects.text(), QString());
    }

    // The service serves lectures in demo mode to its demo account only; the app signs that
    // account in with its password as the device id.
    void demoModeOpensEverything()
    {
        QVERIFY(service->setDemo(true));
        auto demoOff = qScopeGuard([this] { service->setDemo(false); });
        const QString demoPassword = QStringLiteral("demo-device-0001");
        startApp(false, 2, demoPassword);
        QVERIFY(app->signIn(QStringLiteral("demo@velarin.test"), demoPassword));
        app->context().session().isDemo = true;
        openCourses();
        for (const CatalogueEntry& c : *app->bloc().state().courses())
            QVERIFY(!hasBuy(QStringLiteral("courseTile_%1").arg(c.id)));
        QVERIFY(click(QStringLiteral("courseTile_%1").arg(course(0).id)));
        QVERIFY(app->waitIdle());
        const CatalogueEntry subject = app->bloc().state().subjects()->first();
        QVERIFY(!hasBuy(QStringLiteral("subjectTile_%1").arg(subject.id)));
        QVERIFY(click(QStringLiteral("subjectTile_%1").arg(subject.id)));
        QVERIFY(app->waitIdle());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!app->bloc().state().lectures()->isEmpty());
    }

    // A visitor sees no buy buttons, and a course tap asks for a sign-in instead of subjects.
    void visitor()
    {
        startApp(false);
        openCourses();
        const qsizetype requests = service->log().count(QStringLiteral("/api/materials"));
        for (const CatalogueEntry& c : *app->bloc().state().courses())
            QVERIFY(!hasBuy(QStringLiteral("courseTile_%1").arg(c.id)));
        QVERIFY(click(QStringLiteral("courseTile_%1").arg(course(0).id)));
        QVERIFY(app->waitIdle());
        QCOMPARE(service->log().count(QStringLiteral("/api/materials")), requests);
        QVERIFY(app->topClass() != QLatin1String("SubjectsScreen"));
        QCOMPARE(app->topClass(), QStringLiteral("LoginScreen"));
        QCOMPARE(app->navigator().depth(), 1);
    }
};

QTEST_MAIN(TestScreenPurchase)
#include "tst_screen_purchase.moc"
