/*
 * Answers queries from a hash that the constructor fills from disk; the queries themselves never
 * touch the file. mark() and learnLectures() change the hash, write all of it out and then emit
 * changed(), and do none of this when nothing would differ. Loading emits no signal, so an owner
 * reads the first state through the queries.
 */
#include "student/watched_lectures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "core/logging.h"

namespace velarin {

namespace {

constexpr int kFormat = 1;
constexpr qint64 kMaxBytes = qint64(4) * 1024 * 1024;
// More lectures than a subject could list: a count above it is not believed.
constexpr int kMaxLectures = 100000;

const QString kSubjects = QStringLiteral("subjects");
const QString kId = QStringLiteral("id");
const QString kCount = QStringLiteral("lectureCount");
const QString kWatched = QStringLiteral("watched");

} // namespace

WatchedLectures::WatchedLectures(QString path, QObject* parent)
    : QObject(parent), m_file(std::move(path), QStringLiteral("watchedLectures"), kFormat,
                              kMaxBytes, QStringLiteral("watched lectures"))
{
    load();
}

bool WatchedLectures::isWatched(int subjectId, int lectureId) const
{
    const auto it = m_subjects.constFind(subjectId);
    return it != m_subjects.cend() && it->watched.contains(lectureId);
}

int WatchedLectures::watchedCount(int subjectId) const
{
    const auto it = m_subjects.constFind(subjectId);
    return it == m_subjects.cend() ? 0 : int(it->watched.size());
}

std::optional<int> WatchedLectures::lectureCount(int subjectId) const
{
    const auto it = m_subjects.constFind(subjectId);
    return it == m_subjects.cend() ? std::nullopt : it->lectureCount;
}

void WatchedLectures::mark(int subjectId, int lectureId)
{
    if (subjectId < 1 || lectureId < 1 || isWatched(subjectId, lectureId))
        return;
    // The first mark of an unknown subject creates its entry here, with no lecture count until
    // learnLectures() supplies one.
    m_subjects[subjectId].watched.insert(lectureId);
    save();
    Q_EMIT changed();
}

// Repeated ids count once and marks are cut to the listed ids: with 3, 5 and 9 watched, a list of
// 3, 5, 5, 7 gives a count of 3 and leaves 3 and 5.
void WatchedLectures::learnLectures(int subjectId, const QList<int>& lectureIds)
{
    if (subjectId < 1)
        return;
    Subject learnt = m_subjects.value(subjectId);
    const QSet<int> listed(lectureIds.cbegin(), lectureIds.cend());
    learnt.lectureCount = int(listed.size());
    learnt.watched.intersect(listed);
    if (m_subjects.value(subjectId) == learnt && m_subjects.contains(subjectId))
        return;
    m_subjects.insert(subjectId, learnt);
    save();
    Q_EMIT changed();
}

void WatchedLectures::clear()
{
    const bool had = !m_subjects.isEmpty();
    m_subjects.clear();
    // Removed even when the hash is empty, since a file that load() could not use leaves the hash
    // empty too.
    m_file.remove();
    if (had)
        Q_EMIT changed();
}

void WatchedLectures::load()
{
    const std::optional<QJsonArray> subjects = m_file.readList(kSubjects);
    if (!subjects)
        return;
    qsizetype skipped = 0;
    for (const auto& value : *subjects) {
        const QJsonObject o = value.toObject();
        const int id = JsonFile::idOf(o.value(kId));
        const QJsonValue watched = o.value(kWatched);
        // Of two entries with the same subject id the first is kept; the later one is counted as
        // skipped.
        if (id == 0 || !watched.isArray() || m_subjects.contains(id)) {
            ++skipped;
            continue;
        }
        Subject subject;
        const QJsonValue count = o.value(kCount);
        // Zero is tested apart because idOf() returning 0 stands for "no valid id" here, while a
        // count of 0 is a real, empty list.
        if (count.isDouble() && count.toDouble() == 0)
            subject.lectureCount = 0;
        else if (const int n = JsonFile::idOf(count); n > 0 && n <= kMaxLectures)
            subject.lectureCount = n;
        const QJsonArray lectures = watched.toArray();
        for (const auto& lecture : lectures) {
            if (const int lectureId = JsonFile::idOf(lecture))
                subject.watched.insert(lectureId);
            else
                ++skipped;
        }
        // More watched than listed: the count is not this file's to believe.
        if (subject.lectureCount && subject.watched.size() > *subject.lectureCount)
            subject.lectureCount.reset();
        m_subjects.insert(id, subject);
    }
    if (skipped > 0)
        qCWarning(lcCore) << "the watched lectures file had" << skipped
                          << "entries that are not ours; skipped";
}

void WatchedLectures::save() const
{
    // QHash and QSet iterate in no fixed order, so subjects and lectures are both sorted to write
    // equal contents the same way.
    QList<int> ids = m_subjects.keys();
    std::sort(ids.begin(), ids.end());
    QJsonArray subjects;
    for (const int id : ids) {
        const Subject& subject = m_subjects.value(id);
        QList<int> watched(subject.watched.cbegin(), subject.watched.cend());
        std::sort(watched.begin(), watched.end());
        QJsonArray lectures;
        for (const int lecture : watched)
            lectures.append(lecture);
        QJsonObject o{{kId, id}, {kWatched, lectures}};
        // An unknown count is left out, not written as 0, which load() would take for an empty
        // list.
        if (subject.lectureCount)
            o.insert(kCount, *subject.lectureCount);
        subjects.append(o);
    }
    m_file.write(QJsonObject{{kSubjects, subjects}});
}

} // namespace velarin
