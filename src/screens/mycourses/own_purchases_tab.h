#pragma once
#include <QWidget>

#include "screens/screen_context.h"
#include "state/home_state.h"
#include "widgets/cards/tile_model.h"

class FilterField;
class QLabel;
class QStackedWidget;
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
    OwnPurchasesTab(ScreenContext context, const char* headingKey, const QString& objectName,
                    const QString& tilePrefix, QWidget* parent);

    // The list's instance (tiles are made again only when it changes) and its size.
    virtual const void* listOf(const HomeState& state) const = 0;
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

    // Call at the end of the subclass constructor.
    void start();
    // What the tiles show has changed (not their names): they are made again.
    void remakeTiles();
    void changeEvent(QEvent* event) override;

    const ScreenContext m_context;

private:
    void render(const HomeState& state);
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
    const void* m_shown = nullptr;
    bool m_built = false;
};
