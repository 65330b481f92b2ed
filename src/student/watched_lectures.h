#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <optional>

#include "student/json_file.h"

namespace velarin {

// The lectures the signed-in student has watched, per subject, and how many lectures each
// subject had when its list was last fetched (the own-subject records carry no count), kept
// in one JSON file of this install (written whole through a temporary file). A file that
// cannot be read or is not ours is ignored with a log line. Cleared when the student leaves;
// the owner wires that.
class WatchedLectures : public QObject
{
    Q_OBJECT
public:
    // Reads what is kept at path (nothing when the file is absent or unreadable).
    explicit WatchedLectures(QString path, QObject* parent = nullptr);

    bool isWatched(int subjectId, int lectureId) const;
    int watchedCount(int subjectId) const;
    // The subject's lecture count when its list was last fetched; none before that.
    std::optional<int> lectureCount(int subjectId) const;

    // Notes the lecture as watched. Ids below 1 are not kept.
    void mark(int subjectId, int lectureId);
    // The subject's lectures as just fetched: their count, and marks of lectures no longer
    // listed are dropped.
    void learnLectures(int subjectId, const QList<int>& lectureIds);
    // Forgets everything and removes the file.
    void clear();

Q_SIGNALS:
    void changed();

private:
    struct Subject
    {
        QSet<int> watched;
        std::optional<int> lectureCount;
        bool operator==(const Subject&) const = default;
    };

    void load();
    void save() const;

    const JsonFile m_file;
    QHash<int, Subject> m_subjects;
};

} // namespace velarin
