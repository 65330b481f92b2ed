/*
 * Keeps the open student's notes as one list sorted by StudyNoteOrder, so a subject's notes form
 * one run and an insertion finds its place by binary search. open() has to come before any change,
 * as it creates the file object that save() writes through. A change is made in memory first, then
 * written, then announced, so listeners find it already in the list. New ids come from a counter
 * kept above the highest id read.
 */
#include "student/study_notes.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/logging.h"
#include "student/study_notes_file.h"

namespace velarin {

namespace {

// The range of a subject's notes in a list in StudyNoteOrder.
auto subjectRange(const QList<StudyNote>& notes, int subjectId)
{
    // equal_range compares a note with an id and an id with a note, so both argument orders are
    // needed.
    struct BySubject
    {
        bool operator()(const StudyNote& note, int id) const { return note.subject.id < id; }
        bool operator()(int id, const StudyNote& note) const { return id < note.subject.id; }
    };
    return std::equal_range(notes.cbegin(), notes.cend(), subjectId, BySubject{});
}

bool usableText(const QString& text)
{
    return !text.trimmed().isEmpty();
}

} // namespace

StudyNotes::StudyNotes(QString folder, Clock now, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)),
      m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{}

StudyNotes::~StudyNotes() = default;

void StudyNotes::open(int studentId)
{
    if (studentId < 1 || studentId == m_studentId)
        return;
    m_file = std::make_unique<StudyNotesFile>(StudyNotesFile::forStudent(m_folder, studentId));
    m_studentId = studentId;
    m_notes = m_file->read();
    m_rate = m_file->playbackRate();
    std::sort(m_notes.begin(), m_notes.end(), StudyNoteOrder::before);
    // Ids 3 and 7 in the file make the next one 8; an empty file starts at 1.
    m_nextId = 1;
    for (const StudyNote& note : std::as_const(m_notes))
        m_nextId = std::max(m_nextId, note.id + 1);
    m_lastRemoved.reset();
    qCInfo(lcCore) << "the signed-in student's" << m_notes.size() << "study notes are read";
    Q_EMIT reset();
}

void StudyNotes::close()
{
    if (m_studentId == 0)
        return;
    m_file.reset();
    m_studentId = 0;
    m_notes.clear();
    m_lastRemoved.reset();
    m_rate.reset();
    Q_EMIT reset();
}

QList<StudyNote> StudyNotes::ofSubject(int subjectId) const
{
    const auto [from, to] = subjectRange(m_notes, subjectId);
    return {from, to};
}

QList<StudyNote> StudyNotes::ofLecture(int lectureId) const
{
    // The list is sorted by subject first, so a lecture id alone cannot be binary searched; the
    // scan keeps the order.
    QList<StudyNote> notes;
    std::copy_if(m_notes.cbegin(), m_notes.cend(), std::back_inserter(notes),
                 [lectureId](const StudyNote& note) { return note.lecture.id == lectureId; });
    return notes;
}

std::optional<StudyNote> StudyNotes::find(int id) const
{
    const qsizetype i = indexOf(id);
    return i < 0 ? std::nullopt : std::optional(m_notes.at(i));
}

int StudyNotes::add(const SubjectRef& subject, const LectureRef& lecture,
                    std::chrono::milliseconds moment, const QString& text)
{
    if (m_studentId == 0 || subject.id < 1 || lecture.id < 1 || !usableText(text) ||
        moment < std::chrono::milliseconds(0) || moment > kLongestLecture) {
        qCWarning(lcCore) << "a study note is not added: no student, lecture, text or moment";
        return 0;
    }
    const QDateTime now = m_now();
    const StudyNote note{.id = m_nextId++,
                         .subject = subject,
                         .lecture = lecture,
                         .moment = moment,
                         .text = text,
                         .created = now,
                         .edited = now};
    insert(note);
    save();
    Q_EMIT added(note);
    return note.id;
}

bool StudyNotes::edit(int id, const QString& text)
{
    const qsizetype i = indexOf(id);
    if (i < 0 || !usableText(text))
        return false;
    StudyNote& note = m_notes[i];
    // Unchanged text counts as success but leaves the edited time, the file and the listeners
    // alone.
    if (note.text == text)
        return true;
    note.text = text;
    note.edited = m_now();
    // Listeners get a copy: a reference into m_notes would dangle if a slot changed the list.
    const StudyNote changed = note;
    save();
    Q_EMIT edited(changed);
    return true;
}

bool StudyNotes::remove(int id)
{
    const qsizetype i = indexOf(id);
    if (i < 0)
        return false;
    // One removal is remembered at a time; the next replaces it.
    m_lastRemoved = m_notes.takeAt(i);
    save();
    Q_EMIT removed(*m_lastRemoved);
    return true;
}

bool StudyNotes::undoRemove()
{
    if (!m_lastRemoved)
        return false;
    // Emptied before the insertion, so a second undo cannot add the note twice. The old id is
    // still free, because m_nextId only grows while the student is open.
    const StudyNote note = *std::exchange(m_lastRemoved, std::nullopt);
    insert(note);
    save();
    Q_EMIT added(note);
    return true;
}

bool StudyNotes::setPlaybackRate(double rate)
{
    if (m_studentId == 0 || !isPlaybackRate(rate))
        return false;
    // An unset rate differs from 1.0, so choosing 1x for the first time is still stored.
    if (m_rate == rate)
        return true;
    m_rate = rate;
    save();
    return true;
}

void StudyNotes::insert(const StudyNote& note)
{
    m_notes.insert(std::upper_bound(m_notes.cbegin(), m_notes.cend(), note, StudyNoteOrder::before),
                   note);
}

qsizetype StudyNotes::indexOf(int id) const
{
    const auto it = std::find_if(m_notes.cbegin(), m_notes.cend(),
                                 [id](const StudyNote& note) { return note.id == id; });
    return it == m_notes.cend() ? -1 : it - m_notes.cbegin();
}

void StudyNotes::save()
{
    // m_file is null while no student is open; callers first check for an open student, a found
    // note or a pending undo, none of which outlives close().
    if (!m_file->write(m_notes, m_rate))
        Q_EMIT saveFailed();
}

} // namespace velarin
