#include "widgets/forms/login_form_card.h"

#include <QAccessible>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/logging.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/spinner.h"
#include "widgets/style/icons.h"
#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

namespace {

constexpr int kCardWidth = 400;

QLabel* wrappingLabel(const TextStyle& style, QWidget* parent)
{
    QLabel* label = MyText::label({}, style, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A notice goes away on a click.
class NoticeFrame : public QFrame
{
public:
    using QFrame::QFrame;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (onClick)
            onClick();
        QFrame::mouseReleaseEvent(event);
    }
};

} // namespace

LoginFormCard::LoginFormCard(QWidget* parent)
    : QWidget(parent), m_logo(new QLabel),
      m_title(MyText::label({}, MyText::title().withColor(Qt::white).withPixelSize(30))),
      m_card(new QFrame), m_faces(new QStackedWidget), m_spinner(new Spinner(28)),
      m_success(new QLabel), m_about(Buttons::text({}, MyText::display2().withColor(Qt::white))),
      m_notice(new NoticeFrame(this)), m_noticeTitle(new QLabel), m_noticeText(new QLabel),
      m_noticeTimer(new QTimer(this))
{
    Theme::fillBackground(this, Theme::brandBlue());

    // Scrolls when the window is too low for the card (the extra step is the tallest face).
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    Theme::fillBackground(content, Theme::brandBlue());
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 24, 16, 48);
    column->setSpacing(12);
    column->addStretch(1);

    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setObjectName(QStringLiteral("loginLogo"));
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setObjectName(QStringLiteral("loginTitle"));
    column->addWidget(m_title, 0, Qt::AlignHCenter);

    m_card->setObjectName(QStringLiteral("loginCard"));
    m_card->setFrameShape(QFrame::NoFrame);
    Theme::fillBackground(m_card, Qt::white);
    m_card->setMaximumWidth(kCardWidth);
    m_card->setMinimumWidth(qMin(kCardWidth, 300));
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(20, 20, 20, 16);
    cardLayout->setSpacing(8);
    m_authFace = buildAuthFace();
    m_extraFace = buildExtraFace();
    m_recoverFace = buildRecoverFace();
    m_faces->addWidget(m_authFace);
    m_faces->addWidget(m_extraFace);
    m_faces->addWidget(m_recoverFace);
    // Only the showing face counts for the card's height.
    connect(m_faces, &QStackedWidget::currentChanged, this, [this] {
        for (int i = 0; i < m_faces->count(); ++i)
            m_faces->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == m_faces->currentIndex()
                                                                          ? QSizePolicy::Preferred
                                                                          : QSizePolicy::Ignored);
        m_faces->adjustSize();
    });
    cardLayout->addWidget(m_faces);

    m_spinner->setObjectName(QStringLiteral("loginSpinner"));
    m_spinner->hide();
    cardLayout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_success->setObjectName(QStringLiteral("loginSuccess"));
    m_success->setPixmap(Icons::pixmap(QStringLiteral("circle-check"),
                                       QColor::fromRgba(Theme::kSuccessGreen), 48,
                                       devicePixelRatioF()));
    m_success->setAlignment(Qt::AlignCenter);
    m_success->hide();
    cardLayout->addWidget(m_success, 0, Qt::AlignHCenter);
    // Full width up to kCardWidth: a centring alignment would hold the card at its hint.
    auto* cardRow = new QHBoxLayout;
    cardRow->addStretch(1);
    cardRow->addWidget(m_card, 100);
    cardRow->addStretch(1);
    column->addLayout(cardRow);

    m_about->setObjectName(QStringLiteral("loginAbout"));
    connect(m_about, &QAbstractButton::clicked, this, &LoginFormCard::aboutRequested);
    column->addWidget(m_about, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // The notice: a bar over the top of the form, green for success and red for errors.
    m_notice->setObjectName(QStringLiteral("loginNotice"));
    m_notice->setAccessibleName(QStringLiteral("notice"));
    auto* noticeLayout = new QVBoxLayout(m_notice);
    noticeLayout->setContentsMargins(16, 10, 16, 10);
    noticeLayout->setSpacing(2);
    m_noticeTitle->setObjectName(QStringLiteral("loginNoticeTitle"));
    m_noticeText->setObjectName(QStringLiteral("loginNoticeText"));
    m_noticeText->setWordWrap(true);
    m_noticeTitle->setTextFormat(Qt::PlainText);
    m_noticeText->setTextFormat(Qt::PlainText);
    MyText::apply(m_noticeTitle, MyText::display1().withColor(Qt::white).withWeight(QFont::Bold));
    MyText::apply(m_noticeText, MyText::display2().withColor(Qt::white));
    noticeLayout->addWidget(m_noticeTitle);
    noticeLayout->addWidget(m_noticeText);
    static_cast<NoticeFrame*>(m_notice)->onClick = [this] { hideNotice(); };
    m_notice->hide();
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, this, &LoginFormCard::hideNotice);

    setFace(Face::SignIn);
}

