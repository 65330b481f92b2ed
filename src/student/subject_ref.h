#pragma once
#include <QString>

namespace velarin {

// A subject as the student's own records name it: its id, and its name as last shown (what a
// list shows without asking the service again).
struct SubjectRef
{
    int id = 0;
    QString name;
    bool operator==(const SubjectRef&) const = default;
};

// A lecture of a subject, the same way.
struct LectureRef
{
    int id = 0;
    QString name;
    bool operator==(const LectureRef&) const = default;
};

} // namespace velarin
