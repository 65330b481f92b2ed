// The whole student journey through the real app (velarinMain, its AppContext read from
// VELARIN_CONFIG) against the stand-in service, driven like a student through controls
// found by object name: once with the pointer and once with the keyboard alone. Also a
// visitor's journey (skip, browse, stopped at a course) and one in demonstration mode. The
// student's journey runs with debug logging on; its whole log, the lecture helper's included,
// holds none of the personal values typed.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTest>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/velarin_main.h"
#include "core/translator.h"
#include "journey.h"
#include "log_capture.h"
#include "service_process.h"
#include "tiles.h"
#include "widgets/frame/lecture_page.h"

using namespace velarin;

using namespace JourneySteps;

namespace {

const QString kEmail = QStringLiteral("journey.student@academy.example");
const QString kPassword = QStringLiteral("journey-pass-1");
const QString kName = QStringLiteral("Noor Journey");
const QString kPhone = QStringLiteral("0791112223");
const QString kNewPhone = QStringLiteral("0797654321");

// Arabic texts the student must see on a first start, and their English after the switch.
const QString kArLogin = QString::fromUtf8("تسجيل الدخول");
const QString kArHome = QString::fromUtf8("الرئيسية");
const QString kArSuccess = QString::fromUtf8("تمت العملية بنجاح");
const QString kArLoginFirst = QString::fromUtf8("يجب عليك تسجيل الدخول أولاً");

QString textOf(const QString& name)
{
    const QList<QWidget*> found = Student::showing(name);
    for (QWidget* w : found)
        if (w->objectName() == name) {
            if (auto* label = qobject_cast<QLabel*>(w))
                return label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                return button->text();
        }
    return {};
}

bool dialogSays(const QString& text)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (QLabel* label : modal->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

// Records every widget that showed up as a window of its own besides the main window and
// dialogs: a part of a screen shown before it had a parent flashes up and takes the focus.
class StrayWindows : public QObject
{
public:
    StrayWindows() { qApp->installEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && !qobject_cast<MainWindow*>(w) && !qobject_cast<QDialog*>(w) &&
                w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
                seen << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') +
                            w->objectName();
        }
        return false;
    }
};

} // namespace

// A failed step ends the function it is in with the student's explanation.
#define STEP(x) QVERIFY2((x), qPrintable(student.lastError()))
#define STEP_FOUND(var, x)                                                                         \
    QWidget* var = (x);                                                                            \
    QVERIFY2(var, qPrintable(student.lastError()))
#define STEP_TILE(var, x)                                                                          \
    const QString var = (x);                                                                       \
    QVERIFY2(!var.isEmpty(), qPrintable(student.lastError()))

class TestE2eJourney : public QObject
{
    Q_OBJECT

    // What the first run bought, for the second run to find again.
    int boughtCourse = 0;
    int boughtSubject = 0;
    // Every personal value the student typed or was given (the codes), for the log check.
    QStringList typed;

    // Runs the real app over the current install until `drive` returns; then it is torn down.
    static void runApp(const std::function<void(AppContext&)>& drive)
    {
        char arg0[] = "velarin";
        char* argv[] = {arg0, nullptr};
        StrayWindows strays;
        velarinMain(1, argv, [&](AppContext& context, MainWindow& window) {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            drive(context);
        });
        QVERIFY2(strays.seen.isEmpty(), qPrintable(strays.seen.join(QLatin1Char(' '))));
    }

