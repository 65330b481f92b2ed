/*
 * Implements the login form's faces on a shared base that builds the rows and drives validation.
 * validate() runs the face's own check(), which puts each error on its field and returns whether
 * the face passed; after the first attempt, typing checks again. Submit buttons, and Enter in the
 * last field, emit submitRequested without validating, which is left to the receiver. Captions and
 * hints arrive through setMessages(), the labels of the extra fields through setFields().
 */
#include "widgets/forms/login_faces.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "widgets/controls/buttons.h"
#include "widgets/style/icons.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

LoginFace::LoginFace(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
}

// Also switches recheck() on: no errors appear while the user first fills the form, and after one
// attempt each edit refreshes them.
bool LoginFace::validate()
{
    m_tried = true;
    return check();
}

void LoginFace::recheck()
{
    if (m_tried)
        check();
}

AppTextInput* LoginFace::addInput(const QString& objectName, AppTextInput::Keyboard keyboard,
                                  const QString& icon, bool obscure)
{
    auto* input = new AppTextInput(
        {.hint = {}, .style = TextStyles::detail(), .keyboard = keyboard, .obscureText = obscure});
    input->setObjectName(objectName);
    input->lineEdit()->setObjectName(objectName + QStringLiteral("Edit"));
    input->lineEdit()->setMinimumHeight(32);
    if (!icon.isEmpty())
        input->lineEdit()->addAction(Icons::icon(icon, ColorRole::BrandText),
                                     QLineEdit::LeadingPosition);
    // textEdited fires for typing but not for setText(), so filling a field from code starts no
    // check.
    connect(input->lineEdit(), &QLineEdit::textEdited, this, &LoginFace::recheck);
    m_layout->addWidget(input);
    return input;
}

QLabel* LoginFace::addLabel(const QString& objectName, const TextStyle& style)
{
    QLabel* label = TextStyles::label({}, style, this);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(label);
    return label;
}

ActionButton* LoginFace::addSubmit(const QString& objectName)
{
    ActionButton* button = Buttons::filled({}, ColorRole::Brand);
    button->setObjectName(objectName);
    connect(button, &QAbstractButton::clicked, this, &LoginFace::submitRequested);
    m_layout->addWidget(button);
    return button;
}

// Unlike addSubmit(), this connects nothing: the caller wires the click.
ActionButton* LoginFace::addLink(const QString& objectName)
{
    ActionButton* button = Buttons::text(
        {}, TextStyles::detail().withRole(ColorRole::BrandText).withWeight(QFont::Bold));
    button->setObjectName(objectName);
    m_layout->addWidget(button, 0, Qt::AlignHCenter);
    return button;
}

// An empty error means valid, and it is written to the input as well, replacing an earlier message
// once the value passes. An unset validator accepts everything.
bool LoginFace::checkField(AppTextInput* input, const LoginValidator& validator)
{
    const QString error = validator ? validator(input->text()) : QString();
    input->setErrorText(error);
    return error.isEmpty();
}

// The placeholder is also the accessible name, so a screen reader speaks the same hint that is
// shown.
void LoginFace::setHint(AppTextInput* input, const QString& hint)
{
    input->lineEdit()->setPlaceholderText(hint);
    input->lineEdit()->setAccessibleName(hint);
}

LoginAuthFace::LoginAuthFace(QWidget* parent)
    : LoginFace(parent),
      m_user(addInput(QStringLiteral("loginEmail"), AppTextInput::Keyboard::Email,
                      QStringLiteral("envelope"))),
      m_password(addInput(QStringLiteral("loginPassword"), AppTextInput::Keyboard::Password,
                          QStringLiteral("lock"), true)),
      m_confirm(addInput(QStringLiteral("loginConfirmPassword"), AppTextInput::Keyboard::Password,
                         QStringLiteral("lock"), true)),
      m_forgot(Buttons::text({}, TextStyles::caption().withRole(ColorRole::BrandText))),
      m_submit(nullptr), m_switch(nullptr)
{
    m_forgot->setObjectName(QStringLiteral("loginForgot"));
    // The inputs joined the column in the initializer list, so this button lands under them and,
    // being added before the next two, above the submit button.
    m_layout->addWidget(m_forgot, 0, Qt::AlignHCenter);
    m_submit = addSubmit(QStringLiteral("loginSubmit"));
    m_switch = addLink(QStringLiteral("loginSwitch"));

    connect(m_user->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_password->setFocus(Qt::TabFocusReason); });
    // Enter goes on to the confirm field only when signing up; when logging in that field is
    // hidden and the password is the last one.
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (m_signUp)
            m_confirm->setFocus(Qt::TabFocusReason);
        else
            Q_EMIT submitRequested();
    });
    connect(m_confirm->lineEdit(), &QLineEdit::returnPressed, this, &LoginFace::submitRequested);
    connect(m_switch, &QAbstractButton::clicked, this, &LoginAuthFace::switchRequested);
    connect(m_forgot, &QAbstractButton::clicked, this, &LoginAuthFace::forgotRequested);
    setSignUp(false);
}

