/*
 * Connects the login form card to the account flows and leads on to the home shell. The form calls
 * one of three routines; each normalises the e-mail, starts its flow and lets report() turn the
 * outcome into what the form expects: nothing for success, or an error key. A successful outcome
 * leaves its push id in m_notiId, which complete() reads when the form's submit animation has
 * ended. Skipping goes to the home shell without any account request.
 */
#include "screens/login/login_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QTimer>

#include "api/error_texts.h"
#include "core/logging.h"
#include "core/number_display.h"
#include "core/translation.h"
#include "screens/about/about_screen.h"
#include "screens/home/home_screen.h"
#include "screens/login/field_rules.h"
#include "widgets/controls/buttons.h"
#include "widgets/forms/login_form_card.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/text_styles.h"

namespace velarin {

namespace {

// These keys tie three places together: the field definitions, the relabelling in retranslate()
// and the lookup in signUpUser(). They are not translated, so a change of language leaves them
// valid.
const QString kUsernameKey = QStringLiteral("Username");
const QString kPhoneKey = QStringLiteral("Phone");

// Shown after sign-in on a device without push notifications; fixed Arabic, not translated.
const QString kNoNotifications =
    QStringLiteral(" لن يتم استقبال اشعارات بسبب ان الجهاز لا يدعم ذلك");

// The error text in the digits shown (a length range).
LoginFormCard::Validator adapt(std::optional<QString> (*validator)(const std::optional<QString>&),
                               const NumberDisplay& numbers)
{
    // The form works with plain strings, so "no error" becomes an empty one. The text is always
    // present here, which means an empty field gets notEmpty rather than the absent-value branch
    // of validate(). numbers is held by reference and has to outlive the form.
    return [validator, &numbers](const QString& text) {
        return numbers.digits(validator(text).value_or(QString()));
    };
}

// A coroutine, so that both arms of the routines' conditional yield the same task type.
QCoro::Task<std::optional<QString>> screenGone()
{
    co_return ErrorTexts::key(ErrorTexts::Text::Unknown);
}

} // namespace

LoginScreen::LoginScreen(ScreenContext context, const AccountServices& account, bool loginRequired,
                         QWidget* parent)
    : Page(parent), m_context(std::move(context)), m_loginRequired(loginRequired),
      m_form(new LoginFormCard),
      m_skip(Buttons::text({}, TextStyles::title().withRole(ColorRole::OnBrand))),
      m_signIn(account), m_signUp(account), m_recovery(account)
{
    setObjectName(QStringLiteral("loginScreen"));
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    // Form and skip button share cell 0,0, which lets the button lie over the form instead of
    // taking space from it.
    grid->addWidget(m_form, 0, 0);
    // Bottom-left in both reading directions; on top of the form.
    grid->addWidget(m_skip, 0, 0, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignBottom);
    m_skip->setObjectName(QStringLiteral("loginSkip"));
    m_skip->setContentsMargins(8, 8, 8, 8);
    setBody(body);

    m_form->setTitle(QStringLiteral("فيلارين"));
    m_form->setLogo(QStringLiteral(":/assets/Images/radius_logo.png"));
    m_form->setUserValidator(adapt(&LoginScreen::defaultEmailValidator, m_context.numbers));
    m_form->setPasswordValidator(adapt(&LoginScreen::defaultPasswordValidator, m_context.numbers));
    // The username has no validator, so this screen sets no rule for it; the phone is checked by
    // defaultPhoneValidator().
    m_form->setExtraFields({
        {.key = kUsernameKey,
         .label = Velarin::tr("Username"),
         .icon = QStringLiteral("user"),
         .keyboard = AppTextInput::Keyboard::Text},
        {.key = kPhoneKey,
         .label = Velarin::tr("Phone"),
         .icon = QStringLiteral("phone"),
         .keyboard = AppTextInput::Keyboard::Phone,
         .validator = adapt(&LoginScreen::defaultPhoneValidator, m_context.numbers)},
    });
    // Plain lambdas handing over to member coroutines: a coroutine lambda's captures die
    // with the form, which may happen while a request is out.
    QPointer<LoginScreen> self(this);
    m_form->setRoutines({
        .login =
            [self](const QString& name, const QString& password) {
                return self ? self->authUser(name, password) : screenGone();
            },
        .signUp =
            [self](const QString& name, const QString& password,
                   const QMap<QString, QString>& extra) {
                return self ? self->signUpUser(name, password, extra) : screenGone();
            },
        .recover =
            [self](const QString& name) {
                return self ? self->recoverPassword(name) : screenGone();
            },
    });
    connect(m_form, &LoginFormCard::submitAnimationCompleted, this, &LoginScreen::complete);
    connect(m_form, &LoginFormCard::aboutRequested, this, &LoginScreen::openAbout);
    connect(m_skip, &QAbstractButton::clicked, this, &LoginScreen::skip);
    // The skip button was built without text, so this call gives it its first caption as well as
    // filling the form's messages.
    retranslate();
    // Focus given to the page goes on to the e-mail field.
    setFocusProxy(m_form->userInput());
}

LoginScreen::~LoginScreen() = default;

// Runs at construction and on each language change. It rebuilds the whole set of messages, so a
// new text has to be added here to follow the language. The extra fields are relabelled by key,
// without defining them again.
void LoginScreen::retranslate()
{
    LoginFormCard::Messages m;
    m.userHint = Velarin::tr("Email");
    m.passwordHint = Velarin::tr("Password");
    m.confirmPasswordHint = Velarin::tr("Confirm Password");
    m.confirmPasswordError = ErrorTexts::mismatch();
    m.loginButton = Velarin::tr("Login");
    m.signupButton = Velarin::tr("Register");
    m.forgotPasswordButton = Velarin::tr("Did you forget your password?");
    m.recoverPasswordButton = Velarin::tr("Recover");
    m.recoverPasswordIntro = Velarin::tr("Reset your password here");
    m.recoverPasswordDescription = Velarin::tr("We will send you an email to recover");
    m.goBackButton = Velarin::tr("Back");
    m.recoverPasswordSuccess = Velarin::tr("Success");
    m.signUpSuccess = Velarin::tr("Success");
    m.successTitle = Velarin::tr("Success");
    m.errorTitle = Velarin::tr("Error");
    m.additionalSignUpFormDescription =
        Velarin::tr("Please fill in this form to complete the signup");
    m.additionalSignUpSubmitButton = Velarin::tr("Submit");
    m.aboutButton = Velarin::tr("About");
    m_form->setMessages(m);
    m_form->setExtraFieldLabel(kUsernameKey, Velarin::tr("Username"));
    m_form->setExtraFieldLabel(kPhoneKey, Velarin::tr("Phone"));
    m_skip->setText(Velarin::tr("Skip >>"));
}

void LoginScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    Page::changeEvent(event);
}

