#pragma once
#include <QList>

#include "state/home_state.h"

class TileModel;
struct LectureContext;

namespace LectureTiles {

// Shows a subject's lectures in the model as tiles (name, thumbnail, length in minutes, and
// whether the student watched it). A tile is made when first read, so a lecture marked watched
// shows it once the model is made again.
void show(TileModel& model, const LectureContext& context, int subjectId,
          const CoursesList& lectures);
// The same for the lectures at `rows` of `lectures` only, in that order.
void showRows(TileModel& model, const LectureContext& context, int subjectId,
              const CoursesList& lectures, const QList<int>& rows);

} // namespace LectureTiles