// Switches one face between logging in and signing up. The two buttons swap captions: when signing
// up, the submit button shows signupButton and the link loginButton. The confirm field keeps its
// text when hidden but loses its error, so returning to sign-up does not bring back an old one.
void LoginAuthFace::setSignUp(bool signUp)
{
    m_signUp = signUp;
    m_confirm->setVisible(signUp);
    m_forgot->setVisible(!signUp);
    if (!signUp)
        m_confirm->setErrorText({});
    m_submit->setText(signUp ? m_messages.signupButton : m_messages.loginButton);
    m_switch->setText(signUp ? m_messages.loginButton : m_messages.signupButton);
}

void LoginAuthFace::setMessages(const LoginMessages& messages)
{
    m_messages = messages;
    setHint(m_user, messages.userHint);
    setHint(m_password, messages.passwordHint);
    setHint(m_confirm, messages.confirmPasswordHint);
    m_forgot->setText(messages.forgotPasswordButton);
    // Puts the new captions on the two buttons whose text depends on the mode; the mode stays as
    // it is.
    setSignUp(m_signUp);
}

QWidget* LoginAuthFace::firstControl() const
{
    return m_user;
}

bool LoginAuthFace::check()
{
    bool ok = checkField(m_user, m_userValidator);
    // checkField() stands left of && so that it runs even after a failure: with a bad user and a
    // bad password both fields show their errors, where `ok && ...` would stop at the first.
    ok = checkField(m_password, m_passwordValidator) && ok;
    // Skipped when logging in: the confirm field is hidden then and may hold text that does not
    // match.
    if (m_signUp) {
        const bool same = m_confirm->text() == m_password->text();
        m_confirm->setErrorText(same ? QString() : m_messages.confirmPasswordError);
        ok = same && ok;
    }
    return ok;
}

LoginExtraFace::LoginExtraFace(QWidget* parent)
    : LoginFace(parent),
      m_description(addLabel(QStringLiteral("loginExtraDescription"), TextStyles::emphasis())),
      m_box(new QVBoxLayout), m_submit(nullptr), m_back(nullptr)
{
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(10);
    // The box takes its place before the buttons are added, so fields put into it later still
    // appear above them.
    m_layout->addLayout(m_box);
    m_submit = addSubmit(QStringLiteral("loginExtraSubmit"));
    m_back = addLink(QStringLiteral("loginExtraBack"));
    connect(m_back, &QAbstractButton::clicked, this, &LoginFace::backRequested);
}

// Replaces the whole set of fields; what was typed in the old inputs goes with them. m_fields and
// m_inputs run in parallel, the input at index i belonging to the field at i, and the other
// methods rely on that.
void LoginExtraFace::setFields(const QList<LoginExtraField>& fields)
{
    // Deleting a widget also takes it out of its layout, so m_box is empty again.
    qDeleteAll(m_inputs);
    m_inputs.clear();
    m_fields = fields;
    for (int i = 0; i < fields.size(); ++i) {
        const LoginExtraField& field = fields[i];
        AppTextInput* input =
            addInput(QStringLiteral("loginExtra_") + field.key, field.keyboard, field.icon);
        m_box->addWidget(input); // from the face's column into the box, above the buttons
        setHint(input, field.label);
        input->setText(field.defaultValue);
        m_inputs << input;
        // Looks the next input up on the key press, since it does not exist yet while this one is
        // wired. With two fields, Enter in field 0 focuses field 1; in field 1 the test 2 < 2
        // fails and the form is submitted.
        connect(input->lineEdit(), &QLineEdit::returnPressed, this, [this, i] {
            if (i + 1 < m_inputs.size())
                m_inputs[i + 1]->setFocus(Qt::TabFocusReason);
            else
                Q_EMIT submitRequested();
        });
    }
    // Reading order: the new fields come before the buttons, not after everything made before
    // them. The chain starts at the last control in front of the submit button.
    QWidget* previous = m_submit->previousInFocusChain();
    // Steps back over widgets that take no focus. The focus chain is a ring, so arriving at
    // m_submit again means nothing else in it takes the focus; the first field is then linked to
    // no predecessor.
    while (previous && previous != m_submit && previous->focusPolicy() == Qt::NoFocus)
        previous = previous->previousInFocusChain();
    // Links neighbours pair by pair: for fields A and B the Tab order becomes previous, A, B,
    // submit, back.
    for (AppTextInput* input : std::as_const(m_inputs)) {
        if (previous && previous != m_submit)
            QWidget::setTabOrder(previous, input);
        previous = input;
    }
    QWidget::setTabOrder(previous, m_submit);
    QWidget::setTabOrder(m_submit, m_back);
}

