#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace velarin {

struct Session;

// What this install keeps of the signed-in student besides the token (the SecretStore keeps
// that): the student's id, the watermark drawn over the lectures and the lectures' playback
// positions, in the session and in the preferences. All of it goes when the student leaves (logout
// or the service's sign-out), so the next student on this install never sees any of it.
namespace StudentStore {

// The id and watermark of the student who has just signed in: in the session and stored.
void setStudent(Session& session, int studentId, const QString& waterMark);
// At start, once the stored token is read: the stored id and watermark, kept only with a
// stored login (without one they are a previous student's and are removed). Unreadable:
// logged, none.
void restore(Session& session);

// The saved position of a lecture in whole seconds; none when absent, "", "null", negative
// or not a number.
std::optional<qint64> position(int lectureId);
// Saves a lecture's position; a negative lecture id (none tracked) saves nothing.
void savePosition(int lectureId, qint64 seconds);

// Clears the id, the watermark, the tracked lecture and every saved position, in the session and on
// disk, and writes the preferences out at once.
void forget(Session& session);

} // namespace StudentStore

} // namespace velarin
