#pragma once
#include <QList>

#include "screens/screen_context.h"
#include "state/home_state.h"
#include "student/recent_lectures.h"
#include "widgets/frame/page.h"

class FilterField;
class MyCardVideo;
class QLabel;
class QVBoxLayout;

// The lectures of the opened subject on the mobile builds: one lecture card per entry of
// the state's lectures; a tap plays that lecture in VideosScreen, and when that screen
// closes the lecture's playback position is stored under the session's `positionId`.
// Fetches nothing; closes itself on a state with an error. Given a lecture to play, it plays
// it as soon as its list holds it (once). A find-as-you-type field above narrows the cards by
// lecture name; when none is left, "There is no data to show".
class LecturesScreen : public Page
{
    Q_OBJECT
public:
    LecturesScreen(ScreenContext context, SubjectRef subject, int playLectureId = 0,
                   QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    QList<MyCardVideo*> cards() const { return m_cards; }
    FilterField* filterField() const { return m_filter; }
    QLabel* emptyText() const { return m_empty; }

    // What a tap on the card at i does.
    void open(int i);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state);
    void listen(const HomeState& state);
    void storePosition();
    // Shows the cards whose lecture matches the filter, and the field and the empty text.
    void narrow();

    const ScreenContext m_context;
    const SubjectRef m_subject;
    int m_playLectureId;
    int m_selectedIndex = 0;
    FilterField* m_filter;
    QLabel* m_empty;
    QVBoxLayout* m_list;
    QList<MyCardVideo*> m_cards;
    const void* m_shown = nullptr;
};
