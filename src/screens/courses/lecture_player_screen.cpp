/*
 * Plays one lecture of the state's list and lets the student change to another without leaving the
 * page. render() redraws the title and the other rows from the list; switchTo() swaps the media in
 * the one controller. The controller's changed signal feeds followPosition(), which passes on the
 * place and marks the lecture watched, and followVideo(), which informs the study controls.
 * m_currentIndex is the lecture shown and m_playingId the one whose media is loaded; during a
 * switch they differ for a moment. m_shown turns false once the screen is leaving.
 */
#include "screens/courses/lecture_player_screen.h"

#include <QFrame>
#include <QHideEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "core/app_config.h"
#include "core/session.h"
#include "core/translation.h"
#include "screens/courses/lecture_tiles.h"
#include "screens/courses/video_addresses.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "state/lecture_opening.h"
#include "student/lecture_positions.h"
#include "student/student_store.h"
#include "student/watched_lectures.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/elided_label.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"
#include "widgets/player/lecture_notes_panel.h"
#include "widgets/player/player_stage.h"
#include "widgets/player/study_controls.h"
#include "widgets/player/video_player_controller.h"
#include "widgets/player/video_player_view.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

// The values are the page indexes in m_stack.
enum Face { Loading, Playing };

// A lecture played past its first minute counts as watched.
constexpr std::chrono::milliseconds kWatchedAfter = std::chrono::seconds(60);

// Null for an absent list or an index outside it: with 3 lectures, index 2 is the last that gives
// one. The pointer reaches into the list and must not outlive it.
const CatalogueEntry* lectureAt(const CoursesList& videos, int index)
{
    if (!videos || index < 0 || index >= videos->size())
        return nullptr;
    return &videos->at(index);
}

LectureRef refOf(const CatalogueEntry* lecture)
{
    return lecture ? LectureRef{lecture->id, lecture->name} : LectureRef{};
}

} // namespace

LecturePlayerScreen::LecturePlayerScreen(LectureContext context, SubjectRef subject, int index,
                                         quint64 lecturesRequest, QWidget* parent)
    : Page(parent), m_context(context), m_subject(std::move(subject)), m_request(lecturesRequest),
      m_currentIndex(index), m_stack(new QStackedWidget), m_lectureName(new ElidedLabel({}, 1))
{
    setObjectName(QStringLiteral("lecturePlayerScreen"));
    HomeBloc& bloc = m_context.bloc;
    // A copy, so that the pointer into it stays good to the end of the constructor.
    const CoursesList videos = bloc.state().lectures();
    const CatalogueEntry* lecture = lectureAt(videos, m_currentIndex);
    setAppBar(new AppBar(lecture ? lecture->name : QString()))->showBackButton();
    if (lecture) {
        Routes::recordOpened(m_context.recent, m_subject, *lecture);
        m_playingId = lecture->id;
    }
    // With no lecture at the index the default video is loaded, and m_playingId stays 0.
    const QString code =
        lecture ? lecture->videoCode : QString::fromLatin1(VideoAddresses::kDefaultVideoCode);

    PlayerOptions options;
    options.autoPlay = true;
    options.loop = false;
    options.keepAwake = true;
    m_controller = new VideoPlayerController(QUrl(VideoAddresses::media(m_context.config, code)),
                                             options, this);
    m_controller->initialize();
    if (lecture)
        restorePosition(*lecture);
    // Positions are followed only from the first ready on, so what the controller reports while
    // loading is not recorded. Single shot, because a further ready would connect followPosition()
    // a second time.
    connect(
        m_controller, &VideoPlayerController::ready, this,
        [this] {
            connect(m_controller, &VideoPlayerController::changed, this,
                    &LecturePlayerScreen::followPosition);
        },
        Qt::SingleShotConnection);

    // The player, the study bar and the lecture's notes, a divider and the other lectures;
    // the page itself does not scroll.
    m_player = new VideoPlayerView(m_controller, m_context.pictures, m_context.numbers);
    m_player->setThumbnailUrl(VideoAddresses::thumbnail(m_context.config, code));
    m_player->setFullScreenButtonVisible(true);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("playerTitleBar"));
    Theme::fillBackground(bar, ColorRole::PlayerShade);
    auto* barRow = new QVBoxLayout(bar);
    barRow->setContentsMargins(12, 6, 12, 6);
    TextStyles::apply(m_lectureName, TextStyles::title().withRole(ColorRole::OnColor));
    m_lectureName->setObjectName(QStringLiteral("playerTitle"));
    barRow->addWidget(m_lectureName);
    m_player->setTopBar(bar);
    m_player->setWaterMark(m_context.session.waterMark);
    m_stage = new PlayerStage(m_player);

    m_study = new StudyControls(
        this, m_context.notes, m_context.numbers, m_subject, refOf(lecture),
        {.noVideo = QT_TRANSLATE_NOOP("Velarin", "The video is not ready to play"),
         .noSpeed = QT_TRANSLATE_NOOP("Velarin", "Available once the video plays")});
    // Needs m_study and m_player for its connections. m_column and m_besidePlayer are set further
    // down, but its handlers read them only when full screen changes.
    connectStudy();
    connect(m_controller, &VideoPlayerController::changed, this, &LecturePlayerScreen::followVideo);

    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_stage);
    m_column->addWidget(m_study->bar());
    m_column->addWidget(m_study->notesPanel());
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    m_column->addWidget(divider);
    m_rowsModel = new TileModel(this);
    m_rows = new TileGridView(m_context.pictures, [](int) { return 1; });
    // The rows have no filter, so one model serves both as the source and as what is shown.
    LectureTiles::setUpGrid(*m_rows, QStringLiteral("lectureRow"), m_subject.name,
                            m_context.watched, *m_rowsModel, *m_rowsModel);
    connect(m_rows, &TileGridView::tileOpened, this, &LecturePlayerScreen::switchToLecture);
    auto* others = new QWidget;
    auto* othersBox = new QVBoxLayout(others);
    othersBox->setContentsMargins(4, 4, 4, 4);
    othersBox->addWidget(m_rows);
    m_column->addWidget(others, 1);
    // What full screen leaves out.
    m_besidePlayer = {m_study->bar(), m_study->notesPanel(), divider, others};

    m_stack->insertWidget(Loading, Spinner::centred());
    m_stack->insertWidget(Playing, content);
    setBody(m_stack);

    connect(&bloc, &HomeBloc::noticeChanged, this, &LecturePlayerScreen::listen);
    connect(&bloc, &HomeBloc::lecturesChanged, this, &LecturePlayerScreen::render);
    // Last, since it uses the stack's pages and the rows' model. lecturesChanged tells only of
    // later lists; this draws the one already held.
    render(bloc.state());
}

