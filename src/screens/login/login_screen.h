#pragma once
#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <optional>

#include "screens/screen_context.h"
#include "state/account_flows.h"
#include "widgets/frame/page.h"

namespace velarin {

class ActionButton;
class LoginFormCard;

// Sign-in, sign-up and password recovery, and "Skip >>" for a visitor. The form's routines
// run the account flows and show what they report.
// loginRequired: a visitor was sent here (from a course); a warning says so first.
class LoginScreen : public Page
{
    Q_OBJECT
public:
    LoginScreen(ScreenContext context, const AccountServices& account, bool loginRequired,
                QWidget* parent = nullptr);
    ~LoginScreen() override;

    bool loginRequired() const { return m_loginRequired; }
    LoginFormCard* form() const { return m_form; }
    ActionButton* skipButton() const { return m_skip; }
    // A routine runs or the form plays its success animation.
    bool isSubmitting() const;
    // The push-notification id sent with the last sign-in or sign-up ("" before any).
    const QString& notiId() const { return m_notiId; }

    // The form's validators: an error text or nothing.
    static std::optional<QString> defaultEmailValidator(const std::optional<QString>& value);
    static std::optional<QString> defaultPasswordValidator(const std::optional<QString>& value);
    static std::optional<QString> defaultPhoneValidator(const std::optional<QString>& value);

    // The form's routines; nothing means success, a text is the key of the error the form
    // shows (translated as it shows it).
    QCoro::Task<std::optional<QString>> authUser(const QString& name, const QString& password);
    QCoro::Task<std::optional<QString>> signUpUser(const QString& name, const QString& password,
                                                   const QMap<QString, QString>& extra);
    QCoro::Task<std::optional<QString>> recoverPassword(const QString& name);

    bool handleBack() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    // After a successful sign-in or sign-up: the notifications notice where there is no
    // push id, then the home shell in place of this page.
    void complete();
    void skip();
    void openAbout();

    // A flow's outcome as the form takes it; the push id sent is kept for complete().
    static QCoro::Task<std::optional<QString>> report(QPointer<LoginScreen> screen,
                                                      QCoro::Task<AccountOutcome> flow);

    const ScreenContext m_context;
    bool m_loginRequired;
    bool m_warned = false;
    QString m_notiId;
    LoginFormCard* m_form;
    ActionButton* m_skip;
    SignInFlow m_signIn;
    SignUpFlow m_signUp;
    RecoveryFlow m_recovery;
};

} // namespace velarin
