/*
 * Signs a user in, registers a new one or asks for password recovery, all from one form. The form
 * calls routines that hand over to authUser, signUpUser and recoverPassword, which finish with
 * nothing on success or with a text that tells what failed. The first two check the connection,
 * take the push and device ids, send the request and pass an accepted reply to signIn, which
 * stores the token and tells the home bloc. When the form reports its animation completed,
 * complete puts the home screen in place.
 */
#include "screens/opening/login_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QSysInfo>
#include <QTimer>

#include "api/er.h"
#include "api/home_data_source.h"
#include "app/app_bloc.h"
#include "app/app_context.h"
#include "core/connectivity_checker.h"
#include "core/logging.h"
#include "core/number_display.h"
#include "core/platform.h"
#include "core/push_service.h"
#include "core/secret_store.h"
#include "core/student_store.h"
#include "core/translation.h"
#include "models/json_decode.h"
#include "models/main_api_model.h"
#include "screens/home/home_screen.h"
#include "screens/opening/util_validator.h"
#include "state/home_bloc.h"
#include "widgets/buttons.h"
#include "widgets/dialogs.h"
#include "widgets/login_form_card.h"
#include "widgets/my_text.h"
#include "widgets/navigator.h"
#include "widgets/snack_bar.h"

#if __has_include("screens/about/about_screen.h")
#include "screens/about/about_screen.h"
// Defined only when the header exists, so openAbout compiles either way: with it the page is
// pushed, without it a log line is written.
#define VELARIN_HAS_ABOUT_SCREEN 1
#endif

namespace {

// These keys tie three places together: the extra fields given to the form, their labels in
// retranslate, and the values read back in signUpUser. They are identifiers and stay the same in
// every language.
const QString kUsernameKey = QStringLiteral("Username");
const QString kPhoneKey = QStringLiteral("Phone");

// Shown after sign-in on a device without push notifications; fixed Arabic, not translated.
const QString kNoNotifications =
    QStringLiteral(" لن يتم استقبال اشعارات بسبب ان الجهاز لا يدعم ذلك");

// The validators report "no error" as an empty optional, while the form's validator type returns a
// plain string. An accepted text therefore becomes an empty string, and an error text passes
// through unchanged.
LoginFormCard::Validator adapt(std::optional<QString> (*validator)(const std::optional<QString>&))
{
    return [validator](const QString& text) { return validator(text).value_or(QString()); };
}

// The reply as an envelope; a reply that is not one is an unknown error.
std::optional<MainApiModel> envelopeOf(const QJsonValue& reply)
{
    try {
        return MainApiModel::fromReply(reply);
    } catch (const DecodeError& e) {
        qCWarning(lcUi) << "reply cannot be read:" << e.what();
        return std::nullopt;
    }
}

// The reply's own text, or "Unknown Error" when it has none.
QString messageOrUnknown(const MainApiModel& envelope)
{
    return envelope.message.isEmpty() ? Er::error() : translate(envelope.message);
}

// A coroutine rather than a plain value, so that both branches of the "?:" in the form's routines
// have the same task type when the screen no longer exists.
QCoro::Task<std::optional<QString>> screenGone()
{
    co_return Er::error();
}

// An AppContext must exist before this is called. The assertion is compiled out when Qt's debug
// checks are off, and the pointer is dereferenced either way.
AppContext& context()
{
    Q_ASSERT_X(AppContext::current(), "LoginScreen", "no AppContext");
    return *AppContext::current();
}

} // namespace

