#pragma once
#include <QDialog>
#include <QList>
#include <functional>

#include "widgets/style/theme_colors.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velarin {

class ActionButton;
struct TextStyle;

// One button of a dialog: its text, what it does, and whether it closes the dialog.
struct DialogButton
{
    QString text;
    std::function<void()> onPressed = {};
    bool closes = true;
};

// A plain modal dialog: a title, a content (a text or any widget) and a row of text buttons.
// Esc closes it without running any button. open() shows it window-modal and deletes it
// when closed; screens keep no pointer past that.
//
//   PlainDialog::open(this, Velarin::tr("Logout"), Velarin::tr("Do you want to log out?"),
//       {{Velarin::tr("Cancel")}, {Velarin::tr("Ok"), [] { post(OnLogout{}); }}});
class PlainDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PlainDialog(QWidget* parent = nullptr);

    static PlainDialog* open(QWidget* parent, const QString& title, const QString& text,
                             const QList<DialogButton>& buttons);

    void setTitle(const QString& title);
    void setTitleWidget(QWidget* widget); // replaces the title text (rebuilt by the caller)
    void setText(const QString& text);
    void setContent(QWidget* widget); // replaces the text
    void setButtons(const QList<DialogButton>& buttons);
    QList<ActionButton*> buttons() const { return m_buttons; }

    // Opens at a height that has room for every wrapped line at its width.
    void setVisible(bool visible) override;

protected:
    // Subclasses restyle buttons; the base makes flat brand-blue text buttons.
    virtual ActionButton* makeButton(const DialogButton& button);
    QVBoxLayout* frameLayout() const { return m_layout; }
    // A label of the dialog's kind: centred, wrapped in the dialog's width.
    static QLabel* centredLabel(const QString& text, const TextStyle& style);
    // What open() does with a new dialog: the title, text and buttons, then shown window-modal,
    // deleted when closed.
    void openWith(const QString& title, const QString& text, const QList<DialogButton>& buttons);

    QHBoxLayout* m_buttonRow;

private:
    void replace(QWidget*& slot, QWidget* widget, int index);

    QVBoxLayout* m_layout;
    QWidget* m_title = nullptr;
    QWidget* m_content = nullptr;
    QList<ActionButton*> m_buttons;
};

// The same with a coloured type icon above the title, filled buttons and a short scale-in
// animation.
//
//   AnimatedDialog::open(this, AnimatedDialog::Type::Warning, Velarin::tr("Warning"),
//       Velarin::tr("You have to login first"), {{Velarin::tr("Ok")}});
class AnimatedDialog : public PlainDialog
{
    Q_OBJECT
public:
    enum class Type { Info, Warning, Error, Success, Question };
    Q_ENUM(Type)

    explicit AnimatedDialog(Type type, QWidget* parent = nullptr);

    static AnimatedDialog* open(QWidget* parent, Type type, const QString& title,
                                const QString& text, const QList<DialogButton>& buttons);

    Type type() const { return m_type; }
    // The colour of its icon and buttons.
    static ColorRole colorOf(Type type);

protected:
    ActionButton* makeButton(const DialogButton& button) override;
    void showEvent(QShowEvent* event) override;

private:
    Type m_type;
};

} // namespace velarin
