#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace velarin {

class TileGridView;

// The tiles of painted grids (TileGridView), named as a student reads them in a test:
// "<prefix>_<id>" where the grid's object name is the prefix ("courseTile_34"). Searches the
// showing grids under `root`, or in every showing window when root is null.
namespace Tiles {

// The showing grid of that prefix; null for none.
TileGridView* grid(const QString& prefix, QWidget* root = nullptr);
// The grid and row of the tile by that name, when it shows (the filter may hide it).
TileGridView* gridOf(const QString& name, int* row, QWidget* root = nullptr);
bool shows(const QString& name, QWidget* root = nullptr);
// The names of the showing tiles of that prefix, in reading order.
QList<QString> showing(const QString& prefix, QWidget* root = nullptr);
// The id at the end of a tile's name ("courseTile_12" → 12); 0 for none.
int idOf(const QString& name);
QString caption(const QString& name, QWidget* root = nullptr);
bool hasBuyButton(const QString& name, QWidget* root = nullptr);
// With the pointer: scrolls the tile into view, then clicks it or its buy button.
bool click(const QString& name, QWidget* root = nullptr);
bool clickBuy(const QString& name, QWidget* root = nullptr);
// With the keyboard, the grid having the focus: arrows to the tile, then Enter (open) or
// Ctrl+Enter (buy).
bool keyTo(const QString& name, QWidget* root = nullptr);

} // namespace Tiles

} // namespace velarin
