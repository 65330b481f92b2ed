#pragma once
#include <QWidget>

#include "screens/screen_context.h"

class AlignedGrid;
class QLabel;

// The dashboard's "Continue watching": the student's last opened lectures, newest first, as
// lecture cards (thumbnail, lecture name, subject name) that open the lecture again through
// the service. Hidden while the list is empty; follows the list as it changes. Made with its
// parent: shown without one it would be a window of its own.
class ContinueWatchingRow : public QWidget
{
    Q_OBJECT
public:
    explicit ContinueWatchingRow(ScreenContext context, QWidget* parent = nullptr);

    AlignedGrid* grid() const { return m_grid; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    const ScreenContext m_context;
    QLabel* m_title;
    AlignedGrid* m_grid;
};
