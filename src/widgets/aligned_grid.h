#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QGridLayout;

// Tiles in rows of equal columns, without spacing, as tall as its rows (it does not scroll
// itself: put it in a RefreshArea or a scroll area). The column count follows the WINDOW
// width through a rule: Theme::gridColumns (2/3/4) by default, Theme::listColumns (1/2/3)
// for levels and lectures.
//
// Tiles are real widgets, so each is reachable by keyboard and named for screen readers.
// They are made by the factory in batches: the first screenful at once, the rest right
// after, so a long list shows without a pause.
//
//   grid->setTiles(list.size(), [&](int i) { return new MyCard(paramsFor(list[i])); });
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
    int builtCount() const { return int(m_tiles.size()); }
    QWidget* tile(int index) const { return m_tiles.value(index); }
    void buildAll();

    static constexpr int kFirstBatch = 24;

Q_SIGNALS:
    void allBuilt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildUpTo(int end);
    void relayout();
    void watchWindow();

    ColumnRule m_rule;
    TileFactory m_factory;
    QGridLayout* m_grid;
    QList<QPointer<QWidget>> m_tiles;
    QPointer<QWidget> m_watched;
    int m_count = 0;
    int m_columns = 0;
    quint64 m_generation = 0;
};
