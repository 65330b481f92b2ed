// A signed-in student's saved data through the real app against the stand-in service: the
// student signs up and buys a subject; the app is started again with the service stopped and
// reaches the home shell with the saved categories and own subject under the connection
// banner; the service comes back and everything is fetched again by itself; after logout
// the saved files are gone and the next student sees nothing of them.
#include <QDir>
#include <QLocale>
#include <QTest>

#include "api/saved_replies.h"
#include "app/app_context.h"
#include "app/main_window.h"
#include "app/velarin_main.h"
#include "journey.h"
#include "service_process.h"
#include "state/home_bloc.h"
#include "tiles.h"
#include "widgets/frame/connection_banner.h"

using namespace velarin;

using namespace JourneySteps;

namespace {

const QString kPassword = QStringLiteral("saved-data-1");
const QString kArSuccess = QString::fromUtf8("تمت العملية بنجاح");
const QString kEmailA = QStringLiteral("saved.a@academy.example");
const QString kEmailB = QStringLiteral("saved.b@academy.example");

int countOf(const QString& text, const QString& what)
{
    return int(text.count(what));
}

} // namespace

#define STEP(x) QVERIFY2((x), qPrintable(student.lastError()))

class TestE2eSavedHome : public QObject
{
    Q_OBJECT

    static void runApp(const std::function<void(AppContext&, MainWindow&)>& drive)
    {
        char arg0[] = "velarin";
        char* argv[] = {arg0, nullptr};
        velarinMain(1, argv, [&](AppContext& context, MainWindow& window) {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            drive(context, window);
        });
    }

    // Signs up and buys the first subject for sale; returns its id (0 on failure).
    static int signUpAndBuy(Student& student, ServiceProcess& service)
    {
        if (!student.find(QStringLiteral("loginScreen")) ||
            !signUp(student, kEmailA, kPassword, QStringLiteral("Saved A"),
                    QStringLiteral("0793330003")) ||
            !walkToLevels(student) || !openLevel(student, 1) ||
            !student.pressTile(student.findTile(QStringLiteral("courseTile_"))))
            return 0;
        const QString tile = student.findTile(QStringLiteral("subjectTile_"), hasBuyButton);
        if (tile.isEmpty())
            return 0;
        const int subject = idOf(tile);
        const QStringList codes = service.issueCodes(QStringLiteral("material"), subject);
        if (codes.size() != 1 || !student.pressTile(tile) ||
            !buyWith(student, QStringLiteral("subjectPurchaseDialog"), codes.first(), kArSuccess) ||
            !student.backTo(QStringLiteral("homeScreen")))
            return 0;
        return subject;
    }

    // With VELARIN_SHOTS set: the window in Arabic and in English, saved there as PNGs.
    static void saveShots(AppContext& context, MainWindow& window, const QString& name)
    {
        const QString dir = qEnvironmentVariable("VELARIN_SHOTS");
        if (dir.isEmpty())
            return;
        for (const QLocale::Language language : {QLocale::English, QLocale::Arabic}) {
            context.chooseLanguage(QLocale(language));
            QTest::qWait(800);
            const QString code = QLocale(language).name().left(2);
            QVERIFY(window.grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, name, code)));
        }
    }

private Q_SLOTS:
    void offlineStartShowsSavedDataThenRefreshes()
    {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const int port = service.port();
        const JourneyHome home(service.root(), QStringLiteral("saved-device"));
        Student student(Student::Input::Pointer);

        // First run: signed up, a subject bought and shown in My Subjects.
        int subject = 0;
        runApp([&](AppContext& context, MainWindow&) {
            subject = signUpAndBuy(student, service);
            QVERIFY2(subject > 0, qPrintable(student.lastError()));
            STEP(student.press(QStringLiteral("homeTab_2")));
            STEP(student.findTileNamed(QStringLiteral("mySubjectTile_%1").arg(subject)));
            STEP(student.settle());
            QVERIFY(QFile::exists(context.savedReplies().currentFile()));
        });
        if (QTest::currentTestFailed())
            return;

        // Second run without the service: the home shell with what was saved, and the banner.
        service.stop();
        runApp([&](AppContext& context, MainWindow& window) {
            STEP(student.find(QStringLiteral("homeScreen")));
            STEP(student.findPrefixed(QStringLiteral("categoryCard_")));
            QVERIFY(!Student::shows(QStringLiteral("splashScreen")));
            QTRY_COMPARE(window.banner()->shown(), ConnectionBanner::Shown::Lost);
            saveShots(context, window, QStringLiteral("offline-start"));
            STEP(student.press(QStringLiteral("homeTab_2")));
            STEP(student.findTileNamed(QStringLiteral("mySubjectTile_%1").arg(subject)));
            saveShots(context, window, QStringLiteral("offline-my-subjects"));
            STEP(student.press(QStringLiteral("homeTab_0")));

            // The service comes back: the banner says so and the saved data is replaced.
            const CoursesList savedCategories = context.homeBloc().state().categories();
            const int categoriesAsked = countOf(service.log(), QStringLiteral("categories"));
            QVERIFY(service.start(port));
            QTRY_VERIFY_WITH_TIMEOUT(window.banner()->shown() != ConnectionBanner::Shown::Lost,
                                     20000);
            QTRY_VERIFY_WITH_TIMEOUT(context.homeBloc().state().categories() != savedCategories,
                                     20000);
            QVERIFY(countOf(service.log(), QStringLiteral("categories")) > categoriesAsked);
            QVERIFY(!context.homeBloc().state().categories()->isEmpty());
            STEP(student.settle());
            QVERIFY(context.homeBloc().state().mySubjects()->size() == 1);

            // Logout removes every saved file.
            STEP(student.press(QStringLiteral("homeLogout")));
            STEP(student.press(QStringLiteral("dialogButton_1")));
            STEP(student.find(QStringLiteral("loginScreen"), 30000));
            QTRY_VERIFY(!QDir(context.savedReplies().directory()).exists());
        });
        if (QTest::currentTestFailed())
            return;

        // Third run: the login screen; the next student starts with nothing of the last.
        QVERIFY(service.releaseDevice(kEmailA));
        runApp([&](AppContext& context, MainWindow&) {
            STEP(student.find(QStringLiteral("loginScreen")));
            QVERIFY(context.homeBloc().state().mySubjects()->isEmpty());
            STEP(signUp(student, kEmailB, kPassword, QStringLiteral("Saved B"),
                        QStringLiteral("0794440004")));
            STEP(student.press(QStringLiteral("homeTab_2")));
            STEP(student.settle());
            QVERIFY(context.homeBloc().state().mySubjects()->isEmpty());
            QVERIFY(Tiles::showing(QStringLiteral("mySubjectTile_")).isEmpty());
            const SavedData savedOfB = context.savedReplies().load();
            QVERIFY(!savedOfB.myMaterials || savedOfB.myMaterials->isEmpty());
        });
    }
};

QTEST_MAIN(TestE2eSavedHome)
#include "tst_e2e_saved_home.moc"
