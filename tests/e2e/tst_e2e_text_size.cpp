// The largest text size (150 %), chosen earlier and kept by the install, through the real app
// (velarinMain) against the stand-in service with its long Arabic names: at each key screen of
// a student's journey (the catalogue, a purchase, a subject's lectures and notes, the own
// purchases, the news, quizzes, about and contact pages, the profile, the logout question),
// in Arabic and then in English, no label, button or field showing is cut
// off (a label may elide only with its whole text as its accessible name), and the window
// still fits its usual size.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/velarin_main.h"
#include "core/preferences.h"
#include "core/translation.h"
#include "journey.h"
#include "service_process.h"
#include "text_fit.h"
#include "tiles.h"
#include "widgets/style/text_size.h"
#include "widgets/style/text_styles.h"

using namespace velarin;

using namespace JourneySteps;

#define STEP(x) QVERIFY2((x), qPrintable(student.lastError()))
#define STEP_TILE(var, x)                                                                          \
    const QString var = (x);                                                                       \
    QVERIFY2(!var.isEmpty(), qPrintable(student.lastError()))
// Every window of the app showing now, its texts all fitting.
#define FITS(where)                                                                                \
    do {                                                                                           \
        QVERIFY(student.settle());                                                                 \
        QTest::qWait(100);                                                                         \
        const QStringList cut = clippedTexts(where);                                               \
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 [%2]: %3")                           \
                                               .arg(QLatin1String(#where), language(),             \
                                                    cut.join(QStringLiteral("; ")))));             \
    } while (false)

namespace {

const QSize kWindow(1024, 720); // the main window's first size on a desktop

QString language()
{
    return QApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("ar")
                                                              : QStringLiteral("en");
}

// The dialog on top, else the main window.
QWidget* showing()
{
    return journeyWindows().value(0);
}

} // namespace

class TestE2eTextSize : public QObject
{
    Q_OBJECT

    // The key screens of a signed-in student, from the dashboard and back to it.
    void walkTheScreens(Student& student, ServiceProcess& service, bool buy)
    {
        FITS(showing());
        STEP(walkToLevels(student)); // through the sections, countries and universities
        FITS(showing());
        STEP(openLevel(student, 0));
        FITS(showing());
        STEP_TILE(course, student.findTile(QStringLiteral("courseTile_")));
        if (buy) {
            STEP(student.pressBuy(course));
            STEP(student.find(QStringLiteral("coursePurchaseDialog")));
            FITS(showing());
            const QStringList codes = service.issueCodes(QStringLiteral("course"), idOf(course));
            QCOMPARE(codes.size(), 1);
            STEP(student.type(QStringLiteral("purchaseCode"), codes.first()));
            STEP(student.press(QStringLiteral("purchaseOk")));
            STEP(student.waitFor([&] { return !hasBuyButton(course); }, 30000));
        }
        STEP(student.pressTile(course));
        STEP_TILE(subject, student.findTile(QStringLiteral("subjectTile_")));
        FITS(showing());
        STEP(student.pressTile(subject));
        STEP(student.find(QStringLiteral("desktopLecturesScreen")));
        STEP(!student.findTile(QStringLiteral("lectureTile_")).isEmpty());
        FITS(showing());
        STEP(student.press(QStringLiteral("showNotes")));
        FITS(showing());
        STEP(student.backTo(QStringLiteral("homeScreen")));

        for (const char* tab : {"homeTab_1", "homeTab_2", "homeTab_0"}) {
            STEP(student.press(QLatin1String(tab)));
            FITS(showing());
        }
        // The site's pages from the dashboard, and one news item.
        for (const char* category : {"News", "Quizzes", "About Us", "Contact Us"}) {
            const QString name = translate(QLatin1String(category));
            QWidget* card = student.findPrefixed(QStringLiteral("categoryCard_"), [&](QWidget* w) {
                auto* b = qobject_cast<QAbstractButton*>(w);
                return b && b->text() == name;
            });
            STEP(card && student.press(card));
            STEP(student.waitFor([] { return !Student::shows(QStringLiteral("homeScreen")); }));
            FITS(showing());
            if (qstrcmp(category, "News") == 0) {
                STEP(student.press(QStringLiteral("newsCard_0")));
                FITS(showing());
            }
            STEP(student.backTo(QStringLiteral("homeScreen")));
        }
        STEP(student.press(QStringLiteral("homeProfile")));
        STEP(student.find(QStringLiteral("profileScreen")));
        FITS(showing());
        STEP(student.back());
        STEP(student.press(QStringLiteral("homeLogout")));
        STEP(student.find(QStringLiteral("logoutDialog")));
        FITS(showing());
        STEP(student.press(QStringLiteral("dialogButton_0"))); // Cancel
        STEP(student.waitFor([] { return !Student::shows(QStringLiteral("logoutDialog")); }));
    }

private Q_SLOTS:
    void largestTextInBothLanguages()
    {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const JourneyHome home(service.root(), QStringLiteral("text-size-device"));
        // Chosen in the profile on an earlier day: kept in the install's preferences.
        QCoreApplication::setOrganizationName(QStringLiteral("Velarin"));
        QCoreApplication::setApplicationName(QStringLiteral("Velarin"));
        Preferences::save(TextSize::kKey, 150);
        Preferences::close();

        Student student(Student::Input::Pointer);
        char arg0[] = "velarin";
        char* argv[] = {arg0, nullptr};
        velarinMain(1, argv, [&](AppContext& context, MainWindow& window) {
            QCOMPARE(context.textSize().percent(), 150);
            QCOMPARE(TextStyles::scale(), 1.5);
            // The offscreen screen is small: the window the app opens on a desktop.
            window.resize(kWindow);
            // The window's parts need no more room than its usual size.
            const QSize least = window.minimumSizeHint();
            QVERIFY2(least.width() <= kWindow.width() && least.height() <= kWindow.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));

            // Arabic: the sign-in, the sign-up and its extra step, then the journey.
            STEP(student.find(QStringLiteral("loginScreen")));
            FITS(showing());
            STEP(student.press(QStringLiteral("loginSwitch")));
            FITS(showing());
            STEP(student.type(QStringLiteral("loginEmailEdit"),
                              QStringLiteral("large.text@academy.example")));
            STEP(student.type(QStringLiteral("loginPasswordEdit"), QStringLiteral("large-pass-1")));
            STEP(student.type(QStringLiteral("loginConfirmPasswordEdit"),
                              QStringLiteral("large-pass-1")));
            STEP(student.press(QStringLiteral("loginSubmit")));
            STEP(student.find(QStringLiteral("loginExtra_UsernameEdit")));
            FITS(showing());
            STEP(student.type(QStringLiteral("loginExtra_UsernameEdit"),
                              QStringLiteral("Noor Large Text")));
            STEP(
                student.type(QStringLiteral("loginExtra_PhoneEdit"), QStringLiteral("0791112223")));
            STEP(student.press(QStringLiteral("loginExtraSubmit")));
            STEP(student.find(QStringLiteral("homeScreen"), 30000));
            walkTheScreens(student, service, true);
            if (QTest::currentTestFailed())
                return;

            // English, from the profile.
            STEP(student.press(QStringLiteral("homeProfile")));
            STEP(student.press(QStringLiteral("profileEnglish")));
            STEP(
                student.waitFor([] { return QApplication::layoutDirection() == Qt::LeftToRight; }));
            FITS(showing());
            STEP(student.back());
            walkTheScreens(student, service, false);
            if (QTest::currentTestFailed())
                return;
            STEP(student.press(QStringLiteral("homeLogout")));
            STEP(student.press(QStringLiteral("dialogButton_1")));
            STEP(student.find(QStringLiteral("loginScreen"), 30000));
            FITS(showing());
            QCOMPARE(window.size(), kWindow);
        });
    }
};

QTEST_MAIN(TestE2eTextSize)
#include "tst_e2e_text_size.moc"
