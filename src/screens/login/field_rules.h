#pragma once
#include <QString>
#include <optional>

namespace velarin {

// The kinds of check of the login and profile forms.
enum class ValidateType { Normal, Email, Password, Phone };

// Input validation of the login and profile forms: the first error text found, or nothing.
class FieldRules
{
public:
    // value absent: no error for Normal and Password; Email and Phone fail their check.
    // Then, in order: empty → ErrorTexts::notEmpty; min and max both given and the length (UTF-16
    // code units) outside them → ErrorTexts::range + " (min-max)"; Email: the whole text must match
    // the e-mail pattern → ErrorTexts::emailError; Phone: the beginning must look like a phone
    // number and the text must have 10 characters or more → ErrorTexts::phoneError. An Email is
    // checked as normalEmail gives it.
    static std::optional<QString> validate(const std::optional<QString>& value,
                                           ValidateType type = ValidateType::Normal,
                                           std::optional<int> min = std::nullopt,
                                           std::optional<int> max = std::nullopt);

    // An e-mail address as it is checked and sent: without the white space around it and
    // with its capitals A-Z made small. Those are the only letters the pattern refuses, so
    // no stored account has them; other letters (é, Arabic) stay as typed.
    static QString normalEmail(const QString& value);

    static bool isEmail(const QString& value);
    static bool isPhone(const QString& value);
};

} // namespace velarin
