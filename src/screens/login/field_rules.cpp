/*
 * Checks form input with two regular expressions, each built on first use and kept. validate() is
 * the entry that picks the checks by type and stops at the first error; normalEmail() gives the
 * form of an address that the pattern can accept.
 */
#include "screens/login/field_rules.h"

#include <QRegularExpression>

#include "api/error_texts.h"

namespace velarin {

namespace {

// The academy's e-mail pattern as it is written for the web; converted for PCRE below.
const QString kEmailPatternSource = QStringLiteral(
    R"re(^((([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])+(\.([a-z]|)re"
    R"re(\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])+)*)|)re"
    R"re(((\x22)((((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(([\x01-\x08\x0b\x0c\x0e-\x1f\x7f]|)re"
    R"re(\x21|[\x23-\x5b]|[\x5d-\x7e]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])|)re"
    R"re((\\([\x01-\x09\x0b\x0c\x0d-\x7f]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF]))))*(((\x20|)re"
    R"re(\x09)*(\x0d\x0a))?(\x20|\x09)+)?(\x22)))@((([a-z]|\d|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])|)re"
    R"re((([a-z]|\d|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])([a-z]|\d|-|\.|_|~|)re"
    R"re([\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])*([a-z]|\d|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])))\.)+(([a-z]|)re"
    R"re([\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])|(([a-z]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])([a-z]|)re"
    R"re(\d|-|\.|_|~|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])*([a-z]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])))$)re");

// \uXXXX becomes \x{XXXX}, and the final "$" becomes "\z" (PCRE's "$" would also accept a
// trailing newline).
const QRegularExpression& emailPattern()
{
    static const QRegularExpression re([] {
        QString p = kEmailPatternSource;
        p.replace(QRegularExpression(QStringLiteral(R"(\\u([0-9A-Fa-f]{4}))")),
                  QStringLiteral(R"(\x{\1})"));
        Q_ASSERT(p.endsWith(QLatin1Char('$')));
        p.chop(1);
        return p + QStringLiteral(R"(\z)");
    }());
    Q_ASSERT(re.isValid());
    return re;
}

const QRegularExpression& phonePattern()
{
    // Anchored at the start only, so text may follow the number. A plus prefix needs one or two
    // digits and then white space: "+12 " passes, "+12" run together with the number does not. \d
    // takes ASCII digits only.
    static const QRegularExpression re(
        QStringLiteral(R"(^(\+\d{1,2}\s)?\(?\d{3}\)?[\s.-]?\d{3}[\s.-]?\d{4})"));
    return re;
}

} // namespace

QString FieldRules::normalEmail(const QString& value)
{
    QString text = value.trimmed();
    // Only A-Z are shifted, by 32 ('A' 65 becomes 'a' 97); toLower() would change other letters
    // too.
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return text;
}

// Does not normalise: text with a capital A-Z or surrounding spaces fails here, though validate()
// would accept it.
bool FieldRules::isEmail(const QString& value)
{
    return emailPattern().match(value).hasMatch();
}

bool FieldRules::isPhone(const QString& value)
{
    return phonePattern().match(value).hasMatch() && value.size() >= 10;
}

std::optional<QString> FieldRules::validate(const std::optional<QString>& value, ValidateType type,
                                            std::optional<int> min, std::optional<int> max)
{
    if (!value) {
        if (type == ValidateType::Email)
            return ErrorTexts::emailError();
        if (type == ValidateType::Phone)
            return ErrorTexts::phoneError();
        return std::nullopt;
    }
    // An e-mail of spaces only becomes empty here and gets notEmpty, while a phone text keeps its
    // spaces. The normalised text is not handed back, so a caller that sends the address has to
    // call normalEmail() itself.
    const QString text = type == ValidateType::Email ? normalEmail(*value) : *value;
    if (text.isEmpty())
        return ErrorTexts::notEmpty();
    // One limit alone is ignored. With 6 and 25, a length of 5 gives an error ending in "(6-25)",
    // while 6 and 25 themselves pass.
    if (min && max && (text.size() < *min || text.size() > *max))
        return QStringLiteral("%1 (%2-%3)").arg(ErrorTexts::range()).arg(*min).arg(*max);
    if (type == ValidateType::Email && !isEmail(text))
        return ErrorTexts::emailError();
    if (type == ValidateType::Phone && !isPhone(text))
        return ErrorTexts::phoneError();
    return std::nullopt;
}

} // namespace velarin
