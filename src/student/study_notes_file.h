#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "student/json_file.h"
#include "student/study_note.h"

namespace velarin {

// One student's notes on disk, in one JSON file written whole through a temporary file, with
// the playback rate the student last chose for lectures. Read
// without trusting it: an entry that is not a whole note (a field missing or of the wrong
// kind, an id seen before, a moment no lecture has) is skipped and logged, the good ones are
// kept. Reading never writes; the first save after a damaged read first keeps the damaged
// file beside it (path + ".damaged"), so what could not be read is not lost to the save.
class StudyNotesFile
{
public:
    explicit StudyNotesFile(QString path);

    const QString& path() const { return m_file.path(); }

    // The notes kept, in the file's order; none when the file is absent or not ours.
    QList<StudyNote> read();
    // The playback rate the last read found; none when it held none, or not one the player
    // offers (logged).
    std::optional<double> playbackRate() const { return m_rate; }
    // Replaces the file with these notes and rate; false (logged) when it cannot, the file then
    // holding what it had.
    bool write(const QList<StudyNote>& notes, std::optional<double> playbackRate = {});

    // The file of a student in folder, named by a hash of the student's id so the folder does
    // not say who studied here.
    static QString forStudent(const QString& folder, int studentId);

private:
    void keepDamaged();
    // The note as the file holds it, encoded again only when it changed since the last save.
    QByteArray encoded(const StudyNote& note, QHash<int, std::pair<StudyNote, QByteArray>>& next);

    const JsonFile m_file;
    // Each note saved last (or read), with its encoding: a save encodes only what changed.
    QHash<int, std::pair<StudyNote, QByteArray>> m_encoded;
    bool m_damaged = false; // the last read skipped something, and no save has followed
    std::optional<double> m_rate;
};

} // namespace velarin
