/*
 * Shows a subject's notes and writes them to a file the student picks. The list reports an opened
 * note by its id, which is looked up and passed on as the whole note. An export goes from
 * chooseFile, whose dialog yields a path and a type, to exportTo, which settles format and file
 * name, gathers the notes and reports the outcome. The type travels as an index into the dialog's
 * name filters, so NameFilter and that list must keep the same order.
 */
#include "screens/courses/subject_notes_view.h"

#include <QEvent>
#include <QFileDialog>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/logging.h"
#include "core/translation.h"
#include "student/study_notes.h"
#include "student/study_notes_export.h"
#include "widgets/cards/notes_list.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

// The dialog's types, in this order.
enum NameFilter { MarkdownFilter, HtmlFilter };

// Whatever is not HtmlFilter gives "md", including the -1 that indexOf returns for a filter it
// does not find.
QString suffixOf(int nameFilter)
{
    return nameFilter == HtmlFilter ? QStringLiteral("html") : QStringLiteral("md");
}

// The subject's name as a file name: characters no file system takes become "-".
QString fileNameOf(const QString& subjectName)
{
    // For example, " Maths: 1/2 " becomes "Maths- 1-2", and a name of blanks only becomes "notes".
    // Control characters, those below 0x20, are replaced as well.
    QString name = subjectName.trimmed();
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'-';
    }
    return name.isEmpty() ? QStringLiteral("notes") : name;
}

} // namespace

SubjectNotesView::SubjectNotesView(StudyNotes& notes, const NumberDisplay& numbers,
                                   SubjectRef subject, QWidget* parent)
    : QWidget(parent), m_notes(notes), m_subject(std::move(subject)),
      m_list(new NotesList(notes, numbers, StudyNotesModel::Scope::Subject, m_subject.id, this)),
      m_export(Buttons::text(Velarin::tr("Export"),
                             TextStyles::emphasis().withRole(ColorRole::BrandText)))
{
    setObjectName(QStringLiteral("subjectNotes"));
    m_export->setObjectName(QStringLiteral("exportNotes"));
    m_list->addTool(m_export);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    connect(m_export, &QAbstractButton::clicked, this, &SubjectNotesView::chooseFile);
    // The note is looked up when it is opened; if its id is no longer found, nothing is emitted.
    connect(m_list, &NotesList::noteOpened, this, [this](int id) {
        if (const std::optional<StudyNote> note = m_notes.find(id))
            Q_EMIT noteOpened(*note);
    });
}

void SubjectNotesView::chooseFile()
{
    auto* dialog = new QFileDialog(this, Velarin::tr("Export notes"));
    dialog->setObjectName(QStringLiteral("exportNotesDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({Velarin::tr("Markdown (*.md)"), Velarin::tr("Web page (*.html)")});
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // No extension: the type chosen gives it (before the dialog asks about replacing a file).
    dialog->selectFile(fileNameOf(m_subject.name));
    // filterSelected comes only when the student picks a type, so the suffix for the one selected
    // at the start is set here.
    dialog->setDefaultSuffix(suffixOf(MarkdownFilter));
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(suffixOf(int(dialog->nameFilters().indexOf(filter))));
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog runs without blocking, so the result arrives through this signal; a cancelled
    // dialog does not send it and nothing is written.
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog](const QString& path) {
        exportTo(path, int(dialog->nameFilters().indexOf(dialog->selectedNameFilter())));
    });
    dialog->open();
}

void SubjectNotesView::exportTo(const QString& path, int nameFilter)
{
    using StudyNotesExport::Format;
    const Format chosen = nameFilter == HtmlFilter ? Format::Html : Format::Markdown;
    // The chosen type is only the fallback: an extension typed by the student decides first, so
    // "algebra.html" is saved as a web page even with Markdown selected.
    const Format format = StudyNotesExport::formatOf(path, chosen);
    // A name without an extension of either takes the chosen type's.
    const bool named = StudyNotesExport::formatOf(path, Format::Html) ==
                       StudyNotesExport::formatOf(path, Format::Markdown);
    // Asking with both fallbacks shows whether the path itself decided. "algebra.html" gives Html
    // twice and is kept; "algebra" gives back each fallback in turn, so the answers differ and it
    // becomes "algebra.md" when Markdown is chosen.
    const QString file = named ? path : path + u'.' + suffixOf(nameFilter);
    // Read at saving time, so notes changed while the dialog was open are written as they are now.
    const QList<StudyNote> notes = m_notes.ofSubject(m_subject.id);
    // An empty reason means that the file was saved; other text says why it was not.
    const QString reason = StudyNotesExport::save(file, format, m_subject, notes);
    if (reason.isEmpty()) {
        qCInfo(lcUi) << "exported" << notes.size() << "notes of subject" << m_subject.id;
        SnackBar::show(this, Velarin::tr("Your notes were saved"));
        return;
    }
    // The reason, not the path: a path names the student's own folders.
    qCWarning(lcUi) << "could not export the notes of subject" << m_subject.id << ":" << reason;
    PlainDialog* dialog = AnimatedDialog::open(
        this, AnimatedDialog::Type::Error, Velarin::tr("Error"),
        Velarin::tr("Your notes could not be saved to this file. Choose another place.") +
            QStringLiteral("\n") + reason,
        {{Velarin::tr("Ok")}});
    dialog->setObjectName(QStringLiteral("exportNotesError"));
}

// Of the texts set here only the button's lasts; those of the file dialog are translated afresh
// whenever chooseFile makes one.
void SubjectNotesView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_export->setText(Velarin::tr("Export"));
}

} // namespace velarin