LoginScreen::LoginScreen(bool loginRequired, QWidget* parent)
    : Page(parent), m_loginRequired(loginRequired), m_form(new LoginFormCard),
      m_skip(Buttons::text({}, MyText::title().withColor(Qt::white)))
{
    setObjectName(QStringLiteral("loginScreen"));
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_form, 0, 0);
    // Bottom-left in both reading directions; on top of the form.
    grid->addWidget(m_skip, 0, 0, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignBottom);
    m_skip->setObjectName(QStringLiteral("loginSkip"));
    m_skip->setContentsMargins(8, 8, 8, 8);
    setBody(body);

    m_form->setTitle(QStringLiteral("فيلارين"));
    m_form->setLogo(QStringLiteral(":/assets/Images/radius_logo.png"));
    m_form->setUserValidator(adapt(&LoginScreen::defaultEmailValidator));
    m_form->setPasswordValidator(adapt(&LoginScreen::defaultPasswordValidator));
    m_form->setExtraFields({
        {.key = kUsernameKey,
         .label = Velarin::tr("Username"),
         .icon = QStringLiteral("user"),
         .keyboard = AppTextInput::Keyboard::Text},
        {.key = kPhoneKey,
         .label = Velarin::tr("Phone"),
         .icon = QStringLiteral("phone"),
         .keyboard = AppTextInput::Keyboard::Phone,
         .validator = adapt(&LoginScreen::defaultPhoneValidator)},
    });
    // Plain lambdas handing over to member coroutines: a coroutine lambda's captures die
    // with the form, which may happen while a request is out.
    QPointer<LoginScreen> self(this);
    m_form->setRoutines({
        .login =
            [self](QString name, QString password) {
                return self ? self->authUser(name, password) : screenGone();
            },
        .signUp =
            [self](QString name, QString password, QMap<QString, QString> extra) {
                return self ? self->signUpUser(name, password, extra) : screenGone();
            },
        .recover =
            [self](QString name) { return self ? self->recoverPassword(name) : screenGone(); },
    });
    connect(m_form, &LoginFormCard::submitAnimationCompleted, this, &LoginScreen::complete);
    connect(m_form, &LoginFormCard::aboutRequested, this, &LoginScreen::openAbout);
    connect(m_skip, &QAbstractButton::clicked, this, &LoginScreen::skip);
    // Runs after setExtraFields because it sets labels on those fields by key. It also gives the
    // skip button its text, which was created empty.
    retranslate();
    setFocusProxy(m_form->userInput());
}

LoginScreen::~LoginScreen() = default;

