#pragma once
#include "state/home_state.h"
#include "widgets/frame/page.h"

namespace velarin {

class CardColumn;
class HomeBloc;
class UrlLauncher;

// The quizzes: one link tile per quiz, in order; a tap opens the quiz in the browser and
// the student stays here. A quiz without a link has no tile; an empty list shows an empty
// page; while a new fetch runs the tiles stay.
class QuizScreen : public Page
{
    Q_OBJECT
public:
    QuizScreen(HomeBloc& bloc, UrlLauncher& launcher, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state);

    UrlLauncher& m_launcher;
    CardColumn* m_cards;
};

} // namespace velarin
