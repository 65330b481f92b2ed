#pragma once
#include <QList>
#include <QString>

#include "student/study_note.h"

namespace velarin {

// A subject's notes as a document the student can keep or print: the subject's name, then
// each lecture's name and its notes, each with its moment. The notes are given in
// StudyNoteOrder (StudyNotes::ofSubject).
namespace StudyNotesExport {

// Markdown, the texts as written. Each moment is isolated as left-to-right text (U+2066 …
// U+2069), so "1:02:03" reads the same beside Arabic and the line takes its direction from
// the note's own text.
QString markdown(const SubjectRef& subject, const QList<StudyNote>& notes);
// A whole HTML page in UTF-8, every text escaped. Each line of a note is its own paragraph,
// dir="rtl" when it starts in a right-to-left script (Arabic), else dir="ltr"; names the same.
QString html(const SubjectRef& subject, const QList<StudyNote>& notes);

enum class Format { Markdown, Html };

// The format a file takes by its name's extension (.md, .markdown, .html, .htm, in any case);
// chosen when the name has none of these.
Format formatOf(const QString& fileName, Format chosen);
// The subject's notes written to path in the format, whole or not at all (QSaveFile: a failed
// write leaves any file there as it was). The reason it could not be written, empty when it was.
QString save(const QString& path, Format format, const SubjectRef& subject,
             const QList<StudyNote>& notes);

} // namespace StudyNotesExport

} // namespace velarin
