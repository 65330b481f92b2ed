#include "core/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>
#include <memory>

#include "core/logging.h"

namespace velarin {

namespace {
std::unique_ptr<QSettings> g_store;
}

PreferencesReadError::PreferencesReadError(const QString& key, const QString& why)
    : std::runtime_error(
          QStringLiteral("preference \"%1\" cannot be read: %2").arg(key, why).toStdString()),
      m_key(key)
{}

QString Preferences::filePath()
{
    // This location depends on the application and organization names, so they must be set before
    // the store is opened.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.ini");
}

void Preferences::init()
{
    if (g_store)
        return;
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    g_store = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Only logged: the store stays open and usable with whatever could be read.
    if (g_store->status() != QSettings::NoError)
        qCWarning(lcCore).noquote()
            << "preferences:" << path << "is malformed; its values may be lost";
}

void Preferences::close()
{
    if (g_store)
        g_store->sync();
    g_store.reset();
}

bool Preferences::isOpen()
{
    return bool(g_store);
}

QSettings& Preferences::store()
{
    init();
    return *g_store;
}

QString Preferences::encode(const QJsonValue& value)
{
    // QJsonDocument holds only arrays and objects: encode inside a one-element array.
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Cuts the array's brackets off again: the text ar goes through ["ar"] and is stored as "ar",
    // quotes included.
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QJsonValue Preferences::decode(const QString& key, const QString& text)
{
    QJsonParseError err{};
    // The brackets let a bare value parse. They also let "1,2" and an empty text parse, as arrays
    // of two and of none, hence the size test.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &err);
    if (err.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        throw PreferencesReadError(key, QStringLiteral("not a JSON value"));
    return doc.array().first();
}

void Preferences::save(const QString& key, const QJsonValue& value)
{
    store().setValue(key, encode(value));
}

QString Preferences::getString(const QString& key, bool lang)
{
    const QVariant raw = store().value(key);
    if (!raw.isValid())
        return lang ? QStringLiteral("ar") : QString();
    if (raw.typeId() != QMetaType::QString)
        throw PreferencesReadError(key, QStringLiteral("not a single text in the settings file"));
    const QJsonValue v = decode(key, raw.toString());
    // A value saved as a JSON bool or number is refused here, so getBool() needs its flag saved as
    // a text.
    if (!v.isString())
        throw PreferencesReadError(key, QStringLiteral("not a JSON text"));
    return v.toString();
}

bool Preferences::getBool(const QString& key)
{
    // Tested first because getString() gives "" for an absent key, which would count as true
    // below.
    if (!contains(key))
        return false;
    return getString(key) != QLatin1String("false");
}

std::optional<int> Preferences::getInt(const QString& key)
{
    const QVariant raw = store().value(key);
    if (!raw.isValid())
        return std::nullopt;
    if (raw.typeId() != QMetaType::QString)
        throw PreferencesReadError(key, QStringLiteral("not a single value in the settings file"));
    const QJsonValue v = decode(key, raw.toString());
    const double number = v.toDouble();
    if (!v.isDouble() || number != std::floor(number) || std::abs(number) > 1e9)
        throw PreferencesReadError(key, QStringLiteral("not a whole number"));
    return int(number);
}

bool Preferences::contains(const QString& key)
{
    return store().contains(key);
}

QStringList Preferences::keys()
{
    return store().childKeys();
}

void Preferences::remove(const QString& key)
{
    store().remove(key);
}

void Preferences::sync()
{
    store().sync();
}

} // namespace velarin
