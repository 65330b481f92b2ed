#include "screens/courses/lectures_screen.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "core/search_text.h"
#include "core/session.h"
#include "core/translation.h"
#include "screens/courses/video_addresses.h"
#include "screens/courses/videos_screen.h"
#include "state/home_bloc.h"
#include "state/lecture_opening.h"
#include "student/lecture_positions.h"
#include "student/student_store.h"
#include "widgets/cards/my_card_video.h"
#include "widgets/controls/filter_field.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"
#include "widgets/style/my_text.h"

namespace {
constexpr int kCardMaxWidth = 560;
}

LecturesScreen::LecturesScreen(ScreenContext context, SubjectRef subject, int playLectureId,
                               QWidget* parent)
    : Page(parent), m_context(std::move(context)), m_subject(std::move(subject)),
      m_playLectureId(playLectureId), m_filter(new FilterField(this)),
      m_empty(MyText::label(Velarin::tr("There is no data to show"), MyText::title()))
{
    setObjectName(QStringLiteral("lecturesScreen"));
    setAppBar(new AppBar(Velarin::tr("Lectures")))->showBackButton();

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(8, 8, 8, 8);
    m_list->setSpacing(8);
    m_list->addStretch();
    scroll->setWidget(content);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(8, 8, 8, 8);
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addLayout(m_filter->paddedRow());
    rows->addWidget(m_empty);
    rows->addWidget(scroll, 1);
    setBody(body);
    connect(m_filter, &FilterField::filterChanged, this, &LecturesScreen::narrow);

    HomeBloc& bloc = m_context.bloc;
    connect(&bloc, &HomeBloc::stateChanged, this, &LecturesScreen::listen);
    connect(&bloc, &HomeBloc::stateChanged, this, &LecturesScreen::render);
    render(bloc.state());
}

void LecturesScreen::render(const HomeState& state)
{
    const CoursesList& videos = state.videos();
    if (videos && m_selectedIndex < videos->size())
        m_context.positions.track(videos->at(m_selectedIndex).id);
    if (m_shown == videos.get())
        return;
    m_shown = videos.get();
    qDeleteAll(m_cards);
    m_cards.clear();
    if (!videos) {
        narrow();
        return;
    }
    for (int i = 0; i < videos->size(); ++i) {
        const CoursesModel& lecture = videos->at(i);
        auto* card = new MyCardVideo(
            m_context.pictures, lecture.name,
            QString::number(lecture.duration) + QLatin1Char(' ') + Velarin::tr("Minutes"),
            VideoAddresses::thumbnail(m_context.config, lecture.videoCode), [this, i] { open(i); });
        card->setObjectName(QStringLiteral("lectureTile_%1").arg(lecture.id));
        card->followWatched(m_context.watched, m_subject.id, lecture.id);
        card->setMaximumWidth(kCardMaxWidth);
        m_list->insertWidget(m_list->count() - 1, card, 0, Qt::AlignHCenter);
        m_cards.append(card);
    }
    narrow();
    if (m_playLectureId == 0)
        return;
    for (int i = 0; i < videos->size(); ++i) {
        if (videos->at(i).id == m_playLectureId) {
            m_playLectureId = 0;
            // After this render has finished: opening renders again.
            QMetaObject::invokeMethod(
                this, [this, i] { open(i); }, Qt::QueuedConnection);
            break;
        }
    }
}

void LecturesScreen::open(int i)
{
    Navigator* nav = navigator();
    const HomeState& state = m_context.bloc.state();
    const CoursesList videos = state.videos();
    if (!nav || !videos || i < 0 || i >= videos->size())
        return;
    m_selectedIndex = i;
    render(state);
    auto* screen = new VideosScreen(m_context, m_subject, i);
    connect(screen, &QObject::destroyed, this, &LecturesScreen::storePosition);
    nav->push(screen);
}

void LecturesScreen::narrow()
{
    const CoursesList videos = m_context.bloc.state().videos();
    const QString query = m_filter->text();
    bool any = false;
    for (int i = 0; i < m_cards.size(); ++i) {
        const bool match =
            videos && i < videos->size() && SearchText::matches(videos->at(i).name, query);
        m_cards.at(i)->setVisible(match);
        any = any || match;
    }
    m_filter->setVisible(!m_cards.isEmpty() || !query.isEmpty());
    // Nothing yet from the service is not "no data": the text waits for a list.
    m_empty->setVisible(!any && videos);
}

void LecturesScreen::storePosition()
{
    // After a logout nothing is tracked any more: the student who watched is gone.
    m_context.positions.store();
}

void LecturesScreen::listen(const HomeState& state)
{
    if (!LectureOpening::failedIn(state))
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
        m_shown = nullptr;
        render(m_context.bloc.state());
    }
}