LoginFormCard::~LoginFormCard() = default;

AppTextInput* LoginFormCard::makeInput(const QString& objectName, AppTextInput::Keyboard keyboard,
                                       const QString& icon, bool obscure)
{
    auto* input = new AppTextInput(
        {.hint = {}, .style = MyText::display2(), .keyboard = keyboard, .obscureText = obscure});
    input->setObjectName(objectName);
    input->lineEdit()->setObjectName(objectName + QStringLiteral("Edit"));
    input->lineEdit()->setMinimumHeight(32);
    if (!icon.isEmpty())
        input->lineEdit()->addAction(Icons::icon(icon, Theme::brandBlue()),
                                     QLineEdit::LeadingPosition);
    return input;
}

QWidget* LoginFormCard::buildAuthFace()
{
    auto* face = new QWidget;
    auto* layout = new QVBoxLayout(face);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_user = makeInput(QStringLiteral("loginEmail"), AppTextInput::Keyboard::Email,
                       QStringLiteral("envelope"));
    m_password = makeInput(QStringLiteral("loginPassword"), AppTextInput::Keyboard::Password,
                           QStringLiteral("lock"), true);
    m_confirm = makeInput(QStringLiteral("loginConfirmPassword"), AppTextInput::Keyboard::Password,
                          QStringLiteral("lock"), true);
    layout->addWidget(m_user);
    layout->addWidget(m_password);
    layout->addWidget(m_confirm);

    m_forgot = Buttons::text({}, MyText::display3().withColor(Theme::brandBlue()));
    m_forgot->setObjectName(QStringLiteral("loginForgot"));
    layout->addWidget(m_forgot, 0, Qt::AlignHCenter);

    m_submit = Buttons::filled({}, Theme::brandBlue());
    m_submit->setObjectName(QStringLiteral("loginSubmit"));
    layout->addWidget(m_submit);
    m_switch =
        Buttons::text({}, MyText::display2().withColor(Theme::brandBlue()).withWeight(QFont::Bold));
    m_switch->setObjectName(QStringLiteral("loginSwitch"));
    layout->addWidget(m_switch, 0, Qt::AlignHCenter);

    connect(m_user->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_password->setFocus(Qt::TabFocusReason); });
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (m_face == Face::SignUp)
            m_confirm->setFocus(Qt::TabFocusReason);
        else
            submitAuth();
    });
    connect(m_confirm->lineEdit(), &QLineEdit::returnPressed, this, &LoginFormCard::submitAuth);
    for (AppTextInput* input : {m_user, m_password, m_confirm})
        connect(input->lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (m_authTried)
                validateAuth();
        });
    connect(m_submit, &QAbstractButton::clicked, this, &LoginFormCard::submitAuth);
    connect(m_switch, &QAbstractButton::clicked, this,
            [this] { setFace(m_face == Face::SignIn ? Face::SignUp : Face::SignIn); });
    connect(m_forgot, &QAbstractButton::clicked, this, [this] { setFace(Face::Recover); });
    return face;
}

