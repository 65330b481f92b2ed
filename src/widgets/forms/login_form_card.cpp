/*
 * Shows one face of the form at a time and runs the owner's routine for it. A face's submit
 * request reaches submitAuth(), submitExtra() or submitRecover(), which validates the fields and
 * starts a coroutine; settle() awaits the routine and reports whether the card still exists.
 * m_face is the state that decides what a submit means, because sign-in and sign-up share one
 * widget. m_busy spans the whole run, and after a sign-in or sign-up also the success animation;
 * while it is set, submits and back() do nothing.
 */
#include "widgets/forms/login_form_card.h"

#include <QAccessible>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/logging.h"
#include "core/translation.h"
#include "pictures/picture_file.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/icons.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

constexpr int kCardWidth = 400;

} // namespace

LoginFormCard::LoginFormCard(QWidget* parent)
    : QWidget(parent), m_logo(new QLabel),
      m_title(TextStyles::label(
          {}, TextStyles::title().withRole(ColorRole::OnBrand).withPixelSize(30))),
      m_card(new QFrame), m_faces(new QStackedWidget), m_auth(new LoginAuthFace),
      m_extra(new LoginExtraFace), m_recover(new LoginRecoverFace), m_spinner(new Spinner(28)),
      m_success(new QLabel),
      m_about(Buttons::text({}, TextStyles::detail().withRole(ColorRole::OnBrand)))
{
    Theme::fillBackground(this, ColorRole::Brand);

    // Scrolls when the window is too low for the card (the extra step is the tallest face).
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    Theme::fillBackground(content, ColorRole::Brand);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 24, 16, 48);
    column->setSpacing(12);
    // This stretch and the equal one at the end keep the column vertically centred when the page
    // is taller than its contents.
    column->addStretch(1);

    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setObjectName(QStringLiteral("loginLogo"));
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setObjectName(QStringLiteral("loginTitle"));
    column->addWidget(m_title, 0, Qt::AlignHCenter);

    m_card->setObjectName(QStringLiteral("loginCard"));
    m_card->setFrameShape(QFrame::NoFrame);
    Theme::fillBackground(m_card, ColorRole::Card);
    m_card->setMaximumWidth(kCardWidth);
    m_card->setMinimumWidth(qMin(kCardWidth, 300));
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(20, 20, 20, 16);
    cardLayout->setSpacing(8);
    m_faces->addWidget(m_auth);
    m_faces->addWidget(m_extra);
    m_faces->addWidget(m_recover);
    // Only the showing face counts for the card's height.
    connect(m_faces, &QStackedWidget::currentChanged, this, [this] {
        // A page with an Ignored policy adds nothing to the stack's size hint. The loop visits
        // every page, since the one just left has to become Ignored again.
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
    Icons::setPixmap(m_success, QStringLiteral("circle-check"), ColorRole::NoticeSuccess, 48);
    m_success->setAlignment(Qt::AlignCenter);
    m_success->hide();
    cardLayout->addWidget(m_success, 0, Qt::AlignHCenter);
    // Full width up to kCardWidth: a centring alignment would hold the card at its hint.
    auto* cardRow = new QHBoxLayout;
    cardRow->addStretch(1);
    // The factor of 100 against 1 and 1 gives the card nearly all the width until it reaches its
    // maximum; the side stretches then share the rest. In a row of 1000 the card stops at 400 and
    // about 300 remains on each side.
    cardRow->addWidget(m_card, 100);
    cardRow->addStretch(1);
    column->addLayout(cardRow);

    m_about->setObjectName(QStringLiteral("loginAbout"));
    connect(m_about, &QAbstractButton::clicked, this, &LoginFormCard::aboutRequested);
    column->addWidget(m_about, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(m_auth, &LoginFace::submitRequested, this, &LoginFormCard::submitAuth);
    // One button serves both directions, so the target is read from m_face at the click.
    connect(m_auth, &LoginAuthFace::switchRequested, this,
            [this] { setFace(m_face == Face::SignIn ? Face::SignUp : Face::SignIn); });
    connect(m_auth, &LoginAuthFace::forgotRequested, this, [this] { setFace(Face::Recover); });
    connect(m_extra, &LoginFace::submitRequested, this, &LoginFormCard::submitExtra);
    connect(m_extra, &LoginFace::backRequested, this, &LoginFormCard::back);
    connect(m_recover, &LoginFace::submitRequested, this, &LoginFormCard::submitRecover);
    connect(m_recover, &LoginFace::backRequested, this, &LoginFormCard::back);

    // m_face is already SignIn here, so this only brings the widgets in line with it; faceChanged
    // is not emitted.
    setFace(Face::SignIn);
}

LoginFormCard::~LoginFormCard() = default;

void LoginFormCard::setTitle(const QString& title)
{
    m_title->setText(title);
}

void LoginFormCard::setLogo(const QString& resourcePath)
{
    const qreal dpr = devicePixelRatioF();
    QPixmap logo = QPixmap::fromImage(readPictureFile(resourcePath));
    // Without a picture the label is hidden, so it takes no room above the title.
    if (logo.isNull()) {
        m_logo->hide();
        return;
    }
    // Scaled in device pixels, then tagged with the ratio, so the logo fits a box of 96 logical
    // pixels and stays sharp. At a ratio of 2, a 400x200 picture becomes 192x96 pixels and is
    // drawn at 96x48.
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
    // The casts give the list one element type; the three pointers differ in type and it could not
    // be deduced otherwise.
    for (LoginFace* face : {static_cast<LoginFace*>(m_auth), static_cast<LoginFace*>(m_extra),
                            static_cast<LoginFace*>(m_recover)}) {
        face->setMessages(m_messages);
        face->recheck(); // errors showing were written in the former language
    }
    m_about->setText(m_messages.aboutButton);
    // An empty text removes the about button from the page.
    m_about->setVisible(!m_messages.aboutButton.isEmpty());
    m_success->setAccessibleName(m_messages.successTitle);
}

void LoginFormCard::setUserValidator(Validator validator)
{
    // Both faces check the address by the same rule. The copy has to come first, because the move
    // leaves the validator unspecified.
    m_auth->setUserValidator(validator);
    m_recover->setUserValidator(std::move(validator));
}

void LoginFormCard::setPasswordValidator(Validator validator)
{
    m_auth->setPasswordValidator(std::move(validator));
}

void LoginFormCard::setExtraFields(const QList<ExtraField>& fields)
{
    m_extra->setFields(fields);
}

void LoginFormCard::setExtraFieldLabel(const QString& key, const QString& label)
{
    m_extra->setFieldLabel(key, label);
}

void LoginFormCard::setRoutines(Routines routines)
{
    m_routines = std::move(routines);
}

LoginFace* LoginFormCard::faceWidget(Face face) const
{
    switch (face) {
    case Face::SignIn:
    case Face::SignUp:
        return m_auth;
    case Face::Extra:
        return m_extra;
    case Face::Recover:
        return m_recover;
    }
    return m_auth;
}

// Switches the face without looking at m_busy; callers that must not interrupt a run check it
// themselves. Setting the current face again refreshes the widgets but moves no focus and emits
// nothing.
void LoginFormCard::setFace(Face face)
{
    const Face old = m_face;
    m_face = face;
    m_auth->setSignUp(face == Face::SignUp);
    LoginFace* shown = faceWidget(face);
    m_faces->setCurrentWidget(shown);
    // The address is carried over only on entering recovery, so setting the same face again keeps
    // what was edited there. It precedes recheck(), which then judges the new text.
    if (face == Face::Recover && old != Face::Recover)
        m_recover->userInput()->setText(m_auth->userInput()->text()); // as typed
    shown->recheck();
    if (old == face)
        return;
    // Keyboard users continue in the new face's first field.
    if (isVisible())
        shown->firstControl()->setFocus(Qt::OtherFocusReason);
    Q_EMIT faceChanged(face);
}

bool LoginFormCard::back()
{
    // True means the request was handled: the owner must not take a running request for "nothing
    // to go back to" and leave the form.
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

void LoginFormCard::submitAuth()
{
    // validate() comes last, so a submit refused for being busy or on another face does not bring
    // up field errors.
    if (m_busy || (m_face != Face::SignIn && m_face != Face::SignUp) || !m_auth->validate())
        return;
    if (m_face == Face::SignIn) {
        runLogin(userInput()->text(), passwordInput()->text());
        return;
    }
    // With extra fields nothing is sent yet. submitExtra() does that later and reads the address
    // and password from m_auth, which keeps them while hidden.
    if (!m_extra->isEmpty()) {
        setFace(Face::Extra);
        return;
    }
    runSignUp(userInput()->text(), passwordInput()->text(), {});
}

void LoginFormCard::submitExtra()
{
    if (m_busy || m_face != Face::Extra || !m_extra->validate())
        return;
    runSignUp(userInput()->text(), passwordInput()->text(), m_extra->values());
}

void LoginFormCard::submitRecover()
{
    if (m_busy || m_face != Face::Recover || !m_recover->validate())
        return;
    runRecover(recoverInput()->text());
}

// The routines may outlive the card (the student leaves while a request runs): every
// resumption checks that the card is still there, and nothing escapes the run.
// Empty when the card has gone meanwhile; a routine that throws counts as a failure with
// an empty text. The task is taken by reference: GCC 12 destroys a by-value temporary made
// inside a co_await expression twice.
QCoro::Task<std::optional<LoginFormCard::Result>>
LoginFormCard::settle(QCoro::Task<Result>& routine, const char* what)
{
    // Taken before the wait, because afterwards `this` may point to a deleted card; only the local
    // pointer can tell.
    QPointer<LoginFormCard> self(this);
    Result result;
    try {
        result = co_await routine;
    } catch (const std::exception& e) {
        qCWarning(lcUi) << what << "routine failed:" << e.what();
        // An empty QString still fills the optional, so it means failure; only std::nullopt means
        // success.
        result = QString();
    }
    if (!self)
        co_return std::nullopt;
    // Two optionals are nested: the outer one is empty when the card has gone, the inner one is
    // empty on success and holds the error key on failure.
    co_return result;
}

void LoginFormCard::runLogin(const QString& user, const QString& password)
{
    // Without a routine the submit ends here, before the card turns busy; calling an empty
    // std::function would throw.
    if (!m_routines.login)
        return;
    // The lambda holds copies of the routine and the texts, so a later setRoutines() or an edited
    // field does not affect the run. The empty notice means that success shows only the mark.
    runAccount([login = m_routines.login, user, password] { return login(user, password); },
               "sign-in", {});
}

void LoginFormCard::runSignUp(const QString& user, const QString& password,
                              const QMap<QString, QString>& extra)
{
    if (!m_routines.signUp)
        return;
    runAccount([signUp = m_routines.signUp, user, password,
                extra] { return signUp(user, password, extra); },
               "sign-up", m_messages.signUpSuccess);
}

QCoro::Task<> LoginFormCard::runAccount(std::function<QCoro::Task<Result>()> start,
                                        const char* what, QString successNotice)
{
    setBusy(true);
    // The task is a local so that it lives in this coroutine's frame for as long as settle()
    // refers to it.
    QCoro::Task<Result> routine = start();
    const std::optional<Result> result = co_await settle(routine, what);
    // The card has been deleted: no member may be touched from here on.
    if (!result)
        co_return;
    // A filled inner optional is an error. The form is released at once for another try, while on
    // success it stays busy until playSuccess() has finished.
    if (*result) {
        setBusy(false);
        showNotice(false, **result);
        co_return;
    }
    if (!successNotice.isEmpty())
        showNotice(true, successNotice);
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
    // Released before setFace(), since a field in a disabled stack could not take the focus.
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
    // Disabling the stack blocks the fields and buttons of every face. The about button lies
    // outside it and stays usable.
    m_faces->setEnabled(!busy);
    m_spinner->setVisible(busy);
}

void LoginFormCard::playSuccess()
{
    // Hides the spinner directly instead of calling setBusy(false), which would end the busy state
    // before the animation is over.
    m_spinner->hide();
    m_faces->hide();
    m_success->show();
    // The mark is only a picture; the alert lets screen readers announce its accessible name, the
    // success title.
    QAccessibleEvent event(m_success, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    // With `this` as context the callback is dropped if the card is deleted first. The signal
    // comes last, so its receivers find the faces back and the form no longer busy.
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
    // For a failure the bar gets the key itself, marked as translated, so that it can follow a
    // language switch.
    SnackBar::showOver(this, text,
                       {.title = title,
                        .tone = success ? SnackBar::Tone::Success : SnackBar::Tone::Failure,
                        .duration = kNoticeDuration,
                        .translated = !success});
    // The log and the signal carry the text as read by the user, so a key is translated here.
    const QString shown = success ? text : translate(text);
    qCDebug(lcUi).noquote() << "login notice" << (success ? "success:" : "error:") << shown;
    Q_EMIT noticeShown(success, title, shown);
}

SnackBar* LoginFormCard::notice() const
{
    return SnackBar::currentOver(this);
}

QString LoginFormCard::noticeTitle() const
{
    SnackBar* bar = notice();
    return bar ? bar->title() : QString();
}

QString LoginFormCard::noticeText() const
{
    SnackBar* bar = notice();
    return bar ? bar->text() : QString();
}

} // namespace velarin
