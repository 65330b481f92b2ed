// The translation lookup: tables from the resources, the remembered locale, the layout
// direction, and error texts that follow the language at each read.
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "api/error_texts.h"
#include "core/preferences.h"
#include "core/translation.h"
#include "core/translator.h"

using namespace velarin;

// Checks that texts and layout direction follow the chosen language, and that the choice outlives
// the LanguageHost that made it. Each test builds a host, usually calls init() to load the saved
// locale, and then reads texts through ErrorTexts, translate() or Velarin::tr(), which take no
// host as an argument. The saved locale lives in the Preferences file, so init() clears it before
// each test, and Arabic is expected whenever no supported locale can be read.
class TestCoreTranslator : public QObject
{
    Q_OBJECT

    const QLocale en{QLocale::English, QLocale::UnitedStates};
    const QLocale ar{QLocale::Arabic, QLocale::UnitedArabEmirates};

private Q_SLOTS:
    void init()
    {
        Preferences::close();
        QFile::remove(Preferences::filePath());
        Preferences::init();
    }

    void startsInArabic()
    {
        LanguageHost host;
        host.init();
        // Nothing is saved at this point, so this is the default, and the right-to-left direction
        // below must come with it.
        QCOMPARE(host.locale(), ar);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(ErrorTexts::networkError(), QString::fromUtf8("لا يوجد اتصال بالإنترنت"));
        QCOMPARE(Velarin::tr("Success"), QString::fromUtf8("تمت العملية بنجاح"));
        QCOMPARE(translate(QStringLiteral("Unknown Error")),
                 QString::fromUtf8("حدث خطأ غير معروف"));
    }

    void switchFollowsEveryRead()
    {
        LanguageHost host;
        host.init();
        // Keeps the Arabic text from before the switch, so the return to Arabic can be checked
        // without repeating the wording.
        const QString arabic = ErrorTexts::error();
        QSignalSpy changed(&host, &LanguageHost::localeChanged);
        host.setLocale(en);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ErrorTexts::error(), QStringLiteral("Unknown Error"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        host.setLocale(ar);
        QCOMPARE(ErrorTexts::error(), arabic);
        QCOMPARE(changed.count(), 2);
    }

    void everyErrorTextInBothTables()
    {
        // Holds functions and not their results, because each one has to be called again after the
        // language changes.
        const QList<QString (*)()> texts{
            &ErrorTexts::error,      &ErrorTexts::networkError, &ErrorTexts::dataError,
            &ErrorTexts::phoneError, &ErrorTexts::phoneTaken,   &ErrorTexts::password,
            &ErrorTexts::emailError, &ErrorTexts::range,        &ErrorTexts::notEmpty,
            &ErrorTexts::deviceID,   &ErrorTexts::mismatch};
        LanguageHost host;
        host.setLocale(en);
        QStringList english;
        for (auto text : texts)
            english << text();
        host.setLocale(ar);
        for (int i = 0; i < texts.size(); ++i) {
            const QString arabic = texts[i]();
            // Equal texts would mean that the Arabic lookup gave back the English wording.
            QVERIFY2(arabic != english[i], qPrintable(english[i])); // the Arabic table has it
            QVERIFY2(arabic.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))),
                     qPrintable(arabic));
        }
    }

    void choiceIsRemembered()
    {
        {
            LanguageHost host;
            host.init();
            host.setLocale(en);
        }
        // Closing and reopening the store makes the next host depend on what reached the file.
        Preferences::close();
        Preferences::init();
        LanguageHost next;
        next.init();
        QCOMPARE(next.locale(), en);
        QCOMPARE(Preferences::getString(LanguageHost::kLocaleKey), QStringLiteral("en_US"));
    }

    void unsupportedOrUnreadableFallsBack_data()
    {
        QTest::addColumn<QString>("saved");
        // The region counts: English is supported as en_US, so en_GB falls back to Arabic instead
        // of to the nearest English.
        QTest::newRow("british english") << "en_GB";
        QTest::newRow("french") << "fr_FR";
        QTest::newRow("nonsense") << "???";
    }

    void unsupportedOrUnreadableFallsBack()
    {
        QFETCH(QString, saved);
        // save() writes a well-formed value, so these rows fail on the locale itself and not on
        // reading it; unreadableSavedLocale() covers the other case.
        Preferences::save(LanguageHost::kLocaleKey, saved);
        LanguageHost host;
        host.init();
        QCOMPARE(host.locale(), ar);

        // An unsupported locale passed at run time is ignored and leaves the current one in force.
        host.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(host.locale(), ar);
    }

    void unreadableSavedLocale()
    {
        Preferences::close();
        QFile f(Preferences::filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The value lacks the JSON quotes that save() would add, so reading it fails, and init()
        // has to absorb that and start in Arabic.
        f.write("[General]\nvelarin_locale=en_US\n"); // not JSON
        f.close();
        Preferences::init();
        LanguageHost host;
        host.init();
        QCOMPARE(host.locale(), ar);
    }
};

// The layout direction belongs to QGuiApplication, so this test needs the full application object,
// unlike the guiless ones.
QTEST_MAIN(TestCoreTranslator)
#include "tst_core_translator.moc"
