#pragma once
#include <QList>
#include <QMap>
#include <QWidget>
#include <functional>

#include "widgets/controls/app_text_input.h"

class QLabel;
class QVBoxLayout;

namespace velarin {

class ActionButton;

// The error text of a field, or an empty text when the input is fine.
using LoginValidator = std::function<QString(const QString&)>;

// Every text of the sign-in card; the screen sets them again after a language switch.
struct LoginMessages
{
    QString userHint;
    QString passwordHint;
    QString confirmPasswordHint;
    QString confirmPasswordError; // the confirmation differs from the password
    QString loginButton;
    QString signupButton;
    QString forgotPasswordButton;
    QString recoverPasswordButton;
    QString recoverPasswordIntro;
    QString recoverPasswordDescription;
    QString goBackButton;
    QString recoverPasswordSuccess;
    QString signUpSuccess;
    QString successTitle;
    QString errorTitle;
    QString additionalSignUpFormDescription;
    QString additionalSignUpSubmitButton;
    QString aboutButton;
};

// One more field of the sign-up's extra step; its text reaches the sign-up under `key`.
struct LoginExtraField
{
    QString key;
    QString label;
    QString icon; // a name of Icons, may be empty
    AppTextInput::Keyboard keyboard = AppTextInput::Keyboard::Text;
    QString defaultValue = {};
    LoginValidator validator = {}; // none: any text
};

// One face of the sign-in card: a column of fields and buttons. Its submit button, or Enter
// in its last field, asks for a submit; the card decides whether one may run and calls
// validate(). After a first validate() every edit checks the fields again.
class LoginFace : public QWidget
{
    Q_OBJECT
public:
    explicit LoginFace(QWidget* parent = nullptr);

    // Checks the fields and shows their errors; true when all are fine.
    bool validate();
    // Checks again when a submit was tried (new texts, a language switch).
    void recheck();
    virtual void setMessages(const LoginMessages& messages) = 0;
    // Where a keyboard user starts on this face.
    virtual QWidget* firstControl() const = 0;

Q_SIGNALS:
    void submitRequested();
    void backRequested();

protected:
    virtual bool check() = 0;

    AppTextInput* addInput(const QString& objectName, AppTextInput::Keyboard keyboard,
                           const QString& icon, bool obscure = false);
    QLabel* addLabel(const QString& objectName, const TextStyle& style);
    // The face's filled submit button.
    ActionButton* addSubmit(const QString& objectName);
    // A text button in bold brand blue, centred (switch, back).
    ActionButton* addLink(const QString& objectName);
    static bool checkField(AppTextInput* input, const LoginValidator& validator);
    // The placeholder, also the field's accessible name.
    static void setHint(AppTextInput* input, const QString& hint);

    QVBoxLayout* m_layout;

private:
    bool m_tried = false;
};

// Sign-in and sign-up: address, password, the password again when signing up, "forgot
// password" when signing in, the submit button and the switch to the other one.
class LoginAuthFace : public LoginFace
{
    Q_OBJECT
public:
    explicit LoginAuthFace(QWidget* parent = nullptr);

    void setSignUp(bool signUp);
    bool isSignUp() const { return m_signUp; }
    void setUserValidator(LoginValidator validator) { m_userValidator = std::move(validator); }
    void setPasswordValidator(LoginValidator validator)
    {
        m_passwordValidator = std::move(validator);
    }
    void setMessages(const LoginMessages& messages) override;
    QWidget* firstControl() const override;

    AppTextInput* userInput() const { return m_user; }
    AppTextInput* passwordInput() const { return m_password; }
    AppTextInput* confirmInput() const { return m_confirm; }

Q_SIGNALS:
    void switchRequested();
    void forgotRequested();

protected:
    bool check() override;

private:
    bool m_signUp = false;
    LoginValidator m_userValidator;
    LoginValidator m_passwordValidator;
    LoginMessages m_messages;
    AppTextInput* m_user;
    AppTextInput* m_password;
    AppTextInput* m_confirm;
    ActionButton* m_forgot;
    ActionButton* m_submit;
    ActionButton* m_switch;
};

// The sign-up's extra step: a description, the extra fields, submit and back.
class LoginExtraFace : public LoginFace
{
    Q_OBJECT
public:
    explicit LoginExtraFace(QWidget* parent = nullptr);

    // Makes the fields (the texts typed so far are dropped).
    void setFields(const QList<LoginExtraField>& fields);
    // Renames a field (language switch), keeping what was typed.
    void setFieldLabel(const QString& key, const QString& label);
    AppTextInput* input(const QString& key) const;
    bool isEmpty() const { return m_fields.isEmpty(); }
    // The texts typed, by key.
    QMap<QString, QString> values() const;
    void setMessages(const LoginMessages& messages) override;
    QWidget* firstControl() const override;

protected:
    bool check() override;

private:
    QList<LoginExtraField> m_fields;
    QList<AppTextInput*> m_inputs;
    QLabel* m_description;
    QVBoxLayout* m_box;
    ActionButton* m_submit;
    ActionButton* m_back;
};

// Password recovery: an intro, the address, what happens next, submit and back.
class LoginRecoverFace : public LoginFace
{
    Q_OBJECT
public:
    explicit LoginRecoverFace(QWidget* parent = nullptr);

    void setUserValidator(LoginValidator validator) { m_userValidator = std::move(validator); }
    void setMessages(const LoginMessages& messages) override;
    QWidget* firstControl() const override;
    AppTextInput* userInput() const { return m_user; }

protected:
    bool check() override;

private:
    LoginValidator m_userValidator;
    QLabel* m_intro;
    AppTextInput* m_user;
    QLabel* m_description;
    ActionButton* m_submit;
    ActionButton* m_back;
};

} // namespace velarin
