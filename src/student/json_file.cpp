/*
 * Reads and replaces one JSON file whose root object carries a format number as its marker. Both
 * ways of reading go through read(), which checks the marker before a caller sees a field, and
 * both ways of writing end in replaceWith().
 */
#include "student/json_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "core/logging.h"

namespace velarin {

JsonFile::JsonFile(QString path, QString formatKey, int format, qint64 maxBytes, QString what)
    : m_path(std::move(path)), m_formatKey(std::move(formatKey)), m_format(format),
      m_maxBytes(maxBytes), m_what(std::move(what))
{}

int JsonFile::idOf(const QJsonValue& value)
{
    // A value that is no number, even the string "7", comes back as -1 and fails the range test.
    const double number = value.toDouble(-1);
    // The range test runs first, so the cast to qint64 only meets values it can hold. 7.5 is cut
    // to 7, differs and gives 0; 2147483648 is above the int limit and gives 0 too.
    if (number < 1 || number > 2147483647.0 || number != double(qint64(number)))
        return 0;
    return int(number);
}

std::optional<QJsonObject> JsonFile::read() const
{
    QFile file(m_path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore).noquote() << "the" << m_what << "cannot be read:" << file.errorString();
        return std::nullopt;
    }
    // A longer file is cut short here and so fails to parse.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(m_maxBytes), &error);
    // A root that is not an object gives an empty one here, whose missing marker idOf() turns into
    // 0.
    const QJsonObject root = doc.object();
    if (error.error != QJsonParseError::NoError || idOf(root.value(m_formatKey)) != m_format) {
        qCWarning(lcCore).noquote() << "the" << m_what << "file is not one of ours; ignored";
        return std::nullopt;
    }
    return root;
}

std::optional<QJsonArray> JsonFile::readList(const QString& listKey) const
{
    const std::optional<QJsonObject> root = read();
    if (!root)
        return std::nullopt;
    const QJsonValue list = root->value(listKey);
    if (!list.isArray()) {
        qCWarning(lcCore).noquote() << "the" << m_what << "file holds no list; ignored";
        return std::nullopt;
    }
    return list.toArray();
}

bool JsonFile::write(QJsonObject root) const
{
    // Replaces whatever root held under the format key; root is a copy, so the caller's object
    // stays as it was.
    root.insert(m_formatKey, m_format);
    return replaceWith(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

bool JsonFile::writeList(QLatin1StringView listKey, const QList<QByteArray>& items,
                         const QJsonObject& more) const
{
    // Only a reservation: 64 leaves room for the punctuation and the number, and each item brings
    // one comma.
    qsizetype size = 64 + m_formatKey.size() + listKey.size();
    for (const QByteArray& item : items)
        size += item.size() + 1;
    QByteArray text;
    text.reserve(size);
    // With format key "k", format 1, list key "items" and the items 5 and 6 the text becomes
    // {"k":1,"items":[5,6]}. The fields of `more` go between the two, so they must not reuse
    // either name.
    text += "{\"" + m_formatKey.toUtf8() + "\":" + QByteArray::number(m_format) + ",";
    if (!more.isEmpty()) {
        // The object's fields without its braces.
        const QByteArray fields = QJsonDocument(more).toJson(QJsonDocument::Compact);
        text += fields.mid(1, fields.size() - 2) + ',';
    }
    text += '"';
    text += QByteArrayView(listKey.data(), listKey.size());
    text += "\":[";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        text += items.at(i);
    }
    text += "]}";
    return replaceWith(text);
}

bool JsonFile::replaceWith(const QByteArray& text) const
{
    // QSaveFile does not create missing folders. A failure here shows up as a failed open below.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    // Only commit() puts the new text in place of the old file; when an earlier step fails it is
    // not reached and the temporary file is dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit()) {
        qCWarning(lcCore).noquote() << "the" << m_what << "cannot be saved:" << file.errorString();
        return false;
    }
    return true;
}

void JsonFile::remove() const
{
    if (QFile::exists(m_path) && !QFile::remove(m_path))
        qCWarning(lcCore).noquote() << "the" << m_what << "file cannot be removed:" << m_path;
}

} // namespace velarin