    // First start: Arabic, sign-up, the catalogue, two purchases, a lecture in the web view,
    // own purchases, profile edit, English, logout.
    void firstRun(Student& student, ServiceProcess& service)
    {
        STEP(student.find(QStringLiteral("loginScreen")));
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(textOf(QStringLiteral("loginSubmit")), kArLogin);

        // Sign-up with its extra step.
        STEP(signUp(student, kEmail, kPassword, kName, kPhone));
        QCOMPARE(textOf(QStringLiteral("appBarTitle")), kArHome);
        QVERIFY(Student::shows(QStringLiteral("homeLogout")));

        STEP(walkToLevels(student));

        // The course of the first level, bought whole through its buy button.
        STEP(openLevel(student, 0));
        STEP_TILE(courseForSale, student.findTile(QStringLiteral("courseTile_")));
        QVERIFY(hasBuyButton(courseForSale));
        boughtCourse = idOf(courseForSale);
        const QStringList courseCodes = service.issueCodes(QStringLiteral("course"), boughtCourse);
        QCOMPARE(courseCodes.size(), 1);
        typed << courseCodes;
        STEP(student.pressBuy(courseForSale));
        STEP(buyWith(student, QStringLiteral("coursePurchaseDialog"), courseCodes.first(),
                     kArSuccess));
        const QString boughtTile = QStringLiteral("courseTile_%1").arg(boughtCourse);
        STEP(
            student.waitFor([&] { return Tiles::shows(boughtTile) && !hasBuyButton(boughtTile); }));

        // In the second level's course a locked subject is offered on a tap, and bought.
        STEP(student.back());
        STEP(openLevel(student, 1));
        STEP(student.pressTile(student.findTile(QStringLiteral("courseTile_"))));
        STEP_TILE(locked, student.findTile(QStringLiteral("subjectTile_"), hasBuyButton));
        boughtSubject = idOf(locked);
        const QStringList subjectCodes =
            service.issueCodes(QStringLiteral("material"), boughtSubject);
        QCOMPARE(subjectCodes.size(), 1);
        typed << subjectCodes;
        STEP(student.pressTile(locked));
        STEP(buyWith(student, QStringLiteral("subjectPurchaseDialog"), subjectCodes.first(),
                     kArSuccess));
        const QString subjectTile = QStringLiteral("subjectTile_%1").arg(boughtSubject);
        STEP(student.waitFor(
            [&] { return Tiles::shows(subjectTile) && !hasBuyButton(subjectTile); }));

        // Now it opens: its lectures, and one of them in the web view from the service.
        STEP(student.pressTile(subjectTile));
        STEP(student.find(QStringLiteral("desktopLecturesScreen")));
        STEP_TILE(lecture, student.findTile(QStringLiteral("lectureTile_")));
        STEP(student.pressTile(lecture));
        STEP_FOUND(found, student.find(QStringLiteral("lecturePage")));
        auto* lecturePage = qobject_cast<LecturePage*>(found);
        QVERIFY(lecturePage);
        // The helper shows it (in its own window: offscreen has no foreign windows to embed).
        STEP(student.waitFor(
            [&] { return lecturePage->showing() == LecturePage::Showing::OwnWindow; }, 60000));
        const qint64 helper = lecturePage->helperProcessId();
        QVERIFY(helper > 0);
        // The page came from the service and asked for its video.
        STEP(student.waitFor([&] { return service.log().contains(QStringLiteral("GET /video/")); },
                             60000));
        STEP(student.waitFor([&] { return service.log().contains(QStringLiteral("GET /media/")); },
                             60000));
        STEP(student.back());
        // The helper ends with the page.
        STEP(student.waitFor([&] { return !QDir(QStringLiteral("/proc/%1").arg(helper)).exists(); },
                             20000));
        STEP(student.find(QStringLiteral("desktopLecturesScreen")));
        STEP(student.backTo(QStringLiteral("homeScreen")));

        // Own purchases.
        STEP(student.press(QStringLiteral("homeTab_1")));
        STEP(student.findTileNamed(QStringLiteral("myCourseTile_%1").arg(boughtCourse)));
        STEP(student.press(QStringLiteral("homeTab_2")));
        STEP(student.findTileNamed(QStringLiteral("mySubjectTile_%1").arg(boughtSubject)));
        STEP(student.press(QStringLiteral("homeTab_0")));

        // Profile: a new phone, then English.
        STEP(student.press(QStringLiteral("homeProfile")));
        STEP(student.find(QStringLiteral("profileScreen")));
        STEP_FOUND(email, student.find(QStringLiteral("profileEmail")));
        STEP(student.waitFor([&] { return email->findChild<QLineEdit*>()->text() == kEmail; }));
        STEP(student.type(QStringLiteral("profilePhone"), kNewPhone));
        STEP(student.press(QStringLiteral("profileModify")));
        STEP(student.waitNotice(kArSuccess));
        STEP(student.press(QStringLiteral("profileEnglish")));
        STEP(student.waitFor([] {
            return QApplication::layoutDirection() == Qt::LeftToRight &&
                   textOf(QStringLiteral("appBarTitle")) == QLatin1String("Profile");
        }));
        QCOMPARE(textOf(QStringLiteral("profileModify")), QStringLiteral("Modify"));
        STEP(student.backTo(QStringLiteral("homeScreen")));
        QCOMPARE(textOf(QStringLiteral("appBarTitle")), QStringLiteral("Home"));
        QCOMPARE(textOf(QStringLiteral("homeTab_1")), QStringLiteral("My Courses"));
        QCOMPARE(student.find(QStringLiteral("homeScreen"))->layoutDirection(), Qt::LeftToRight);

        // Logout: Esc leaves the dialog without logging out; then confirmed.
        if (student.input() == Student::Input::Keyboard) {
            STEP(student.press(QStringLiteral("homeLogout")));
            STEP(student.find(QStringLiteral("logoutDialog")));
            STEP(student.back());
            STEP(student.waitFor([] { return !Student::shows(QStringLiteral("logoutDialog")); }));
            STEP(student.find(QStringLiteral("homeScreen")));
        }
        STEP(student.press(QStringLiteral("homeLogout")));
        STEP(student.find(QStringLiteral("logoutDialog")));
        STEP(student.press(QStringLiteral("dialogButton_1")));
        STEP(student.find(QStringLiteral("loginScreen"), 30000));
        QCOMPARE(textOf(QStringLiteral("loginSubmit")), QStringLiteral("Login"));
    }

