#pragma once
#include <QString>
#include <chrono>

namespace velarin {

struct Session;

// The lecture whose playback position is followed, and where it stands: kept in the session
// while the lecture plays and saved (StudentStore) when its screen closes. A sign-out clears
// the session's values, so a player closing after it saves nothing.
class LecturePositions
{
public:
    explicit LecturePositions(Session& session) : m_session(session) {}

    // A lecture watched under one sign-in, for positions that arrive later (from the lecture
    // page's helper process), possibly after the student has left.
    struct Ticket
    {
        int lectureId = -1;
        QString token; // the sign-in's; a sign-out clears it, the next sign-in has another
    };

    void track(int lectureId);
    // Tracks the lecture and returns the ticket that keep() saves its positions with.
    Ticket watch(int lectureId);
    void follow(std::chrono::milliseconds position);
    // Saves the followed position of the tracked lecture in whole seconds (nothing when none
    // is tracked).
    void store() const;
    // Saves a position of the ticket's lecture (whole seconds) while its sign-in lasts: once
    // the student has left (the session cleared), nothing, even after the next sign-in.
    void keep(const Ticket& ticket, std::chrono::milliseconds position);

private:
    Session& m_session;
};

} // namespace velarin
