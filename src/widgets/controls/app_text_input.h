#pragma once
#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "widgets/style/text_styles.h"

class QLabel;

namespace velarin {

// A one-line text field in a light box, with an error line at the box's bottom-left
// (physical, also in Arabic) that shows only while there is an error text. The field is
// the usual QLineEdit (lineEdit()): the screen keeps the text there or copies it out.
// The hint is also the field's accessible name; the error is its accessible description.
//
//   auto* code = new AppTextInput({.hint = Velarin::tr("Code"), .style = TextStyles::body(),
//                                  .keyboard = AppTextInput::Keyboard::Number});
//   connect(code->lineEdit(), &QLineEdit::textChanged, this, &Dialog::updateOk);
class AppTextInput : public QWidget
{
    Q_OBJECT
public:
    enum class Keyboard { Text, Email, Number, Phone, Password };

    struct Params
    {
        QString hint = {};
        TextStyle style = TextStyles::detail();
        Keyboard keyboard = Keyboard::Text;
        bool obscureText = false; // every character shown as "•"
        std::function<void(const QString&)> onChanged = {};
        std::function<void(const QString&)> onSubmitted = {}; // Enter
    };

    explicit AppTextInput(const Params& params, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const { return m_edit->text(); }
    void setText(const QString& text) { m_edit->setText(text); }

    void setErrorText(const QString& error); // empty: no error line
    QString errorText() const;
    QLabel* errorLabel() const { return m_error; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeError();

    QLineEdit* m_edit;
    QLabel* m_error;
};

} // namespace velarin
