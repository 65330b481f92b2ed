#include "screens/home/continue_watching_row.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/translation.h"
#include "screens/courses/video_addresses.h"
#include "screens/routes.h"
#include "student/recent_lectures.h"
#include "widgets/cards/aligned_grid.h"
#include "widgets/cards/my_card_video.h"
#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

ContinueWatchingRow::ContinueWatchingRow(ScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)),
      m_title(MyText::label(Velarin::tr("Continue watching"), MyText::title())),
      m_grid(new AlignedGrid(Theme::listColumns))
{
    setObjectName(QStringLiteral("continueWatching"));
    m_title->setObjectName(QStringLiteral("continueWatchingTitle"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 8, 4, 4);
    column->setSpacing(4);
    m_title->setContentsMargins(8, 0, 8, 0);
    column->addWidget(m_title);
    column->addWidget(m_grid);
    connect(&m_context.recent, &RecentLectures::changed, this, &ContinueWatchingRow::rebuild);
    rebuild();
}

void ContinueWatchingRow::rebuild()
{
    const QList<RecentLecture> entries = m_context.recent.entries();
    setVisible(!entries.isEmpty());
    if (entries.isEmpty()) {
        m_grid->clear();
        return;
    }
    m_grid->setTiles(int(entries.size()), [this, entries](int i) {
        const RecentLecture& entry = entries.at(i);
        auto* card =
            new MyCardVideo(m_context.pictures, entry.lectureName, entry.subject.name,
                            VideoAddresses::thumbnail(m_context.config, entry.videoCode),
                            [this, entry] { Routes::openRecentLecture(m_context, this, entry); });
        card->setObjectName(QStringLiteral("recentLecture_%1").arg(entry.lectureId));
        return card;
    });
}

void ContinueWatchingRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_title->setText(Velarin::tr("Continue watching"));
}
