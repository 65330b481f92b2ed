/*
 * Turns JSON values into typed C++ values and reports a mismatch as a DecodeError. The static
 * converters hold the type checks and refuse null like any other wrong type; the member functions
 * look a key up, settle missing and null themselves, and hand the rest to a converter together
 * with the record name. A reader keeps its object by reference and the record name as a bare
 * pointer, so both must outlive it.
 */
#include "models/json_decode.h"

#include <cmath>
#include <limits>

namespace velarin {

DecodeError::DecodeError(const QString& message) : std::runtime_error(message.toStdString()) {}

// The three texts go into one arg() call, which fills the places in a single pass, so a key that
// itself contains "%3" stays as it is.
DecodeError::DecodeError(const char* record, QAnyStringView key, const char* problem)
    : DecodeError(QStringLiteral("%1: \"%2\" %3")
                      .arg(QLatin1StringView(record), key.toString(), QLatin1StringView(problem)))
{}

JsonReader::JsonReader(const QJsonObject& object, const char* record)
    : m_object(object), m_record(record)
{}

QJsonValue JsonReader::value(QLatin1StringView key) const
{
    return m_object.value(key);
}

int JsonReader::toInteger(const QJsonValue& value, const char* record, QAnyStringView key)
{
    // True for whole and fractional numbers alike; the text "5", a boolean, null and Undefined all
    // stop here.
    if (!value.isDouble())
        throw DecodeError(record, key, "is not an integer");
    // Qt keeps whole numbers that fit in 64 bits as integers and the rest as doubles;
    // toDouble() covers both for the checks below without losing anything in int range.
    const double number = value.toDouble();
    // The finite test is needed because infinity equals its own trunc() and would pass as whole.
    // 5.5 truncates to 5 and is refused.
    if (!std::isfinite(number) || std::trunc(number) != number)
        throw DecodeError(record, key, "is not a whole number");
    // Both int limits are exact as doubles, so 2147483647 passes and 2147483648 throws. This must
    // come before the cast, since converting an out-of-range double to int is undefined behaviour.
    if (number < double(std::numeric_limits<int>::min()) ||
        number > double(std::numeric_limits<int>::max()))
        throw DecodeError(record, key, "is out of range");
    return int(number);
}

double JsonReader::toNumber(const QJsonValue& value, const char* record, QAnyStringView key)
{
    if (!value.isDouble())
        throw DecodeError(record, key, "is not a number");
    const double number = value.toDouble();
    if (!std::isfinite(number))
        throw DecodeError(record, key, "is out of range");
    return number;
}

QString JsonReader::toText(const QJsonValue& value, const char* record, QAnyStringView key)
{
    if (!value.isString())
        throw DecodeError(record, key, "is not a text");
    return value.toString();
}

int JsonReader::integer(QLatin1StringView key, int fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<int> JsonReader::optionalInteger(QLatin1StringView key) const
{
    const QJsonValue v = value(key);
    // A missing key arrives as Undefined and a written null as Null; both have to be caught here,
    // because the converter would throw on either.
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return toInteger(v, m_record, key);
}

double JsonReader::number(QLatin1StringView key, double fallback) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    return toNumber(v, m_record, key);
}

QString JsonReader::text(QLatin1StringView key, const QString& fallback) const
{
    std::optional<QString> t = optionalText(key);
    if (t)
        return std::move(*t);
    return fallback;
}

std::optional<QString> JsonReader::optionalText(QLatin1StringView key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return toText(v, m_record, key);
}

std::optional<QStringList> JsonReader::optionalTextList(QLatin1StringView key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return toTextList(v, m_record, key);
}

std::optional<QJsonObject> JsonReader::optionalObject(QLatin1StringView key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return toObject(v, m_record, key);
}

QStringList JsonReader::toTextList(const QJsonValue& value, const char* record, QAnyStringView key)
{
    // An empty array passes and gives an empty list, which optionalTextList() keeps apart from no
    // value.
    if (!value.isArray())
        throw DecodeError(record, key, "is not a list of texts");
    const QJsonArray array = value.toArray();
    QStringList texts;
    texts.reserve(array.size());
    for (const QJsonValue element : array) {
        // One wrong element refuses the whole list: ["a", 1] throws instead of giving just "a".
        if (!element.isString())
            throw DecodeError(record, key, "is not a list of texts");
        texts.append(element.toString());
    }
    return texts;
}

QJsonObject JsonReader::toObject(const QJsonValue& value, const char* record, QAnyStringView key)
{
    if (!value.isObject())
        throw DecodeError(record, key, "is not an object");
    return value.toObject();
}

} // namespace velarin
