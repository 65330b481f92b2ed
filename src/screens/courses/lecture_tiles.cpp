/*
 * Turns lectures into tiles for the desktop grid and for the player's rows, so both look alike.
 * show() lists the whole subject by way of showRows(), which takes any choice of indexes.
 * setUpGrid() is called once per grid and ties its tiles to the watched marks; indexOf() leads
 * from a tapped tile's id back to the list.
 */
#include "screens/courses/lecture_tiles.h"

#include "core/number_display.h"
#include "core/translation.h"
#include "screens/courses/video_addresses.h"
#include "screens/screen_context.h"
#include "student/watched_lectures.h"
#include "widgets/cards/tile_delegate.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/frame/pull_to_refresh.h"

namespace velarin {

namespace LectureTiles {

void show(TileModel& model, const LectureContext& context, int subjectId,
          const CoursesList& lectures)
{
    QList<int> rows;
    // An absent list gives no rows, so the functions in showRows() are never asked to read it.
    rows.reserve(lectures ? lectures->size() : 0);
    for (int i = 0; lectures && i < lectures->size(); ++i)
        rows << i;
    showRows(model, context, subjectId, lectures, rows);
}

void showRows(TileModel& model, const LectureContext& context, int subjectId,
              const CoursesList& lectures, const QList<int>& rows)
{
    // The model keeps both functions, so the list and the rows are captured by value. The
    // configuration, watched marks and number formats are captured by reference and must outlive
    // them. With rows {0, 2}, model row 1 reads lecture 2.
    model.setEntries(
        int(rows.size()), [lectures, rows](int row) { return lectures->at(rows.at(row)).name; },
        [&config = context.config, &watched = context.watched, &numbers = context.numbers,
         subjectId, lectures, rows](int row) {
            const CatalogueEntry& lecture = lectures->at(rows.at(row));
            return TileModel::Entry{
                .id = lecture.id,
                .caption = lecture.name,
                .picture = VideoAddresses::thumbnail(config, lecture.videoCode),
                .description =
                    numbers.count(lecture.duration) + QLatin1Char(' ') + Velarin::tr("Minutes"),
                .watched = watched.isWatched(subjectId, lecture.id),
            };
        });
}

void setUpGrid(TileGridView& grid, const QString& objectName, const QString& subjectName,
               WatchedLectures& watched, TileModel& tiles, QAbstractItemModel& shown)
{
    grid.setObjectName(objectName);
    grid.setAccessibleName(subjectName);
    grid.tileDelegate()->setLook(TileDelegate::Look::Lecture);
    grid.pullToRefresh()->setEnabled(false);
    grid.setModel(&shown);
    // Connected to the source tiles, not to shown, which may be a filter over them.
    QObject::connect(&watched, &WatchedLectures::changed, &tiles, &TileModel::remake);
}

int indexOf(const CoursesList& lectures, int lectureId)
{
    for (int i = 0; lectures && i < lectures->size(); ++i) {
        if (lectures->at(i).id == lectureId)
            return i;
    }
    // Callers must test for >= 0, since 0 is the first lecture.
    return -1;
}

} // namespace LectureTiles

} // namespace velarin
