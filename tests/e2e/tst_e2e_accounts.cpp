// Two students on one install, through the real app against the stand-in service: student A
// signs up, buys a subject, opens two of its lectures (both cards marked watched, the subject
// counting them in My Subjects), finds one on the dashboard's continue-watching row (also
// after a restart) and logs out; the academy releases the device from A; student B signs up
// on the same install. B's lecture carries B's watermark, B's own lists, continue-watching
// row and watched marks are empty until B buys and watches, and nothing of A's is shown or
// left on the install — in one run of the app, and with the app started again in between.
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/velarin_main.h"
#include "journey.h"
#include "service_process.h"
#include "state/home_bloc.h"
#include "tiles.h"
#include "widgets/cards/tile_delegate.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/frame/web_view.h"

using namespace velarin;

using namespace JourneySteps;

namespace {

const QString kPassword = QStringLiteral("two-students-1");
const QString kArSuccess = QString::fromUtf8("تمت العملية بنجاح");
// What marks the continue-watching file.
const QString kRecentFormat = QStringLiteral("\"recentLectures\"");
// What marks the watched lectures file.
const QString kWatchedFormat = QStringLiteral("\"watchedLectures\"");

// Whether the lecture tile by that name shows its watched mark.
bool watched(const QString& tile)
{
    int row = -1;
    const TileGridView* grid = Tiles::gridOf(tile, &row);
    return grid && grid->model()->index(row, 0).data(TileModel::WatchedRole).toBool();
}

struct Account
{
    QString email;
    QString name;
    QString phone; // the service's watermark for the student
};

const Account kA{QStringLiteral("student.a@academy.example"), QStringLiteral("Student A"),
                 QStringLiteral("0791110001")};
const Account kB{QStringLiteral("student.b@academy.example"), QStringLiteral("Student B"),
                 QStringLiteral("0792220002")};

// The files of the install that hold `text`, by path relative to the install.
QStringList filesHolding(const QString& root, const QString& text)
{
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            found << path.mid(root.size());
    }
    return found;
}

} // namespace

#define STEP(x) QVERIFY2((x), qPrintable(student.lastError()))
#define STEP_FOUND(var, x)                                                                         \
    QWidget* var = (x);                                                                            \
    QVERIFY2(var, qPrintable(student.lastError()))
#define STEP_TILE(var, x)                                                                          \
    const QString var = (x);                                                                       \
    QVERIFY2(!var.isEmpty(), qPrintable(student.lastError()))
#define CHECKED(call)                                                                              \
    call;                                                                                          \
    if (QTest::currentTestFailed())                                                                \
    return

class TestE2eAccounts : public QObject
{
    Q_OBJECT

    // Desktop lecture pages asked for, instead of starting the web engine.
    QStringList pages;
    // The subject A bought and the page of the lecture A opened last.
    int subjectOfA = 0;
    QString pageOfA;
    int lecturesOfA = 0; // the lectures of that subject

    static void runApp(const std::function<void(AppContext&)>& drive)
    {
        char arg0[] = "velarin";
        char* argv[] = {arg0, nullptr};
        velarinMain(1, argv, [&](AppContext& context, MainWindow& window) {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            drive(context);
        });
    }

    // To the subjects of the first course of the second level.
    void openSubjects(Student& student)
    {
        STEP(walkToLevels(student));
        STEP(openLevel(student, 1));
        STEP(student.pressTile(student.findTile(QStringLiteral("courseTile_"))));
        STEP(!student.findTile(QStringLiteral("subjectTile_")).isEmpty());
    }

    // Buys that subject with a fresh code, opens it and its first lecture; the page address
    // asked for is returned through `page`.
    void buyAndOpenLecture(Student& student, ServiceProcess& service, int subject, QString& page)
    {
        const QString tileName = QStringLiteral("subjectTile_%1").arg(subject);
        STEP(student.waitFor([&] { return Tiles::shows(tileName); }));
        QVERIFY(hasBuyButton(tileName));
        const QStringList codes = service.issueCodes(QStringLiteral("material"), subject);
        QCOMPARE(codes.size(), 1);
        STEP(student.pressTile(tileName));
        STEP(buyWith(student, QStringLiteral("subjectPurchaseDialog"), codes.first(), kArSuccess));
        STEP(student.waitFor([&] { return Tiles::shows(tileName) && !hasBuyButton(tileName); }));
        STEP(student.pressTile(tileName));
        STEP(student.find(QStringLiteral("desktopLecturesScreen")));
        const qsizetype before = pages.size();
        STEP(student.pressTile(student.findTile(QStringLiteral("lectureTile_"))));
        STEP(student.waitFor([&] { return pages.size() > before; }));
        page = pages.last();
        STEP(student.backTo(QStringLiteral("homeScreen")));
    }

