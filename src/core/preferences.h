#pragma once
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class QSettings;

namespace velarin {

// A stored value that is not a JSON-encoded text (bad JSON, another JSON type, or a
// hand-edited INI value that QSettings reads back as a list).
class PreferencesReadError : public std::runtime_error
{
public:
    PreferencesReadError(const QString& key, const QString& why);
    const QString& key() const { return m_key; }

private:
    QString m_key;
};

// The persistent key-value store: QSettings (INI) at the platform config location, every
// value stored as its JSON encoding. Reads see a save at once; the disk write follows later.
class Preferences
{
public:
    // Opens the store; safe to call again (keeps the open one).
    static void init();
    // Closes the store, writing what is pending; call once when the app ends.
    static void close();
    static bool isOpen();
    static QString filePath();

    static void save(const QString& key, const QJsonValue& value);
    // Absent: "ar" with lang, else "". Throws PreferencesReadError when the value is not a text.
    static QString getString(const QString& key, bool lang = false);
    // Absent: false. A stored text is false exactly when it is "false".
    static bool getBool(const QString& key);
    // Absent: nothing. Throws PreferencesReadError when the value is not a whole number.
    static std::optional<int> getInt(const QString& key);

    static bool contains(const QString& key);
    // The stored keys outside any group.
    static QStringList keys();
    static void remove(const QString& key);
    static void sync();

    // JSON encoding of one value, and its inverse (throws on anything but one JSON value).
    static QString encode(const QJsonValue& value);
    static QJsonValue decode(const QString& key, const QString& text);

private:
    static QSettings& store();
};

} // namespace velarin
