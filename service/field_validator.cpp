/*
 * Reads form fields, checks them and gathers messages by field name. The text readers return the
 * value as sent even when it fails, so callers test failed() before using it, while the id readers
 * return nullopt for bad input. add() keeps the first message for a name, so a later check cannot
 * replace an earlier one.
 */
#include "field_validator.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {
QString label(const QString& name)
{
    return QString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
}

bool hasControlCharacters(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}
} // namespace

void FieldValidator::add(const QString& name, const QString& message)
{
    if (m_errors.contains(name))
        return;
    m_errors.insert(name, QJsonArray{message});
}

QString FieldValidator::requiredText(const QString& name, int maxLength)
{
    QString value = m_form.value(name);
    // Only the test is trimmed: the returned value keeps its outer spaces.
    if (value.trimmed().isEmpty())
        add(name, QStringLiteral("The %1 field is required.").arg(label(name)));
    else if (value.size() > maxLength)
        add(name, QStringLiteral("The %1 may not be greater than %2 characters.")
                      .arg(label(name))
                      .arg(maxLength));
    return value;
}

QString FieldValidator::email(const QString& name)
{
    // The domain needs a dot and a last part of two or more characters: b.co matches, b.c does
    // not.
    static const QRegularExpression pattern(QStringLiteral(
        R"(\A[^@\s"(),:;<>\[\\\]]+@[^@\s"(),:;<>\[\\\]_]+\.[^@\s"(),:;<>\[\\\]_.]{2,}\z)"));
    QString value = requiredText(name, 190);
    // The pattern's \s does not cover every control character, NUL for one, so they are tested
    // apart.
    if (!m_errors.contains(name) &&
        (hasControlCharacters(value) || !pattern.match(value).hasMatch()))
        add(name, QStringLiteral("The email must be a valid email address."));
    return value;
}

QString FieldValidator::phone(const QString& name)
{
    // Takes (123) 456-7890, with an optional plus, one or two digits and a space before it, or a
    // bare run of 10 to 15 digits with an optional plus.
    static const QRegularExpression pattern(QStringLiteral(
        R"(\A(?:(?:\+\d{1,2}\s)?\(?\d{3}\)?[\s.-]?\d{3}[\s.-]?\d{4}|\+?\d{10,15})\z)"));
    QString value = requiredText(name, 20);
    if (!m_errors.contains(name) && !pattern.match(value).hasMatch())
        add(name, QStringLiteral("The phone format is invalid."));
    return value;
}

QString FieldValidator::password(const QString& name, bool allowEmpty)
{
    QString value = m_form.value(name);
    if (value.isEmpty() && allowEmpty)
        return value;
    if (value.isEmpty())
        add(name, QStringLiteral("The password field is required."));
    else if (value.size() < 6 || value.size() > 25)
        add(name, QStringLiteral("The password must be between 6 and 25 characters."));
    return value;
}

std::optional<qint64> FieldValidator::parseId(const QString& name, const QString& text)
{
    // At most fifteen digits, so toLongLong() cannot overflow: every 18-digit number fits in
    // qint64.
    static const QRegularExpression pattern(QStringLiteral(R"(\A-?[0-9]{1,15}\z)"));
    if (!pattern.match(text).hasMatch()) {
        add(name, QStringLiteral("The %1 must be an integer.").arg(label(name)));
        return std::nullopt;
    }
    return text.toLongLong();
}

std::optional<qint64> FieldValidator::requiredId(const QString& name)
{
    const QString text = m_form.value(name);
    if (text.isEmpty()) {
        add(name, QStringLiteral("The %1 field is required.").arg(label(name)));
        return std::nullopt;
    }
    return parseId(name, text);
}

std::optional<qint64> FieldValidator::optionalId(const QString& name)
{
    const QString text = m_form.value(name);
    // nullopt is left for malformed text, so absent and wrong stay distinct. A sent -1 gives the
    // same result as an absent field.
    if (text.isEmpty())
        return -1;
    return parseId(name, text);
}
