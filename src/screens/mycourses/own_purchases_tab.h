#pragma once
#include <QWidget>

#include "screens/screen_context.h"
#include "state/home_slices.h"
#include "state/home_state.h"
#include "widgets/cards/tile_model.h"

class QLabel;
class QStackedWidget;

namespace velarin {

class FilterField;
class RefreshArea;
class Spinner;
class TileGridView;

// What the two own-purchase tabs of the home shell share: the fetch on creation when signed
// in, pull-to-refresh (which fetches also when signed out), the heading, and then exactly
// one of — tested in this order — the hint text (signed out: "You have to login first";
// an empty list once loading has ended: "There is no data to show"), the spinner while any
// request runs, or the grid of painted tiles (2/3/4 columns; TileGridView, its tiles named
// "<prefix>_<id>"); and an optional spinner laid over it. Under the heading, a
// find-as-you-type field narrows the tiles by name (SearchText); a query that finds nothing
// shows "There is no data to show".
class OwnPurchasesTab : public QWidget
{
    Q_OBJECT
public:
    enum class Face { Hint, Loading, Grid };

    Face face() const;
    QLabel* hint() const { return m_hint; }
    Spinner* overlaySpinner() const { return m_overlay; }
    TileGridView* grid() const { return m_grid; }
    FilterField* filterField() const { return m_filter; }
    // The hint's pull-to-refresh (the grid has its own).
    RefreshArea* refreshArea() const { return m_refresh; }

    // The card colour for "#RRGGBB": 60 % opacity, then darkened.
    static QColor overlayColor(const QString& colorText);

protected:
    OwnPurchasesTab(CatalogueContext context, const char* headingKey, const QString& objectName,
                    const QString& tilePrefix, QWidget* parent);

    // The size of the list the tab shows.
    virtual int sizeOf(const HomeState& state) const = 0;
    // The name the tile shows first and the filter matches.
    virtual QString nameOf(const HomeState& state, int index) const = 0;
    // The tile of the entry at index (made when first shown).
    virtual TileModel::Entry entryOf(const HomeState& state, int index) const = 0;
    // The tile of that id was pressed.
    virtual void open(int id) = 0;
    virtual void fetch() = 0;
    // Whether the spinner over the tab shows.
    virtual bool overlayOn(const HomeState&) const { return false; }

    // Call at the end of the subclass constructor with the slice of the list shown: the
    // tiles are made again when it changes or the student signs in or out.
    void start(HomeSlice list);
    // What the tiles show has changed (not their names): they are made again.
    void remakeTiles();
    void changeEvent(QEvent* event) override;

    const CatalogueContext m_context;

private:
    // The tiles of the state's list, then the face.
    void showList(const HomeState& state);
    void makeTiles(const HomeState& state);
    // The hint, the spinner or the grid, the filter field and the spinner over the tab.
    void showFace(const HomeState& state);
    void retranslate();

    const char* m_headingKey;
    QLabel* m_heading;
    QStackedWidget* m_stack;
    QLabel* m_hint;
    TileModel* m_model;
    TileFilter* m_shownModel;
    TileGridView* m_grid;
    FilterField* m_filter;
    RefreshArea* m_refresh;
    Spinner* m_overlay;
};

} // namespace velarin
