#pragma once
#include <QPointer>
#include <QWidget>

#include "screens/screen_context.h"
#include "state/home_state.h"

namespace velarin {

class ActionButton;
class AlignedGrid;
class AnimatedDialog;
class ContinueWatchingRow;
class Reachability;
class RefreshArea;
class SliderArea;

// What a dashboard category card opens, by the record's "type" (compared exactly).
enum class CategoryKind { Contact, HowTo, News, Quiz, About, Catalogue };
CategoryKind categoryKind(const QString& type);

// The dashboard, the home shell's first tab: the slider, "Search my notes" (while the student has
// notes; it opens NotesSearchScreen), the student's last opened lectures
// (ContinueWatchingRow) and the grid of category cards, with
// pull-to-refresh, and the subscription warning shown once per dashboard. The shell makes a
// new one on every tab selection. The slider spins only while a home fetch is on its way;
// without a home record the area collapses, and a refresh or the connection coming back
// asks for the record again.
class MainScreen : public QWidget
{
    Q_OBJECT
public:
    // reachability: whether the network is up (its return asks for the home record again).
    MainScreen(CatalogueContext context, Reachability& reachability, QWidget* parent = nullptr);

    SliderArea* slider() const { return m_slider; }
    ContinueWatchingRow* continueWatching() const { return m_recent; }
    ActionButton* notesSearch() const { return m_notesSearch; }
    AlignedGrid* grid() const { return m_grid; }
    RefreshArea* refreshArea() const { return m_refresh; }
    // The subscription warning showing, if any.
    AnimatedDialog* warning() const { return m_warning; }

    // Acts as a tap on the card of this category.
    void openCategory(const CatalogueEntry& category);

protected:
    void changeEvent(QEvent* event) override;

private:
    // A home fetch among the runs has ended once none is left; the slider follows.
    void loadingChanged(const HomeState& state);
    void showCategories(const HomeState& state);
    void showSlider(const HomeState& state);
    void listen(const HomeState& state);
    void refresh();
    void connectionBack();
    void openHowTo();
    void showNotesSearch();

    const CatalogueContext m_context;
    SliderArea* m_slider;
    ActionButton* m_notesSearch;
    ContinueWatchingRow* m_recent;
    AlignedGrid* m_grid;
    RefreshArea* m_refresh;
    bool m_warningAllowed = true;
    bool m_homeOnTheWay = false; // a home fetch may be running
    QPointer<AnimatedDialog> m_warning;
};

} // namespace velarin
