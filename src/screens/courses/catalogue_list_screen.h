#pragma once
#include <QList>

#include "screens/screen_context.h"
#include "state/home_slices.h"
#include "state/home_state.h"
#include <functional>
#include <optional>

#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/frame/page.h"

class QLabel;
class QStackedWidget;

namespace velarin {

class FilterField;
class PullToRefresh;
class Spinner;
class TileFilter;
struct Session;

// One catalogue tile: the picture (absent: the placeholder), the caption, the card colour
// ("#RRGGBB"; anything else gives brand blue), what a tap does and the buy button. The buy
// button shows only when showBuy is asked AND someone is signed in (the session's token not
// empty) AND demonstration mode is off.
struct CatalogueTile
{
    QString title = {};
    std::optional<QString> imageUrl = {};
    QString color = {};
    std::function<void()> onTap = {};
    bool showBuy = false;
    QString buyLabel = {}; // price and "Point"
    std::function<void()> onBuy = {};
    bool compact = false; // level tiles: a thin divider
};

// The frame every catalogue list screen shares: the app bar with the screen's title, the
// centred spinner instead of everything while any request is in flight, otherwise the grid of
// painted tiles (TileGridView, with pull-to-refresh) or the empty-list text over it, and an
// optional spinner laid over the list. Above the list, a find-as-you-type field narrows it by
// name (SearchText). The tiles are made again only when the slices they come from (the list
// and the student's own lists that decide them) change, or the language does; the filter only
// hides rows.
// The grid is named by the tile prefix ("courseTile"); tests reach a tile by "<prefix>_<id>".
//
// A subclass gives the list, one tile per entry and its refresh, then calls start() with the
// slices its tiles come from at the end of its constructor.
class CatalogueListScreen : public Page
{
    Q_OBJECT
public:
    TileGridView* grid() const { return m_grid; }
    QLabel* emptyLabel() const { return m_empty; }
    FilterField* filterField() const { return m_filter; }
    PullToRefresh* pullToRefresh() const;
    Spinner* overlaySpinner() const { return m_overlay; }
    bool showsSpinner() const;

protected:
    CatalogueListScreen(CatalogueContext context, const char* titleKey, const char* emptyKey,
                        TileGridView::ColumnRule rule, const QString& objectName,
                        const QString& tilePrefix, QWidget* parent = nullptr);

    virtual CoursesList listOf(const HomeState& state) const = 0;
    virtual CatalogueTile tileFor(const CatalogueEntry& entry, const HomeState& state) = 0;
    virtual void refresh() = 0;
    // Whether the spinner over the list shows.
    virtual bool overlayOn(const HomeState&) const { return false; }

    // tiles: the list's slice and those the tiles also depend on (ownership lists).
    void start(HomeSlices tiles);
    void changeEvent(QEvent* event) override;

    // The picture address of a catalogue entry: the service root followed directly by "img";
    // none (the placeholder picture) when "img" is empty.
    std::optional<QString> cataloguePicture(const CatalogueEntry& entry) const;
    // A tile without a buy button.
    CatalogueTile plainTile(const CatalogueEntry& entry, std::function<void()> onTap,
                            bool compact = false) const;

    const CatalogueContext m_context;

private:
    void retranslate();
    // The spinner instead of the list while any request runs, and the spinner over it.
    void showLoading(const HomeState& state);
    // The tiles of the state's list.
    void makeTiles(const HomeState& state);
    // The empty-list text and the filter field, for what the filter leaves.
    void showEmptiness();
    // The tile of the entry with that id, made now (what a tap or a buy does).
    std::optional<CatalogueTile> tileOf(int id);

    const char* m_titleKey;
    const char* m_emptyKey;
    QStackedWidget* m_stack;
    TileModel* m_model;
    TileFilter* m_shownModel;
    TileGridView* m_grid;
    QLabel* m_empty;
    FilterField* m_filter;
    Spinner* m_overlay;
    CoursesList m_list;
    HomeState m_listState; // the state the list came with, for its tiles
};

// The grid row of a catalogue tile: its colour read (Theme::cardColor), the placeholder when
// it has no picture, and the buy label only where the buy button shows.
TileModel::Entry catalogueEntry(int id, const CatalogueTile& tile, const Session& session,
                                const QString& placeholderUrl);

// The price on a buy button and in the purchase dialog: the number and "Point".
QString priceLabel(const NumberDisplay& numbers, double price);

} // namespace velarin