    // The next start over the same install: signed out, still in English; after signing in
    // the purchases are there.
    void secondRun(Student& student)
    {
        STEP(student.find(QStringLiteral("loginScreen")));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(textOf(QStringLiteral("loginSubmit")), QStringLiteral("Login"));
        STEP(student.type(QStringLiteral("loginEmailEdit"), kEmail));
        STEP(student.type(QStringLiteral("loginPasswordEdit"), kPassword));
        STEP(student.press(QStringLiteral("loginSubmit")));
        STEP(student.find(QStringLiteral("homeScreen"), 30000));
        STEP(student.press(QStringLiteral("homeTab_1")));
        STEP(student.findTileNamed(QStringLiteral("myCourseTile_%1").arg(boughtCourse)));
        STEP(student.press(QStringLiteral("homeTab_2")));
        STEP(student.findTileNamed(QStringLiteral("mySubjectTile_%1").arg(boughtSubject)));
    }

private Q_SLOTS:
    void studentJourney_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("pointer") << false;
        QTest::newRow("keyboard") << true;
    }

    void studentJourney()
    {
        QFETCH(bool, keyboard);
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const JourneyHome home(service.root(),
                               QStringLiteral("journey-device-%1").arg(QTest::currentDataTag()));
        Student student(keyboard ? Student::Input::Keyboard : Student::Input::Pointer);
        // The whole journey logs at debug level, the lecture helper's log included, and the
        // log says nothing of the student (the watermark is the phone number).
        const QByteArray debugRules("velarin.*.debug=true");
        qputenv("QT_LOGGING_RULES", debugRules);
        QLoggingCategory::setFilterRules(QString::fromLatin1(debugRules));
        const LogCapture log;
        typed = {kEmail, kPassword, kName, kPhone, kNewPhone};
        runApp([&](AppContext&) { firstRun(student, service); });
        if (QTest::currentTestFailed())
            return;
        // The next start must turn the direction itself.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        runApp([&](AppContext&) { secondRun(student); });
        if (QTest::currentTestFailed())
            return;

        const QString all = log.text();
        for (const char* entry : {"POST URL register", "DATA {", "POST URL buy/course",
                                  "POST URL update/profile", "lecture helper: opening"})
            QVERIFY2(all.contains(QLatin1String(entry)), entry);
        QCOMPARE(typed.size(), 7);
        for (const QString& value : std::as_const(typed))
            for (const QString& form : {value, QString::fromLatin1(QUrl::toPercentEncoding(value))})
                QVERIFY2(!all.contains(form, Qt::CaseInsensitive),
                         qPrintable(form + QStringLiteral(" is in the log")));
    }

    // A visitor skips the sign-in, browses the catalogue without buy buttons and is sent to
    // the sign-in at a course.
    void visitorJourney()
    {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const JourneyHome home(service.root(), QStringLiteral("journey-visitor-device"));
        Student student(Student::Input::Pointer);
        runApp([&](AppContext&) {
            STEP(student.press(QStringLiteral("loginSkip")));
            STEP(student.find(QStringLiteral("homeScreen")));
            QVERIFY(!Student::shows(QStringLiteral("homeLogout")));
            STEP(walkToLevels(student));
            STEP(openLevel(student, 0));
            const QList<QString> courses = Tiles::showing(QStringLiteral("courseTile_"));
            QVERIFY(!courses.isEmpty());
            for (const QString& tile : courses)
                QVERIFY2(!hasBuyButton(tile), qPrintable(tile));
            const qsizetype before = service.log().count(QStringLiteral("/api/materials"));
            STEP(student.pressTile(courses.first()));
            STEP(student.find(QStringLiteral("loginScreen")));
            STEP(student.waitFor([] { return dialogSays(kArLoginFirst); }));
            STEP(student.press(QStringLiteral("dialogButton_0")));
            QCOMPARE(service.log().count(QStringLiteral("/api/materials")), before);
        });
    }

    // Tab goes through the dashboard's tiles in reading order: right to left in Arabic, left to
    // right in English.
    void tabOrderFollowsReading_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("arabic") << false;
        QTest::newRow("english") << true;
    }

    void tabOrderFollowsReading()
    {
        QFETCH(bool, english);
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const JourneyHome home(service.root(), QStringLiteral("journey-tab-device"));
        Student student(Student::Input::Keyboard);
        runApp([&](AppContext& context) {
            // Wide enough for four tiles in a row (the test screen is narrower than a laptop's).
            QApplication::activeWindow()->resize(1024, 720);
            if (english)
                context.languageHost().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
            STEP(student.press(QStringLiteral("loginSkip")));
            STEP(student.find(QStringLiteral("homeScreen")));
            STEP(student.waitFor(
                [] { return Student::showing(QStringLiteral("categoryCard_")).size() >= 4; }));
            STEP(student.focusByTab(Student::showing(QStringLiteral("categoryCard_")).first()));
            QWidget* window = QApplication::activeWindow();
            QVERIFY(window);
            int previousX = QApplication::focusWidget()->mapTo(window, QPoint()).x();
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focused = QApplication::focusWidget();
                QVERIFY(focused &&
                        focused->objectName().startsWith(QLatin1String("categoryCard_")));
                const int x = focused->mapTo(window, QPoint()).x();
                if (english)
                    QVERIFY2(x > previousX, qPrintable(focused->objectName()));
                else
                    QVERIFY2(x < previousX, qPrintable(focused->objectName()));
                previousX = x;
            }
        });
    }

    // In demonstration mode any sign-in is the demo account's, and every subject opens.
    void demoJourney()
    {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        QVERIFY(service.setDemo(true));
        const JourneyHome home(service.root(), QStringLiteral("journey-demo-device"));
        Student student(Student::Input::Pointer);
        runApp([&](AppContext&) {
            STEP(student.type(QStringLiteral("loginEmailEdit"),
                              QStringLiteral("reviewer@academy.example")));
            STEP(student.type(QStringLiteral("loginPasswordEdit"), QStringLiteral("any-pass-1")));
            STEP(student.press(QStringLiteral("loginSubmit")));
            STEP(student.find(QStringLiteral("homeScreen"), 30000));
            QVERIFY(!Student::shows(QStringLiteral("homeProfile")));
            STEP(walkToLevels(student));
            STEP(openLevel(student, 0));
            for (const QString& tile : Tiles::showing(QStringLiteral("courseTile_")))
                QVERIFY2(!hasBuyButton(tile), qPrintable(tile));
            STEP(student.pressTile(student.findTile(QStringLiteral("courseTile_"))));
            STEP_TILE(subject, student.findTile(QStringLiteral("subjectTile_")));
            for (const QString& tile : Tiles::showing(QStringLiteral("subjectTile_")))
                QVERIFY2(!hasBuyButton(tile), qPrintable(tile));
            STEP(student.pressTile(subject));
            STEP(student.find(QStringLiteral("desktopLecturesScreen")));
            STEP(!student.findTile(QStringLiteral("lectureTile_")).isEmpty());
        });
    }
};

QTEST_MAIN(TestE2eJourney)
#include "tst_e2e_journey.moc"
