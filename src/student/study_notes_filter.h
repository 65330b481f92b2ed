#pragma once
#include "core/search_filter.h"

namespace velarin {

// Narrows a StudyNotesModel to the notes a find-as-you-type query finds (StudyNotesFind): every
// word in the note's text or its lecture's name, Arabic read the way students type it.
class StudyNotesFilter : public SearchFilter
{
    Q_OBJECT
public:
    using SearchFilter::SearchFilter;

protected:
    bool matches(const QModelIndex& row, const QString& query) const override;
};

} // namespace velarin
