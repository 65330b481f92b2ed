#pragma once
#include <QList>
#include <QStringView>

#include "student/study_note.h"

namespace velarin {

class StudyNotes;

// Finding notes as the catalogue lists find by name (SearchText): every word of the query, in
// any order, in the note's text or its lecture's name, Arabic read the way students type it.
// A blank query finds every note. Results keep StudyNoteOrder.
namespace StudyNotesFind {

bool matches(const StudyNote& note, QStringView query);
// The subject's notes that match.
QList<StudyNote> inSubject(const StudyNotes& notes, int subjectId, QStringView query);
// All of the student's notes that match.
QList<StudyNote> inAll(const StudyNotes& notes, QStringView query);

} // namespace StudyNotesFind

} // namespace velarin
