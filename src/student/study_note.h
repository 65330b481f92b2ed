#pragma once
#include <QDateTime>
#include <QString>
#include <chrono>

#include "student/subject_ref.h"

namespace velarin {

// One note the student wrote at a moment of a lecture. Times are UTC.
struct StudyNote
{
    int id = 0;
    SubjectRef subject;
    LectureRef lecture;
    std::chrono::milliseconds moment{0};
    QString text;
    QDateTime created;
    QDateTime edited; // the creation time until the text is edited
    bool operator==(const StudyNote&) const = default;
};

namespace StudyNoteOrder {

// The order notes are listed in: by subject, lecture and moment (ids in the order the
// service lists them), then oldest first.
bool before(const StudyNote& a, const StudyNote& b);

} // namespace StudyNoteOrder

// A moment as a lecture's player shows it: "m:ss" below an hour, "h:mm:ss" from one, in
// Western digits (the export; the screens show moments through NumberDisplay::clock).
QString momentText(std::chrono::milliseconds moment);

// The longest lecture a moment is believed in (a day); a moment past it, or before the
// start, is not one.
inline constexpr std::chrono::milliseconds kLongestLecture = std::chrono::hours(24);

// The playback rates the lecture player offers: 0.5x to 2.5x in steps of a quarter.
inline constexpr double kSlowestRate = 0.5;
inline constexpr double kFastestRate = 2.5;
inline constexpr double kRateStep = 0.25;
bool isPlaybackRate(double rate);

} // namespace velarin
