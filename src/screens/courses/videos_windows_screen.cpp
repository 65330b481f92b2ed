/*
 * Shows a subject's lectures as a filterable grid of cards, with a spinner until the list arrives
 * and a text when there is nothing to list. The bloc's state is shared, so the screen remembers in
 * m_before the list held at construction and takes a different one as its own. A state change runs
 * listen(), which closes the screen when an error comes before the lectures, and then render(),
 * which picks the face of the stack. A change of the find text runs render() alone, over the list
 * already held.
 */
#include "screens/courses/videos_windows_screen.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "core/search_text.h"
#include "core/translation.h"
#include "screens/courses/video_addresses.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/cards/aligned_grid.h"
#include "widgets/cards/my_card_video.h"
#include "widgets/controls/filter_field.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"
#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

namespace {
// Page indexes of m_stack, in the order of insertion.
enum Face { Loading, Empty, List };
}

VideosWindowsScreen::VideosWindowsScreen(ScreenContext context, SubjectRef subject, QWidget* parent)
    : Page(parent), m_context(std::move(context)), m_subject(std::move(subject)),
      m_stack(new QStackedWidget), m_filter(new FilterField(this)),
      m_grid(new AlignedGrid(Theme::listColumns)), m_empty(MyText::label({}, MyText::title()))
{
    setObjectName(QStringLiteral("videosWindowsScreen"));
    setAppBar(new AppBar(m_subject.name))->showBackButton();

    auto* spinner = Spinner::centred();
    spinner->setObjectName(QStringLiteral("loadingSpinner"));
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(m_grid);
    column->addStretch();
    scroll->setWidget(content);
    m_stack->insertWidget(Loading, spinner);
    m_stack->insertWidget(Empty, m_empty);
    m_stack->insertWidget(List, scroll);
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addLayout(m_filter->paddedRow());
    rows->addWidget(m_stack, 1);
    m_filter->hide(); // until there are lectures to narrow
    setBody(body);
    connect(m_filter, &FilterField::filterChanged, this,
            [this] { render(m_context.bloc.state()); });
    m_empty->setText(Velarin::tr("There is no data to show"));

    HomeBloc& bloc = m_context.bloc;
    // Taken before the connections and the first render(), which compare against it: a null
    // m_before would let an earlier subject's list pass as this one's.
    m_before = bloc.state().videos();
    connect(&bloc, &HomeBloc::stateChanged, this, &VideosWindowsScreen::listen);
    connect(&bloc, &HomeBloc::stateChanged, this, &VideosWindowsScreen::render);
    render(bloc.state());
}

bool VideosWindowsScreen::showsSpinner() const
{
    return m_stack->currentIndex() == Loading;
}

bool VideosWindowsScreen::showsEmptyText() const
{
    return m_stack->currentIndex() == Empty;
}

void VideosWindowsScreen::listen(const HomeState& state)
{
    if (state.videos() != m_before)
        m_lecturesCame = true;
    // Only while its lectures are still on the way can a notice be about its own request.
    if (m_lecturesCame || state.errorMessage().isEmpty())
        return;
    // Close this screen only; a page opened above it stays for its own Back.
    if (Navigator* nav = navigator(); nav && nav->top() == this)
        nav->pop();
}

void VideosWindowsScreen::render(const HomeState& state)
{
    // The list held when the screen opened belongs to an earlier subject: never shown.
    const CoursesList videos = state.videos() == m_before ? CoursesList() : state.videos();
    // m_handled latches on the first list or error message, and the spinner does not come back
    // after it. With an error and no list, videos is null and the code below ends at the empty
    // text.
    if (!m_handled && (videos || !state.errorMessage().isEmpty()))
        m_handled = true;
    if (!m_handled) {
        m_stack->setCurrentIndex(Loading);
        return;
    }
    const QString query = m_filter->text();
    QList<int> shown;
    // shown maps tile positions to list positions: if only the lectures at 1 and 4 of five match,
    // shown is {1, 4}, the grid gets two tiles, and tile 1 reads videos->at(4). A null list gives
    // no rounds.
    for (int i = 0; videos && i < videos->size(); ++i) {
        if (SearchText::matches(videos->at(i).name, query))
            shown << i;
    }
    // A typed query keeps the field visible even without lectures, so the student can still clear
    // it.
    m_filter->setVisible((videos && !videos->isEmpty()) || !query.isEmpty());
    // Reached both for an empty list and for a query that matches nothing; the two look the same
    // to showsEmptyText().
    if (shown.isEmpty()) {
        m_grid->clear();
        m_shown = videos.get();
        m_shownQuery = query;
        m_stack->setCurrentIndex(Empty);
        return;
    }
    m_stack->setCurrentIndex(List);
    // State changes unrelated to the lectures come through here too; with the same list, the same
    // query and cards in place, the grid is left alone. The list is compared by address, so a new
    // list object counts as a change even with equal contents.
    if (m_shown == videos.get() && m_shownQuery == query && m_grid->count() > 0)
        return;
    m_shown = videos.get();
    m_shownQuery = query;
    // videos and shown are captured by value, so the builder keeps the list alive and has its own
    // index map whenever the grid calls it. The card's callback in turn copies the lecture and
    // depends on neither.
    m_grid->setTiles(int(shown.size()), [this, videos, shown](int k) {
        const CoursesModel& lecture = videos->at(shown.at(k));
        auto* card = new MyCardVideo(m_context.pictures, lecture.name,
                                     QString::number(lecture.duration) + QStringLiteral(" Minutes"),
                                     VideoAddresses::thumbnail(m_context.config, lecture.videoCode),
                                     [this, lecture] { open(lecture); });
        card->setObjectName(QStringLiteral("lectureTile_%1").arg(lecture.id));
        card->followWatched(m_context.watched, m_subject.id, lecture.id);
        return card;
    });
}

void VideosWindowsScreen::open(const CoursesModel& lecture)
{
    Routes::openLecturePage(m_context, m_subject, lecture);
}

// The empty text is renewed even while another face shows, so it is right when next needed.
void VideosWindowsScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_empty->setText(Velarin::tr("There is no data to show"));
        m_filter->retranslate();
    }
}
