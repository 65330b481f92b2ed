#pragma once
#include <QWidget>
#include <chrono>
#include <optional>

#include "student/subject_ref.h"

class QAbstractItemModel;
class QLabel;
class QLineEdit;

namespace velarin {

class ActionButton;
class ExpandablePanel;
class NumberDisplay;
class OpeningListView;
class StudyNotes;
class StudyNotesModel;

// The student's notes on the lecture beside or below its video: a panel that opens and closes
// (its state kept in the preferences), "Add a note" at the moment the video stands (N does the
// same), a list of "12:34  text" rows each read in its own direction (Arabic, English or
// mixed), a note chosen (a click or a tap, Enter) asks for the video at its moment, and a
// chosen note edited or deleted (a delete can be undone); Esc in the editor drops what it
// holds, and the page stays. A save that fails says so and is
// logged. Without a signed-in student, a lecture, or a video moment, "Add a note" is disabled
// with the reason.
class LectureNotesPanel : public QWidget
{
    Q_OBJECT
public:
    // notes and numbers (which writes the moments) must outlive the panel.
    LectureNotesPanel(StudyNotes& notes, const NumberDisplay& numbers, SubjectRef subject,
                      LectureRef lecture, QWidget* parent = nullptr);

    // Where the video stands (none: no video), the moment a new note takes.
    void setMoment(std::optional<std::chrono::milliseconds> moment);
    // Another lecture's notes in place (a note being written is dropped, a delete can no
    // longer be undone here).
    void setLecture(const LectureRef& lecture);
    const LectureRef& lecture() const { return m_lecture; }
    // Opens the panel and the editor for a new note at the current moment (if it can).
    bool startNote();

    bool isExpanded() const;
    void setExpanded(bool expanded);
    QAbstractItemModel* model() const;

    static constexpr const char* kExpandedKey = "lectureNotesOpen";

Q_SIGNALS:
    // The student chose a note: the video is to go to its moment and play.
    void momentChosen(std::chrono::milliseconds moment);
    // A change to say to screen readers, in the interface's language.
    void said(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Editing { None, New, Existing };
    void saveEditor();
    void closeEditor();
    void editChosen();
    void deleteChosen();
    void undoDelete();
    void saveFailed();
    std::optional<int> chosenId() const;
    bool canAdd() const;
    void updateButtons();
    void retranslate();

    StudyNotes& m_notes;
    const NumberDisplay& m_numbers;
    const SubjectRef m_subject;
    LectureRef m_lecture;
    StudyNotesModel* m_model;
    QAbstractItemModel* m_rows; // the model as the list shows and reads it
    ExpandablePanel* m_panel;
    ActionButton* m_add;
    QLineEdit* m_editor;
    ActionButton* m_save;
    ActionButton* m_cancel;
    OpeningListView* m_list;
    ActionButton* m_edit;
    ActionButton* m_delete;
    ActionButton* m_undo;
    QLabel* m_empty;
    std::optional<std::chrono::milliseconds> m_moment;
    std::chrono::milliseconds m_editMoment{0};
    Editing m_editing = Editing::None;
    int m_editId = 0;
};

} // namespace velarin
