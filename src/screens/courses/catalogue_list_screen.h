#pragma once
#include <QList>

#include "screens/screen_context.h"
#include "state/home_state.h"
#include "widgets/cards/aligned_grid.h"
#include "widgets/cards/my_card.h"
#include "widgets/frame/page.h"

class FilterField;
class QLabel;
class QStackedWidget;
class RefreshArea;
class Spinner;

// The frame every catalogue list screen shares: the app bar with the screen's title, the
// centred spinner instead of everything while any request is in flight, otherwise the
// pull-to-refresh area with the grid of MyCard tiles or the empty-list text, and an optional
// spinner laid over the list. Above the list, a find-as-you-type field narrows it by name
// (SearchText). Tiles are rebuilt only when the list or what decides them (the student's own
// lists) is a new instance, the filter changes, or the language changes.
//
// A subclass gives the list, one tile per entry and its refresh, then calls start() at the
// end of its constructor.
class CatalogueListScreen : public Page
{
    Q_OBJECT
public:
    AlignedGrid* grid() const { return m_grid; }
    QLabel* emptyLabel() const { return m_empty; }
    FilterField* filterField() const { return m_filter; }
    RefreshArea* refreshArea() const { return m_refresh; }
    Spinner* overlaySpinner() const { return m_overlay; }
    bool showsSpinner() const;

protected:
    CatalogueListScreen(ScreenContext context, const char* titleKey, const char* emptyKey,
                        AlignedGrid::ColumnRule rule, const QString& objectName,
                        const QString& tilePrefix, QWidget* parent = nullptr);

    virtual CoursesList listOf(const HomeState& state) const = 0;
    virtual MyCard::Params tileFor(const CoursesModel& entry, const HomeState& state) = 0;
    virtual void refresh() = 0;
    // Besides the list, the instances the tiles depend on (ownership lists).
    virtual QList<const void*> tileInputs(const HomeState&) const { return {}; }
    // Whether the spinner over the list shows.
    virtual bool overlayOn(const HomeState&) const { return false; }

    void start();
    void render(const HomeState& state);
    void changeEvent(QEvent* event) override;

    // The picture address of a catalogue entry: the service root followed directly by "img";
    // none (the placeholder picture) when "img" is empty.
    std::optional<QString> cataloguePicture(const CoursesModel& entry) const;
    // A tile without a buy button.
    MyCard::Params plainTile(const CoursesModel& entry, std::function<void()> onTap,
                             bool compact = false) const;

    const ScreenContext m_context;

private:
    void retranslate();
    // Tiles for the entries of the list shown that pass the filter.
    void showTiles();

    const char* m_titleKey;
    const char* m_emptyKey;
    QString m_tilePrefix;
    QStackedWidget* m_stack;
    RefreshArea* m_refresh;
    AlignedGrid* m_grid;
    QLabel* m_empty;
    FilterField* m_filter;
    Spinner* m_overlay;
    QList<const void*> m_shown; // what the current tiles were built from
    CoursesList m_list;
    HomeState m_listState; // the state the list came with, for its tiles
};

// The price on a buy button and in the purchase dialog: the number and "Point".
QString priceLabel(double price);
