#pragma once
#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <stdexcept>

// A reply that does not have the shape a record expects. The message names the record and
// the key, e.g. `CoursesModel: "id" is not an integer`; the offending value is left out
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

private:
    QJsonValue value(QLatin1StringView key) const;

    const QJsonObject& m_object;
    const char* m_record;
};

// Reads a whole record in one pass over its object: walking a QJsonObject once costs a
// fraction of looking each key up. Declare each key with the field it fills, then read();
// fields keep their defaults for missing and null keys, and unknown keys are ignored.
//
//     CoursesModel m;
//     JsonFields(kRecordName).integer("id"_L1, m.id).text("name"_L1, m.name).read(json);
class JsonFields
{
public:
    explicit JsonFields(const char* record) : m_record(record) {}

    JsonFields& integer(QLatin1StringView key, int& target);
    JsonFields& integer(QLatin1StringView key, std::optional<int>& target);
    JsonFields& number(QLatin1StringView key, double& target);
    JsonFields& text(QLatin1StringView key, QString& target);
    JsonFields& text(QLatin1StringView key, std::optional<QString>& target);
    JsonFields& textList(QLatin1StringView key, std::optional<QStringList>& target);
    // Any JSON value, kept undecoded (null when missing).
    JsonFields& value(QLatin1StringView key, QJsonValue& target);
    // A nested record decoded with T::fromJson.
    template <class T> JsonFields& record(QLatin1StringView key, std::optional<T>& target)
    {
        return add(
            key, Kind::Record, &target,
            [](const QJsonValue& value, const char* record, QLatin1StringView key, void* target) {
                *static_cast<std::optional<T>*>(target) =
                    T::fromJson(JsonReader::toObject(value, record, key));
            });
    }

    // Throws DecodeError on the first key whose value has the wrong type.
    void read(const QJsonObject& object) const;

private:
    enum class Kind {
        Integer,
        OptionalInteger,
        Number,
        Text,
        OptionalText,
        TextList,
        Value,
        Record
    };
    using RecordDecoder = void (*)(const QJsonValue&, const char*, QLatin1StringView, void*);
    struct Field
    {
        QLatin1StringView key;
        Kind kind = Kind::Integer;
        void* target = nullptr;
        RecordDecoder decodeRecord = nullptr;
    };

    JsonFields& add(QLatin1StringView key, Kind kind, void* target,
                    RecordDecoder decodeRecord = nullptr);
    void apply(const Field& field, const QJsonValue& value) const;

    static constexpr int kCapacity = 24; // the widest record has 20 keys
    std::array<Field, kCapacity> m_fields;
    int m_count = 0;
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
