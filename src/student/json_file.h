#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace velarin {

// One small JSON object of this install kept whole in one file: written through a temporary
// file (a crash mid-write leaves the previous content), read without trusting it. The object
// carries formatKey set to format, so a file of another kind or version is never taken for
// ours. Failures are logged (naming `what`) and otherwise quiet: the caller starts empty.
class JsonFile
{
public:
    JsonFile(QString path, QString formatKey, int format, qint64 maxBytes, QString what);

    const QString& path() const { return m_path; }

    // The object kept; none when the file is absent, unreadable, too long or not ours.
    std::optional<QJsonObject> read() const;
    // The list under listKey in the object kept; none when there is no object, or (logged)
    // when it holds no list there.
    std::optional<QJsonArray> readList(const QString& listKey) const;
    // Replaces the file with root and the format key; false (logged) when it cannot, the
    // file then holding what it had.
    bool write(QJsonObject root) const;
    // The same for an object of the format key and one list, its items given already encoded
    // (each one compact JSON value), so a long list need not be encoded whole again for every
    // save. listKey is a plain name (nothing to escape). The fields of `more` go in the object too.
    bool writeList(QLatin1StringView listKey, const QList<QByteArray>& items,
                   const QJsonObject& more = {}) const;
    void remove() const;

    // A positive whole number that fits an int, else 0.
    static int idOf(const QJsonValue& value);

private:
    bool replaceWith(const QByteArray& text) const;

    const QString m_path;
    const QString m_formatKey;
    const int m_format;
    const qint64 m_maxBytes;
    const QString m_what;
};

} // namespace velarin
