/*
 * Supplies a fixed set of notes and turns lists back into strings that tests can compare. add()
 * fills a StudyNotes, golden() loads an expected export, names() and descriptions() read a view
 * through its accessibility tree, and ids() reads the view's model directly.
 */
#include "study_notes_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFile>

#include "student/study_notes.h"
#include "student/study_notes_model.h"
#include "test_env.h"

namespace velarin {

using namespace std::chrono_literals;

namespace StudyNotesFixture {

// The ids follow the order of these calls, so a note put in the middle shifts the ids of those
// after it.
void add(StudyNotes& notes)
{
    notes.add(kAnatomy, kHeart, 75s, QStringLiteral("الأُذَيْن الأيمن يستقبل الدم"));
    notes.add(kAnatomy, kHeart, 10min, QStringLiteral("Right Atrium receives blood"));
    notes.add(kAnatomy, kGlands, 30s, QStringLiteral("إفراز الأنسولين من البنكرياس"));
    notes.add(kAnatomy, kGlands, 90s, QStringLiteral("الغدة الدرقية: الفقرة ٧ عن T3 و T4"));
    notes.add(kAnatomy, kUrinary, 10s, QStringLiteral("الكلى والحالب"));
    // The second word is written with a stretching character (tatweel), unlike the same word at
    // the end of the first note.
    notes.add(kAnatomy, kUrinary, 20s, QStringLiteral("ضغط الـدم والكلى"));
    notes.add(kPhysiology, kCirculation, 5s, QStringLiteral("blood pressure و الأذين"));
    // Stands at 3723 seconds, past the hour, and its text has markup characters, quotes and an
    // empty line.
    notes.add(kAnatomy, kHeart, 1h + 2min + 3s,
              QStringLiteral("Mitral valve <MV> & \"tricuspid\"\n\n"
                             "الصمام التاجي بين الأذين والبطين الأيسر"));
}

QString golden(const QString& name)
{
    QFile file(QString::fromUtf8(kTestDataDir) + QStringLiteral("/study-notes/") + name);
    // A missing file gives an empty string, just as an empty file would.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

namespace {

QStringList texts(QAbstractItemView* view, QAccessible::Text which)
{
    // Offscreen has no accessibility bridge, so a list's cached rows do not follow the model
    // (with a bridge, the view tells them): read the tree anew, as a screen reader told would.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(view))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    QStringList out;
    // Null when the view has no accessible interface; the loop then never runs and the result is
    // empty.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; list && i < list->childCount(); ++i)
        out << list->child(i)->text(which);
    return out;
}

} // namespace

QStringList names(QAbstractItemView* view)
{
    return texts(view, QAccessible::Name);
}

QStringList descriptions(QAbstractItemView* view)
{
    return texts(view, QAccessible::Description);
}

// Follows the model's row order, top level only: rows with the ids 8, 2 and 1 give "8 2 1".
QString ids(QAbstractItemView* view)
{
    QStringList out;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data(StudyNotesModel::IdRole).toString();
    return out.join(u' ');
}

} // namespace StudyNotesFixture

} // namespace velarin
