#pragma once
#include <QPalette>
#include <optional>

#include "widgets/style/theme_colors.h"

class QWidget;

namespace velarin {

// Entries of a widget's palette that take the colour of a theme role, now and again whenever
// another theme shows. Setting an entry again (another role) replaces it; the entries are
// applied in the order first set, so a Disabled entry set after an all-groups one wins.
namespace RolePalette {

void set(QWidget* widget, QPalette::ColorRole entry, ColorRole role);
void set(QWidget* widget, QPalette::ColorGroup group, QPalette::ColorRole entry, ColorRole role);

// The role an entry follows (in every group, or the given one), if any. For tests.
std::optional<ColorRole> roleOf(const QWidget* widget, QPalette::ColorRole entry,
                                QPalette::ColorGroup group = QPalette::All);

} // namespace RolePalette

} // namespace velarin
