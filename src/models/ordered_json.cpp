/*
 * Collects the entries of a JSON object and turns them into compact text or a QJsonObject. Each
 * append() adds an entry without looking for an equal key, so a key appended twice is written
 * twice by toJsonText(), while toJsonObject() keeps the last value. Nested objects are stored as
 * children, and both outputs recurse into them.
 */
#include "models/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velarin {

namespace {

// Qt's own writer does the escaping and number formatting; it only writes whole documents,
// so a value goes through a one-element array whose brackets are then dropped.
void writeScalar(QByteArray& out, const QJsonValue& value)
{
    // The value 5 becomes "[5]", and dropping the first and last byte leaves "5". This relies on
    // the compact format; the indented one puts line breaks around the brackets.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    out.append(text.constData() + 1, text.size() - 2);
}

} // namespace

OrderedJson& OrderedJson::append(const QString& key, const QJsonValue& value)
{
    // Undefined has no JSON form (and QJsonObject drops it): write it as null.
    m_entries.push_back(Entry{
        key, Entry::Kind::Value, value.isUndefined() ? QJsonValue(QJsonValue::Null) : value, {}});
    return *this;
}

OrderedJson& OrderedJson::append(const QString& key, const QStringList& texts)
{
    return append(key, QJsonValue(QJsonArray::fromStringList(texts)));
}

OrderedJson& OrderedJson::append(const QString& key, const OrderedJson& object)
{
    // An Object entry holds exactly one child, which lets writeText() and toJsonObject() call
    // front() without a check.
    m_entries.push_back(Entry{key, Entry::Kind::Object, {}, {object}});
    return *this;
}

OrderedJson& OrderedJson::append(const QString& key, const QList<OrderedJson>& objects)
{
    // An empty list leaves no children, but the Array kind still makes it come out as [] and not
    // as null.
    m_entries.push_back(Entry{key, Entry::Kind::Array, {}, {objects.begin(), objects.end()}});
    return *this;
}

QStringList OrderedJson::keys() const
{
    QStringList result;
    result.reserve(size());
    for (const Entry& entry : m_entries)
        result.append(entry.key);
    return result;
}

QByteArray OrderedJson::toJsonText() const
{
    QByteArray out;
    writeText(out);
    return out;
}

void OrderedJson::writeText(QByteArray& out) const
{
    out.append('{');
    bool first = true;
    for (const Entry& entry : m_entries) {
        if (!first)
            out.append(',');
        first = false;
        // The key takes the same route as a text value, which gives it its quotes and escapes.
        writeScalar(out, entry.key);
        out.append(':');
        switch (entry.kind) {
        case Entry::Kind::Value:
            writeScalar(out, entry.value);
            break;
        case Entry::Kind::Object:
            entry.children.front().writeText(out);
            break;
        case Entry::Kind::Array: {
            out.append('[');
            for (std::size_t i = 0; i < entry.children.size(); ++i) {
                if (i)
                    out.append(',');
                entry.children[i].writeText(out);
            }
            out.append(']');
            break;
        }
        }
    }
    out.append('}');
}

QJsonObject OrderedJson::toJsonObject() const
{
    QJsonObject object;
    for (const Entry& entry : m_entries) {
        switch (entry.kind) {
        case Entry::Kind::Value:
            // append() has already replaced Undefined with null; inserting Undefined would remove
            // the key.
            object.insert(entry.key, entry.value);
            break;
        case Entry::Kind::Object:
            object.insert(entry.key, entry.children.front().toJsonObject());
            break;
        case Entry::Kind::Array: {
            QJsonArray array;
            for (const OrderedJson& child : entry.children)
                array.append(child.toJsonObject());
            object.insert(entry.key, array);
            break;
        }
        }
    }
    return object;
}

} // namespace velarin
