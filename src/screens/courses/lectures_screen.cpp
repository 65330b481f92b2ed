/*
 * Builds the page that lists a subject's lectures beside the student's notes, and opens the player
 * from either. State comes in from HomeBloc: lecturesChanged leads to render, which refills the
 * tile model and lets narrow apply the filter, while noticeChanged leads to listen, which may
 * close the page. Taps and notes carry a lecture id, which is turned into an index into the bloc's
 * current list; both then meet in open. That index, m_selectedIndex, is what track uses to tell
 * the position store which lecture to follow.
 */
#include "screens/courses/lectures_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "core/app_config.h"
#include "core/logging.h"
#include "core/session.h"
#include "core/translation.h"
#include "screens/courses/lecture_player_screen.h"
#include "screens/courses/lecture_tiles.h"
#include "screens/courses/subject_notes_view.h"
#include "screens/courses/subject_panes.h"
#include "screens/courses/video_addresses.h"
#include "state/home_bloc.h"
#include "state/lecture_opening.h"
#include "student/lecture_positions.h"
#include "student/student_store.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/filter_field.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/player/video_player_controller.h"
#include "widgets/style/text_styles.h"

namespace velarin {

namespace {
constexpr int kCardMaxWidth = 560;

int oneColumn(int)
{
    return 1;
}
} // namespace

// Members are initialised in the order the header declares them: m_lectures has to exist before
// m_filter, which takes it as parent, and m_context before m_grid, which reads its pictures.
LecturesScreen::LecturesScreen(LectureContext context, SubjectRef subject, quint64 lecturesRequest,
                               int playLectureId, std::optional<std::chrono::milliseconds> playFrom,
                               QWidget* parent)
    : Page(parent), m_context(context), m_subject(std::move(subject)), m_request(lecturesRequest),
      m_playLectureId(playLectureId), m_playFrom(playFrom), m_lectures(new QWidget),
      m_filter(new FilterField(m_lectures)),
      m_empty(TextStyles::label(Velarin::tr("There is no data to show"), TextStyles::title())),
      m_model(new TileModel(this)), m_shownModel(new TileFilter(this)),
      m_grid(new TileGridView(m_context.pictures, oneColumn))
{
    setObjectName(QStringLiteral("lecturesScreen"));
    setAppBar(new AppBar(Velarin::tr("Lectures")))->showBackButton();

    // The grid reads the filter model, not m_model: m_model keeps the tiles of the whole list, and
    // m_shownModel lets through those that match the query.
    m_shownModel->setSourceModel(m_model);
    LectureTiles::setUpGrid(*m_grid, QStringLiteral("lectureTile"), m_subject.name,
                            m_context.watched, *m_model, *m_shownModel);
    // The limit is for the card itself, so the inset on both sides is added to it.
    m_grid->setMaximumWidth(kCardMaxWidth + 2 * TilePainter::kInset);
    connect(m_grid, &TileGridView::tileOpened, this, &LecturesScreen::openLecture);
    auto* list = new QHBoxLayout;
    list->setContentsMargins(4, 4, 4, 4);
    list->addStretch();
    // The stretch of 100 against 0 at the sides gives the grid the width until it meets its
    // maximum; what is left is split between the sides and centres it.
    list->addWidget(m_grid, 100);
    list->addStretch();
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(8, 8, 8, 8);
    auto* rows = new QVBoxLayout(m_lectures);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addLayout(m_filter->paddedRow());
    rows->addWidget(m_empty);
    rows->addLayout(list, 1);
    auto* notes = new SubjectNotesView(m_context.notes, m_context.numbers, m_subject);
    connect(notes, &SubjectNotesView::noteOpened, this, &LecturesScreen::openNote);
    m_panes = new SubjectPanes(m_lectures, notes);
    setBody(m_panes);
    connect(m_filter, &FilterField::filterChanged, this, &LecturesScreen::narrow);

    HomeBloc& bloc = m_context.bloc;
    connect(&bloc, &HomeBloc::noticeChanged, this, &LecturesScreen::listen);
    connect(&bloc, &HomeBloc::lecturesChanged, this, &LecturesScreen::render);
    // The lectures may have arrived before the connection above, so the present state is drawn
    // once by hand. This has to follow the creation of m_panes, which narrow uses.
    render(bloc.state());
}

// A null list, or an index past its end, leaves the tracking as it was: index 3 in a list of 3 is
// skipped. As m_selectedIndex starts at 0, the first lecture is tracked before one has been
// opened.
void LecturesScreen::track(const HomeState& state)
{
    const CoursesList& videos = state.lectures();
    if (videos && m_selectedIndex < videos->size())
        m_context.positions.track(videos->at(m_selectedIndex).id);
}

// Also runs after a language change. The tiles are made before narrow, which counts them to decide
// what is visible.
void LecturesScreen::render(const HomeState& state)
{
    track(state);
    const CoursesList& videos = state.lectures();
    LectureTiles::show(*m_model, m_context, m_subject.id, videos);
    narrow();
    // An id of 0 means that no lecture is waiting to be played.
    if (!videos || m_playLectureId == 0)
        return;
    // The id is cleared and the moment taken out before the call is queued, so a later render does
    // not open the player again. With id 7 asked for and a list of 5, 7, 9, i is 1 and open(1,
    // from) runs from the event loop. A list without 7 keeps the request for a later render.
    for (int i = 0; i < videos->size(); ++i) {
        if (videos->at(i).id == m_playLectureId) {
            m_playLectureId = 0;
            // After this render has finished: opening renders again.
            QMetaObject::invokeMethod(
                this, [this, i, from = std::exchange(m_playFrom, std::nullopt)] { open(i, from); },
                Qt::QueuedConnection);
            break;
        }
    }
}

void LecturesScreen::open(int i, std::optional<std::chrono::milliseconds> from)
{
    Navigator* nav = navigator();
    const HomeState& state = m_context.bloc.state();
    const CoursesList videos = state.lectures();
    if (!nav || !videos || i < 0 || i >= videos->size())
        return;
    // Set before track, which reads it to find the lecture to follow.
    m_selectedIndex = i;
    track(state);
    auto* screen = new LecturePlayerScreen(m_context, m_subject, i, m_request);
    // The signal comes from the player's QObject destructor, when its own members are gone, so
    // storePosition works from m_context alone.
    connect(screen, &QObject::destroyed, this, &LecturesScreen::storePosition);
    // In place of the saved position the player has asked for.
    if (from)
        screen->controller()->seekTo(from->count());
    nav->push(screen);
}

// A tile hands over its lecture id because its row in a narrowed grid is not its place in the
// list: if only the third lecture matches, its row is 0 but open needs 2. An id that is no longer
// listed does nothing.
void LecturesScreen::openLecture(int lectureId)
{
    if (const int i = LectureTiles::indexOf(m_context.bloc.state().lectures(), lectureId); i >= 0)
        open(i);
}

// A note may name a lecture that the current list does not hold; the student is then told so,
// where a tile's tap would just be ignored.
void LecturesScreen::openNote(const StudyNote& note)
{
    if (const int i = LectureTiles::indexOf(m_context.bloc.state().lectures(), note.lecture.id);
        i >= 0) {
        open(i, note.moment);
        return;
    }
    qCInfo(lcUi) << "the lecture of note" << note.id << "is no longer in its subject";
    SnackBar::show(this, Velarin::tr("This lecture is no longer available"));
}

void LecturesScreen::narrow()
{
    // The query is applied before the rows are counted, so `any` speaks of the tiles left after
    // filtering.
    const QString query = m_filter->text();
    m_shownModel->setQuery(query);
    const bool any = m_shownModel->rowCount() > 0;
    // A note opens its lecture from the lectures listed.
    m_panes->notesButton()->setEnabled(m_context.bloc.state().lectures() != nullptr);
    // The field stays while it holds text, even without tiles, or the student could not clear a
    // query left in it.
    m_filter->setVisible(m_model->rowCount() > 0 || !query.isEmpty());
    // Nothing yet from the service is not "no data": the text waits for a list.
    m_empty->setVisible(!any && m_context.bloc.state().lectures());
}

void LecturesScreen::storePosition()
{
    // After a logout nothing is tracked any more: the student who watched is gone.
    m_context.positions.store();
}

// m_request ties the page to one fetch, so a failure of another request leaves it open. Without a
// navigator there is nothing to remove it from.
void LecturesScreen::listen(const HomeState& state)
{
    if (!LectureOpening::failedIn(state, m_request))
        return;
    if (Navigator* nav = navigator())
        nav->remove(this);
}

void LecturesScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        appBar()->setTitle(Velarin::tr("Lectures"));
        m_empty->setText(Velarin::tr("There is no data to show"));
        m_filter->retranslate();
        // Drawing again also makes the tiles again, in place of those made under the former
        // language.
        render(m_context.bloc.state());
    }
}

} // namespace velarin
