/*
 * Presents the notes of a subject, of a lecture or of the whole student as a list model. It holds
 * its own copy of the rows, filled by read() and then kept in step by the store's signals: an
 * addition, edit or removal touches at most one row, a reset rereads them all. The copy is needed
 * because the store has already changed when its signal arrives, while views must be told before
 * rows come or go.
 */
#include "student/study_notes_model.h"

#include <QStringList>
#include <algorithm>

#include "core/number_display.h"
#include "student/study_notes.h"

namespace velarin {

// read() runs during construction and uses m_notes, m_scope and m_id, so the class has to declare
// these before m_rows.
StudyNotesModel::StudyNotesModel(StudyNotes& notes, const NumberDisplay& numbers, Scope scope,
                                 int id, QObject* parent)
    : QAbstractListModel(parent), m_notes(notes), m_numbers(numbers), m_scope(scope), m_id(id),
      m_rows(read())
{
    connect(&notes, &StudyNotes::added, this, &StudyNotesModel::onAdded);
    connect(&notes, &StudyNotes::edited, this, &StudyNotesModel::onEdited);
    connect(&notes, &StudyNotes::removed, this, &StudyNotesModel::onRemoved);
    connect(&notes, &StudyNotes::reset, this, &StudyNotesModel::onReset);
}

int StudyNotesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and the rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StudyNotesModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes of other models and rows past the end before m_rows.at() is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StudyNote& note = m_rows.at(index.row());
    switch (role) {
    case MomentTextRole:
        return m_numbers.clock(note.moment);
    case Qt::DisplayRole:
    case TextRole:
        return note.text;
    case LectureNameRole:
        return note.lecture.name;
    case MomentRole:
        return qint64(note.moment.count());
    case IdRole:
        return note.id;
    case SubjectNameRole:
        return note.subject.name;
    case Qt::AccessibleDescriptionRole: {
        QStringList where{note.lecture.name, m_numbers.clock(note.moment)};
        // Rows of the All scope can come from different subjects, so there the subject is put in
        // front of lecture and moment.
        if (m_scope == Scope::All)
            where.prepend(note.subject.name);
        return where.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> StudyNotesModel::roleNames() const
{
    // Starting from the base names keeps the standard roles, such as "display", available by name.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(MomentTextRole, "momentText");
    names.insert(TextRole, "text");
    names.insert(LectureNameRole, "lectureName");
    names.insert(MomentRole, "moment");
    names.insert(IdRole, "noteId");
    names.insert(SubjectNameRole, "subjectName");
    return names;
}

// Has to accept the same notes that read() returns for the scope, or a row added by signal would
// vanish at the next reset.
bool StudyNotesModel::inScope(const StudyNote& note) const
{
    switch (m_scope) {
    case Scope::Subject:
        return note.subject.id == m_id;
    case Scope::Lecture:
        return note.lecture.id == m_id;
    case Scope::All:
        return true;
    }
    return false;
}

QList<StudyNote> StudyNotesModel::read() const
{
    switch (m_scope) {
    case Scope::Subject:
        return m_notes.ofSubject(m_id);
    case Scope::Lecture:
        return m_notes.ofLecture(m_id);
    case Scope::All:
        return m_notes.all();
    }
    return {};
}

qsizetype StudyNotesModel::rowOf(int id) const
{
    const auto it = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                 [id](const StudyNote& note) { return note.id == id; });
    return it == m_rows.cend() ? -1 : it - m_rows.cbegin();
}

void StudyNotesModel::onAdded(const StudyNote& note)
{
    if (!inScope(note))
        return;
    // The same search and order as in StudyNotes::insert(), so the row lands where a fresh read()
    // would put it.
    const auto at = std::upper_bound(m_rows.cbegin(), m_rows.cend(), note, StudyNoteOrder::before);
    const int row = int(at - m_rows.cbegin());
    beginInsertRows({}, row, row);
    m_rows.insert(row, note);
    endInsertRows();
}

void StudyNotesModel::onEdited(const StudyNote& note)
{
    // The store announces changes to any of the student's notes; one outside this scope has no row
    // and is ignored.
    const qsizetype row = rowOf(note.id);
    if (row < 0)
        return;
    // An edit changes only the text and the edited time, neither of which is part of the order
    // before the id, so the row stays put and only the text roles are announced.
    m_rows[row] = note;
    const QModelIndex changed = index(int(row));
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, TextRole});
}

void StudyNotesModel::onRemoved(const StudyNote& note)
{
    const qsizetype row = rowOf(note.id);
    if (row < 0)
        return;
    // Views are told of the row while it is still in m_rows, and it is taken out only between the
    // two calls.
    beginRemoveRows({}, int(row), int(row));
    m_rows.removeAt(row);
    endRemoveRows();
}

void StudyNotesModel::onReset()
{
    beginResetModel();
    m_rows = read();
    endResetModel();
}

} // namespace velarin
