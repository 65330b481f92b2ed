/*
 * Keeps a short list of opened lectures in memory and mirrors it to a JSON file. The constructor
 * loads the file once; after that record() and remove() change the list, write it out whole and
 * then emit changed(), so a listener finds the new list in entries(). Stored entries pass the same
 * id check as recorded ones.
 */
#include "student/recent_lectures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <optional>

#include "core/logging.h"
#include "student/json_file.h"

namespace velarin {

namespace {

// Raising this makes read() ignore every list saved before. It must stay above 0, which is what
// idOf() gives for a missing marker.
constexpr int kFormat = 1;
constexpr qint64 kMaxBytes = qint64(64) * 1024; // six entries need far less

bool usable(const RecentLecture& lecture)
{
    return lecture.lectureId > 0 && lecture.subject.id > 0;
}

std::optional<RecentLecture> fromJson(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    const QJsonValue name = o.value(QLatin1String("name"));
    const QJsonValue code = o.value(QLatin1String("videoCode"));
    const QJsonValue subjectName = o.value(QLatin1String("subjectName"));
    // The three texts may be empty but must be strings. A value that is not an object has none of
    // them and ends here too.
    if (!name.isString() || !code.isString() || !subjectName.isString())
        return std::nullopt;
    // A missing or malformed id becomes 0, which usable() then refuses.
    RecentLecture lecture{.lectureId = JsonFile::idOf(o.value(QLatin1String("id"))),
                          .lectureName = name.toString(),
                          .videoCode = code.toString(),
                          .subject = {.id = JsonFile::idOf(o.value(QLatin1String("subjectId"))),
                                      .name = subjectName.toString()}};
    if (!usable(lecture))
        return std::nullopt;
    return lecture;
}

QJsonObject toJson(const RecentLecture& lecture)
{
    return QJsonObject{{QStringLiteral("id"), lecture.lectureId},
                       {QStringLiteral("name"), lecture.lectureName},
                       {QStringLiteral("videoCode"), lecture.videoCode},
                       {QStringLiteral("subjectId"), lecture.subject.id},
                       {QStringLiteral("subjectName"), lecture.subject.name}};
}

} // namespace

RecentLectures::RecentLectures(QString path, QObject* parent)
    : QObject(parent), m_file(std::move(path), QStringLiteral("recentLectures"), kFormat, kMaxBytes,
                              QStringLiteral("recent lectures"))
{
    load();
}

void RecentLectures::record(const RecentLecture& lecture)
{
    if (!usable(lecture))
        return;
    // Opening the newest lecture again costs no write and no signal. If its name or another field
    // has changed, the entries differ and the new one is stored.
    if (!m_entries.isEmpty() && m_entries.first() == lecture)
        return;
    // Matches by id alone, so an older entry goes even when its other fields differ. If there was
    // one, remove() also saves and emits changed() itself.
    remove(lecture.lectureId);
    m_entries.prepend(lecture);
    // The list is newest first, so with six entries a seventh pushes out the last, the oldest.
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
    // Remembered before the list is emptied, so that clearing an empty list emits nothing.
    const bool had = !m_entries.isEmpty();
    m_entries.clear();
    // Done even for an empty list, since a file that load() ignored may still be there.
    m_file.remove();
    if (had)
        Q_EMIT changed();
}

void RecentLectures::load()
{
    const std::optional<QJsonArray> lectures = m_file.readList(QStringLiteral("lectures"));
    if (!lectures)
        return;
    for (const auto& value : *lectures) {
        // Counts the entries kept, not those read, so skipped ones take up no place.
        if (m_entries.size() == kMax)
            break;
        const std::optional<RecentLecture> lecture = fromJson(value);
        // The first entry of an id wins, which is the newest: ids 5, 3, 5 load as 5, 3.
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
    // The result is not used: JsonFile logs a failure, the list in memory stays, and the next save
    // writes it whole again.
    m_file.write(QJsonObject{{QStringLiteral("lectures"), lectures}});
}

} // namespace velarin
