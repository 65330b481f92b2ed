/*
 * Turns the bloc's quiz list into a column of launch cards, rebuilt whole on each quizChanged; the
 * constructor also renders once, so a list already in the state shows without waiting for a
 * signal.
 */
#include "screens/quiz/quiz_screen.h"

#include <QEvent>

#include "core/translation.h"
#include "core/url_launcher.h"
#include "state/home_bloc.h"
#include "widgets/cards/card_column.h"
#include "widgets/cards/launch_card.h"
#include "widgets/frame/app_bar.h"
#include "widgets/style/theme.h"

namespace velarin {

QuizScreen::QuizScreen(HomeBloc& bloc, UrlLauncher& launcher, QWidget* parent)
    : Page(parent), m_launcher(launcher), m_cards(new CardColumn)
{
    setObjectName(QStringLiteral("quizScreen"));
    setAppBar(new AppBar(Velarin::tr("Test My Self")))->showBackButton();
    setBody(m_cards);

    connect(&bloc, &HomeBloc::quizChanged, this, &QuizScreen::render);
    render(bloc.state());
}

void QuizScreen::render(const HomeState& state)
{
    const QuizList& quiz = state.quiz();
    QList<QWidget*> tiles;
    // quiz is tested before its size is read, so an absent list gives no tiles. Object names count
    // from 0: the third quiz is quizTile_2.
    for (int row = 0; quiz && row < quiz->size(); ++row) {
        const QuizModel& q = quiz->at(row);
        auto* tile = new LaunchCard(m_launcher, q.title.value_or(QString()), q.link,
                                    QStringLiteral("circle-question"), ColorRole::BrandText);
        tile->setObjectName(QStringLiteral("quizTile_%1").arg(row));
        tiles << tile;
    }
    m_cards->setCards(tiles);
}

// Only the bar's title is set again, since the card titles are quiz data and not translated texts.
void QuizScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        appBar()->setTitle(Velarin::tr("Test My Self"));
}

} // namespace velarin
