/*
 * Mirrors the list of recently opened lectures into a tile grid and opens the lecture of a chosen
 * tile. A change of the list runs rebuild(), which takes a copy of the entries, shows or hides the
 * row and refills the model. A tile reports just its lecture id, so open() looks the id up in that
 * same copy to get back the full entry that the route needs.
 */
#include "screens/home/continue_watching_row.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/translation.h"
#include "screens/courses/video_addresses.h"
#include "screens/routes.h"
#include "student/recent_lectures.h"
#include "widgets/cards/tile_delegate.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

ContinueWatchingRow::ContinueWatchingRow(LectureContext context, QWidget* parent)
    : QWidget(parent), m_context(context),
      m_title(TextStyles::label(Velarin::tr("Continue watching"), TextStyles::title())),
      m_model(new TileModel(this)), m_grid(new TileGridView(m_context.pictures, Theme::listColumns))
{
    setObjectName(QStringLiteral("continueWatching"));
    m_title->setObjectName(QStringLiteral("continueWatchingTitle"));
    m_grid->setObjectName(QStringLiteral("recentLecture"));
    m_grid->tileDelegate()->setLook(TileDelegate::Look::Lecture);
    m_grid->setFitsRows(true);
    m_grid->setAccessibleName(Velarin::tr("Continue watching"));
    m_grid->setModel(m_model);
    connect(m_grid, &TileGridView::tileOpened, this, &ContinueWatchingRow::open);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 8, 4, 4);
    column->setSpacing(4);
    m_title->setContentsMargins(8, 0, 8, 0);
    column->addWidget(m_title);
    column->addWidget(m_grid);
    // The signal tells of later changes, so the first fill is made by the direct call below.
    connect(&m_context.recent, &RecentLectures::changed, this, &ContinueWatchingRow::rebuild);
    rebuild();
}

void ContinueWatchingRow::rebuild()
{
    // Kept as a member so that open() searches the list the tiles were made from.
    m_entries = m_context.recent.entries();
    setVisible(!m_entries.isEmpty());
    QList<TileModel::Entry> tiles;
    tiles.reserve(m_entries.size());
    // as_const keeps the loop from detaching the list, which may share its data with other copies
    // until written to.
    for (const RecentLecture& entry : std::as_const(m_entries))
        tiles << TileModel::Entry{
            .id = entry.lectureId,
            .caption = entry.lectureName,
            .picture = VideoAddresses::thumbnail(m_context.config, entry.videoCode),
            .description = entry.subject.name,
        };
    m_model->setEntries(tiles);
}

// The first entry with the id wins, and an id that is not in the list does nothing.
void ContinueWatchingRow::open(int lectureId)
{
    for (const RecentLecture& entry : std::as_const(m_entries)) {
        if (entry.lectureId == lectureId) {
            Routes::openRecentLecture(m_context, this, entry);
            return;
        }
    }
}

void ContinueWatchingRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Lecture and subject names are data, not translated texts, so the tiles stay as they are.
    if (event->type() == QEvent::LanguageChange) {
        m_title->setText(Velarin::tr("Continue watching"));
        m_grid->setAccessibleName(Velarin::tr("Continue watching"));
    }
}

} // namespace velarin