// Builds the whole set of messages anew and hands it over in one call. The labels of the extra
// fields and the skip button are not part of that set, so they are written separately; a new text
// on this screen has to be added here to follow a language change.
void LoginScreen::retranslate()
{
    LoginFormCard::Messages m;
    m.userHint = Velarin::tr("Email");
    m.passwordHint = Velarin::tr("Password");
    m.confirmPasswordHint = Velarin::tr("Confirm Password");
    m.confirmPasswordError = Er::mismatch();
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
    // A page gets a show event each time it is shown again, so m_warned limits the warning to the
    // first time. With this as the timer's context object, the dialog is dropped if the screen is
    // destroyed before the timer fires.
    if (m_loginRequired && !m_warned) {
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

bool LoginScreen::handleBack()
{
    return m_form->back();
}

std::optional<QString> LoginScreen::defaultEmailValidator(const std::optional<QString>& value)
{
    return UtilValidator::validate(value, ValidateType::Email);
}

std::optional<QString> LoginScreen::defaultPasswordValidator(const std::optional<QString>& value)
{
    return UtilValidator::validate(value, ValidateType::Password, 6, 25);
}

std::optional<QString> LoginScreen::defaultPhoneValidator(const std::optional<QString>& value)
{
    return UtilValidator::validate(value, ValidateType::Phone);
}

// On a desktop the push service is not asked and the fixed text stands in for an id, so the id is
// never empty there and complete shows no notice about notifications. Elsewhere an empty string
// means that the service has no id.
QString LoginScreen::pushUserId()
{
    if (isDesktop(currentPlatform()))
        return QStringLiteral("windows");
    return context().pushService().userId().value_or(QString());
}

// A device id from the configuration wins over the machine's own. Qt returns an empty machine id
// when it cannot determine one, and takeIds then refuses to go on.
QString LoginScreen::deviceId()
{
    const QString configured = context().config().deviceId;
    if (!configured.isEmpty())
        return configured;
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}

// Turns an accepted reply into a signed-in session. It needs a token and a data object; when
// either is missing, or the user cannot be decoded, the result is an error text and nothing has
// been stored.
std::optional<QString> LoginScreen::signIn(const QJsonValue& reply)
{
    const std::optional<MainApiModel> envelope = envelopeOf(reply);
    if (!envelope || envelope->accessToken.isEmpty() || !envelope->data.isObject())
        return Er::error();
    LoginModel user;
    // Decoded before anything is written, so a reply with a good token but an unreadable user does
    // not leave a half signed-in session behind.
    try {
        user = LoginModel::fromJson(envelope->data.toObject());
    } catch (const DecodeError& e) {
        qCWarning(lcUi) << "signed-in user cannot be read:" << e.what();
        return Er::error();
    }
    AppContext& ctx = context();
    ctx.session().token = envelope->accessToken;
    ctx.secretStore().writeToken(envelope->accessToken);
    // A lecture opened right after this is already marked for this student.
    StudentStore::setWaterMark(ctx.session(), user.watermark);
    // Sent last, when the token and the watermark are in place, so that whatever reacts to the
    // login finds the session complete.
    AppBloc::homeBloc().add(OnLogin{user});
    return std::nullopt;
}

// Fetches both ids, with different weight: an empty push id is accepted and merely leads to a
// notice later, while an empty device id ends the attempt with the returned text. The screen comes
// as a weak pointer because this runs after a wait.
std::optional<QString> LoginScreen::takeIds(const QPointer<LoginScreen>& screen, QString& notiId,
                                            QString& device)
{
    notiId = pushUserId();
    // Kept for the snack bar after success; the screen may have gone while we waited.
    if (screen)
        screen->m_notiId = notiId;
    device = deviceId();
    if (device.isEmpty())
        return Er::deviceID();
    return std::nullopt;
}

// The arguments are taken by value so that the coroutine owns them across its waits; references to
// the form's strings could dangle by then.
QCoro::Task<std::optional<QString>> LoginScreen::authUser(QString name, QString password)
{
    name = UtilValidator::normalEmail(name);
    qCDebug(lcUi).noquote() << "Name: " + name;
    // Made before the first co_await, while the screen certainly exists. Afterwards it tells
    // whether the screen was destroyed during the wait.
    QPointer<LoginScreen> self(this);
    if (!co_await context().connectivityChecker().hasConnection())
        co_return Er::networkError();
    QString notiId;
    QString device;
    if (std::optional<QString> refused = takeIds(self, notiId, device))
        co_return refused;

    const AppConfig& config = context().config();
    // A local of the coroutine, so it lives on in the coroutine's frame until the awaited request
    // has finished.
    HomeDataSource ds(context().httpManager());
    // (One co_await per statement: GCC 12 mishandles co_await inside "?:".)
    QJsonValue reply;
    // In demo mode the typed name and password are not sent; the account from the configuration is
    // used. Otherwise digits typed in another script are converted in the password before it goes
    // out.
    if (session().isDemo)
        reply =
            co_await ds.login(config.demoEmail, config.demoPassword, config.demoPassword, notiId);
    else
        reply = co_await ds.login(name, convertNumber2english(password), device, notiId);

    const std::optional<MainApiModel> envelope = envelopeOf(reply);
    if (!envelope)
        co_return Er::error();
    // A sign-in that worked carries neither field errors nor a message.
    if (envelope->errors)
        co_return Er::forFieldErrors(*envelope->errors, !envelope->isError())
            .value_or(messageOrUnknown(*envelope));
    // A message counts as a refusal here even when the envelope is not marked as an error. A reply
    // with no field errors and an empty message is the one case that goes on to signIn.
    if (!envelope->message.isEmpty())
        co_return translate(envelope->message);
    co_return signIn(reply);
}

QCoro::Task<std::optional<QString>> LoginScreen::signUpUser(QString name, QString password,
                                                            QMap<QString, QString> extra)
{
    name = UtilValidator::normalEmail(name);
    QStringList fields;
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        fields << it.key() + QStringLiteral(": ") + it.value();
    qCDebug(lcUi).noquote() << "Name: " + name + " , Add: {" + fields.join(QStringLiteral(", ")) +
                                   "}";
    QPointer<LoginScreen> self(this);
    if (!co_await context().connectivityChecker().hasConnection())
        co_return Er::networkError();
    QString notiId;
    QString device;
    if (std::optional<QString> refused = takeIds(self, notiId, device))
        co_return refused;

    const AppConfig& config = context().config();
    HomeDataSource ds(context().httpManager());
    // The phone goes as typed; only the password's digits are made Latin.
    QJsonValue reply;
    // In demo mode a sign-up becomes a login with the configured account, and its reply takes the
    // same path below. In the other branch a key missing from extra yields an empty string, not a
    // failure.
    if (session().isDemo)
        reply =
            co_await ds.login(config.demoEmail, config.demoPassword, config.demoPassword, notiId);
    else
        reply = co_await ds.registerUser(name, device, extra.value(kUsernameKey), notiId,
                                         convertNumber2english(password), extra.value(kPhoneKey));

    const std::optional<MainApiModel> envelope = envelopeOf(reply);
    if (!envelope)
        co_return Er::error();
    // A refused sign-up fails whatever field errors it names (or none).
    if (envelope->isError())
        co_return messageOrUnknown(*envelope);
    // Reached for replies not marked as errors, which may still name faulty fields. Unlike in
    // authUser, a message alone does not stop the sign-up at this point: without field errors the
    // reply goes to signIn.
    if (envelope->errors)
        co_return Er::forFieldErrors(*envelope->errors, true).value_or(messageOrUnknown(*envelope));
    co_return signIn(reply);
}

// Needs neither the push id nor the device id, and never calls signIn: a success changes no
// session state and is reported by the empty result alone.
QCoro::Task<std::optional<QString>> LoginScreen::recoverPassword(QString name)
{
    name = UtilValidator::normalEmail(name);
    if (!co_await context().connectivityChecker().hasConnection())
        co_return Er::networkError();
    HomeDataSource ds(context().httpManager());
    const QJsonValue reply = co_await ds.forgetPassword(name);
    const std::optional<MainApiModel> envelope = envelopeOf(reply);
    if (!envelope)
        co_return Er::error();
    // A refusal (a transport failure included) is not a success.
    if (envelope->isError())
        co_return messageOrUnknown(*envelope);
    if (!envelope->errors)
        co_return std::nullopt;
    // Once the reply carries field errors the result is always a text. If none of them yields one,
    // the reply's message is used, and failing that the unknown error.
    co_return Er::forFieldErrors(*envelope->errors, true).value_or(messageOrUnknown(*envelope));
}

// m_notiId was left by takeIds during the request. An empty one means that the device has no push
// id, and the notice is shown before this screen gives way to the home screen.
void LoginScreen::complete()
{
    if (m_notiId.isEmpty())
        SnackBar::show(this, kNoNotifications);
    if (Navigator* nav = navigator())
        nav->replaceTop(new HomeScreen);
}

// Leaves without signing in: no token is stored and no event goes to the bloc. A screen without a
// navigator stays where it is.
void LoginScreen::skip()
{
    if (Navigator* nav = navigator())
        nav->replaceAll(new HomeScreen);
}

void LoginScreen::openAbout()
{
#ifdef VELARIN_HAS_ABOUT_SCREEN
    if (Navigator* nav = navigator())
        nav->push(new AboutScreen);
#else
    qCDebug(lcUi) << "the about screen is not part of this build yet";
#endif
}
