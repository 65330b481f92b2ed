/*
 * Keeps decoded replies on disk as one JSON object per login and reads them back later. The public
 * save methods go through save(), which reads the current object, replaces one part and writes the
 * whole back, so the other parts survive. load() shares the same read(), whose checks turn a
 * missing, oversized, malformed or foreign file into an empty object. The token in the shared
 * Session picks the file at each load and save, so this class need not be told of a login change.
 */
#include "api/saved_replies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

#include "core/logging.h"
#include "core/session.h"
#include "models/json_decode.h"

namespace velarin {

namespace {

const QString kFormatKey = QStringLiteral("format");
const QString kFormat = QStringLiteral("velarin-saved-replies");
const QString kVersionKey = QStringLiteral("version");
const QString kStudentKey = QStringLiteral("student");
// These four names are keys in files already on disk: after a rename, a part saved under the old
// name counts as absent.
const QString kHome = QStringLiteral("home");
const QString kCategories = QStringLiteral("categories");
const QString kMyCourses = QStringLiteral("myCourses");
const QString kMyMaterials = QStringLiteral("myMaterials");
// Larger than any real reply: a bigger file is not read into memory.
constexpr qint64 kMaxFileSize = qint64(16) * 1024 * 1024;

template <class T> QJsonArray encodeList(const QList<T>& records)
{
    QJsonArray array;
    for (const T& record : records)
        array.append(record.toJson().toJsonObject());
    return array;
}

// One saved part; a part that does not decode is dropped alone, with a log line.
template <class T>
void decodePart(const QJsonObject& saved, const QString& key, std::optional<T>& into)
{
    if (!saved.contains(key))
        return;
    try {
        const QJsonValue value = saved.value(key);
        // A type with fromJson(QJsonObject), such as HomeModel, is read as a record; a QList has
        // none and is decoded as a list of its value_type. The shape is checked first because
        // toObject() on a wrong value gives an empty object instead of an error.
        if constexpr (requires { T::fromJson(QJsonObject()); }) {
            if (!value.isObject())
                throw std::runtime_error("not an object");
            into = T::fromJson(value.toObject());
        } else {
            if (!value.isArray())
                throw std::runtime_error("not an array");
            into = decodeList<typename T::value_type>(value);
        }
    } catch (const std::exception& error) {
        qCWarning(lcCache).noquote() << "saved" << key << "ignored:" << error.what();
        into.reset();
    }
}

} // namespace

// Holds the Session by reference, so the session must outlive this object.
SavedReplies::SavedReplies(const Session& session, QString directory)
    : m_session(session), m_directory(std::move(directory))
{}

QString SavedReplies::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/saved_replies");
}

// 64 hex digits, or empty without a token. A new token gives another name, so what was saved under
// the old one is not found again.
QString SavedReplies::studentKey() const
{
    if (m_session.token.isEmpty())
        return {};
    // Salted so the name cannot be matched against a hash of the bare token.
    const QByteArray salted = "velarin.saved_replies:" + m_session.token.toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex());
}

QString SavedReplies::fileOf(const QString& key) const
{
    return m_directory + QLatin1Char('/') + key + QStringLiteral(".json");
}

QString SavedReplies::currentFile() const
{
    const QString key = studentKey();
    // Without this check, an empty key would name the file ".json".
    return key.isEmpty() ? QString() : fileOf(key);
}

QJsonObject SavedReplies::read(const QString& key) const
{
    QFile file(fileOf(key));
    if (!file.exists())
        return {};
    if (file.size() > kMaxFileSize) {
        qCWarning(lcCache) << "saved replies ignored: the file is too large" << file.size();
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCache).noquote() << "saved replies cannot be read:" << file.errorString();
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcCache).noquote()
            << "saved replies ignored: not a JSON object" << error.errorString();
        return {};
    }
    QJsonObject saved = document.object();
    // A version that is missing or no integer reads as -1, which never equals kVersion (1).
    if (saved.value(kFormatKey).toString() != kFormat ||
        saved.value(kVersionKey).toInteger(-1) != kVersion) {
        qCWarning(lcCache) << "saved replies ignored: another format or version";
        return {};
    }
    if (saved.value(kStudentKey).toString() != key) {
        qCWarning(lcCache) << "saved replies ignored: they belong to another login";
        return {};
    }
    return saved;
}

SavedData SavedReplies::load() const
{
    SavedData data;
    const QString key = studentKey();
    if (key.isEmpty())
        return data;
    const QJsonObject saved = read(key);
    decodePart(saved, kHome, data.home);
    decodePart(saved, kCategories, data.categories);
    decodePart(saved, kMyCourses, data.myCourses);
    decodePart(saved, kMyMaterials, data.myMaterials);
    // The count includes format, version and student: with all four parts saved it says 7.
    qCDebug(lcCache) << "saved replies loaded:" << saved.size() << "entries";
    return data;
}

void SavedReplies::save(const QString& part, const QJsonValue& value)
{
    const QString key = studentKey();
    if (key.isEmpty())
        return;
    // A file that read() rejects comes back as an empty object, so this save replaces it whole:
    // after a version change, the old parts are dropped.
    QJsonObject saved = read(key);
    saved.insert(kFormatKey, kFormat);
    saved.insert(kVersionKey, kVersion);
    saved.insert(kStudentKey, key);
    saved.insert(part, value);
    if (!QDir().mkpath(m_directory)) {
        qCWarning(lcCache).noquote() << "saved replies: cannot make" << m_directory;
        return;
    }
    // Written beside the file and renamed over it: a crash mid-write keeps the old one.
    QSaveFile file(currentFile());
    // If a step fails, the later ones are skipped, and a QSaveFile without a commit leaves the old
    // file in place.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(saved).toJson(QJsonDocument::Compact)) < 0 || !file.commit()) {
        qCWarning(lcCache).noquote() << "saved replies cannot be written:" << file.errorString();
        return;
    }
    qCDebug(lcCache).noquote() << "saved" << part;
}

void SavedReplies::saveHome(const HomeModel& home)
{
    save(kHome, home.toJson().toJsonObject());
}

void SavedReplies::saveCategories(const QList<CatalogueEntry>& categories)
{
    save(kCategories, encodeList(categories));
}

void SavedReplies::saveMyCourses(const QList<CatalogueEntry>& courses)
{
    save(kMyCourses, encodeList(courses));
}

void SavedReplies::saveMyMaterials(const QList<MaterialModel>& materials)
{
    save(kMyMaterials, encodeList(materials));
}

// Removes the directory with whatever it holds, so it must be used for nothing else. The next
// save() makes it again.
void SavedReplies::clear()
{
    QDir dir(m_directory);
    if (!dir.exists())
        return;
    if (dir.removeRecursively())
        qCInfo(lcCache) << "saved replies cleared";
    else
        qCWarning(lcCache).noquote()
            << "saved replies could not all be removed from" << m_directory;
}

} // namespace velarin