LecturePlayerScreen::~LecturePlayerScreen()
{
    // What the engine says as it stops is no longer this screen's.
    m_controller->disconnect(this);
    m_controller->dispose();
}

bool LecturePlayerScreen::showsSpinner() const
{
    return m_stack->currentIndex() == Loading;
}

void LecturePlayerScreen::render(const HomeState& state)
{
    // An absent or empty list leaves the spinner. A list too short for m_currentIndex shows the
    // page with an empty title and every lecture among the rows.
    const CoursesList& videos = state.lectures();
    const CatalogueEntry* lecture = lectureAt(videos, m_currentIndex);
    if (lecture)
        m_context.positions.track(lecture->id);
    if (!videos || videos->isEmpty()) {
        m_stack->setCurrentIndex(Loading);
        return;
    }
    m_stack->setCurrentIndex(Playing);
    m_lectureName->setText(lecture ? lecture->name : QString());
    m_lectureName->setAccessibleName(m_lectureName->text());
    rebuildRows(videos);
}

void LecturePlayerScreen::rebuildRows(const CoursesList& videos)
{
    // With 3 lectures and index 1 current this is {0, 2}, so row 1 of the model stands for lecture
    // 2. Taps therefore come back as ids, not rows.
    QList<int> others; // indexes into videos
    for (int i = 0; i < videos->size(); ++i)
        if (i != m_currentIndex)
            others << i;
    LectureTiles::showRows(*m_rowsModel, m_context, m_subject.id, videos, others);
}

void LecturePlayerScreen::switchToLecture(int lectureId)
{
    if (const int i = LectureTiles::indexOf(m_context.bloc.state().lectures(), lectureId); i >= 0)
        switchTo(i);
}

void LecturePlayerScreen::followPosition()
{
    // In milliseconds: 59999 does not mark the lecture, 60000 does. The mark goes to m_playingId,
    // as m_currentIndex may already name the next lecture.
    const std::chrono::milliseconds position(m_controller->position());
    m_context.positions.follow(position);
    // Until the new source can seek, the position may still be the previous lecture's.
    if (position >= kWatchedAfter && m_controller->isReady())
        m_context.watched.mark(m_subject.id, m_playingId);
}