void LoginScreen::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    if (m_loginRequired && !m_warned) {
        // Set before the timer starts, because the page can be shown more than once and the
        // warning is meant for the first time only. With this as its context, the timer does
        // nothing if the page is deleted before it fires.
        m_warned = true;
        // After the first frame, over the form.
        QTimer::singleShot(0, this, [this] {
            AnimatedDialog::open(this, AnimatedDialog::Type::Warning, Velarin::tr("Warning"),
                                 Velarin::tr("You have to login first"), {{Velarin::tr("Ok")}});
        });
    }
}

bool LoginScreen::isSubmitting() const
{
    return m_form->isBusy();
}

// Back goes to the form first, and its answer is returned as the page's own.
bool LoginScreen::handleBack()
{
    return m_form->back();
}

std::optional<QString> LoginScreen::defaultEmailValidator(const std::optional<QString>& value)
{
    return FieldRules::validate(value, ValidateType::Email);
}

// Five characters give the range error and six pass. An absent password gives no error, since
// validate() returns before it looks at the limits.
std::optional<QString> LoginScreen::defaultPasswordValidator(const std::optional<QString>& value)
{
    return FieldRules::validate(value, ValidateType::Password, 6, 25);
}

std::optional<QString> LoginScreen::defaultPhoneValidator(const std::optional<QString>& value)
{
    return FieldRules::validate(value, ValidateType::Phone);
}

// Waits for a flow and reduces its outcome to the form's terms. It reaches the page only through
// the guarded pointer, because the page may be deleted during the wait; the flow's task is taken
// by value and so lives as long as this coroutine.
QCoro::Task<std::optional<QString>> LoginScreen::report(QPointer<LoginScreen> screen,
                                                        QCoro::Task<AccountOutcome> flow)
{
    const AccountOutcome outcome = co_await flow;
    switch (outcome.kind) {
    case AccountOutcome::Kind::Done:
        // Kept for the notice after the success animation; the screen may have gone.
        if (screen)
            screen->m_notiId = outcome.pushId;
        // No value means success to the form.
        co_return std::nullopt;
    case AccountOutcome::Kind::Failed:
        // The form translates it as it shows it.
        co_return outcome.failure.key();
    case AccountOutcome::Kind::Busy:
        break;
    }
    // The form sends nothing while a routine runs; a second request is a fault.
    qCWarning(lcUi) << "account request while another runs";
    co_return ErrorTexts::key(ErrorTexts::Text::Unknown);
}

// The address is normalised again because the validator checked a normalised copy while the form
// still holds the text as typed. Without this, an address typed with capitals would pass the check
// and be sent with them.
QCoro::Task<std::optional<QString>> LoginScreen::authUser(const QString& name,
                                                          const QString& password)
{
    return report(this, m_signIn.run(FieldRules::normalEmail(name), password));
}

QCoro::Task<std::optional<QString>> LoginScreen::signUpUser(const QString& name,
                                                            const QString& password,
                                                            const QMap<QString, QString>& extra)
{
    // A key missing from the map gives an empty string, not an error.
    return report(this, m_signUp.run(FieldRules::normalEmail(name), password,
                                     extra.value(kUsernameKey), extra.value(kPhoneKey)));
}

QCoro::Task<std::optional<QString>> LoginScreen::recoverPassword(const QString& name)
{
    return report(this, m_recovery.run(FieldRules::normalEmail(name)));
}

void LoginScreen::complete()
{
    // An empty push id brings the notice. It is shown before the page is replaced, while this
    // screen is still in place to anchor it.
    if (m_notiId.isEmpty())
        SnackBar::show(this, kNoNotifications);
    if (Navigator* nav = navigator())
        nav->replaceTop(new HomeScreen(m_context));
}

void LoginScreen::skip()
{
    // The home screen is created only when there is a navigator to take it, so none is left
    // without an owner; without a navigator the tap does nothing. This replaces all pages, whereas
    // complete() replaces the top one.
    if (Navigator* nav = navigator())
        nav->replaceAll(new HomeScreen(m_context));
}

void LoginScreen::openAbout()
{
    // Pushed on top, so the login page stays beneath; the about page gets just the bloc, not the
    // whole context.
    if (Navigator* nav = navigator())
        nav->push(new AboutScreen(m_context.bloc));
}

} // namespace velarin
