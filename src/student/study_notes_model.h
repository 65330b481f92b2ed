#pragma once
#include <QAbstractListModel>
#include <QList>

#include "student/study_note.h"

namespace velarin {

class NumberDisplay;
class StudyNotes;

// A subject's or a lecture's notes (or all of them) as a list that follows the student's notes:
// rows are inserted, changed and removed as notes are, and the whole list is read again when
// another student's notes (or none) take their place. A screen reader hears a row's text as its
// name and where it was written (subject for Scope::All, lecture, moment) as its description.
class StudyNotesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        MomentTextRole = Qt::UserRole + 1, // "12:34", "1:02:03", in the digits shown
        TextRole,                          // also Qt::DisplayRole
        LectureNameRole,
        MomentRole, // milliseconds into the lecture (qint64)
        IdRole,
        SubjectNameRole,
    };
    enum class Scope { Subject, Lecture, All };

    // The notes of the subject or lecture with this id (every note for All, the id unused);
    // notes and numbers (which writes the moments) must outlive the model.
    StudyNotesModel(StudyNotes& notes, const NumberDisplay& numbers, Scope scope, int id,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    bool inScope(const StudyNote& note) const;
    QList<StudyNote> read() const;
    qsizetype rowOf(int id) const;
    void onAdded(const StudyNote& note);
    void onEdited(const StudyNote& note);
    void onRemoved(const StudyNote& note);
    void onReset();

    StudyNotes& m_notes;
    const NumberDisplay& m_numbers;
    const Scope m_scope;
    const int m_id;
    QList<StudyNote> m_rows;
};

} // namespace velarin
