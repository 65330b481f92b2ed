#pragma once
#include <QList>
#include <QWidget>

#include "screens/screen_context.h"
#include "student/recent_lectures.h"

class QLabel;

namespace velarin {

class TileGridView;
class TileModel;

// The dashboard's "Continue watching": the student's last opened lectures, newest first, as
// lecture tiles (thumbnail, lecture name, subject name) that open the lecture again through
// the service. Hidden while the list is empty; follows the list as it changes. Made with its
// parent: shown without one it would be a window of its own.
class ContinueWatchingRow : public QWidget
{
    Q_OBJECT
public:
    explicit ContinueWatchingRow(LectureContext context, QWidget* parent = nullptr);

    // Tiles named "recentLecture_<lecture id>".
    TileGridView* grid() const { return m_grid; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void open(int lectureId);

    const LectureContext m_context;
    QLabel* m_title;
    TileModel* m_model;
    TileGridView* m_grid;
    QList<RecentLecture> m_entries;
};

} // namespace velarin
