/*
 * Shows one subject's lectures as a filterable grid, with the student's notes in a second pane.
 * The bloc's two signals drive it: lecturesCame() takes the new list and fills the model, while
 * listen() watches for the failure of this screen's own request. Both end in render(), which picks
 * the spinner, the empty text or the grid from m_lecturesCame, m_failed and the row counts. Taps
 * and notes arrive as lecture ids and are looked up in m_shown, the list the model was filled
 * from.
 */
#include "screens/courses/desktop_lectures_screen.h"

#include <QEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "core/logging.h"
#include "core/translation.h"
#include "screens/courses/lecture_tiles.h"
#include "screens/courses/subject_notes_view.h"
#include "screens/courses/subject_panes.h"
#include "screens/courses/video_addresses.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "state/lecture_opening.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/filter_field.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
// The values are the page indexes in m_stack, so the insertWidget calls must keep this order.
enum Face { Loading, Empty, List };
}

// Members are initialised in the order the header declares them: m_filter needs m_lectures, and
// m_grid needs m_context. The subject parameter is moved from, so the body reads m_subject.
DesktopLecturesScreen::DesktopLecturesScreen(LectureContext context, SubjectRef subject,
                                             quint64 lecturesRequest, QWidget* parent)
    : Page(parent), m_context(context), m_subject(std::move(subject)), m_request(lecturesRequest),
      m_lectures(new QWidget), m_stack(new QStackedWidget), m_filter(new FilterField(m_lectures)),
      m_model(new TileModel(this)), m_shownModel(new TileFilter(this)),
      m_grid(new TileGridView(m_context.pictures, Theme::listColumns)),
      m_empty(TextStyles::label({}, TextStyles::title()))
{
    setObjectName(QStringLiteral("desktopLecturesScreen"));
    setAppBar(new AppBar(m_subject.name))->showBackButton();

    auto* spinner = Spinner::centred();
    spinner->setObjectName(QStringLiteral("loadingSpinner"));
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    // m_model holds the subject's whole list and m_shownModel the part that matches the query;
    // render() compares the two counts.
    m_shownModel->setSourceModel(m_model);
    // A lecture opened from here is marked watched at once.
    LectureTiles::setUpGrid(*m_grid, QStringLiteral("lectureTile"), m_subject.name,
                            m_context.watched, *m_model, *m_shownModel);
    connect(m_grid, &TileGridView::tileOpened, this, &DesktopLecturesScreen::open);
    auto* gridBox = new QWidget;
    auto* column = new QVBoxLayout(gridBox);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(m_grid);
    m_stack->insertWidget(Loading, spinner);
    m_stack->insertWidget(Empty, m_empty);
    m_stack->insertWidget(List, gridBox);
    auto* rows = new QVBoxLayout(m_lectures);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addLayout(m_filter->paddedRow());
    rows->addWidget(m_stack, 1);
    m_filter->hide(); // until there are lectures to narrow
    auto* notes = new SubjectNotesView(m_context.notes, m_context.numbers, m_subject);
    connect(notes, &SubjectNotesView::noteOpened, this, &DesktopLecturesScreen::openNote);
    m_panes = new SubjectPanes(m_lectures, notes);
    setBody(m_panes);
    connect(m_filter, &FilterField::filterChanged, this, [this] {
        m_shownModel->setQuery(m_filter->text());
        render();
    });
    m_empty->setText(Velarin::tr("There is no data to show"));

    HomeBloc& bloc = m_context.bloc;
    connect(&bloc, &HomeBloc::lecturesChanged, this, &DesktopLecturesScreen::lecturesCame);
    connect(&bloc, &HomeBloc::noticeChanged, this, &DesktopLecturesScreen::listen);
    // The request was posted before this screen was made, so its failure may already be in the
    // state, and noticeChanged tells only of later changes. A failure found here ends the spinner
    // and shows the empty text.
    m_failed = LectureOpening::failedIn(bloc.state(), m_request);
    render();
}

bool DesktopLecturesScreen::showsSpinner() const
{
    return m_stack->currentIndex() == Loading;
}

bool DesktopLecturesScreen::showsEmptyText() const
{
    return m_stack->currentIndex() == Empty;
}

void DesktopLecturesScreen::lecturesCame(const HomeState& state)
{
    m_lecturesCame = true;
    m_shown = state.lectures();
    // The model is filled before render(), which reads its row count.
    LectureTiles::show(*m_model, m_context, m_subject.id, m_shown);
    render();
}

void DesktopLecturesScreen::listen(const HomeState& state)
{
    if (!LectureOpening::failedIn(state, m_request))
        return;
    // Set before the screen tries to close: if another page lies on top, this one stays and must
    // show the empty text, not an endless spinner.
    m_failed = true;
    render();
    // Only while its lectures are still on the way can their failure close it.
    if (m_lecturesCame)
        return;
    // Close this screen only; a page opened above it stays for its own Back.
    if (Navigator* nav = navigator(); nav && nav->top() == this)
        nav->pop();
}

void DesktopLecturesScreen::render()
{
    // A note opens its lecture from the lectures listed.
    m_panes->notesButton()->setEnabled(m_lecturesCame);
    if (!m_lecturesCame && !m_failed) {
        m_stack->setCurrentIndex(Loading);
        return;
    }
    // Typed text keeps the field visible even without lectures, so that it can still be cleared.
    // With 12 lectures and a query that matches none, m_model has 12 rows and m_shownModel 0: the
    // field stays and the empty text shows.
    m_filter->setVisible(m_model->rowCount() > 0 || !m_filter->text().isEmpty());
    m_stack->setCurrentIndex(m_shownModel->rowCount() == 0 ? Empty : List);
}

void DesktopLecturesScreen::open(int lectureId)
{
    // Looked up by id, because a row of the filtered grid is not an index into m_shown. An id no
    // longer listed opens nothing.
    if (const int i = LectureTiles::indexOf(m_shown, lectureId); i >= 0)
        Routes::openLecturePage(m_context, m_subject, m_shown->at(i));
}

void DesktopLecturesScreen::openNote(const StudyNote& note)
{
    // Unlike a tap on a tile, a note can name a lecture that is not in the list, so a miss is told
    // to the student.
    if (const int i = LectureTiles::indexOf(m_shown, note.lecture.id); i >= 0) {
        const CatalogueEntry lecture = m_shown->at(i); // a copy: the page opens from it
        Routes::openLecturePage(m_context, m_subject, lecture, note.moment);
        return;
    }
    qCInfo(lcUi) << "the lecture of note" << note.id << "is no longer in its subject";
    SnackBar::show(this, Velarin::tr("This lecture is no longer available"));
}

void DesktopLecturesScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The label holds text already translated, so it has to be set again for the new language.
        m_empty->setText(Velarin::tr("There is no data to show"));
        m_filter->retranslate();
        // The durations: their unit and digits.
        m_model->remake();
    }
}

} // namespace velarin
