#pragma once
#include <QColor>

// The same hue, saturation and opacity with the lightness lowered by 0.2 (not below 0).
QColor darken(const QColor& color);
