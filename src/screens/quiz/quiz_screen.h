#pragma once
#include "screens/screen_context.h"
#include "state/home_state.h"
#include "widgets/frame/page.h"

class CardColumn;

// The quizzes: one link tile per quiz, in order; a tap opens the quiz in the browser and
// the student stays here. A quiz without a link has no tile; an empty list shows an empty
// page; while a new fetch runs the tiles stay.
class QuizScreen : public Page
{
    Q_OBJECT
public:
    explicit QuizScreen(ScreenContext context, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state);

    const ScreenContext m_context;
    CardColumn* m_cards;
};
