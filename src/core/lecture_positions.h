#pragma once
#include <chrono>

struct Session;

// The lecture whose playback position is followed, and where it stands: kept in the session
// while the lecture plays and saved (StudentStore) when its screen closes. A sign-out clears
// the session's values, so a player closing after it saves nothing.
class LecturePositions
{
public:
    explicit LecturePositions(Session& session) : m_session(session) {}

    void track(int lectureId);
    void follow(std::chrono::milliseconds position);
    // Saves the followed position of the tracked lecture in whole seconds (nothing when none
    // is tracked).
    void store() const;

private:
    Session& m_session;
};
