#pragma once
#include <QString>
#include <QStringView>

namespace velarin {

// Find-as-you-type matching that reads Arabic the way students type it: without diacritics
// or tatweel, with any hamza-carrying alef as a bare alef, ta marbuta as ha, alef maqsura as
// ya, Arabic-Indic digits as Latin ones, and Latin letters in any case.
namespace SearchText {

// The form both sides are compared in: compatibility-decomposed (presentation forms and
// ligatures become plain letters), marks and tatweel dropped, the letters above folded,
// digits made Latin, case folded, runs of white space made one space, trimmed.
QString normalized(QStringView text);

// Whether every word of `query` occurs in `text`, in any order, both normalized. An empty
// (or blank) query matches all.
bool matches(QStringView text, QStringView query);

} // namespace SearchText

} // namespace velarin
