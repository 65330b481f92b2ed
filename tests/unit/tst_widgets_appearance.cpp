// The install's theme choice: what a stored value restores (a missing or unreadable one
// follows the system), the store a choice leaves, following the desktop's light or dark while
// the app runs (and only when asked to), and the light theme again once the choice's owner ends.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/color_scheme.h"
#include "core/preferences.h"
#include "widgets/style/appearance.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

using namespace velarin;

using Choice = Appearance::Choice;
using Preference = ColorScheme::Preference;

class TestWidgetsAppearance : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualColorScheme> desktop;
    std::unique_ptr<Appearance> appearance;

    void make(Preference desktopSays = Preference::Unknown)
    {
        appearance.reset();
        desktop = std::make_unique<ManualColorScheme>(desktopSays);
        appearance = std::make_unique<Appearance>(*desktop);
    }

    // A raw INI line, as a hand edit or an older install would leave it.
    static void writeRaw(const QByteArray& line)
    {
        Preferences::close();
        QFile f(Preferences::filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\n" + line + '\n');
        f.close();
        Preferences::init();
    }

    static bool dark() { return Theme::colors().isDark(); }

private Q_SLOTS:
    void initTestCase() { Theme::apply(*qApp); }

    void init()
    {
        Preferences::close();
        QFile::remove(Preferences::filePath());
        Preferences::init();
        make();
    }

    void cleanup()
    {
        appearance.reset();
        desktop.reset();
    }

    void restoresTheStoredChoice_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Preference>("desktopSays");
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("warning");
        QTest::newRow("fresh install, desktop silent")
            << QByteArray() << Preference::Unknown << Choice::System << false << QString();
        QTest::newRow("fresh install, desktop dark")
            << QByteArray() << Preference::Dark << Choice::System << true << QString();
        QTest::newRow("light, desktop dark") << QByteArray(R"(theme=\"light\")") << Preference::Dark
                                             << Choice::Light << false << QString();
        QTest::newRow("dark, desktop light") << QByteArray(R"(theme=\"dark\")") << Preference::Light
                                             << Choice::Dark << true << QString();
        QTest::newRow("system, desktop light")
            << QByteArray(R"(theme=\"system\")") << Preference::Light << Choice::System << false
            << QString();
        QTest::newRow("unknown word")
            << QByteArray(R"(theme=\"sepia\")") << Preference::Dark << Choice::System << true
            << QStringLiteral("is not light, dark or system");
        QTest::newRow("not a text") << QByteArray("theme=1") << Preference::Unknown
                                    << Choice::System << false << QStringLiteral("cannot be read");
        QTest::newRow("a list") << QByteArray("theme=light, dark") << Preference::Unknown
                                << Choice::System << false << QStringLiteral("cannot be read");
    }
    void restoresTheStoredChoice()
    {
        QFETCH(QByteArray, stored);
        QFETCH(Preference, desktopSays);
        QFETCH(Choice, choice);
        QFETCH(bool, dark);
        QFETCH(QString, warning);
        if (!stored.isEmpty())
            writeRaw(stored);
        make(desktopSays);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        appearance->restore();
        QCOMPARE(appearance->choice(), choice);
        // The desktop is asked once the event loop runs, not during the start.
        QCOMPARE(desktop->started(), false);
        QTRY_COMPARE(desktop->started(), choice == Choice::System);
        QCOMPARE(TestWidgetsAppearance::dark(), dark);
        QCOMPARE(appearance->isDark(), dark);
    }

    void aChoiceIsStoredAndShownAtOnce_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << Choice::Dark << "dark" << true;
        QTest::newRow("light") << Choice::Light << "light" << false;
        QTest::newRow("system (desktop dark)") << Choice::System << "system" << true;
    }
    void aChoiceIsStoredAndShownAtOnce()
    {
        QFETCH(Choice, choice);
        QFETCH(QString, stored);
        QFETCH(bool, dark);
        make(Preference::Dark);
        appearance->restore();
        appearance->choose(Choice::Light);
        QVERIFY(!TestWidgetsAppearance::dark());
        QLabel label;
        TextStyles::apply(&label, TextStyles::body());
        QSignalSpy changed(appearance.get(), &Appearance::choiceChanged);

        appearance->choose(choice);
        QCOMPARE(TestWidgetsAppearance::dark(), dark);
        QCOMPARE(Preferences::getString(Appearance::kPreferenceKey), stored);
        QCOMPARE(changed.count(), choice == Choice::Light ? 0 : 1);
        // What follows the theme has followed it already.
        QCOMPARE(label.palette().color(QPalette::WindowText), Theme::color(ColorRole::Text));
        QCOMPARE(QApplication::palette().color(QPalette::Window), Theme::color(ColorRole::Page));
        // And it is what the next start restores.
        make(Preference::Unknown);
        appearance->restore();
        QCOMPARE(appearance->choice(), choice);
    }

    // Following the system: a change of the desktop's setting while the app runs shows at once;
    // a fixed choice does not move with it.
    void followsTheDesktopWhileRunning()
    {
        appearance->choose(Choice::System);
        QVERIFY(desktop->started());
        QVERIFY(!dark());
        desktop->set(Preference::Dark);
        QVERIFY(dark());
        desktop->set(Preference::Unknown);
        QVERIFY(!dark()); // says nothing any more: light
        desktop->set(Preference::Dark);
        appearance->choose(Choice::Light);
        QVERIFY(!dark());
        desktop->set(Preference::Light);
        desktop->set(Preference::Dark);
        QVERIFY(!dark());
        appearance->choose(Choice::System);
        QVERIFY(dark());
    }

    // A fixed choice never asks the desktop.
    void aFixedChoiceLeavesTheDesktopAlone()
    {
        writeRaw(R"(theme=\"dark\")");
        make();
        appearance->restore();
        appearance->choose(Choice::Light);
        QTest::qWait(20);
        QVERIFY(!desktop->started());
    }

    void theLightThemeShowsAgainAtTheEnd()
    {
        appearance->choose(Choice::Dark);
        QVERIFY(dark());
        appearance.reset();
        QVERIFY(!dark());
        // The stored choice stays for the next start.
        QCOMPARE(Preferences::getString(Appearance::kPreferenceKey), QStringLiteral("dark"));
    }
};

QTEST_MAIN(TestWidgetsAppearance)
#include "tst_widgets_appearance.moc"
