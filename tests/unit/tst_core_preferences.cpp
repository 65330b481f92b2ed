// The settings store, the configuration file and the small session helpers.
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/app_config.h"
#include "core/number_display.h"
#include "core/preferences.h"
#include "widgets/style/colors.h"

using namespace velarin;

// Checks values on their way to disk and back: strings saved through the static Preferences store,
// settings loaded by AppConfig, and the small functions that shorten numbers, convert digits and
// darken colours. Most tests are pairs in which a _data function lists inputs with expected
// results and its partner runs one row. The Preferences tests share one file, so init() deletes it
// before each row, and a test that writes to that file directly closes the store first and opens
// it again afterwards.
class TestCorePreferences : public QObject
{
    Q_OBJECT

    // Writes a raw INI line, as a hand edit or an older install would leave it.
    static void writeRaw(const QString& key, const QString& rawLine)
    {
        // The store is closed while the file is changed behind its back and reopened at the end,
        // so the next read sees the new line and not an earlier state.
        Preferences::close();
        QFile f(Preferences::filePath());
        QVERIFY(f.open(QIODevice::Append));
        // QSettings files keys without a group under General. The value goes in unescaped, so a
        // comma or a quote in it meets the INI parser just as it stands.
        f.write("[General]\n" + key.toUtf8() + '=' + rawLine.toUtf8() + '\n');
        f.close();
        Preferences::init();
    }

private Q_SLOTS:
    void init()
    {
        Preferences::close();
        QFile::remove(Preferences::filePath());
        Preferences::init();
    }

    void freshInstall()
    {
        QCOMPARE(Preferences::getString("key_UserToken"), QString());
        QCOMPARE(Preferences::getString("key_WaterMark"), QString());
        // With true as the second argument, an absent language reads as "ar".
        // garbageSettingsFile() makes the same call after saving "en" and gets "en", so a saved
        // value wins.
        QCOMPARE(Preferences::getString("key_Language", true), QStringLiteral("ar"));
        QCOMPARE(Preferences::getBool("anything"), false);
    }

    void roundTrip_data()
    {
        // The rows hold what an INI file treats specially, such as commas, semicolons, line breaks
        // and outer spaces, next to text that looks like JSON itself.
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "en";
        QTest::newRow("empty") << "";
        QTest::newRow("quotes and backslash") << R"(say "hi" \ bye)";
        QTest::newRow("ini specials") << "a,b;c=d#e[f]g%h";
        QTest::newRow("newlines") << "line1\nline2\r\n";
        QTest::newRow("arabic") << QString::fromUtf8("علامة مائية ١٢٣");
        QTest::newRow("json-looking") << R"({"a":1})";
        QTest::newRow("leading spaces") << "  x  ";
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        Preferences::save("key_WaterMark", text);
        QCOMPARE(Preferences::getString("key_WaterMark"), text); // read at once, before any write
        // The first read may be served from memory; closing and reopening makes the second one
        // depend on the file.
        Preferences::close();                                    // and from the disk
        Preferences::init();
        QCOMPARE(Preferences::getString("key_WaterMark"), text);
    }

    void storedAsJson()
    {
        Preferences::save("key_Language", "en");
        // Digits saved as text keep their quotes, so "754" comes back as a string and not as a
        // JSON number, which getString() would refuse.
        Preferences::save("57", "754");
        Preferences::close();
        QSettings raw(Preferences::filePath(), QSettings::IniFormat);
        QCOMPARE(raw.value("key_Language").toString(), QStringLiteral("\"en\""));
        QCOMPARE(raw.value("57").toString(), QStringLiteral("\"754\""));
    }

    void getBool_data()
    {
        // Only the exact lower-case text "false" reads as false among these rows. "False", "0" and
        // even an empty string count as true, whereas a key that was never saved gives false, as
        // freshInstall() shows.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("false") << "false" << false;
        QTest::newRow("False") << "False" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("0") << "0" << true;
    }

