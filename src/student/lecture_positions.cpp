/*
 * Writes a lecture's playback position to the session and the student store. track() or watch()
 * picks the lecture, follow() moves its position and store() saves it, while keep() saves a late
 * position under its ticket's own lecture.
 */
#include "student/lecture_positions.h"

#include "core/session.h"
#include "student/student_store.h"

namespace velarin {

void LecturePositions::track(int lectureId)
{
    m_session.positionId = lectureId;
}

LecturePositions::Ticket LecturePositions::watch(int lectureId)
{
    track(lectureId);
    return {lectureId, m_session.token};
}

void LecturePositions::follow(std::chrono::milliseconds position)
{
    m_session.position = position;
}

void LecturePositions::store() const
{
    // The division drops the rest: 61999 ms is saved as 61. A negative id is turned away by
    // savePosition().
    StudentStore::savePosition(m_session.positionId, m_session.position.count() / 1000);
}

void LecturePositions::keep(const Ticket& ticket, std::chrono::milliseconds position)
{
    // Leaving clears the token and the tracked lecture.
    if (ticket.lectureId < 0 || m_session.positionId < 0 || m_session.token != ticket.token)
        return;
    // Another lecture may be tracked by now; its position in the session must not be overwritten.
    if (m_session.positionId == ticket.lectureId)
        follow(position);
    StudentStore::savePosition(ticket.lectureId,
                               std::chrono::duration_cast<std::chrono::seconds>(position).count());
}

} // namespace velarin