// Changes the stored label and the shown hint together and leaves the typed text alone. Every
// field with this key is updated; an unknown key changes nothing.
void LoginExtraFace::setFieldLabel(const QString& key, const QString& label)
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].key != key)
            continue;
        m_fields[i].label = label;
        setHint(m_inputs[i], label);
    }
}

// Returns the first field's input with this key, or null. The pointer is good until the next
// setFields(), which deletes the inputs.
AppTextInput* LoginExtraFace::input(const QString& key) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].key == key)
            return m_inputs[i];
    return nullptr;
}

QMap<QString, QString> LoginExtraFace::values() const
{
    QMap<QString, QString> values;
    // insert() overwrites, so of two fields with the same key the later one's text is returned.
    for (int i = 0; i < m_fields.size(); ++i)
        values.insert(m_fields[i].key, m_inputs[i]->text());
    return values;
}

void LoginExtraFace::setMessages(const LoginMessages& messages)
{
    m_description->setText(messages.additionalSignUpFormDescription);
    m_submit->setText(messages.additionalSignUpSubmitButton);
    m_back->setText(messages.goBackButton);
}

QWidget* LoginExtraFace::firstControl() const
{
    // With no fields the focus goes to the submit button; the cast gives both branches one pointer
    // type.
    return m_inputs.isEmpty() ? static_cast<QWidget*>(m_submit) : m_inputs.first();
}

bool LoginExtraFace::check()
{
    // As in the other faces, a failed field does not stop the loop, so all errors show at once;
    // with no fields the check passes.
    bool ok = true;
    for (int i = 0; i < m_fields.size(); ++i)
        ok = checkField(m_inputs[i], m_fields[i].validator) && ok;
    return ok;
}

// The initializers add the rows, and C++ runs them in the order the members are declared in the
// class, so reordering those declarations reorders the rows on screen.
LoginRecoverFace::LoginRecoverFace(QWidget* parent)
    : LoginFace(parent), m_intro(addLabel(QStringLiteral("loginRecoverIntro"),
                                          TextStyles::body().withWeight(QFont::Bold))),
      m_user(addInput(QStringLiteral("loginRecoverEmail"), AppTextInput::Keyboard::Email,
                      QStringLiteral("envelope"))),
      m_description(addLabel(QStringLiteral("loginRecoverDescription"),
                             TextStyles::caption().withRole(ColorRole::MutedText))),
      m_submit(addSubmit(QStringLiteral("loginRecoverSubmit"))),
      m_back(addLink(QStringLiteral("loginRecoverBack")))
{
    connect(m_user->lineEdit(), &QLineEdit::returnPressed, this, &LoginFace::submitRequested);
    connect(m_back, &QAbstractButton::clicked, this, &LoginFace::backRequested);
}

void LoginRecoverFace::setMessages(const LoginMessages& messages)
{
    setHint(m_user, messages.userHint);
    m_intro->setText(messages.recoverPasswordIntro);
    m_description->setText(messages.recoverPasswordDescription);
    m_submit->setText(messages.recoverPasswordButton);
    m_back->setText(messages.goBackButton);
}

QWidget* LoginRecoverFace::firstControl() const
{
    return m_user;
}

bool LoginRecoverFace::check()
{
    return checkField(m_user, m_userValidator);
}

} // namespace velarin
