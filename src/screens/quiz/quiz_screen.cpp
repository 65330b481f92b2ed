#include "screens/quiz/quiz_screen.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app_bloc.h"
#include "core/translation.h"
#include "state/home_bloc.h"
#include "widgets/app_bar.h"
#include "widgets/launch_card.h"
#include "widgets/theme.h"

QuizScreen::QuizScreen(QWidget* parent)
    : Page(parent), m_list(new QWidget), m_column(new QVBoxLayout(m_list))
{
    setObjectName(QStringLiteral("quizScreen"));
    setAppBar(new AppBar(Velarin::tr("Test My Self")))->showBackButton();
    m_column->setContentsMargins(8, 8, 8, 8);
    m_column->setSpacing(8);
    m_column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_list);
    setBody(scroll);

    HomeBloc& bloc = AppBloc::homeBloc();
    connect(&bloc, &HomeBloc::stateChanged, this, &QuizScreen::render);
    render(bloc.state());
}

void QuizScreen::render(const HomeState& state)
{
    const QuizList quiz = state.quiz();
    if (quiz.get() == m_shown)
        return;
    m_shown = quiz.get();
    while (m_column->count() > 1) {
        QLayoutItem* item = m_column->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (!quiz)
        return;
    int row = 0;
    for (const QuizModel& q : *quiz) {
        auto* tile = new LaunchCard(q.title.value_or(QString()), q.link,
                                    QStringLiteral("circle-question"), Theme::brandBlue());
        tile->setObjectName(QStringLiteral("quizTile_%1").arg(row));
        m_column->insertWidget(row++, tile);
    }
}

void QuizScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        appBar()->setTitle(Velarin::tr("Test My Self"));
}
