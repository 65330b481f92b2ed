#pragma once
#include <QList>
#include <QObject>
#include <QString>

#include "student/json_file.h"
#include "student/subject_ref.h"

namespace velarin {

// One lecture the student opened.
struct RecentLecture
{
    int lectureId = 0;
    QString lectureName;
    QString videoCode;
    SubjectRef subject;
    bool operator==(const RecentLecture&) const = default;
};

// The signed-in student's last opened lectures, newest first, at most kMax, kept in one JSON
// file of this install (written whole through a temporary file, so a crash mid-write leaves
// the previous list). A file that cannot be read or is not ours is ignored with a log line.
// Cleared when the student leaves; the owner wires that.
class RecentLectures : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMax = 6;

    // Reads the list kept at path (none when the file is absent or unreadable).
    explicit RecentLectures(QString path, QObject* parent = nullptr);

    const QList<RecentLecture>& entries() const { return m_entries; }

    // Puts the lecture first (once), dropping the oldest beyond kMax. Entries without a
    // lecture or subject id are not kept.
    void record(const RecentLecture& lecture);
    void remove(int lectureId);
    // Empties the list and removes its file.
    void clear();

Q_SIGNALS:
    void changed();

private:
    void load();
    void save() const;

    const JsonFile m_file;
    QList<RecentLecture> m_entries;
};

} // namespace velarin
