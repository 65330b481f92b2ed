#pragma once
#include <QString>
#include <optional>

// Prices and counts as students read them: "," between thousands, "." before the fraction,
// trailing zeros of the fraction dropped, at most 20 decimals, at most 20 characters
// (longer numbers are shortened with k, M, G, T, P). No number gives "".
QString display(std::optional<double> number);

// Arabic-Indic digits (U+0660..U+0669) to Latin digits; everything else stays.
QString convertNumber2english(const QString& text);
