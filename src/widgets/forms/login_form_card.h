#pragma once
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "widgets/controls/app_text_input.h"

class ActionButton;
class QFrame;
class QLabel;
class QStackedWidget;
class QTimer;
class Spinner;

// The sign-in form: a card on a brand-blue page with a sign-in face, a sign-up face (with
// an extra step for additional fields) and a password-recovery face. It validates its
// fields, runs the owner's routines and shows their outcome as a notice titled with the
// success or error title. A successful sign-in or sign-up plays a short success animation,
// then emits submitAnimationCompleted().
//
//   card->setRoutines({.login = [this](QString user, QString pw) { return authUser(user, pw); },
//                      .signUp = ..., .recover = ...});
//   connect(card, &LoginFormCard::submitAnimationCompleted, this, &LoginScreen::complete);
//
// Keyboard: Tab follows the fields in reading order, Enter moves to the next field and
// submits from the last one, Esc (through the owner's back handling) leaves the sign-up,
// extra and recovery faces.
class LoginFormCard : public QWidget
{
    Q_OBJECT
public:
    enum class Face { SignIn, SignUp, Extra, Recover };
    Q_ENUM(Face)

    // std::nullopt: the routine succeeded; a text: the error to show.
    using Result = std::optional<QString>;
    // The error text of a field, or an empty text when the input is fine.
    using Validator = std::function<QString(const QString&)>;

    struct Messages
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

    // One more field of the sign-up's extra step; its text reaches signUp under `key`.
    struct ExtraField
    {
        QString key;
        QString label;
        QString icon; // a name of Icons, may be empty
        AppTextInput::Keyboard keyboard = AppTextInput::Keyboard::Text;
        QString defaultValue = {};
        Validator validator = {}; // none: any text
    };

    struct Routines
    {
        std::function<QCoro::Task<Result>(QString user, QString password)> login;
        std::function<QCoro::Task<Result>(QString user, QString password,
                                          QMap<QString, QString> extra)>
            signUp;
        std::function<QCoro::Task<Result>(QString user)> recover;
    };

    static constexpr std::chrono::milliseconds kSuccessAnimation{700};
    static constexpr std::chrono::milliseconds kNoticeDuration{4000};

    explicit LoginFormCard(QWidget* parent = nullptr);
    ~LoginFormCard() override;

    void setTitle(const QString& title);
    void setLogo(const QString& resourcePath);
    // Sets every text of the form; call again after a language switch.
    void setMessages(const Messages& messages);
    void setUserValidator(Validator validator);
    void setPasswordValidator(Validator validator);
    // Makes the extra step's fields (the texts typed so far are dropped).
    void setExtraFields(const QList<ExtraField>& fields);
    // Renames an extra field (language switch), keeping what was typed.
    void setExtraFieldLabel(const QString& key, const QString& label);
    void setRoutines(Routines routines);

    Face face() const { return m_face; }
    void setFace(Face face);
    // Goes one face back (sign-up, extra step, recovery → the previous face).
    // False on the sign-in face: nothing to go back to.
    bool back();

    // A routine runs or the success animation plays.
    bool isBusy() const { return m_busy; }
    // How long the success mark shows before submitAnimationCompleted (kSuccessAnimation
    // unless a test wants it short).
    void setSuccessAnimation(std::chrono::milliseconds duration) { m_successAnimation = duration; }

    // The notice showing (null when none), for tests and screen readers.
    QFrame* notice() const;
    QString noticeTitle() const;
    QString noticeText() const;

    // The form's fields, by role; extra fields by key.
    AppTextInput* userInput() const { return m_user; }
    AppTextInput* passwordInput() const { return m_password; }
    AppTextInput* confirmInput() const { return m_confirm; }
    AppTextInput* recoverInput() const { return m_recoverUser; }
    AppTextInput* extraInput(const QString& key) const;

Q_SIGNALS:
    void submitAnimationCompleted();
    void aboutRequested();
    void faceChanged(LoginFormCard::Face face);
    void noticeShown(bool success, const QString& title, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildAuthFace();
    QWidget* buildExtraFace();
    QWidget* buildRecoverFace();
    AppTextInput* makeInput(const QString& objectName, AppTextInput::Keyboard keyboard,
                            const QString& icon, bool obscure = false);

    // Validation; true when the face's fields are all fine. Shows the errors.
    bool validateAuth();
    bool validateExtra();
    bool validateRecover();

    void submitAuth();
    void submitExtra();
    void submitRecover();
    QCoro::Task<> runLogin(QString user, QString password);
    QCoro::Task<> runSignUp(QString user, QString password, QMap<QString, QString> extra);
    QCoro::Task<> runRecover(QString user);
    QCoro::Task<std::optional<Result>> settle(QCoro::Task<Result>& routine, const char* what);

    void setBusy(bool busy);
    void showNotice(bool success, const QString& text);
    void hideNotice();
    void placeNotice();
    void playSuccess();
    void applyMessages();

    Messages m_messages;
    Validator m_userValidator;
    Validator m_passwordValidator;
    Routines m_routines;
    QList<ExtraField> m_extraFields;

    Face m_face = Face::SignIn;
    bool m_busy = false;
    std::chrono::milliseconds m_successAnimation = kSuccessAnimation;
    bool m_authTried = false; // after a first submit every edit revalidates
    bool m_extraTried = false;
    bool m_recoverTried = false;

    QLabel* m_logo;
    QLabel* m_title;
    QFrame* m_card;
    QStackedWidget* m_faces;
    QWidget* m_authFace = nullptr;
    QWidget* m_extraFace = nullptr;
    QWidget* m_recoverFace = nullptr;

    AppTextInput* m_user = nullptr;
    AppTextInput* m_password = nullptr;
    AppTextInput* m_confirm = nullptr;
    ActionButton* m_forgot = nullptr;
    ActionButton* m_submit = nullptr;
    ActionButton* m_switch = nullptr;

    QLabel* m_extraDescription = nullptr;
    QWidget* m_extraBox = nullptr;
    QList<AppTextInput*> m_extraInputs;
    ActionButton* m_extraSubmit = nullptr;
    ActionButton* m_extraBack = nullptr;

    QLabel* m_recoverIntro = nullptr;
    AppTextInput* m_recoverUser = nullptr;
    QLabel* m_recoverDescription = nullptr;
    ActionButton* m_recoverSubmit = nullptr;
    ActionButton* m_recoverBack = nullptr;

    Spinner* m_spinner;
    QLabel* m_success;
    ActionButton* m_about;

    QFrame* m_notice;
    QLabel* m_noticeTitle;
    QLabel* m_noticeText;
    QTimer* m_noticeTimer;
};
