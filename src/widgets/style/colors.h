#pragma once
#include <QColor>

namespace velarin {

// The same hue, saturation and opacity with the lightness lowered by 0.2 (not below 0).
QColor darken(const QColor& color);

// `top` painted over the opaque `below` (its opacity blended in); opaque.
QColor composite(const QColor& top, const QColor& below);
// The relative luminance of an opaque colour, 0 (black) to 1 (white), as WCAG 2 defines it.
double relativeLuminance(const QColor& color);
// The WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace velarin
