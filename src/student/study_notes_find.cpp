#include "student/study_notes_find.h"

#include <algorithm>
#include <iterator>

#include "core/search_text.h"
#include "student/study_notes.h"

namespace velarin {

namespace StudyNotesFind {

namespace {

QList<StudyNote> matching(const QList<StudyNote>& notes, QStringView query)
{
    QList<StudyNote> found;
    std::copy_if(notes.cbegin(), notes.cend(), std::back_inserter(found),
                 [query](const StudyNote& note) { return matches(note, query); });
    return found;
}

} // namespace

bool matches(const StudyNote& note, QStringView query)
{
    // A line break between them: no query word spans the text's end and the name's start.
    return SearchText::matches(QString(note.text + u'\n' + note.lecture.name), query);
}

QList<StudyNote> inSubject(const StudyNotes& notes, int subjectId, QStringView query)
{
    return matching(notes.ofSubject(subjectId), query);
}

QList<StudyNote> inAll(const StudyNotes& notes, QStringView query)
{
    return matching(notes.all(), query);
}

} // namespace StudyNotesFind

} // namespace velarin
