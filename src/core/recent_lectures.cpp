#include "core/recent_lectures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <optional>

#include "core/logging.h"

namespace {

constexpr int kFormat = 1;
constexpr qint64 kMaxBytes = qint64(64) * 1024; // six entries need far less
const QString kFormatKey = QStringLiteral("recentLectures");

// idOf() gives 0 for a missing or malformed id, so such entries from the file fail here too.
bool usable(const RecentLecture& lecture)
{
    return lecture.lectureId > 0 && lecture.subject.id > 0;
}

// A positive whole number that fits an int, else 0.
int idOf(const QJsonValue& value)
{
    const double number = value.toDouble(-1);
    if (number < 1 || number > 2147483647.0 || number != double(qint64(number)))
        return 0;
    return int(number);
}

std::optional<RecentLecture> fromJson(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    const QJsonValue name = o.value(QLatin1String("name"));
    const QJsonValue code = o.value(QLatin1String("videoCode"));
    const QJsonValue subjectName = o.value(QLatin1String("subjectName"));
    if (!name.isString() || !code.isString() || !subjectName.isString())
        return std::nullopt;
    RecentLecture lecture{.lectureId = idOf(o.value(QLatin1String("id"))),
                          .lectureName = name.toString(),
                          .videoCode = code.toString(),
                          .subject = {.id = idOf(o.value(QLatin1String("subjectId"))),
                                      .name = subjectName.toString()}};
    if (!usable(lecture))
        return std::nullopt;
    return lecture;
}

QJsonObject toJson(const RecentLecture& lecture)
{
    // The keys must match those read in fromJson(), or saved entries are dropped at the next load.
    return QJsonObject{{QStringLiteral("id"), lecture.lectureId},
                       {QStringLiteral("name"), lecture.lectureName},
                       {QStringLiteral("videoCode"), lecture.videoCode},
                       {QStringLiteral("subjectId"), lecture.subject.id},
                       {QStringLiteral("subjectName"), lecture.subject.name}};
}

} // namespace

RecentLectures::RecentLectures(QString path, QObject* parent)
    : QObject(parent), m_path(std::move(path))
{
    load();
}

void RecentLectures::record(const RecentLecture& lecture)
{
    if (!usable(lecture))
        return;
    // An equal entry already in front needs neither a write nor a signal.
    if (!m_entries.isEmpty() && m_entries.first() == lecture)
        return;
    // Dropping the old entry keeps ids unique and moves the lecture to the front. When there was
    // one, remove() saves and emits changed() too, so listeners are called once before the new
    // entry is in.
    remove(lecture.lectureId);
    // The newest goes in front, so the cut below takes the oldest.
    m_entries.prepend(lecture);
    if (m_entries.size() > kMax)
        m_entries.resize(kMax);
    save();
    Q_EMIT changed();
}

void RecentLectures::remove(int lectureId)
{
    const auto removed = m_entries.removeIf(
        [lectureId](const RecentLecture& entry) { return entry.lectureId == lectureId; });
    if (removed == 0)
        return;
    save();
    Q_EMIT changed();
}

void RecentLectures::clear()
{
    const bool had = !m_entries.isEmpty();
    m_entries.clear();
    if (QFile::exists(m_path) && !QFile::remove(m_path))
        qCWarning(lcCore).noquote() << "the recent lectures file cannot be removed:" << m_path;
    if (had)
        Q_EMIT changed();
}

void RecentLectures::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore).noquote() << "the recent lectures cannot be read:" << file.errorString();
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxBytes), &error);
    const QJsonObject root = doc.object();
    if (error.error != QJsonParseError::NoError || idOf(root.value(kFormatKey)) != kFormat ||
        !root.value(QLatin1String("lectures")).isArray()) {
        qCWarning(lcCore).noquote() << "the recent lectures file is not one of ours; ignored";
        return;
    }
    const QJsonArray lectures = root.value(QLatin1String("lectures")).toArray();
    for (const auto& value : lectures) {
        if (m_entries.size() == kMax)
            break;
        const std::optional<RecentLecture> lecture = fromJson(value);
        const bool known = lecture && std::any_of(m_entries.cbegin(), m_entries.cend(),
                                                  [&lecture](const RecentLecture& entry) {
                                                      return entry.lectureId == lecture->lectureId;
                                                  });
        if (lecture && !known)
            m_entries.append(*lecture);
    }
}

void RecentLectures::save() const
{
    QJsonArray lectures;
    for (const RecentLecture& lecture : m_entries)
        lectures.append(toJson(lecture));
    const QJsonObject root{{kFormatKey, kFormat}, {QStringLiteral("lectures"), lectures}};
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        qCWarning(lcCore).noquote() << "the recent lectures cannot be saved:" << file.errorString();
}
