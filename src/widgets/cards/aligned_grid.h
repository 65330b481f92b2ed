#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractScrollArea;
class QScrollBar;

namespace velarin {

class WindowResizeWatch;

// Tiles in rows of equal columns, without spacing, as tall as its rows (it does not scroll
// itself: put it in a RefreshArea or a scroll area). The column count follows the WINDOW
// width through a rule: Theme::gridColumns (2/3/4) by default, Theme::listColumns (1/2/3)
// for levels and lectures.
//
// Tiles are real widgets, so each is reachable by keyboard and named for screen readers.
// They are made by the factory as they are needed: the first batch at once, then, inside a
// scroll area, the rows that show and a screenful ahead of them as the student scrolls (rows
// not made yet keep the height of a made one), so a list of thousands opens as fast as a
// short one. Outside a scroll area everything is made right after the first batch.
// The grid places its tiles itself (a row is as tall as its tallest tile; a row not made yet
// is as tall as the first made one): making a row touches that row and the ones below it,
// never the whole list, so scrolling a long list stays as cheap as a short one.
//
//   grid->setTiles(list.size(), [&](int i) { return makeTile(list[i]); });
class AlignedGrid : public QWidget
{
    Q_OBJECT
public:
    using ColumnRule = std::function<int(int windowWidth)>;
    using TileFactory = std::function<QWidget*(int index)>;

    explicit AlignedGrid(ColumnRule rule = {}, QWidget* parent = nullptr);

    void setColumnRule(ColumnRule rule);
    void setTiles(int count, TileFactory factory);
    void clear();

    int columns() const { return m_columns; }
    int count() const { return m_count; }
    int builtCount() const { return m_built; }
    QWidget* tile(int index) const { return m_tiles.value(index); } // null while not made
    void buildAll();
    // Makes the tiles of the rows showing in the enclosing scroll area and a screenful ahead.
    void buildVisible();

    static constexpr int kFirstBatch = 24;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void allBuilt();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build(int index);
    void buildRange(int begin, int end);
    void relayout();
    void watchScrollArea();
    int rowCount() const;
    int columnWidth() const;
    int tileHeight(QWidget* tile) const;
    // Measures the rows from `fromRow` on and places their tiles; all rows when -1.
    void placeRows(int fromRow = 0);
    void placeTile(int index, int y, int rowHeight);

    ColumnRule m_rule;
    TileFactory m_factory;
    QList<QPointer<QWidget>> m_tiles;
    WindowResizeWatch* m_window;
    // The enclosing scroll area and its parts. The area is kept as a plain QObject: its
    // viewport's events still arrive while the area is being destroyed, when a downcast to
    // QAbstractScrollArea would no longer be valid.
    QPointer<QObject> m_scroll;
    QPointer<QScrollBar> m_scrollBar;
    QPointer<QWidget> m_viewport;
    int m_count = 0;
    int m_built = 0;
    int m_rowHeight = 0; // the height given to rows with no made tile
    int m_totalHeight = 0;
    QList<int> m_rowTop; // each row's top, and the total height at the end
    int m_columns = 0;
    quint64 m_generation = 0;
};

} // namespace velarin