QWidget* LoginFormCard::buildExtraFace()
{
    auto* face = new QWidget;
    auto* layout = new QVBoxLayout(face);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_extraDescription = wrappingLabel(MyText::body1(), face);
    m_extraDescription->setObjectName(QStringLiteral("loginExtraDescription"));
    layout->addWidget(m_extraDescription);
    m_extraBox = new QWidget;
    auto* box = new QVBoxLayout(m_extraBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);
    layout->addWidget(m_extraBox);
    m_extraSubmit = Buttons::filled({}, Theme::brandBlue());
    m_extraSubmit->setObjectName(QStringLiteral("loginExtraSubmit"));
    layout->addWidget(m_extraSubmit);
    m_extraBack =
        Buttons::text({}, MyText::display2().withColor(Theme::brandBlue()).withWeight(QFont::Bold));
    m_extraBack->setObjectName(QStringLiteral("loginExtraBack"));
    layout->addWidget(m_extraBack, 0, Qt::AlignHCenter);
    connect(m_extraSubmit, &QAbstractButton::clicked, this, &LoginFormCard::submitExtra);
    connect(m_extraBack, &QAbstractButton::clicked, this, &LoginFormCard::back);
    return face;
}

QWidget* LoginFormCard::buildRecoverFace()
{
    auto* face = new QWidget;
    auto* layout = new QVBoxLayout(face);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_recoverIntro = wrappingLabel(MyText::display1().withWeight(QFont::Bold), face);
    m_recoverIntro->setObjectName(QStringLiteral("loginRecoverIntro"));
    layout->addWidget(m_recoverIntro);
    m_recoverUser = makeInput(QStringLiteral("loginRecoverEmail"), AppTextInput::Keyboard::Email,
                              QStringLiteral("envelope"));
    layout->addWidget(m_recoverUser);
    m_recoverDescription =
        wrappingLabel(MyText::display3().withColor(QColor::fromRgba(Theme::kGreyText)), face);
    m_recoverDescription->setObjectName(QStringLiteral("loginRecoverDescription"));
    layout->addWidget(m_recoverDescription);
    m_recoverSubmit = Buttons::filled({}, Theme::brandBlue());
    m_recoverSubmit->setObjectName(QStringLiteral("loginRecoverSubmit"));
    layout->addWidget(m_recoverSubmit);
    m_recoverBack =
        Buttons::text({}, MyText::display2().withColor(Theme::brandBlue()).withWeight(QFont::Bold));
    m_recoverBack->setObjectName(QStringLiteral("loginRecoverBack"));
    layout->addWidget(m_recoverBack, 0, Qt::AlignHCenter);
    connect(m_recoverUser->lineEdit(), &QLineEdit::returnPressed, this,
            &LoginFormCard::submitRecover);
    connect(m_recoverUser->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (m_recoverTried)
            validateRecover();
    });
    connect(m_recoverSubmit, &QAbstractButton::clicked, this, &LoginFormCard::submitRecover);
    connect(m_recoverBack, &QAbstractButton::clicked, this, &LoginFormCard::back);
    return face;
}

void LoginFormCard::setTitle(const QString& title)
{
    m_title->setText(title);
}

