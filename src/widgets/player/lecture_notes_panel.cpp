/*
 * Shows one lecture's notes in a collapsible panel, with a single-line editor that adds or changes
 * them. Changes go from the editor and the row buttons to the shared StudyNotes store; the list
 * reads them back through a StudyNotesModel with a proxy on top. m_editing says which kind of edit
 * is open, and it must be set together with m_editMoment before retranslate runs, because the
 * editor's placeholder is worked out from both. What is enabled or visible is settled in
 * updateButtons, which retranslate and closeEditor both call last.
 */
#include "widgets/player/lecture_notes_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/logging.h"
#include "core/number_display.h"
#include "core/preferences.h"
#include "core/translation.h"
#include "student/study_notes.h"
#include "student/study_notes_model.h"
#include "widgets/cards/opening_list_view.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/expandable_panel.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/colors.h"
#include "widgets/style/text_styles.h"

namespace velarin {

namespace {

// A row as the list shows it and a screen reader reads it: "12:34  text".
class NoteRows : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // One string serves display, screen reader and tooltip, so what is read aloud matches what is
    // seen. The index belongs to this proxy, so asking it for MomentTextRole or TextRole comes
    // back into this function once, falls through to the base class and is answered by the source
    // model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return index.data(StudyNotesModel::MomentTextRole).toString() + QStringLiteral("  ") +
                   index.data(StudyNotesModel::TextRole).toString();
        return QIdentityProxyModel::data(index, role);
    }
};

// Each row in the direction of its own text, whatever the interface's.
class NoteDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the model, so it runs first; otherwise it could
        // overwrite the settings below.
        QStyledItemDelegate::initStyleOption(option, index);
        // Judged on the note's text alone, without the moment that the row shows in front of it.
        option->direction = index.data(StudyNotesModel::TextRole).toString().isRightToLeft()
                                ? Qt::RightToLeft
                                : Qt::LeftToRight;
        // AlignLeading follows the direction just set: the left edge for an English note, the
        // right edge for an Arabic one.
        option->displayAlignment = Qt::AlignLeading | Qt::AlignVCenter;
        option->features |= QStyleOptionViewItem::WrapText;
    }
};

// Open unless the student closed it; a stored value that cannot be read opens it.
bool openAtStart()
{
    const QString key = QLatin1String(LectureNotesPanel::kExpandedKey);
    if (!Preferences::contains(key))
        return true;
    // Called from the panel's constructor, so a read error that escaped here would keep the whole
    // panel from being built.
    try {
        return Preferences::getBool(key);
    } catch (const PreferencesReadError& error) {
        qCWarning(lcUi) << "the notes panel's open state cannot be read; it opens:" << error.what();
        return true;
    }
}

