/*
 * Rebuilds just the two searched fields of a note from the row's roles, so the filtered list and
 * StudyNotesFind share one rule.
 */
#include "student/study_notes_filter.h"

#include "student/study_notes_find.h"
#include "student/study_notes_model.h"

namespace velarin {

bool StudyNotesFilter::matches(const QModelIndex& row, const QString& query) const
{
    StudyNote note;
    note.text = row.data(StudyNotesModel::TextRole).toString();
    note.lecture.name = row.data(StudyNotesModel::LectureNameRole).toString();
    return StudyNotesFind::matches(note, query);
}

} // namespace velarin
