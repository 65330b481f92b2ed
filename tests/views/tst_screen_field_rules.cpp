// The form validators of the login and profile screens: empty and absent values, the
// length bounds (6-25 at sign-in and sign-up, 6-22 in the profile), the e-mail pattern, the
// address as it is checked and sent (trimmed, capitals A-Z made small) and the phone check
// that only looks at the beginning.
#include <QTest>

#include "api/error_texts.h"
#include "screens/login/field_rules.h"
#include "screens/login/login_screen.h"

using namespace velarin;

// Feeds tables of typed values to FieldRules and to the default validators of LoginScreen, and
// compares what comes back with the ErrorTexts strings. Qt Test runs a slot once for each row of
// its _data partner, so a new case is normally just a new row. The rules are called directly on
// their classes: no screen, server or session is set up, and no row depends on another. The
// declaration here lets ValidateType be stored as a column value.
Q_DECLARE_METATYPE(ValidateType)

namespace {
// A validate() result as a row value: "" for no error.
QString text(const std::optional<QString>& r)
{
    // QString compares null and empty as equal, so an unset result matches both QString() and ""
    // in the expected columns.
    return r.value_or(QString());
}
} // namespace

class TestScreenFieldRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void absentAndEmpty_data()
    {
        QTest::addColumn<ValidateType>("type");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("expected");
        const QString empty = ErrorTexts::notEmpty();
        // An absent value passes even for a password, whereas a present but empty one gets the
        // notEmpty text; the two must not be merged.
        QTest::newRow("absent normal") << ValidateType::Normal << true << QString();
        QTest::newRow("absent password") << ValidateType::Password << true << QString();
        QTest::newRow("empty normal") << ValidateType::Normal << false << empty;
        QTest::newRow("empty password") << ValidateType::Password << false << empty;
        QTest::newRow("empty email") << ValidateType::Email << false << empty;
        QTest::newRow("empty phone") << ValidateType::Phone << false << empty;
    }
    void absentAndEmpty()
    {
        QFETCH(ValidateType, type);
        QFETCH(bool, absent);
        QFETCH(QString, expected);
        // The null QString sits inside a filled optional here, so the validator sees a value that
        // is empty, not a missing one.
        const std::optional<QString> value = absent ? std::nullopt : std::optional(QString());
        QCOMPARE(text(FieldRules::validate(value, type)), expected);
    }

    // Both ends are inclusive, so the rows stand on each side of every edge. Only 23 and 25 tell
    // the two rules apart: accepted at sign-in, refused in the profile.
    void passwordBounds_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("signInOk");  // 6-25
        QTest::addColumn<bool>("profileOk"); // 6-22
        QTest::newRow("5") << 5 << false << false;
        QTest::newRow("6") << 6 << true << true;
        QTest::newRow("22") << 22 << true << true;
        QTest::newRow("23") << 23 << true << false;
        QTest::newRow("25") << 25 << true << false;
        QTest::newRow("26") << 26 << false << false;
    }
    void passwordBounds()
    {
        QFETCH(int, length);
        QFETCH(bool, signInOk);
        QFETCH(bool, profileOk);
        const QString value(length, QLatin1Char('x'));
        const QString signIn = text(LoginScreen::defaultPasswordValidator(value));
        // The profile check passes type Normal, so the bounds have to work for that type too, not
        // just for Password.
        const QString profile = text(FieldRules::validate(value, ValidateType::Normal, 6, 22));
        // The error names the bounds that were applied. With 23 characters signIn is empty while
        // profile ends in " (6-22)"; with 26 both fail, each with its own suffix.
        QCOMPARE(signIn, signInOk ? QString() : ErrorTexts::range() + QStringLiteral(" (6-25)"));
        QCOMPARE(profile, profileOk ? QString() : ErrorTexts::range() + QStringLiteral(" (6-22)"));
    }

    // Each of these emoji is a surrogate pair, so QString counts 3 x 2 = 6 and the lower bound is
    // just met. Counting whole characters would give 3 and a range error.
    void lengthCountsUtf16Units()
    {
        // Three emoji are six UTF-16 units: long enough.
        const QString emoji = QStringLiteral("\U0001F600\U0001F600\U0001F600");
        QCOMPARE(text(FieldRules::validate(emoji, ValidateType::Password, 6, 25)), QString());
    }

    // The pattern alone, and the form's check of the address as normalEmail gives it.
    void email_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("pattern");
        QTest::addColumn<QString>("error");
        const QString ok;
        const QString bad = ErrorTexts::emailError();
        const QString empty = ErrorTexts::notEmpty();
        QTest::newRow("usual") << "student.one@academy.example" << true << ok;
        QTest::newRow("plus and digits") << "a+b_9@mail2.example.org" << true << ok;
        // Where pattern is false but no error is expected, the address only passes because the
        // form normalises it before matching.
        QTest::newRow("capital letter") << "Student@academy.example" << false << ok;
        QTest::newRow("capital in domain") << "student@Academy.example" << false << ok;
        QTest::newRow("capitals, spaces around") << "  AHMED@EXAMPLE.COM\t" << false << ok;
        // In a regular expression a bare $ also matches before a final newline, so this row holds
        // the pattern to the true end of the text.
        QTest::newRow("trailing newline") << "student@academy.example\n" << false << ok;
        // Trimming leaves nothing, so the error is the one for an empty field, not the one for a
        // bad address.
        QTest::newRow("only spaces") << "   " << false << empty;
        QTest::newRow("no at") << "student.academy.example" << false << bad;
        QTest::newRow("no top-level domain") << "student@academy" << false << bad;
        QTest::newRow("space inside") << "stu dent@academy.example" << false << bad;
        // Quotes make the space legal; the row above has the same local part without them and
        // fails.
        QTest::newRow("quoted local part") << "\"stu dent\"@academy.example" << true << ok;
        QTest::newRow("arabic letters") << QString::fromUtf8("طالب@جامعة.كوم") << true << ok;
        QTest::newRow("double dot") << "a..b@academy.example" << false << bad;
        QTest::newRow("ends with dash") << "a@academy.example-" << false << bad;
    }
    void email()
    {
        QFETCH(QString, value);
        QFETCH(bool, pattern);
        QFETCH(QString, error);
        QCOMPARE(FieldRules::isEmail(value), pattern);
        // Takes the same raw value as isEmail, so any difference between the two columns comes
        // from the normalising step.
        QCOMPARE(text(LoginScreen::defaultEmailValidator(value)), error);
    }

    void normalEmail_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("capitals") << "Ahmed@Example.com"
                                  << "ahmed@example.com";
        QTest::newRow("spaces around") << " \tlina@academy.example \n"
                                       << "lina@academy.example";
        QTest::newRow("space inside kept") << "Stu Dent@x.example"
                                           << "stu dent@x.example";
        // Only A-Z is folded: the E of "Example" becomes small while both É stay.
        // QString::toLower() would change those as well and fail this row.
        QTest::newRow("accented capital kept")
            << QString::fromUtf8("Élève@École.Example") << QString::fromUtf8("Élève@École.example");
        QTest::newRow("arabic kept")
            << QString::fromUtf8(" طالب@جامعة.كوم") << QString::fromUtf8("طالب@جامعة.كوم");
    }
    void normalEmail()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(FieldRules::normalEmail(typed), sent);
    }

    void phone_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ten digits") << "0791234567" << true;
        QTest::newRow("nine digits") << "079123456" << false;
        QTest::newRow("ten digits then words") << "0791234567 call me" << true;
        QTest::newRow("dashes") << "079-123-4567" << true;
        QTest::newRow("country code") << "+1 555 123 4567" << true;
        // Nine digits follow +962 here, while ten follow +1 in the row above.
        QTest::newRow("three-digit country code") << "+962 791234567" << false;
        QTest::newRow("brackets") << "(079) 123 4567" << true;
        // The number that passes with words after it fails with a word before it, as the check is
        // tied to the start.
        QTest::newRow("letters first") << "phone 0791234567" << false;
        // Ten digits, but not ASCII ones; a test such as QChar::isDigit() would let them through.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("٠٧٩١٢٣٤٥٦٧") << false;
    }
    void phone()
    {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QCOMPARE(text(LoginScreen::defaultPhoneValidator(value)),
                 valid ? QString() : ErrorTexts::phoneError());
    }
};

QTEST_MAIN(TestScreenFieldRules)
#include "tst_screen_field_rules.moc"