// The button starts without a label; retranslate supplies it, so there is one place where the
// texts are set.
ActionButton* textButton(const char* name)
{
    ActionButton* button = Buttons::text(QString(), TextStyles::emphasis());
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The model is built from m_lecture.id, not from the parameter, which has been moved from by then.
// This relies on m_lecture being declared before m_model, since members are initialised in
// declaration order. The widgets made here without a parent get one when the layouts take them.
LectureNotesPanel::LectureNotesPanel(StudyNotes& notes, const NumberDisplay& numbers,
                                     SubjectRef subject, LectureRef lecture, QWidget* parent)
    : QWidget(parent), m_notes(notes), m_numbers(numbers), m_subject(std::move(subject)),
      m_lecture(std::move(lecture)),
      m_model(
          new StudyNotesModel(notes, numbers, StudyNotesModel::Scope::Lecture, m_lecture.id, this)),
      m_rows(new NoteRows(this)), m_add(textButton("addNote")), m_editor(new QLineEdit),
      m_save(textButton("saveNote")), m_cancel(textButton("cancelNote")),
      m_list(new OpeningListView), m_edit(textButton("editNote")),
      m_delete(textButton("deleteNote")), m_undo(textButton("undoDeleteNote")),
      m_empty(TextStyles::label({}, TextStyles::detail()))
{
    setObjectName(QStringLiteral("lectureNotes"));
    // m_rows is held as a plain QAbstractItemModel because NoteRows is known only in this file;
    // the cast is needed to reach setSourceModel.
    static_cast<QIdentityProxyModel*>(m_rows)->setSourceModel(m_model);
    m_editor->setObjectName(QStringLiteral("noteEditor"));
    m_editor->installEventFilter(this);
    m_list->setObjectName(QStringLiteral("lectureNotesList"));
    m_list->setModel(m_rows);
    // A view does not own its delegate, so the list is given as its parent to delete it.
    m_list->setItemDelegate(new NoteDelegate(m_list));
    m_list->setWordWrap(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // As tall as its notes where the panel is not given the height (under a player).
    m_list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_empty->setObjectName(QStringLiteral("lectureNotesEmpty"));
    m_empty->setWordWrap(true);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(m_add);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(m_editor, 1);
    editRow->addWidget(m_save);
    editRow->addWidget(m_cancel);
    layout->addLayout(editRow);
    layout->addWidget(m_empty);
    layout->addWidget(m_list, 1);
    auto* rowActions = new QHBoxLayout;
    rowActions->addWidget(m_edit);
    rowActions->addWidget(m_delete);
    rowActions->addWidget(m_undo);
    rowActions->addStretch();
    layout->addLayout(rowActions);
    // Without notes (the list hidden) the rest stays at the top.
    layout->addStretch();

    m_panel = new ExpandablePanel(QString(), body);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_panel, 1);
    // Done before the connection below, so that applying the stored state does not write it back
    // to the preferences.
    m_panel->setExpanded(openAtStart());
    connect(m_panel, &ExpandablePanel::expandedChanged, this, [](bool expanded) {
        Preferences::save(QLatin1String(kExpandedKey),
                          expanded ? QStringLiteral("true") : QStringLiteral("false"));
    });

    connect(m_add, &ActionButton::clicked, this, &LectureNotesPanel::startNote);
    connect(m_save, &ActionButton::clicked, this, &LectureNotesPanel::saveEditor);
    connect(m_editor, &QLineEdit::returnPressed, this, &LectureNotesPanel::saveEditor);
    connect(m_cancel, &ActionButton::clicked, this, &LectureNotesPanel::closeEditor);
    connect(m_edit, &ActionButton::clicked, this, &LectureNotesPanel::editChosen);
    connect(m_delete, &ActionButton::clicked, this, &LectureNotesPanel::deleteChosen);
    connect(m_undo, &ActionButton::clicked, this, &LectureNotesPanel::undoDelete);
    // The panel does not move the video itself: it turns the row's milliseconds into a signal and
    // leaves the rest to its owner.
    connect(m_list, &OpeningListView::opened, this, [this](const QModelIndex& index) {
        Q_EMIT momentChosen(
            std::chrono::milliseconds(index.data(StudyNotesModel::MomentRole).toLongLong()));
    });
    // The selection model exists only once setModel has run, so this must stay after it. The
    // connection lasts through setLecture, which changes the source under m_rows and not the
    // list's own model.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &LectureNotesPanel::updateButtons);
    // A note added, removed or restored reaches the buttons through these signals, so the methods
    // that change the store need not refresh them. Listening to m_rows also covers setLecture, as
    // a new source resets the proxy.
    connect(m_rows, &QAbstractItemModel::rowsInserted, this, &LectureNotesPanel::updateButtons);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &LectureNotesPanel::updateButtons);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &LectureNotesPanel::updateButtons);
    connect(&m_notes, &StudyNotes::saveFailed, this, &LectureNotesPanel::saveFailed);
    // After a reset the id being edited and the delete waiting to be undone may refer to notes the
    // store no longer holds, so both are dropped.
    connect(&m_notes, &StudyNotes::reset, this, [this] {
        closeEditor();
        m_undo->hide();
    });
    // Sets the starting state: no editor row, no undo, then the texts and the first state of the
    // buttons.
    closeEditor();
    m_undo->hide();
    retranslate();
}

// Only gaining or losing a moment redoes the texts, because that decides whether a note can be
// added and which reason is given. Moving from 1:00 to 1:01 just stores the value. An editor
// already open keeps the moment it was opened with.
void LectureNotesPanel::setMoment(std::optional<std::chrono::milliseconds> moment)
{
    const bool had = m_moment.has_value();
    m_moment = moment;
    if (had != moment.has_value())
        retranslate();
}

