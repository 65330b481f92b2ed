#pragma once
#include <QFont>
#include <QString>

class QLabel;

namespace velarin {

// Where the parts of a text land on screen, for tests of mixed Arabic and Latin texts.
namespace TextOrder {

// The direction a label lays its text out in: an ElidedLabel's own, and for a plain QLabel
// the direction of its first strong letter outside isolates (as Qt draws it).
Qt::LayoutDirection directionOf(const QLabel* label);

// Whether every character of `left` is drawn left of every character of `right` when `text`
// is laid out on one line in `direction` (each part found by its first occurrence).
bool drawnLeftOf(const QString& text, const QString& left, const QString& right,
                 Qt::LayoutDirection direction, const QFont& font = {});

// The same for what a label shows.
bool drawnLeftOf(const QLabel* label, const QString& left, const QString& right);

} // namespace TextOrder

} // namespace velarin
