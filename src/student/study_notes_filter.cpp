#include "student/study_notes_filter.h"

#include "student/study_notes_find.h"
#include "student/study_notes_model.h"

void StudyNotesFilter::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    invalidateRowsFilter();
}

bool StudyNotesFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    StudyNote note;
    note.text = index.data(StudyNotesModel::TextRole).toString();
    note.lecture.name = index.data(StudyNotesModel::LectureNameRole).toString();
    return StudyNotesFind::matches(note, m_query);
}
