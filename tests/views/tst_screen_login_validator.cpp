// The form validators of the login and profile screens: empty and absent values, the
// length bounds (6-25 at sign-in and sign-up, 6-22 in the profile), the e-mail pattern and
// the phone check that only looks at the beginning.
#include <QTest>

#include "api/er.h"
#include "screens/opening/login_screen.h"
#include "screens/opening/util_validator.h"

// Runs the form validators over tables of values and compares the error text they give back, with
// "no error" flattened to an empty string by text(). A _data slot fills the rows for the slot of
// the same name, which then runs once per row and fetches the columns by name. ValidateType is
// itself a column type, which is why it is declared to the meta-type system here. Sign-in rules
// are reached through LoginScreen's default validators, while the profile bounds are passed to
// UtilValidator::validate() directly. Expected messages come from Er, so rewording one there does
// not break a row.
Q_DECLARE_METATYPE(ValidateType)

namespace {
// A validate() result as a row value: "" for no error.
QString text(const std::optional<QString>& r)
{
    // An absent result and an error whose text is empty both come out as "", so the comparisons
    // below cannot tell the two apart.
    return r.value_or(QString());
}
} // namespace

class TestScreenLoginValidator : public QObject
{
    Q_OBJECT

private slots:
    void absentAndEmpty_data()
    {
        QTest::addColumn<ValidateType>("type");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("expected");
        const QString empty = Er::notEmpty();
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
        // std::optional(QString()) is a present value that happens to be empty, which must give
        // the notEmpty error; nullopt is no value at all and must pass.
        const std::optional<QString> value = absent ? std::nullopt : std::optional(QString());
        QCOMPARE(text(UtilValidator::validate(value, type)), expected);
    }

    // The rows stand on both sides of each bound: 5/6, 22/23 and 25/26. Lengths 23 to 25 are where
    // the two forms disagree.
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
        const QString profile = text(UtilValidator::validate(value, ValidateType::Normal, 6, 22));
        // The message names the bounds that were broken, so at 23 the sign-in result is empty
        // while the profile one ends in " (6-22)".
        QCOMPARE(signIn, signInOk ? QString() : Er::range() + QStringLiteral(" (6-25)"));
        QCOMPARE(profile, profileOk ? QString() : Er::range() + QStringLiteral(" (6-22)"));
    }

    void lengthCountsUtf16Units()
    {
        // Three emoji are six UTF-16 units: long enough.
        const QString emoji = QStringLiteral("\U0001F600\U0001F600\U0001F600");
        // U+1F600 takes a surrogate pair, so the size is 3 x 2 = 6 and just meets the minimum.
        // Counting visible characters would give 3 and an error.
        QCOMPARE(text(UtilValidator::validate(emoji, ValidateType::Password, 6, 25)), QString());
    }

    void email_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("usual") << "student.one@academy.example" << true;
        QTest::newRow("plus and digits") << "a+b_9@mail2.example.org" << true;
        QTest::newRow("capital letter") << "Student@academy.example" << false;
        QTest::newRow("capital in domain") << "student@Academy.example" << false;
        QTest::newRow("no at") << "student.academy.example" << false;
        QTest::newRow("no top-level domain") << "student@academy" << false;
        // In a regular expression "$" also matches before a final newline, so a pattern anchored
        // that way would let this value through.
        QTest::newRow("trailing newline") << "student@academy.example\n" << false;
        QTest::newRow("space inside") << "stu dent@academy.example" << false;
        // A space is accepted inside quotes, though the row above refuses it in a bare local part.
        QTest::newRow("quoted local part") << "\"stu dent\"@academy.example" << true;
        QTest::newRow("arabic letters") << QString::fromUtf8("طالب@جامعة.كوم") << true;
        QTest::newRow("double dot") << "a..b@academy.example" << false;
        QTest::newRow("ends with dash") << "a@academy.example-" << false;
    }
    void email()
    {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QCOMPARE(text(LoginScreen::defaultEmailValidator(value)),
                 valid ? QString() : Er::emailError());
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
        // Refused although nine digits follow the code, while "+1" with ten digits after it
        // passes.
        QTest::newRow("three-digit country code") << "+962 791234567" << false;
        QTest::newRow("brackets") << "(079) 123 4567" << true;
        QTest::newRow("letters first") << "phone 0791234567" << false;
        // These are ten digits to Unicode, but the check wants Latin ones.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("٠٧٩١٢٣٤٥٦٧") << false;
    }
    void phone()
    {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QCOMPARE(text(LoginScreen::defaultPhoneValidator(value)),
                 valid ? QString() : Er::phoneError());
    }
};

// The Q_OBJECT class lives in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestScreenLoginValidator)
#include "tst_screen_login_validator.moc"