void LoginFormCard::setLogo(const QString& resourcePath)
{
    const qreal dpr = devicePixelRatioF();
    QPixmap logo(resourcePath);
    if (logo.isNull()) {
        m_logo->hide();
        return;
    }
    logo = logo.scaled(QSize(96, 96) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logo.setDevicePixelRatio(dpr);
    m_logo->setPixmap(logo);
    m_logo->show();
}

void LoginFormCard::setMessages(const Messages& messages)
{
    m_messages = messages;
    applyMessages();
}

void LoginFormCard::applyMessages()
{
    const Messages& m = m_messages;
    auto hint = [](AppTextInput* input, const QString& text) {
        input->lineEdit()->setPlaceholderText(text);
        input->lineEdit()->setAccessibleName(text);
    };
    hint(m_user, m.userHint);
    hint(m_password, m.passwordHint);
    hint(m_confirm, m.confirmPasswordHint);
    hint(m_recoverUser, m.userHint);
    m_forgot->setText(m.forgotPasswordButton);
    m_submit->setText(m_face == Face::SignUp ? m.signupButton : m.loginButton);
    m_switch->setText(m_face == Face::SignUp ? m.loginButton : m.signupButton);
    m_extraDescription->setText(m.additionalSignUpFormDescription);
    m_extraSubmit->setText(m.additionalSignUpSubmitButton);
    m_extraBack->setText(m.goBackButton);
    m_recoverIntro->setText(m.recoverPasswordIntro);
    m_recoverDescription->setText(m.recoverPasswordDescription);
    m_recoverSubmit->setText(m.recoverPasswordButton);
    m_recoverBack->setText(m.goBackButton);
    m_about->setText(m.aboutButton);
    m_about->setVisible(!m.aboutButton.isEmpty());
    m_success->setAccessibleName(m.successTitle);
    // Errors showing were written in the former language: check again.
    if (m_authTried)
        validateAuth();
    if (m_extraTried)
        validateExtra();
    if (m_recoverTried)
        validateRecover();
}

void LoginFormCard::setUserValidator(Validator validator)
{
    m_userValidator = std::move(validator);
}

void LoginFormCard::setPasswordValidator(Validator validator)
{
    m_passwordValidator = std::move(validator);
}

void LoginFormCard::setExtraFields(const QList<ExtraField>& fields)
{
    qDeleteAll(m_extraInputs);
    m_extraInputs.clear();
    m_extraFields = fields;
    auto* box = static_cast<QVBoxLayout*>(m_extraBox->layout());
    for (int i = 0; i < fields.size(); ++i) {
        const ExtraField& field = fields[i];
        AppTextInput* input =
            makeInput(QStringLiteral("loginExtra_") + field.key, field.keyboard, field.icon);
        input->lineEdit()->setPlaceholderText(field.label);
        input->lineEdit()->setAccessibleName(field.label);
        input->setText(field.defaultValue);
        box->addWidget(input);
        m_extraInputs << input;
        connect(input->lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (m_extraTried)
                validateExtra();
        });
        connect(input->lineEdit(), &QLineEdit::returnPressed, this, [this, i] {
            if (i + 1 < m_extraInputs.size())
                m_extraInputs[i + 1]->setFocus(Qt::TabFocusReason);
            else
                submitExtra();
        });
    }
    // Reading order: the new fields come before the extra step's buttons, not at the end.
    QWidget* previous = m_switch;
    for (AppTextInput* input : std::as_const(m_extraInputs)) {
        QWidget::setTabOrder(previous, input);
        previous = input;
    }
    QWidget::setTabOrder(previous, m_extraSubmit);
    QWidget::setTabOrder(m_extraSubmit, m_extraBack);
}

void LoginFormCard::setExtraFieldLabel(const QString& key, const QString& label)
{
    for (int i = 0; i < m_extraFields.size(); ++i) {
        if (m_extraFields[i].key != key)
            continue;
        m_extraFields[i].label = label;
        m_extraInputs[i]->lineEdit()->setPlaceholderText(label);
        m_extraInputs[i]->lineEdit()->setAccessibleName(label);
    }
}

AppTextInput* LoginFormCard::extraInput(const QString& key) const
{
    for (int i = 0; i < m_extraFields.size(); ++i)
        if (m_extraFields[i].key == key)
            return m_extraInputs[i];
    return nullptr;
}

void LoginFormCard::setRoutines(Routines routines)
{
    m_routines = std::move(routines);
}

