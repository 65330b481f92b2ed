#pragma once
#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace velarin {

// A reply that does not have the shape a record expects. The message names the record and
// the key, e.g. `CatalogueEntry: "id" is not an integer`; the offending value is left out
// because replies may carry personal data.
class DecodeError : public std::runtime_error
{
public:
    explicit DecodeError(const QString& message);
    DecodeError(const char* record, QAnyStringView key, const char* problem);
};

// Reads the keys of one JSON object for one record. Missing and null give the fallback
// (or no value); any other JSON type than the one asked for throws DecodeError.
class JsonReader
{
public:
    JsonReader(const QJsonObject& object, const char* record);

    // A whole number within int range. Qt parses "5.0" as 5, so that is accepted;
    // 5.5, 1e10, texts and booleans are not.
    int integer(QLatin1StringView key, int fallback = 0) const;
    std::optional<int> optionalInteger(QLatin1StringView key) const;
    // Any finite JSON number.
    double number(QLatin1StringView key, double fallback = 0) const;
    QString text(QLatin1StringView key, const QString& fallback = {}) const;
    std::optional<QString> optionalText(QLatin1StringView key) const;
    std::optional<QStringList> optionalTextList(QLatin1StringView key) const;
    std::optional<QJsonObject> optionalObject(QLatin1StringView key) const;

    // A nested record decoded with T::fromJson; missing or null give no record.
    template <class T> std::optional<T> optionalRecord(QLatin1StringView key) const
    {
        if (auto object = optionalObject(key))
            return T::fromJson(*object);
        return std::nullopt;
    }

    // The same rules for a value already taken out of its object.
    static int toInteger(const QJsonValue& value, const char* record, QAnyStringView key);
    static double toNumber(const QJsonValue& value, const char* record, QAnyStringView key);
    static QString toText(const QJsonValue& value, const char* record, QAnyStringView key);
    static QStringList toTextList(const QJsonValue& value, const char* record, QAnyStringView key);
    static QJsonObject toObject(const QJsonValue& value, const char* record, QAnyStringView key);

    // The same rules, chosen by the type of the member a value fills (see record_fields.h).
    // A null value is the caller's to skip.
    static void read(const QJsonValue& value, const char* record, QAnyStringView key, int& target)
    {
        target = toInteger(value, record, key);
    }
    static void read(const QJsonValue& value, const char* record, QAnyStringView key,
                     std::optional<int>& target)
    {
        target = toInteger(value, record, key);
    }
    static void read(const QJsonValue& value, const char* record, QAnyStringView key,
                     double& target)
    {
        target = toNumber(value, record, key);
    }
    static void read(const QJsonValue& value, const char* record, QAnyStringView key,
                     QString& target)
    {
        target = toText(value, record, key);
    }
    static void read(const QJsonValue& value, const char* record, QAnyStringView key,
                     std::optional<QString>& target)
    {
        target = toText(value, record, key);
    }
    static void read(const QJsonValue& value, const char* record, QAnyStringView key,
                     std::optional<QStringList>& target)
    {
        target = toTextList(value, record, key);
    }
    static void read(const QJsonValue& value, const char*, QAnyStringView, QJsonValue& target)
    {
        target = value;
    }
    // A nested record decoded with T::fromJson.
    template <class T>
    requires requires(const QJsonObject& object) { T::fromJson(object); }
    static void read(const QJsonValue& value, const char* record, QAnyStringView key,
                     std::optional<T>& target)
    {
        target = T::fromJson(toObject(value, record, key));
    }

private:
    QJsonValue value(QLatin1StringView key) const;

    const QJsonObject& m_object;
    const char* m_record;
};

// A list reply's "data": an array whose every element is an object, decoded in order.
// Anything else fails the whole list.
template <class T> QList<T> decodeList(const QJsonValue& data)
{
    if (!data.isArray())
        throw DecodeError(T::kRecordName, u"data", "is not a list");
    const QJsonArray array = data.toArray();
    QList<T> records;
    records.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject())
            throw DecodeError(QStringLiteral("%1: \"data\" element %2 is not an object")
                                  .arg(QLatin1StringView(T::kRecordName))
                                  .arg(i));
        records.append(T::fromJson(element.toObject()));
    }
    return records;
}

} // namespace velarin
