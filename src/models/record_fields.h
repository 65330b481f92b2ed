#pragma once
#include "models/json_decode.h"
#include "models/ordered_json.h"

#include <QJsonObject>
#include <QString>
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>

namespace velarin {

// A record's JSON form is one table of its fields, in key order; decoding and encoding both
// follow it. The member's type gives the rules:
//   int, double, QString       missing or null keep the member's default
//   std::optional<…>           missing or null give no value
//   std::optional<QStringList> a list of texts, every element a text
//   std::optional<Record>      a nested object decoded with Record::fromJson
//   QJsonValue                 any value, kept undecoded
// and every other JSON type than the member's throws DecodeError (see JsonReader).
//
// A record lists its table in a static fields() function and takes fromJson and toJson from
// JsonRecord (at the end of this file); a key listed twice does not compile.
//
//     struct QuizModel : JsonRecord<QuizModel>
//     {
//         static constexpr const char* kRecordName = "QuizModel"; // named in DecodeError
//         std::optional<int> id;
//         static constexpr auto fields() { return std::tuple{field("id", &QuizModel::id)}; }
//     };

template <class Record, class Member> struct RecordField
{
    QLatin1StringView key;
    Member Record::*member;
};

template <class Record, class Member, std::size_t N>
constexpr RecordField<Record, Member> field(const char (&key)[N], Member Record::*member)
{
    return {QLatin1StringView(key, qsizetype(N - 1)), member};
}

// Walks the object once (a fraction of the cost of looking each key up) and hands each known
// key's value to its field; unknown keys are ignored. Throws DecodeError, naming
// Record::kRecordName, on the first value of the wrong type.
template <class Record, class... Members>
Record decodeRecord(const QJsonObject& json,
                    const std::tuple<RecordField<Record, Members>...>& fields)
{
    Record record;
    for (auto it = json.constBegin(), end = json.constEnd(); it != end; ++it) {
        const QString key = it.key();
        const auto fill = [&](const auto& entry) {
            if (entry.key != key)
                return false;
            if (const QJsonValue value = it.value(); !value.isNull())
                JsonReader::read(value, Record::kRecordName, entry.key, record.*entry.member);
            return true;
        };
        std::apply([&](const auto&... each) { (void)(fill(each) || ...); }, fields);
    }
    return record;
}

// Writes every field, in the table's order; absent optionals are written as null.
template <class Record, class... Members>
OrderedJson encodeRecord(const Record& record,
                         const std::tuple<RecordField<Record, Members>...>& fields)
{
    OrderedJson out;
    std::apply(
        [&](const auto&... each) { (out.append(QString(each.key), record.*each.member), ...); },
        fields);
    return out;
}

// No key listed twice (the second would never be read).
template <class... Fields> constexpr bool keysAreDistinct(const std::tuple<Fields...>& fields)
{
    const auto keys = std::apply(
        [](const auto&... each) {
            return std::array<std::string_view, sizeof...(Fields)>{
                std::string_view(each.key.data(), std::size_t(each.key.size()))...};
        },
        fields);
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i] == keys[j])
                return false;
    return true;
}

// fromJson and toJson for a record that lists its fields in a static fields() function.
template <class Derived> struct JsonRecord
{
    static Derived fromJson(const QJsonObject& json)
    {
        constexpr auto table = Derived::fields();
        static_assert(keysAreDistinct(table));
        return decodeRecord(json, table);
    }

    OrderedJson toJson() const
    {
        constexpr auto table = Derived::fields();
        static_assert(keysAreDistinct(table));
        return encodeRecord(static_cast<const Derived&>(*this), table);
    }

    bool operator==(const JsonRecord&) const = default;
};

} // namespace velarin