    void getBool()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        Preferences::save("flag", stored);
        QCOMPARE(Preferences::getBool("flag"), expected);
    }

    void unreadableValues_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::newRow("not json") << "plain-token";
        // Valid JSON is not enough: a number, a boolean, null and an object are refused because
        // the store expects a single JSON string.
        QTest::newRow("number") << "42";
        QTest::newRow("json bool") << "true";
        QTest::newRow("json null") << "null";
        // (plain literals: moc misreads raw strings that end in a quote)
        QTest::newRow("json object")
            << "\"{\\\"a\\\":1}\""; // INI-quoted → the text {"a":1}: an object
        // After INI unquoting the text is "a","b", which is two JSON strings in a row and so not
        // one value.
        QTest::newRow("two values") << "\"\\\"a\\\",\\\"b\\\"\"";
        // Without INI quotes the comma makes QSettings return a list instead of a text.
        QTest::newRow("unquoted list") << "a,b";
        // An empty raw value differs from a saved empty string, which save() writes as a pair of
        // quotes and which roundTrip() reads back.
        QTest::newRow("empty") << "";
        // INI unquoting leaves "abc with an opening quote but no closing one.
        QTest::newRow("half string") << "\"\\\"abc\"";
    }

    void unreadableValues()
    {
        QFETCH(QString, raw);
        writeRaw("key_UserToken", raw);
        // The key counts as present although its value cannot be read, so a caller can tell a
        // damaged value from a missing one.
        QVERIFY(Preferences::contains("key_UserToken"));
        QVERIFY_THROWS_EXCEPTION(PreferencesReadError, Preferences::getString("key_UserToken"));
        QVERIFY_THROWS_EXCEPTION(PreferencesReadError, Preferences::getBool("key_UserToken"));
        // The macros above check the exception type but do not hand over the object, so the call
        // is repeated to see which key it reports.
        try {
            Preferences::getString("key_UserToken");
        } catch (const PreferencesReadError& e) {
            QCOMPARE(e.key(), QStringLiteral("key_UserToken"));
        }
        // Other keys stay readable.
        Preferences::save("key_WaterMark", "ok");
        QCOMPARE(Preferences::getString("key_WaterMark"), QStringLiteral("ok"));
    }

    void garbageSettingsFile()
    {
        Preferences::close();
        QFile f(Preferences::filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray junk;
        // 131 is odd, so each run of 256 steps produces every byte value once, including zero
        // bytes, line breaks and quotes.
        for (int i = 0; i < 5000; ++i)
            junk.append(char((i * 131) % 256));
        f.write(junk);
        f.close();
        Preferences::init();
        // The store must remain usable after opening such a file: a new value can be saved and
        // read.
        Preferences::save("key_Language", "en");
        QCOMPARE(Preferences::getString("key_Language", true), QStringLiteral("en"));
    }

    // --- the configuration file ---

    void configFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("replyLimitKiB"); // 0: the default
        QTest::newRow("good")
            << QByteArray("[General]\nrequestTimeoutSeconds=5\nserviceRoot=http://10.0.0.1:9/\n"
                          "keychainService=T1\nreplyLimitKiB=512\n")
            << 5 << "http://10.0.0.1:9/"
            << "T1" << 512;
        QTest::newRow("bad values keep defaults")
            << QByteArray("[General]\nrequestTimeoutSeconds=soon\nserviceRoot=ftp://x/"
                          "\nkeychainService=\nprobePort=99999\nreplyLimitKiB=0\n")
            << 60 << "http://127.0.0.1:8765/"
            << "Velarin" << 0;
        // QSettings splits 1,2 into a list, which is not a number, so the timeout stays at 60.
        QTest::newRow("list value") << QByteArray("[General]\nrequestTimeoutSeconds=1,2\n") << 60
                                    << "http://127.0.0.1:8765/"
                                    << "Velarin" << 0;
        // A root must end in a slash to be accepted. Relative URL resolution would otherwise
        // replace the last path segment, here "api", instead of adding to it.
        QTest::newRow("root without slash")
            << QByteArray("[General]\nserviceRoot=http://h/api\n") << 60 << "http://127.0.0.1:8765/"
            << "Velarin" << 0;
        QByteArray junk;
        // Gives the bytes 13, 110, 207, then 304 - 256 = 48, and so on: the same junk on each run,
        // so a failure can be repeated.
        for (int i = 0; i < 3000; ++i)
            junk.append(char((i * 97 + 13) % 256));
        QTest::newRow("garbage") << junk << 60 << "http://127.0.0.1:8765/"
                                 << "Velarin" << 0;
        QTest::newRow("empty") << QByteArray() << 60 << "http://127.0.0.1:8765/"
                               << "Velarin" << 0;
    }

    void configFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, timeout);
        QFETCH(QString, root);
        QFETCH(QString, service);
        QFETCH(int, replyLimitKiB);
        QTemporaryDir dir;
        const QString path = dir.filePath("velarin.conf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing flushes the buffered bytes, so loadFile() finds the whole content.
        f.close();
        const AppConfig c = AppConfig::loadFile(path);
        QCOMPARE(c.requestTimeoutSeconds, timeout);
        QCOMPARE(c.serviceRoot.toString(), root);
        QCOMPARE(c.keychainService, service);
        // A zero in the table means "compare with a default-built AppConfig", which spares the
        // test a copy of the default limit.
        QCOMPARE(c.replyLimitKiB, replyLimitKiB > 0 ? replyLimitKiB : AppConfig().replyLimitKiB);
        QCOMPARE(c.apiBase().toString(), root + "api/");
    }

    void missingConfigFile()
    {
        // A missing file is not an error: loadFile() returns the defaults.
        const AppConfig c = AppConfig::loadFile("/nonexistent/velarin.conf");
        QCOMPARE(c.probePort, 8765);
        QCOMPARE(c.requestTimeoutSeconds, 60);
    }

    // --- helpers ---

    void display_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouping") << 1234567.0 << "1,234,567";
        QTest::newRow("trailing zero") << 12.50 << "12.5";
        QTest::newRow("integer-valued real") << 5.0 << "5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("small") << 999.0 << "999";
        QTest::newRow("negative") << -1500.25 << "-1,500.25";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("fits 20") << 123456789012345.0 << "123,456,789,012,345";
        // 17 digits and 5 commas make 22 characters, over the limit of 20. Dividing by 1000 and
        // rounding gives 12,345,678,901,235, which fits with its k at 19.
        QTest::newRow("22 characters") << 12345678901234567.0 << "12,345,678,901,235k";
        QTest::newRow("k") << 123456789012345678.0 << "123,456,789,012,346k";
        // In thousands this still needs 18 digits, 5 commas and the k, 24 in all; in millions it
        // takes exactly 20.
        QTest::newRow("M") << 1e20 << "100,000,000,000,000M";
        // Even in this unit the text has 16 digits, 5 commas and the letter, 22 characters, which
        // is why display() exempts texts ending in P from the length check.
        QTest::newRow("P") << 1e30 << "1,000,000,000,000,000P";
        QTest::newRow("fraction fits") << 123456789.123456789 << "123,456,789.12345679";
        // The whole part with its commas takes 17 characters and the point one more, leaving room
        // for two decimals: .5625 becomes .56.
        QTest::newRow("fraction cut to fit") << 1234567890123.5625 << "1,234,567,890,123.56";
        QTest::newRow("tiny") << 1e-25 << "0";
    }

    void display()
    {
        QFETCH(double, number);
        QFETCH(QString, text);
        // The leading :: reaches the global function; without it the name would find this test
        // method. The calls in convertNumber2english() and darken() need it for the same reason.
        const QString shown = ::display(number);
        QCOMPARE(shown, text);
        QVERIFY(shown.size() <= 20 || text.endsWith('P'));
    }

    void displayMissing()
    {
        // Both a missing number and NaN show as empty text, not as "0" or "nan".
        QCOMPARE(::display(std::nullopt), QString());
        QCOMPARE(::display(std::nan("")), QString());
    }

    void convertNumber2english_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("arabic-indic") << QString::fromUtf8("١٢٣abc") << "123abc";
        QTest::newRow("all ten") << QString::fromUtf8("٠١٢٣٤٥٦٧٨٩") << "0123456789";
        // The extended digits used in Persian pass through unchanged; this function converts just
        // the Arabic-Indic set.
        QTest::newRow("extended stays") << QString::fromUtf8("۱۲۳") << QString::fromUtf8("۱۲۳");
        QTest::newRow("mixed") << QString::fromUtf8("p@ss٩ word") << "p@ss9 word";
        QTest::newRow("empty") << ""
                               << "";
    }

    void convertNumber2english()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(::convertNumber2english(in), out);
    }

    void darken_data()
    {
        QTest::addColumn<QColor>("in");
        QTest::addColumn<float>("lightness");
        // The lightness of this blue is (14 + 144) / 2 / 255, about 0.31, so about 0.11 is
        // expected after the fixed step of 0.2.
        QTest::newRow("brand blue")
            << QColor(0x0E, 0x46, 0x90) << QColor(0x0E, 0x46, 0x90).lightnessF() - 0.2f;
        QTest::newRow("white") << QColor(Qt::white) << 0.8f;
        // 0.1 - 0.2 would be negative and stops at 0. The alpha of 0.5 also shows that
        // transparency survives.
        QTest::newRow("below 0.2 → black") << QColor::fromHslF(0.5f, 0.5f, 0.1f, 0.5f) << 0.0f;
    }

    void darken()
    {
        QFETCH(QColor, in);
        QFETCH(float, lightness);
        const QColor out = ::darken(in);
        // The result must keep the colour model of its input, so an RGB colour stays RGB and an
        // HSL one stays HSL.
        QCOMPARE(out.spec(), in.spec());
        QVERIFY(qAbs(out.lightnessF() - lightness) < 0.01f);
        QVERIFY(qAbs(out.alphaF() - in.alphaF()) < 0.01f);
        // Black has no meaningful hue or saturation, so those are compared only when some
        // lightness remains. Otherwise the colour bits must be zero, with alpha masked out.
        if (lightness > 0.05f) {
            QVERIFY(qAbs(out.hslHueF() - in.hslHueF()) < 0.01f);
            QVERIFY(qAbs(out.hslSaturationF() - in.hslSaturationF()) < 0.02f);
        } else {
            QCOMPARE(out.rgb() & 0xFFFFFF, 0u);
        }
    }
};

QTEST_GUILESS_MAIN(TestCorePreferences)
#include "tst_core_preferences.moc"
