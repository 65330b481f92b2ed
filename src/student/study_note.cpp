#include "student/study_note.h"

#include <cmath>
#include <tuple>

bool StudyNoteOrder::before(const StudyNote& a, const StudyNote& b)
{
    return std::tuple(a.subject.id, a.lecture.id, a.moment, a.id) <
           std::tuple(b.subject.id, b.lecture.id, b.moment, b.id);
}

QString momentText(std::chrono::milliseconds moment)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(moment).count();
    const auto hours = seconds / 3600;
    const auto minutes = seconds / 60 % 60;
    const QString secs = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(secs);
    return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(secs);
}

bool isPlaybackRate(double rate)
{
    const double steps = (rate - kSlowestRate) / kRateStep;
    return rate >= kSlowestRate && rate <= kFastestRate && steps == std::floor(steps);
}