void LoginFormCard::setFace(Face face)
{
    const Face old = m_face;
    m_face = face;
    const bool auth = face == Face::SignIn || face == Face::SignUp;
    m_confirm->setVisible(face == Face::SignUp);
    m_forgot->setVisible(face == Face::SignIn);
    if (face != Face::SignUp)
        m_confirm->setErrorText({});
    QWidget* page = auth ? m_authFace : (face == Face::Extra ? m_extraFace : m_recoverFace);
    m_faces->setCurrentWidget(page);
    applyMessages();
    if (face == Face::Recover && old != Face::Recover)
        m_recoverUser->setText(m_user->text()); // carries the address over, as typed
    // Keyboard users continue in the new face's first field.
    QWidget* first = auth ? static_cast<QWidget*>(m_user)
                          : (face == Face::Extra
                                 ? (m_extraInputs.isEmpty() ? static_cast<QWidget*>(m_extraSubmit)
                                                            : m_extraInputs.first())
                                 : m_recoverUser);
    if (isVisible() && old != face)
        first->setFocus(Qt::OtherFocusReason);
    if (old != face)
        Q_EMIT faceChanged(face);
}

bool LoginFormCard::back()
{
    if (m_busy)
        return true;
    switch (m_face) {
    case Face::SignIn:
        return false;
    case Face::SignUp:
    case Face::Recover:
        setFace(Face::SignIn);
        return true;
    case Face::Extra:
        setFace(Face::SignUp);
        return true;
    }
    return false;
}

bool LoginFormCard::validateAuth()
{
    auto check = [](AppTextInput* input, const Validator& validator) {
        const QString error = validator ? validator(input->text()) : QString();
        input->setErrorText(error);
        return error.isEmpty();
    };
    bool ok = check(m_user, m_userValidator);
    ok = check(m_password, m_passwordValidator) && ok;
    if (m_face == Face::SignUp) {
        const bool same = m_confirm->text() == m_password->text();
        m_confirm->setErrorText(same ? QString() : m_messages.confirmPasswordError);
        ok = same && ok;
    }
    return ok;
}

bool LoginFormCard::validateExtra()
{
    bool ok = true;
    for (int i = 0; i < m_extraFields.size(); ++i) {
        const Validator& validator = m_extraFields[i].validator;
        const QString error = validator ? validator(m_extraInputs[i]->text()) : QString();
        m_extraInputs[i]->setErrorText(error);
        ok = ok && error.isEmpty();
    }
    return ok;
}

bool LoginFormCard::validateRecover()
{
    const QString error = m_userValidator ? m_userValidator(m_recoverUser->text()) : QString();
    m_recoverUser->setErrorText(error);
    return error.isEmpty();
}

void LoginFormCard::submitAuth()
{
    if (m_busy || (m_face != Face::SignIn && m_face != Face::SignUp))
        return;
    m_authTried = true;
    if (!validateAuth())
        return;
    if (m_face == Face::SignIn) {
        runLogin(m_user->text(), m_password->text());
        return;
    }
    if (!m_extraFields.isEmpty()) {
        setFace(Face::Extra);
        return;
    }
    runSignUp(m_user->text(), m_password->text(), {});
}

void LoginFormCard::submitExtra()
{
    if (m_busy || m_face != Face::Extra)
        return;
    m_extraTried = true;
    if (!validateExtra())
        return;
    QMap<QString, QString> extra;
    for (int i = 0; i < m_extraFields.size(); ++i)
        extra.insert(m_extraFields[i].key, m_extraInputs[i]->text());
    runSignUp(m_user->text(), m_password->text(), extra);
}

void LoginFormCard::submitRecover()
{
    if (m_busy || m_face != Face::Recover)
        return;
    m_recoverTried = true;
    if (!validateRecover())
        return;
    runRecover(m_recoverUser->text());
}

// The routines may outlive the card (the student leaves while a request runs): every
// resumption checks that the card is still there, and nothing escapes the run.
// Empty when the card has gone meanwhile; a routine that throws counts as a failure with
// an empty text. The task is taken by reference: GCC 12 destroys a by-value temporary made
// inside a co_await expression twice.
QCoro::Task<std::optional<LoginFormCard::Result>>
LoginFormCard::settle(QCoro::Task<Result>& routine, const char* what)
{
    QPointer<LoginFormCard> self(this);
    Result result;
    try {
        result = co_await routine;
    } catch (const std::exception& e) {
        qCWarning(lcUi) << what << "routine failed:" << e.what();
        result = QString();
    }
    if (!self)
        co_return std::nullopt;
    co_return result;
}

