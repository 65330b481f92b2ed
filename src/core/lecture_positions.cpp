/*
 * Copies the tracked lecture's id and position into the shared session, then saves them truncated:
 * 61,999 ms is stored as 61.
 */
#include "core/lecture_positions.h"

#include "core/session.h"
#include "core/student_store.h"

void LecturePositions::track(int lectureId)
{
    m_session.positionId = lectureId;
}

void LecturePositions::follow(std::chrono::milliseconds position)
{
    m_session.position = position;
}

void LecturePositions::store() const
{
    StudentStore::savePosition(m_session.positionId, m_session.position.count() / 1000);
}
