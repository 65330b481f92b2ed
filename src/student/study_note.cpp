/*
 * Orders notes, formats moments and checks playback rates for the note list, its file and its
 * export.
 */
#include "student/study_note.h"

#include <cmath>
#include <tuple>

#include "core/number_display.h"

namespace velarin {

bool StudyNoteOrder::before(const StudyNote& a, const StudyNote& b)
{
    return std::tuple(a.subject.id, a.lecture.id, a.moment, a.id) <
           std::tuple(b.subject.id, b.lecture.id, b.moment, b.id);
}

QString momentText(std::chrono::milliseconds moment)
{
    return clockText(moment);
}

bool isPlaybackRate(double rate)
{
    // Quarter steps are exact in binary, so 1.25 gives exactly 3 and 0.6 a fraction.
    const double steps = (rate - kSlowestRate) / kRateStep;
    return rate >= kSlowestRate && rate <= kFastestRate && steps == std::floor(steps);
}

} // namespace velarin
