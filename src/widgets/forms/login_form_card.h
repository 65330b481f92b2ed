#pragma once
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "widgets/forms/login_faces.h"

class QFrame;
class QLabel;
class QStackedWidget;

namespace velarin {

class ActionButton;
class SnackBar;
class Spinner;

// The sign-in form: a card on a brand-blue page showing one face at a time: sign-in or
// sign-up, the sign-up's extra step, password recovery. It checks the face's fields, runs
// the owner's routines and shows their outcome as a notice over the form titled with the
// success or error title; a routine's error is a translation key, shown in the language of the
// moment and again after a language switch. A successful sign-in or sign-up plays a short
// success animation, then emits submitAnimationCompleted().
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

    // std::nullopt: the routine succeeded; a text: the translation key of the error to show.
    using Result = std::optional<QString>;
    using Validator = LoginValidator;
    using Messages = LoginMessages;
    using ExtraField = LoginExtraField;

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

    // The notice showing over the form (null when none), for tests and screen readers.
    SnackBar* notice() const;
    QString noticeTitle() const;
    QString noticeText() const;

    // The form's fields, by role; extra fields by key.
    AppTextInput* userInput() const { return m_auth->userInput(); }
    AppTextInput* passwordInput() const { return m_auth->passwordInput(); }
    AppTextInput* confirmInput() const { return m_auth->confirmInput(); }
    AppTextInput* recoverInput() const { return m_recover->userInput(); }
    AppTextInput* extraInput(const QString& key) const { return m_extra->input(key); }

Q_SIGNALS:
    void submitAnimationCompleted();
    void aboutRequested();
    void faceChanged(LoginFormCard::Face face);
    void noticeShown(bool success, const QString& title, const QString& text);

private:
    void submitAuth();
    void submitExtra();
    void submitRecover();
    void runLogin(const QString& user, const QString& password);
    void runSignUp(const QString& user, const QString& password,
                   const QMap<QString, QString>& extra);
    // Sign-in and sign-up: busy while the routine runs; its failure text as a notice; on
    // success the notice, if any, and the success mark. Arguments by value: the run outlives
    // the caller's frame.
    QCoro::Task<> runAccount(std::function<QCoro::Task<Result>()> start, const char* what,
                             QString successNotice);
    QCoro::Task<> runRecover(QString user);
    QCoro::Task<std::optional<Result>> settle(QCoro::Task<Result>& routine, const char* what);

    LoginFace* faceWidget(Face face) const;
    void setBusy(bool busy);
    // A failure's text is a translation key; a success's is shown as given.
    void showNotice(bool success, const QString& text);
    void playSuccess();
    void applyMessages();

    Messages m_messages;
    Routines m_routines;

    Face m_face = Face::SignIn;
    bool m_busy = false;
    std::chrono::milliseconds m_successAnimation = kSuccessAnimation;

    QLabel* m_logo;
    QLabel* m_title;
    QFrame* m_card;
    QStackedWidget* m_faces;
    LoginAuthFace* m_auth;
    LoginExtraFace* m_extra;
    LoginRecoverFace* m_recover;
    Spinner* m_spinner;
    QLabel* m_success;
    ActionButton* m_about;
};

} // namespace velarin