// Swaps the model under the proxy, so the list, its selection model and the connections stay as
// they are. m_moment is not touched here; it changes only through setMoment.
void LectureNotesPanel::setLecture(const LectureRef& lecture)
{
    if (lecture == m_lecture)
        return;
    // Closed before m_lecture changes: saveEditor files a new note under the current m_lecture, so
    // text begun on the old lecture would otherwise land on the new one.
    closeEditor();
    m_undo->hide();
    m_lecture = lecture;
    // The old model is deleted only after the proxy has its new source, so the proxy is not left
    // without one in between.
    StudyNotesModel* old = m_model;
    m_model = new StudyNotesModel(m_notes, m_numbers, StudyNotesModel::Scope::Lecture, m_lecture.id,
                                  this);
    static_cast<QIdentityProxyModel*>(m_rows)->setSourceModel(m_model);
    delete old;
    // The reason on the add button depends on the lecture's id.
    retranslate();
}

// Returns false and changes nothing when no note can be added. If another note is being edited,
// its unsaved text is replaced by an empty editor.
bool LectureNotesPanel::startNote()
{
    if (!canAdd())
        return false;
    setExpanded(true);
    m_editing = Editing::New;
    // The moment is fixed now, as the video may play on during the writing: a note begun at 12:34
    // is saved at 12:34 even if the video has reached 13:10. canAdd has checked that m_moment
    // holds a value.
    m_editMoment = *m_moment;
    m_editor->clear();
    retranslate();
    m_editor->show();
    m_save->show();
    m_cancel->show();
    m_editor->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool LectureNotesPanel::isExpanded() const
{
    return m_panel->isExpanded();
}

void LectureNotesPanel::setExpanded(bool expanded)
{
    m_panel->setExpanded(expanded);
}

// Gives the proxy and not the StudyNotesModel, so callers read the same rows as the list, and the
// pointer stays valid when setLecture replaces the source.
QAbstractItemModel* LectureNotesPanel::model() const
{
    return m_rows;
}

// Reached by the save button and by Enter in the editor. The editor closes only on success; after
// a refusal it stays open with its text, so nothing typed is lost.
void LectureNotesPanel::saveEditor()
{
    const QString text = m_editor->text();
    // Trimming serves this test only: a text of blanks is refused, but any other goes to the store
    // with its spaces as typed.
    if (text.trimmed().isEmpty()) {
        Q_EMIT said(Velarin::tr("Write the note first"));
        return;
    }
    // Stays false when no edit is open, which then counts as a failure; so does a 0 from add.
    bool saved = false;
    if (m_editing == Editing::New)
        saved = m_notes.add(m_subject, m_lecture, m_editMoment, text) != 0;
    else if (m_editing == Editing::Existing)
        saved = m_notes.edit(m_editId, text);
    if (!saved) {
        qCWarning(lcUi) << "the lecture's note could not be kept (no student open?)";
        Q_EMIT said(Velarin::tr("The note could not be saved"));
        return;
    }
    // The message is chosen before closeEditor, which sets m_editing back to None.
    Q_EMIT said(m_editing == Editing::New
                    ? Velarin::tr("Note saved at %1").arg(m_numbers.clock(m_editMoment))
                    : Velarin::tr("Note changed"));
    closeEditor();
    m_list->setFocus(Qt::OtherFocusReason);
}

// Drops whatever is in the editor without touching the store. It also runs when no editor is open,
// as from the constructor and setLecture. m_editMoment keeps its old value, since both ways of
// opening the editor set it again.
void LectureNotesPanel::closeEditor()
{
    m_editing = Editing::None;
    m_editId = 0;
    m_editor->clear();
    m_editor->hide();
    m_save->hide();
    m_cancel->hide();
    updateButtons();
}

std::optional<int> LectureNotesPanel::chosenId() const
{
    const QModelIndex index = m_list->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    return index.data(StudyNotesModel::IdRole).toInt();
}

// The note is looked up in the store by its id instead of being read from the row; if it is no
// longer there, nothing changes. On saving, only the id and the text are sent.
void LectureNotesPanel::editChosen()
{
    const std::optional<int> id = chosenId();
    const std::optional<StudyNote> note = id ? m_notes.find(*id) : std::nullopt;
    if (!note)
        return;
    m_editing = Editing::Existing;
    m_editId = note->id;
    m_editMoment = note->moment;
    m_editor->setText(note->text);
    retranslate();
    m_editor->show();
    m_save->show();
    m_cancel->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void LectureNotesPanel::deleteChosen()
{
    const std::optional<int> id = chosenId();
    if (!id || !m_notes.remove(*id))
        return;
    // Shown only after a delete that worked. updateButtons leaves this button alone, so it remains
    // on offer when the last note goes and Edit and Delete are hidden.
    m_undo->show();
    Q_EMIT said(Velarin::tr("Note deleted"));
}

// If the store has nothing to restore, the button stays and nothing is announced.
void LectureNotesPanel::undoDelete()
{
    if (!m_notes.undoRemove())
        return;
    m_undo->hide();
    Q_EMIT said(Velarin::tr("Note restored"));
}

void LectureNotesPanel::saveFailed()
{
    qCWarning(lcUi) << "a change to the student's notes could not be saved on this computer";
    // The snack bar is given the untranslated sentence, while the signal below carries it
    // translated. Keep the two literals alike so that what is seen and what is announced agree.
    SnackBar::showTranslated(this,
                             QStringLiteral("Your notes could not be saved on this computer. They "
                                            "are kept until you log out."));
    Q_EMIT said(Velarin::tr(
        "Your notes could not be saved on this computer. They are kept until you log out."));
}

// Enabled follows the current row, visible follows whether there are rows at all: with notes but
// none chosen, Edit and Delete show greyed out.
void LectureNotesPanel::updateButtons()
{
    const bool chosen = m_list->currentIndex().isValid();
    const bool any = m_rows->rowCount() > 0;
    m_edit->setEnabled(chosen);
    m_delete->setEnabled(chosen);
    // Without notes the panel says so, and offers nothing to edit.
    m_empty->setVisible(!any);
    m_list->setVisible(any);
    m_edit->setVisible(any);
    m_delete->setVisible(any);
    m_add->setEnabled(canAdd());
}

// An id of 0 means there is no student or no lecture. retranslate puts these same conditions into
// words, so change the two together.
bool LectureNotesPanel::canAdd() const
{
    return m_notes.studentId() != 0 && m_lecture.id != 0 && m_moment.has_value();
}

bool LectureNotesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Esc belongs to the open editor: the page's Back must not see it.
    if (watched == m_editor &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt first sends a ShortcutOverride; accepting it keeps Esc from triggering a shortcut,
        // and the key then arrives as a KeyPress, which closes the editor. Both the accepted flag
        // and the true result are needed to stop the key here. Esc with a modifier passes through.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                closeEditor();
                // The editor that had the focus is now hidden, so the focus goes back to where a
                // note is begun.
                m_add->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LectureNotesPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Runs on a language change and also whenever something the texts depend on changes: the kind of
// edit, its moment, the lecture, or whether there is a video moment.
void LectureNotesPanel::retranslate()
{
    m_panel->header()->setText(Velarin::tr("Notes"));
    m_add->setText(Velarin::tr("Add a note"));
    // Stays empty when a note can be added, which clears an earlier reason. A missing student is
    // named before a missing video, so one reason shows at a time.
    QString reason;
    if (m_notes.studentId() == 0)
        reason = Velarin::tr("Log in to keep notes");
    else if (!m_moment || m_lecture.id == 0)
        reason = Velarin::tr("A note needs the lecture's video");
    m_add->setToolTip(reason);
    m_add->setAccessibleDescription(reason);
    m_editor->setPlaceholderText(
        m_editing == Editing::New
            ? Velarin::tr("Your note at %1").arg(m_numbers.clock(m_editMoment))
            : Velarin::tr("Your note"));
    // The placeholder disappears once typing starts; as the accessible name it can still be read
    // out.
    m_editor->setAccessibleName(m_editor->placeholderText());
    m_save->setText(Velarin::tr("Save"));
    m_cancel->setText(Velarin::tr("Cancel"));
    m_edit->setText(Velarin::tr("Edit"));
    m_delete->setText(Velarin::tr("Delete"));
    m_undo->setText(Velarin::tr("Undo"));
    m_list->setAccessibleName(Velarin::tr("Notes on this lecture"));
    m_empty->setText(Velarin::tr("No notes on this lecture yet"));
    updateButtons();
}

} // namespace velarin
