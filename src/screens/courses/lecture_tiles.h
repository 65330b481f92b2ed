#pragma once
#include <QList>

#include "state/home_state.h"

class QAbstractItemModel;
class QString;

namespace velarin {

class TileGridView;
class TileModel;
class WatchedLectures;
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
// Makes grid a list of lecture tiles showing `shown` (tiles, or a filter over them), its tiles
// named "<objectName>_<id>", read as the subject's name, without pull-to-refresh (the lectures
// come with the subject's opening); the tiles are made again when a lecture is marked watched.
void setUpGrid(TileGridView& grid, const QString& objectName, const QString& subjectName,
               WatchedLectures& watched, TileModel& tiles, QAbstractItemModel& shown);

// Where the lecture (a tile's or a note's) stands in lectures; -1 when it is not listed.
int indexOf(const CoursesList& lectures, int lectureId);

} // namespace LectureTiles

} // namespace velarin