    // Own courses or own subjects as their tab shows them: the tiles' ids.
    QList<int> ownTiles(Student& student, const QString& tab, const QString& prefix)
    {
        QList<int> ids;
        const bool shown = student.press(tab) && student.waitFor([&] {
            return Student::shows(QStringLiteral("hintText")) || !Tiles::showing(prefix).isEmpty();
        }) && student.settle();
        if (!shown)
            return {-1};
        for (const QString& tile : Tiles::showing(prefix))
            ids << Tiles::idOf(tile);
        return ids;
    }

    // The subject's tile in My Subjects reads "<watched> / <lectures>".
    void progressOnTile(Student& student, int subject, const QString& expected)
    {
        STEP(student.press(QStringLiteral("homeTab_2")));
        const QString name = QStringLiteral("mySubjectTile_%1").arg(subject);
        STEP(student.findTileNamed(name));
        int row = -1;
        const TileGridView* grid = Tiles::gridOf(name, &row);
        QVERIFY(grid);
        const QModelIndex tile = grid->model()->index(row, 0);
        QVERIFY(tile.data(TileModel::ProgressRole).isValid());
        QCOMPARE(tile.data(TileModel::ProgressTextRole).toString(), expected);
    }

    // From My Subjects, a second lecture of the subject: both cards then carry the mark, and
    // back on the tab the subject counts two of its lectures watched.
    void watchSecondLecture(Student& student, int subject)
    {
        const QString tileName = QStringLiteral("mySubjectTile_%1").arg(subject);
        STEP(student.press(QStringLiteral("homeTab_2")));
        STEP(student.findTileNamed(tileName));
        STEP(student.pressTile(tileName));
        STEP(student.find(QStringLiteral("desktopLecturesScreen")));
        STEP_TILE(second, student.findTile(QStringLiteral("lectureTile_"),
                                           [](const QString& card) { return !watched(card); }));
        const qsizetype before = pages.size();
        STEP(student.pressTile(second));
        STEP(student.waitFor([&] { return pages.size() > before; }));
        pageOfA = pages.last();
        const QList<QString> cards = Tiles::showing(QStringLiteral("lectureTile_"));
        QVERIFY(cards.size() > 2);
        QCOMPARE(std::count_if(cards.cbegin(), cards.cend(), watched), 2);
        lecturesOfA = int(cards.size());
        STEP(student.backTo(QStringLiteral("homeScreen")));
        CHECKED(progressOnTile(student, subject, QStringLiteral("2 / %1").arg(lecturesOfA)));
    }

    // The dashboard's continue-watching row holds A's two lectures; one tap on the newest opens
    // its page again.
    void reopenFromDashboard(Student& student, const QString& page)
    {
        STEP(student.press(QStringLiteral("homeTab_0")));
        STEP_TILE(entry, student.findTile(QStringLiteral("recentLecture_")));
        QCOMPARE(Tiles::showing(QStringLiteral("recentLecture_")).size(), 2);
        const qsizetype before = pages.size();
        STEP(student.pressTile(entry));
        STEP(student.waitFor([&] { return pages.size() > before; }));
        QCOMPARE(pages.last(), page);
    }

    void studentA(Student& student, ServiceProcess& service)
    {
        STEP(student.find(QStringLiteral("loginScreen")));
        STEP(signUp(student, kA.email, kPassword, kA.name, kA.phone));
        QVERIFY(Tiles::showing(QStringLiteral("recentLecture_")).isEmpty());
        CHECKED(openSubjects(student));
        STEP_TILE(locked, student.findTile(QStringLiteral("subjectTile_"), hasBuyButton));
        subjectOfA = idOf(locked);
        CHECKED(buyAndOpenLecture(student, service, subjectOfA, pageOfA));
        QVERIFY2(pageOfA.contains(QStringLiteral("waterMark=") + kA.phone), qPrintable(pageOfA));
        QCOMPARE(ownTiles(student, QStringLiteral("homeTab_2"), QStringLiteral("mySubjectTile_")),
                 QList<int>{subjectOfA});
        CHECKED(watchSecondLecture(student, subjectOfA));
        CHECKED(reopenFromDashboard(student, pageOfA));
    }

    void logOut(Student& student)
    {
        STEP(student.press(QStringLiteral("homeTab_0")));
        STEP(student.press(QStringLiteral("homeLogout")));
        STEP(student.press(QStringLiteral("dialogButton_1")));
        STEP(student.find(QStringLiteral("loginScreen"), 30000));
    }