QCoro::Task<> LoginFormCard::runLogin(QString user, QString password)
{
    if (!m_routines.login)
        co_return;
    setBusy(true);
    QCoro::Task<Result> routine = m_routines.login(user, password);
    const std::optional<Result> result = co_await settle(routine, "sign-in");
    if (!result)
        co_return;
    if (*result) {
        setBusy(false);
        showNotice(false, **result);
        co_return;
    }
    playSuccess();
}

QCoro::Task<> LoginFormCard::runSignUp(QString user, QString password, QMap<QString, QString> extra)
{
    if (!m_routines.signUp)
        co_return;
    setBusy(true);
    QCoro::Task<Result> routine = m_routines.signUp(user, password, extra);
    const std::optional<Result> result = co_await settle(routine, "sign-up");
    if (!result)
        co_return;
    if (*result) {
        setBusy(false);
        showNotice(false, **result);
        co_return;
    }
    showNotice(true, m_messages.signUpSuccess);
    playSuccess();
}

QCoro::Task<> LoginFormCard::runRecover(QString user)
{
    if (!m_routines.recover)
        co_return;
    setBusy(true);
    QCoro::Task<Result> routine = m_routines.recover(user);
    const std::optional<Result> result = co_await settle(routine, "recovery");
    if (!result)
        co_return;
    setBusy(false);
    if (*result) {
        showNotice(false, **result);
        co_return;
    }
    showNotice(true, m_messages.recoverPasswordSuccess);
    setFace(Face::SignIn);
}

void LoginFormCard::setBusy(bool busy)
{
    m_busy = busy;
    m_faces->setEnabled(!busy);
    m_spinner->setVisible(busy);
}

void LoginFormCard::playSuccess()
{
    m_spinner->hide();
    m_faces->hide();
    m_success->show();
    QAccessibleEvent event(m_success, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    QTimer::singleShot(m_successAnimation, this, [this] {
        m_success->hide();
        m_faces->show();
        setBusy(false);
        Q_EMIT submitAnimationCompleted();
    });
}

void LoginFormCard::showNotice(bool success, const QString& text)
{
    const QString title = success ? m_messages.successTitle : m_messages.errorTitle;
    m_noticeTitle->setText(title);
    m_noticeText->setText(text);
    m_noticeText->setVisible(!text.isEmpty());
    Theme::fillBackground(m_notice,
                          QColor::fromRgba(success ? Theme::kSuccessGreen : Theme::kLostRed));
    m_notice->setAccessibleName(title);
    m_notice->setAccessibleDescription(text);
    placeNotice();
    m_notice->show();
    m_notice->raise();
    m_noticeTimer->start(kNoticeDuration);
    QAccessibleEvent event(m_noticeText->isVisible() ? m_noticeText : m_noticeTitle,
                           QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    qCDebug(lcUi).noquote() << "login notice" << (success ? "success:" : "error:") << text;
    Q_EMIT noticeShown(success, title, text);
}

void LoginFormCard::hideNotice()
{
    m_noticeTimer->stop();
    m_notice->hide();
}

QFrame* LoginFormCard::notice() const
{
    return m_notice->isHidden() ? nullptr : m_notice;
}

QString LoginFormCard::noticeTitle() const
{
    return notice() ? m_noticeTitle->text() : QString();
}

QString LoginFormCard::noticeText() const
{
    return notice() ? m_noticeText->text() : QString();
}

void LoginFormCard::placeNotice()
{
    const int margin = 12;
    const int w = qMin(width() - 2 * margin, 560);
    m_notice->setFixedWidth(w);
    m_notice->adjustSize();
    m_notice->move((width() - w) / 2, margin);
}

void LoginFormCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_notice->isHidden())
        placeNotice();
}
