#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velarin {

// A JSON object that keeps its keys in insertion order (QJsonObject sorts them), so the
// records' encoders can write their keys in the listed order.
class OrderedJson
{
public:
    OrderedJson() = default;

    // Scalars, texts, and JSON values taken as they stand (arrays and objects included).
    OrderedJson& append(const QString& key, const QJsonValue& value);
    OrderedJson& append(const QString& key, const QStringList& texts);
    OrderedJson& append(const QString& key, const OrderedJson& object);
    OrderedJson& append(const QString& key, const QList<OrderedJson>& objects);

    // A record written through its own encoder.
    template <class T>
    requires requires(const T& record) { record.toJson(); }
    OrderedJson& append(const QString& key, const T& record)
    {
        return append(key, record.toJson());
    }

    // A list of records, each written through its own encoder.
    template <class T>
    requires requires(const T& record) { record.toJson(); }
    OrderedJson& append(const QString& key, const QList<T>& records)
    {
        QList<OrderedJson> objects;
        objects.reserve(records.size());
        for (const T& record : records)
            objects.append(record.toJson());
        return append(key, objects);
    }

    // An optional value or record: null when absent.
    template <class T> OrderedJson& append(const QString& key, const std::optional<T>& value)
    {
        if (!value)
            return append(key, QJsonValue(QJsonValue::Null));
        if constexpr (requires { value->toJson(); })
            return append(key, value->toJson());
        else
            return append(key, *value);
    }

    QStringList keys() const;
    qsizetype size() const { return qsizetype(m_entries.size()); }
    // Compact JSON text with the keys in insertion order.
    QByteArray toJsonText() const;
    // The same content as a QJsonObject (keys sorted, as QJsonObject does).
    QJsonObject toJsonObject() const;

private:
    struct Entry
    {
        enum class Kind { Value, Object, Array };
        QString key;
        Kind kind = Kind::Value;
        QJsonValue value;
        std::vector<OrderedJson> children; // one for Object, the elements for Array
    };

    void writeText(QByteArray& out) const;

    std::vector<Entry> m_entries;
};

} // namespace velarin
