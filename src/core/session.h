#pragma once
#include <QString>
#include <chrono>

namespace velarin {

// Process-wide session values. Plain values: nobody is notified when they change.
// Owned by the app shell and handed to those that read or change them.
struct Session
{
    QString token;     // empty = signed out
    QString waterMark; // drawn over the student's videos
    int studentId = 0; // the signed-in student's id; 0 until known
    QString language = QStringLiteral("ar");
    bool isDemo = false;
    QString serviceAddress; // resolved service host, for the connectivity checker
    int categoryId = -1;    // dashboard category opened last
    int positionId = -1;    // video whose playback position is tracked
    std::chrono::milliseconds position{0};
};

} // namespace velarin