void LecturePlayerScreen::switchTo(int i)
{
    const HomeState& state = m_context.bloc.state();
    const CatalogueEntry* lecture = lectureAt(state.lectures(), i);
    if (!lecture)
        return;
    // A copy, so the steps below do not depend on the state's list keeping this entry.
    const CatalogueEntry chosen = *lecture;
    Routes::recordOpened(m_context.recent, m_subject, chosen);
    // The notes follow the lecture; nothing of the previous one's video is said.
    m_switching = true;
    m_study->setVideo(std::nullopt);
    m_study->setLecture(refOf(&chosen));
    if (m_shown) {
        m_currentIndex = i;
        // Before render(), which makes the new lecture the tracked one: the place reported by this
        // pause must still be kept under the previous lecture.
        m_controller->pause();
        render(state);
    }
    m_controller->changeSource(QUrl(VideoAddresses::media(m_context.config, chosen.videoCode)));
    // Only now: pausing the previous lecture reports its place, which is not this one's.
    m_playingId = chosen.id;
    // From here followVideo() speaks again, now for the new source.
    m_switching = false;
    m_player->setThumbnailUrl(VideoAddresses::thumbnail(m_context.config, chosen.videoCode));
    restorePosition(chosen);
}

void LecturePlayerScreen::connectStudy()
{
    connect(m_study, &StudyControls::playToggled, this, [this] {
        if (m_controller->isPlaying())
            m_controller->pause();
        else
            m_controller->play();
        m_player->showControls();
    });
    connect(m_study, &StudyControls::seekRequested, this, [this](double seconds) {
        // Within the video: before its start is its start, past its end its end.
        qint64 to = std::max<qint64>(m_controller->position() + qint64(seconds * 1000), 0);
        // An unknown duration (0) sets no upper limit. In a video of 100000 ms, 10 seconds on from
        // 95000 gives 105000, cut to 100000; 10 seconds back from 3000 gives -7000, raised to 0.
        if (const qint64 end = m_controller->duration(); end > 0)
            to = std::min(to, end);
        m_controller->seekTo(to);
        m_player->showControls();
    });
    connect(m_study, &StudyControls::playFromRequested, this,
            [this](std::chrono::milliseconds moment) {
                m_controller->seekTo(moment.count());
                m_controller->play();
                m_player->showControls();
            });
    connect(m_study, &StudyControls::rateRequested, m_controller, &VideoPlayerController::setRate);
    // The button only asks. StudyControls holds the full screen state, and the handler below lays
    // out the page whenever it changes, whatever changed it.
    connect(m_player, &VideoPlayerView::fullScreenRequested, m_study,
            [this] { m_study->setFullScreen(!m_study->isFullScreen()); });
    connect(m_study, &StudyControls::fullScreenChanged, this, [this](bool on) {
        appBar()->setVisible(!on);
        for (QWidget* w : m_besidePlayer)
            w->setVisible(!on);
        // Normally the box of other lectures takes the spare height; with it hidden, the stage
        // does.
        m_column->setStretchFactor(m_stage, on ? 1 : 0);
        m_stage->setFullScreen(on);
        m_player->setFullScreen(on);
        m_player->showControls();
    });
}

void LecturePlayerScreen::followVideo()
{
    // Silent during a switch, when the controller may still report the previous lecture, and after
    // dispose.
    if (m_switching || m_controller->isDisposed())
        return;
    m_study->setVideo(m_controller->canPlay()
                          ? std::optional(StudyControls::Video{
                                .position = std::chrono::milliseconds(m_controller->position()),
                                .rate = m_controller->rate(),
                                .playing = m_controller->isPlaying()})
                          : std::nullopt);
}

void LecturePlayerScreen::restorePosition(const CatalogueEntry& lecture)
{
    // Saved in seconds, sought in milliseconds: 90 becomes 90000. With nothing saved no seek is
    // made.
    if (const std::optional<qint64> seconds = StudentStore::position(lecture.id))
        m_controller->seekTo(*seconds * 1000);
}

void LecturePlayerScreen::listen(const HomeState& state)
{
    if (!LectureOpening::failedIn(state, m_request))
        return;
    // Cleared first, so that a later handleBack() or switchTo() leaves out the steps meant for a
    // screen still in use. remove() takes this page by name, not whichever is on top.
    m_shown = false;
    if (Navigator* nav = navigator())
        nav->remove(this);
}

bool LecturePlayerScreen::handleBack()
{
    // True means the press is used up: the first Back only leaves full screen, the next one
    // releases the player and returns false to let the page close.
    if (m_study->leaveFullScreen())
        return true;
    if (m_shown) {
        m_controller->pause();
        m_controller->dispose();
    }
    m_shown = false;
    return false;
}

void LecturePlayerScreen::hideEvent(QHideEvent* event)
{
    Page::hideEvent(event);
    // Nothing here resumes playback when the page shows again; the student does.
    m_controller->pause();
}

} // namespace velarin
