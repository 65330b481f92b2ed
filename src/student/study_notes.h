#pragma once
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "student/study_note.h"

namespace velarin {

class StudyNotesFile;

// The signed-in student's notes at moments of lectures: only that student's are in memory,
// read from the student's own file in folder when they sign in (open) and dropped when they
// leave (close). The files stay: the same student finds their notes again at the next
// sign-in, another student never reads them. Every change is saved at once; a save that
// fails keeps the change in memory, leaves the file as it was and emits saveFailed. The
// student's chosen playback rate lives with them.
class StudyNotes : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // now gives the notes' times (the current UTC time when none is given).
    explicit StudyNotes(QString folder, Clock now = {}, QObject* parent = nullptr);
    ~StudyNotes() override;

    // The student's notes in place of any before; an id below 1, or the open student's, changes
    // nothing.
    void open(int studentId);
    // Drops the notes (and the note an undo would bring back) from memory.
    void close();
    int studentId() const { return m_studentId; } // 0 when none is open

    // Every note of the student, in StudyNoteOrder.
    const QList<StudyNote>& all() const { return m_notes; }
    // A subject's notes by lecture then moment; a lecture's by moment.
    QList<StudyNote> ofSubject(int subjectId) const;
    QList<StudyNote> ofLecture(int lectureId) const;
    std::optional<StudyNote> find(int id) const;

    // A new note at a moment of the lecture; its id, or 0 when none is open, the subject or
    // lecture has no id, the text is blank or the moment is outside a lecture.
    int add(const SubjectRef& subject, const LectureRef& lecture, std::chrono::milliseconds moment,
            const QString& text);
    // The note's new text; false when there is no such note or the text is blank.
    bool edit(int id, const QString& text);
    // Removes the note; undoRemove() brings the last one removed back as it was.
    bool remove(int id);
    bool canUndoRemove() const { return m_lastRemoved.has_value(); }
    bool undoRemove();

    // The playback rate the student chose for lectures (1 until they choose one, and when none
    // is open); kept in the student's file with the notes.
    double playbackRate() const { return m_rate.value_or(1.0); }
    // False when no student is open or the rate is not one the player offers (isPlaybackRate).
    bool setPlaybackRate(double rate);

Q_SIGNALS:
    void added(const StudyNote& note);
    void edited(const StudyNote& note);
    void removed(const StudyNote& note);
    // Another student's notes, or none: every list of notes is to be read again.
    void reset();
    // A change could not be saved (logged); it stays in memory until the student leaves.
    void saveFailed();

private:
    void insert(const StudyNote& note);
    qsizetype indexOf(int id) const;
    void save();

    const QString m_folder;
    const Clock m_now;
    std::unique_ptr<StudyNotesFile> m_file;
    int m_studentId = 0;
    int m_nextId = 1;
    QList<StudyNote> m_notes;
    std::optional<StudyNote> m_lastRemoved;
    std::optional<double> m_rate;
};

} // namespace velarin