    void studentB(Student& student, ServiceProcess& service, AppContext& context)
    {
        const qsizetype firstPageOfB = pages.size();
        STEP(student.find(QStringLiteral("loginScreen")));
        STEP(signUp(student, kB.email, kPassword, kB.name, kB.phone));
        // Nothing of A's: no record, no own lists, no lectures to continue, nothing to mark
        // lectures with but B's own.
        QVERIFY(Tiles::showing(QStringLiteral("recentLecture_")).isEmpty());
        const HomeState& state = context.homeBloc().state();
        QCOMPARE(state.loginResponse()->email, kB.email);
        QCOMPARE(context.session().waterMark, kB.phone);
        QCOMPARE(ownTiles(student, QStringLiteral("homeTab_1"), QStringLiteral("myCourseTile_")),
                 QList<int>());
        QCOMPARE(ownTiles(student, QStringLiteral("homeTab_2"), QStringLiteral("mySubjectTile_")),
                 QList<int>());
        STEP(student.press(QStringLiteral("homeTab_0")));

        // A's subject is for sale to B; once B owns it, its lecture is marked for B.
        CHECKED(openSubjects(student));
        QString page;
        CHECKED(buyAndOpenLecture(student, service, subjectOfA, page));
        QVERIFY2(page.contains(QStringLiteral("waterMark=") + kB.phone), qPrintable(page));
        for (const QString& asked : pages.mid(firstPageOfB))
            QVERIFY2(!asked.contains(kA.phone), qPrintable(asked));
        QCOMPARE(ownTiles(student, QStringLiteral("homeTab_2"), QStringLiteral("mySubjectTile_")),
                 QList<int>{subjectOfA});
        // B's one lecture, not A's two.
        STEP(student.press(QStringLiteral("homeTab_2")));
        STEP(student.findTileNamed(QStringLiteral("mySubjectTile_%1").arg(subjectOfA)));
        STEP(student.pressTile(QStringLiteral("mySubjectTile_%1").arg(subjectOfA)));
        STEP(student.find(QStringLiteral("desktopLecturesScreen")));
        STEP(!student.findTile(QStringLiteral("lectureTile_")).isEmpty());
        const QList<QString> cards = Tiles::showing(QStringLiteral("lectureTile_"));
        QCOMPARE(std::count_if(cards.cbegin(), cards.cend(), watched), 1);
        STEP(student.backTo(QStringLiteral("homeScreen")));
        CHECKED(progressOnTile(student, subjectOfA, QStringLiteral("1 / %1").arg(cards.size())));
    }

private Q_SLOTS:
    void init()
    {
        pages.clear();
        WebView::setOpener([this](const QString& url, const QString&) { pages << url; });
    }

    void cleanup() { WebView::setOpener({}); }

    void nextStudentSeesNothingOfTheLast_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("same run") << false;
        QTest::newRow("restart between") << true;
    }

    void nextStudentSeesNothingOfTheLast()
    {
        QFETCH(bool, restart);
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const JourneyHome home(service.root(),
                               QStringLiteral("accounts-device-%1").arg(QTest::currentDataTag()));
        Student student(Student::Input::Pointer);
        runApp([&](AppContext& context) {
            studentA(student, service);
            if (QTest::currentTestFailed() || restart)
                return;
            CHECKED(logOut(student));
            QCOMPARE(filesHolding(home.path(), kRecentFormat), QStringList());
            QCOMPARE(filesHolding(home.path(), kWatchedFormat), QStringList());
            QVERIFY(service.releaseDevice(kA.email));
            studentB(student, service, context);
        });
        if (QTest::currentTestFailed())
            return;
        if (restart) {
            // Still signed in: the row is back after the restart, until A leaves.
            QCOMPARE(filesHolding(home.path(), kRecentFormat).size(), 1);
            QCOMPARE(filesHolding(home.path(), kWatchedFormat).size(), 1);
            runApp([&](AppContext&) {
                // The marks are kept across the restart.
                CHECKED(
                    progressOnTile(student, subjectOfA, QStringLiteral("2 / %1").arg(lecturesOfA)));
                CHECKED(reopenFromDashboard(student, pageOfA));
                logOut(student);
            });
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(filesHolding(home.path(), kA.phone), QStringList());
            QCOMPARE(filesHolding(home.path(), kRecentFormat), QStringList());
            QCOMPARE(filesHolding(home.path(), kWatchedFormat), QStringList());
            QVERIFY(service.releaseDevice(kA.email));
            runApp([&](AppContext& context) { studentB(student, service, context); });
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(filesHolding(home.path(), kA.phone), QStringList());
    }
};

QTEST_MAIN(TestE2eAccounts)
#include "tst_e2e_accounts.moc"
