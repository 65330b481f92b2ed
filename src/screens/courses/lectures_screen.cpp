#include "screens/courses/lectures_screen.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app_bloc.h"
#include "core/session.h"
#include "core/student_store.h"
#include "core/translation.h"
#include "screens/courses/video_addresses.h"
#include "screens/courses/videos_screen.h"
#include "state/home_bloc.h"
#include "widgets/app_bar.h"
#include "widgets/my_card_video.h"
#include "widgets/navigator.h"

namespace {
constexpr int kCardMaxWidth = 560;
}

LecturesScreen::LecturesScreen(QWidget* parent) : Page(parent)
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
    setBody(scroll);

    HomeBloc& bloc = AppBloc::homeBloc();
    connect(&bloc, &HomeBloc::stateChanged, this, &LecturesScreen::listen);
    connect(&bloc, &HomeBloc::stateChanged, this, &LecturesScreen::render);
    render(bloc.state());
}

void LecturesScreen::render(const HomeState& state)
{
    const CoursesList videos = state.videos();
    if (videos && m_selectedIndex < videos->size())
        session().positionId = videos->at(m_selectedIndex).id;
    if (m_shown == videos.get())
        return;
    m_shown = videos.get();
    qDeleteAll(m_cards);
    m_cards.clear();
    if (!videos)
        return;
    for (int i = 0; i < videos->size(); ++i) {
        const CoursesModel& lecture = videos->at(i);
        auto* card = new MyCardVideo(
            lecture.name,
            QString::number(lecture.duration) + QLatin1Char(' ') + Velarin::tr("Minutes"),
            VideoAddresses::thumbnail(lecture.videoCode), [this, i] { open(i); });
        card->setObjectName(QStringLiteral("lectureTile_%1").arg(lecture.id));
        card->setMaximumWidth(kCardMaxWidth);
        m_list->insertWidget(m_list->count() - 1, card, 0, Qt::AlignHCenter);
        m_cards.append(card);
    }
}

void LecturesScreen::open(int i)
{
    Navigator* nav = navigator();
    const HomeState& state = AppBloc::homeBloc().state();
    const CoursesList videos = state.videos();
    if (!nav || !videos || i < 0 || i >= videos->size())
        return;
    m_selectedIndex = i;
    render(state);
    auto* screen = new VideosScreen(videos->at(i).name, i);
    connect(screen, &QObject::destroyed, this, &LecturesScreen::storePosition);
    nav->push(screen);
}

void LecturesScreen::storePosition()
{
    // After a logout nothing is tracked any more: the student who watched is gone.
    const Session& s = session();
    StudentStore::savePosition(s.positionId, s.position.count() / 1000);
}

void LecturesScreen::listen(const HomeState& state)
{
    if (state.errorMessage().isEmpty())
        return;
    if (Navigator* nav = navigator())
        nav->remove(this);
}

void LecturesScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        appBar()->setTitle(Velarin::tr("Lectures"));
        m_shown = nullptr;
        render(AppBloc::homeBloc().state());
    }
}
