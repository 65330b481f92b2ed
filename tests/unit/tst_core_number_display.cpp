// Numbers as the screens show them: every format in Eastern Arabic and in Western digits, which
// digits are in force for each language, choice and system locale, and the stored choice.
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "core/number_display.h"
#include "core/preferences.h"
#include "core/translator.h"
#include "log_capture.h"

using namespace velarin;

using namespace std::chrono_literals;

// Checks how numbers reach the user as text, by pairing a LanguageHost with a NumberDisplay built
// for a given system locale, setting the digit choice and comparing what comes out. The format
// table names a sample, and sample() turns that name into a call, so one value can be read under
// several pairs of language and choice. The later tests look at which digits apply, at the saved
// choice after a restart and at damaged saved values. They share the static Preferences store and
// its file, which init() resets before each test function and data row.
Q_DECLARE_METATYPE(DigitChoice)

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
// Serves as the interface language and, in the Emirates row of digitsInForce_data(), also as the
// system locale, where it stands for an Arabic system that writes Western digits.
const QLocale kArabic(QLocale::Arabic, QLocale::UnitedArabEmirates);

// One sample of each format, as NumberDisplay writes it.
QString sample(const NumberDisplay& numbers, const QString& format)
{
    if (format == u"price")
        return numbers.number(1234567.5);
    if (format == u"whole price")
        return numbers.number(150);
    if (format == u"count")
        return numbers.count(42);
    if (format == u"progress")
        return numbers.progress(3, 12);
    // 754 seconds are 12 minutes and 34 seconds, hence "12:34" with no hour part.
    if (format == u"moment")
        return numbers.clock(754s);
    // 3723 seconds are 3600 + 2 * 60 + 3, so the hour appears unpadded and the minutes gain a
    // leading zero: "1:02:03".
    if (format == u"moment in hours")
        return numbers.clock(3723s);
    // The player style pads the minutes too: 125 seconds are 2 * 60 + 5 and read "02:05".
    if (format == u"player clock")
        return numbers.clock(125s, NumberDisplay::Clock::Player);
    if (format == u"date")
        return numbers.date(QDate(2024, 3, 5));
    if (format == u"rate")
        return numbers.rate(1.25);
    if (format == u"whole rate")
        return numbers.rate(2);
    // The argument is already in percent, not a fraction: 150 gives "150%".
    if (format == u"percent")
        return numbers.percent(150);
    if (format == u"range in a text")
        return numbers.digits(QStringLiteral("Between (6-22), 2.5"));
    // A name that fits no branch yields a text no row expects, so a misspelt row fails its
    // comparison instead of passing unnoticed.
    return QStringLiteral("<unknown format>");
}

} // namespace

class TestCoreNumberDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The store is closed before its file is removed and opened again afterwards, so a choice
        // saved by an earlier row cannot reach the next one.
        Preferences::close();
        QFile::remove(Preferences::filePath());
        Preferences::init();
    }

    void formats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("western");
        QTest::addColumn<QString>("eastern");
        // The format name doubles as the row's tag and as the key sample() looks for, so the two
        // cannot drift apart.
        const auto row = [](const char* format, const char* western, const char* eastern) {
            QTest::newRow(format) << QString::fromLatin1(format) << QString::fromUtf8(western)
                                  << QString::fromUtf8(eastern);
        };
        // Eastern output replaces the separators as well as the digits: the group mark and the
        // decimal mark both have Arabic forms here, as the percent sign does further down.
        row("price", "1,234,567.5", "١٬٢٣٤٬٥٦٧٫٥");
        row("whole price", "150", "١٥٠");
        row("count", "42", "٤٢");
        row("progress", "3 / 12", "٣ / ١٢");
        row("moment", "12:34", "١٢:٣٤");
        row("moment in hours", "1:02:03", "١:٠٢:٠٣");
        row("player clock", "02:05", "٠٢:٠٥");
        // The date keeps its year-month-day order and its hyphens in both scripts; the digits
        // alone differ.
        row("date", "2024-03-05", "٢٠٢٤-٠٣-٠٥");
        row("rate", "1.25", "١٫٢٥");
        row("whole rate", "2", "٢");
        row("percent", "150%", "١٥٠٪");
        // Only the digits change inside a text: its own punctuation stays.
        row("range in a text", "Between (6-22), 2.5", "Between (٦-٢٢), ٢.٥");
    }

    // Arabic with each explicit choice, and English, which stays Western whatever the choice.
    void formats()
    {
        QFETCH(QString, format);
        QFETCH(QString, western);
        QFETCH(QString, eastern);
        LanguageHost languages;
        languages.setLocale(kArabic);
        // An English system would lead to Western digits if the choice were ignored, so the
        // Eastern comparison below can pass only through the explicit choice.
        NumberDisplay numbers(languages, kEnglish);
        numbers.setChoice(DigitChoice::Eastern);
        QCOMPARE(sample(numbers, format), eastern);
        numbers.setChoice(DigitChoice::Western);
        QCOMPARE(sample(numbers, format), western);

        // The language changes on the host after numbers was built. Western text despite the
        // Eastern choice shows that numbers follows the host and does not keep the language it
        // started with.
        languages.setLocale(kEnglish);
        numbers.setChoice(DigitChoice::Eastern);
        QCOMPARE(sample(numbers, format), western);
    }

    void digitsInForce_data()
    {
        QTest::addColumn<QLocale>("language");
        // addColumn needs a type known to Qt's metatype system, which the Q_DECLARE_METATYPE above
        // provides for this enum.
        QTest::addColumn<DigitChoice>("choice");
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<bool>("eastern");
        const QLocale egypt(QLocale::Arabic, QLocale::Egypt);
        const QLocale saudi(QLocale::Arabic, QLocale::SaudiArabia);
        const QLocale morocco(QLocale::Arabic, QLocale::Morocco);
        const QLocale persian(QLocale::Persian, QLocale::Iran); // Extended digits, not Arabic
        QTest::newRow("system writes Eastern (Egypt)")
            << kArabic << DigitChoice::System << egypt << true;
        QTest::newRow("system writes Eastern (Saudi Arabia)")
            << kArabic << DigitChoice::System << saudi << true;
        QTest::newRow("Arabic system writing Western (Emirates)")
            << kArabic << DigitChoice::System << kArabic << false;
        QTest::newRow("Arabic system writing Western (Morocco)")
            << kArabic << DigitChoice::System << morocco << false;
        QTest::newRow("system not Arabic") << kArabic << DigitChoice::System << kEnglish << false;
        QTest::newRow("system Persian") << kArabic << DigitChoice::System << persian << false;
        QTest::newRow("Eastern chosen, English system")
            << kArabic << DigitChoice::Eastern << kEnglish << true;
        // Egypt gives Eastern digits under DigitChoice::System, so false here proves that an
        // explicit choice outranks the system locale.
        QTest::newRow("Western chosen, Eastern system")
            << kArabic << DigitChoice::Western << egypt << false;
        QTest::newRow("English, Eastern chosen")
            << kEnglish << DigitChoice::Eastern << egypt << false;
        QTest::newRow("English, system writes Eastern")
            << kEnglish << DigitChoice::System << egypt << false;
    }

    void digitsInForce()
    {
        QFETCH(QLocale, language);
        QFETCH(DigitChoice, choice);
        QFETCH(QLocale, system);
        QFETCH(bool, eastern);
        LanguageHost languages;
        languages.setLocale(language);
        NumberDisplay numbers(languages, system);
        numbers.setChoice(choice);
        QCOMPARE(numbers.eastern(), eastern);
        // Reads a formatted number as well, so that the flag and the written digits cannot
        // disagree.
        QCOMPARE(numbers.count(7), eastern ? QString::fromUtf8("٧") : QStringLiteral("7"));
    }

    // The choice is kept per install and read at the next start; a change is told once.
    void choiceIsKept()
    {
        LanguageHost languages;
        {
            // The inner block destroys this object before the next one is built, as at the end of
            // a program run.
            NumberDisplay numbers(languages, kEnglish);
            numbers.restore();
            QCOMPARE(numbers.choice(), DigitChoice::System);
            QSignalSpy changed(&numbers, &NumberDisplay::changed);
            numbers.setChoice(DigitChoice::Eastern);
            // Setting the value already in force must not emit again, so two calls leave the count
            // at 1.
            numbers.setChoice(DigitChoice::Eastern);
            QCOMPARE(changed.count(), 1);
        }
        QCOMPARE(Preferences::getString(NumberDisplay::kDigitsKey), QStringLiteral("eastern"));
        // No init() follows, so this test also relies on the store being readable again after a
        // close.
        Preferences::close();
        NumberDisplay next(languages, kEnglish);
        QSignalSpy changed(&next, &NumberDisplay::changed);
        next.restore();
        QCOMPARE(next.choice(), DigitChoice::Eastern);
        // next begins at the default, so restoring Eastern is a real change and is announced once.
        QCOMPARE(changed.count(), 1);
    }

    void unreadableChoiceFollowsTheSystem_data()
    {
        QTest::addColumn<QString>("stored"); // the raw INI value
        // This one is a valid JSON string that names no digit choice, while the next row is JSON
        // of the wrong type and the last is not JSON at all.
        QTest::newRow("unknown key") << R"("arabic")";
        QTest::newRow("not a text") << "3";
        QTest::newRow("not JSON") << "eastern";
    }

    void unreadableChoiceFollowsTheSystem()
    {
        QFETCH(QString, stored);
        LanguageHost languages;
        NumberDisplay numbers(languages, kEnglish);
        // Starting from Western makes the check meaningful: finding System later proves that
        // restore() reset the choice and did not just leave it alone.
        numbers.setChoice(DigitChoice::Western);
        Preferences::close();
        {
            // The block matters: QSettings writes pending changes when it is destroyed, so the
            // file holds the raw value before restore() reads it.
            QSettings raw(Preferences::filePath(), QSettings::IniFormat);
            raw.setValue(NumberDisplay::kDigitsKey, stored);
        }
        // Capturing has to begin before restore(), or the message it logs would be missed.
        LogCapture log;
        numbers.restore();
        QCOMPARE(numbers.choice(), DigitChoice::System);
        QVERIFY2(log.text().contains(QStringLiteral("following the system")),
                 qPrintable(log.text()));
    }
};

QTEST_GUILESS_MAIN(TestCoreNumberDisplay)
#include "tst_core_number_display.moc"
