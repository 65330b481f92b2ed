/*
 * Wraps a line edit in a padded box with an error label that is placed by hand. The label is not
 * in the layout: setting an error enlarges the bottom margin to make room, and the label is
 * positioned in it then and after each resize.
 */
#include "widgets/controls/app_text_input.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/controls/elided_label.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
constexpr int kPadding = 6;
// Added to the bottom padding while an error shows: 6 + 14 = 20 pixels.
constexpr int kErrorRoom = 14;
} // namespace

AppTextInput::AppTextInput(const Params& params, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_error(new ElidedLabel({}, 1, this))
{
    Theme::fillBackground(this, ColorRole::FieldBox);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->addWidget(m_edit);

    m_edit->setPlaceholderText(params.hint);
    m_edit->setAccessibleName(params.hint);
    m_edit->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    TextStyles::apply(m_edit, params.style);
    // These hints steer an input method such as an on-screen keyboard. They don't validate text
    // from a hardware keyboard, and masking depends on obscureText alone, not on
    // Keyboard::Password.
    switch (params.keyboard) {
    case Keyboard::Text:
        break;
    case Keyboard::Email:
        m_edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
        break;
    case Keyboard::Number:
        m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case Keyboard::Phone:
        m_edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        break;
    case Keyboard::Password:
        m_edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                    Qt::ImhNoPredictiveText);
        break;
    }
    if (params.obscureText) {
        m_edit->setEchoMode(QLineEdit::Password);
        // "•" rather than the style's own mask character.
        m_edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    }
    // textChanged also fires when the text is set by code, so setText() reaches this callback too.
    if (params.onChanged)
        connect(m_edit, &QLineEdit::textChanged, this, params.onChanged);
    // returnPressed carries no text, so the lambda reads the field when Enter is pressed.
    if (params.onSubmitted)
        connect(m_edit, &QLineEdit::returnPressed, this,
                [this, f = params.onSubmitted] { f(m_edit->text()); });

    TextStyles::apply(m_error, TextStyle{font(), ColorRole::ErrorText}.withPixelSize(12));
    // The label can overlap the box's other content; clicks on it go through.
    m_error->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_error->hide();
    setFocusProxy(m_edit);
}

void AppTextInput::setErrorText(const QString& error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    // Room for the error line under the field only while there is one.
    layout()->setContentsMargins(kPadding, kPadding, kPadding,
                                 error.isEmpty() ? kPadding : kPadding + kErrorRoom);
    m_edit->setAccessibleDescription(error);
    placeError();
}

QString AppTextInput::errorText() const
{
    // isHidden() tests the label's own state. isVisible() would be false while a parent is not
    // shown, and the error would read as empty.
    return m_error->isHidden() ? QString() : m_error->text();
}

void AppTextInput::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeError();
}

void AppTextInput::placeError()
{
    const int h = m_error->sizeHint().height();
    // Leaves 8 pixels at each side and 1 below. In a box 200 by 50 with a 15-pixel label this
    // gives x 8, y 34, width 184.
    m_error->setGeometry(8, height() - h - 1, width() - 16, h);
    // Bottom-left whatever the reading direction.
    m_error->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
}

} // namespace velarin
