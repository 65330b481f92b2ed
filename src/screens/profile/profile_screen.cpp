/*
 * Lets the student edit the account's name, email, phone and password, and choose language, text
 * size, digits and theme. The fields are filled from the bloc's login record and checked while
 * being edited; submit sends them as one event unless an error shows or a request runs. The
 * outcome comes back through the bloc's signals: render follows the loading state and listen fills
 * the fields again. The language buttons follow the language host's locale, which chooseLanguage
 * asks to change through the function given at construction.
 */
#include "screens/profile/profile_screen.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/logging.h"
#include "core/number_display.h"
#include "core/session.h"
#include "core/translation.h"
#include "core/translator.h"
#include "screens/login/field_rules.h"
#include "screens/profile/digits_choice.h"
#include "screens/profile/text_size_choice.h"
#include "screens/profile/theme_choice.h"
#include "state/home_bloc.h"
#include "widgets/controls/accessible_role.h"
#include "widgets/controls/app_text_input.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/pictures.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

// Ids of the buttons in the group and, through idToggled, the index that chooseLanguage receives.
constexpr int kEnglish = 0;
constexpr int kArabic = 1;

// One half of the joined EN/AR switch.
ActionButton* languageButton(const QString& text)
{
    auto* b = new ActionButton;
    b->setText(text);
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(64, 36);
    // The widget is a tool button, but it acts as one of two exclusive options, so assistive tools
    // are told that it is a radio button.
    AccessibleRole::set(b, QAccessible::RadioButton);
    return b;
}

// Reads the check state once and does not follow it, so it has to be called again after the state
// changes; showLanguage does that for both buttons.
void styleLanguageButton(ActionButton* b)
{
    const bool on = b->isChecked();
    TextStyles::apply(b, TextStyles::detail()
                             .withWeight(QFont::Bold)
                             .withRole(on ? ColorRole::OnBrand : ColorRole::BrandText));
    RolePalette::set(b, QPalette::Button, on ? ColorRole::Brand : ColorRole::Card);
}

} // namespace

// The labels and the Modify button start with empty texts, and retranslate fills them at the end
// of the constructor, so creation and a later language change share one path.
ProfileScreen::ProfileScreen(HomeBloc& bloc, const LanguageHost& languages, NumberDisplay& numbers,
                             TextSize& textSize, Appearance& appearance,
                             std::function<void(const QLocale&)> choose, QWidget* parent)
    : Page(parent), m_bloc(bloc), m_languageHost(languages), m_numbers(numbers),
      m_chooseLanguage(std::move(choose)),
      m_name(new AppTextInput(
          {.style = TextStyles::emphasis(), .keyboard = AppTextInput::Keyboard::Text})),
      m_email(new AppTextInput(
          {.style = TextStyles::emphasis(), .keyboard = AppTextInput::Keyboard::Email})),
      m_phone(new AppTextInput(
          {.style = TextStyles::emphasis(), .keyboard = AppTextInput::Keyboard::Phone})),
      m_password(new AppTextInput({.style = TextStyles::emphasis(),
                                   .keyboard = AppTextInput::Keyboard::Password,
                                   .obscureText = true})),
      m_nameLabel(TextStyles::label({}, TextStyles::emphasis())),
      m_emailLabel(TextStyles::label({}, TextStyles::emphasis())),
      m_phoneLabel(TextStyles::label({}, TextStyles::emphasis())),
      m_passwordLabel(TextStyles::label({}, TextStyles::emphasis())),
      m_english(languageButton(QStringLiteral("EN"))),
      m_arabic(languageButton(QStringLiteral("AR"))), m_languages(new QButtonGroup(this)),
      m_languageGroup(new QWidget), m_modify(Buttons::filled({}, ColorRole::Brand)),
      m_spinner(new Spinner(28))
{
    setObjectName(QStringLiteral("profileScreen"));
    setAppBar(new AppBar)->showBackButton();

    auto* scroll = new QScrollArea;
    // Lets the scroll area resize the content to its own width, so the column fills the page
    // instead of keeping its size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    Theme::fillBackground(content, ColorRole::Page);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(6);

    PictureView* logo = Pictures::asset(QStringLiteral(":/assets/Images/radius_logo.png"),
                                        PictureView::Fit::Contain);
    logo->setFixedSize(110, 110);
    column->addWidget(logo, 0, Qt::AlignHCenter);

    const struct
    {
        QLabel* label;
        AppTextInput* input;
        const char* name;
    } rows[] = {{m_nameLabel, m_name, "profileName"},
                {m_emailLabel, m_email, "profileEmail"},
                {m_phoneLabel, m_phone, "profilePhone"},
                {m_passwordLabel, m_password, "profilePassword"}};
    for (const auto& row : rows) {
        row.input->setObjectName(QString::fromLatin1(row.name));
        row.label->setBuddy(row.input->lineEdit());
        column->addSpacing(6);
        column->addWidget(row.label);
        column->addWidget(row.input);
    }

    // The action key moves on to the next field; on the password it submits.
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_email->setFocus(Qt::TabFocusReason); });
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_phone->setFocus(Qt::TabFocusReason); });
    connect(m_phone->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_password->setFocus(Qt::TabFocusReason); });
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, &ProfileScreen::submit);
    // textEdited is emitted for the user's typing and not for setText, so filling the field from a
    // record neither marks it as edited nor checks it. The phone and password fields work the same
    // way.
    connect(m_email->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_emailEdited = true;
        validateEmail();
    });
    connect(m_phone->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_phoneEdited = true;
        validatePhone();
    });
    connect(m_password->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_passwordEdited = true;
        validatePassword();
    });

    // The language switch, always EN then AR (names of languages, not translated): a group
    // of two radio buttons for screen readers.
    m_languageGroup->setObjectName(QStringLiteral("profileLanguage"));
    AccessibleRole::set(m_languageGroup, QAccessible::Grouping);
    auto* switchRow = new QHBoxLayout(m_languageGroup);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->setSpacing(0);
    m_english->setObjectName(QStringLiteral("profileEnglish"));
    m_arabic->setObjectName(QStringLiteral("profileArabic"));
    m_english->setAccessibleName(QStringLiteral("English"));
    m_arabic->setAccessibleName(QStringLiteral("العربية"));
    // Checking one button unchecks the other, so a switch emits idToggled twice, once with checked
    // false. The handler ignores that one.
    m_languages->setExclusive(true);
    m_languages->addButton(m_english, kEnglish);
    m_languages->addButton(m_arabic, kArabic);
    switchRow->addWidget(m_english);
    switchRow->addWidget(m_arabic);
    column->addSpacing(12);
    column->addWidget(m_languageGroup, 0, Qt::AlignHCenter);
    column->addWidget(new TextSizeChoice(textSize, numbers));
    column->addWidget(new DigitsChoice(numbers, languages));
    // On the check state, not the click: a screen reader's Toggle action checks without one.
    connect(m_languages, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // showLanguage checks a button from code, which also lands here, so an id that matches the
        // current locale is ignored. In English, checking EN gives 0 against 0 and nothing
        // happens; checking AR gives 1 against 0 and calls chooseLanguage(1).
        const bool english = m_languageHost.locale().language() == QLocale::English;
        if (checked && id != (english ? kEnglish : kArabic))
            chooseLanguage(id);
    });

    column->addWidget(new ThemeChoice(appearance), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    m_modify->setObjectName(QStringLiteral("profileModify"));
    column->addWidget(m_modify);
    m_spinner->setObjectName(QStringLiteral("profileSpinner"));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(m_modify, &QAbstractButton::clicked, this, &ProfileScreen::submit);
    setBody(scroll);

    retranslate();
    // The record can be null, and the fields then stay empty until accountChanged brings one.
    if (const LoginRecord& record = bloc.state().loginResponse())
        fillFrom(record);
    connect(&bloc, &HomeBloc::loadingChanged, this, &ProfileScreen::render);
    connect(&bloc, &HomeBloc::accountChanged, this, &ProfileScreen::listen);
    // The signals report later changes only, so the present loading state is applied by hand. A
    // request already running thus disables Modify from the start.
    render(bloc.state());
    setFocusProxy(m_name);
}

ProfileScreen::~ProfileScreen() = default;

// The password is not taken from the record, so what was typed there stays when the other fields
// are refilled.
void ProfileScreen::fillFrom(const LoginRecord& record)
{
    m_name->setText(record->name);
    m_email->setText(record->email);
    m_phone->setText(record->phone);
}

void ProfileScreen::render(const HomeState& state)
{
    // The button's enabled state doubles as the mark of a running request: submit reads it when
    // Enter is pressed in the password field.
    m_modify->setEnabled(!state.isLoading());
    m_spinner->setVisible(state.isLoading());
}

void ProfileScreen::listen(const HomeState& state)
{
    const LoginRecord& record = state.loginResponse();
    // A null record or one without an email leaves the fields as they are, so such a change does
    // not wipe what the student has typed.
    if (record && !record->email.isEmpty())
        fillFrom(record);
}

// A valid text yields no message, and the empty string then clears the former error. submit relies
// on this, reading an empty error text as permission to send.
void ProfileScreen::validateEmail()
{
    m_email->setErrorText(
        FieldRules::validate(m_email->text(), ValidateType::Email).value_or(QString()));
}

void ProfileScreen::validatePhone()
{
    m_phone->setErrorText(
        FieldRules::validate(m_phone->text(), ValidateType::Phone).value_or(QString()));
}

void ProfileScreen::validatePassword()
{
    // The length range in the digits shown.
    m_password->setErrorText(m_numbers.digits(
        FieldRules::validate(m_password->text(), ValidateType::Normal, 6, 22).value_or(QString())));
}

// Works from the error texts already showing and does not run the checks again. A field never
// edited has none, so an untouched password does not block the update and goes out empty. The name
// is not checked at all.
void ProfileScreen::submit()
{
    // The first field showing an error takes the focus: that is why nothing is sent.
    for (AppTextInput* input : {m_email, m_phone, m_password}) {
        // The list order decides the focus: with errors on phone and password, the phone field
        // gets it.
        if (!input->errorText().isEmpty()) {
            input->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // "Modify" waits while a request runs; the Enter key says so instead of doing nothing.
    if (!m_modify->isEnabled()) {
        qCInfo(lcUi) << "profile update held back: a request is running";
        SnackBar::show(this, Velarin::tr("Please wait for the current request to finish"));
        return;
    }
    // The email is normalised on the way out; the other values go as typed. Nothing is awaited
    // here: loadingChanged and accountChanged bring what follows.
    m_bloc.add(OnUpdateProfile{.name = m_name->text(),
                               .password = m_password->text(),
                               .phone = m_phone->text(),
                               .email = FieldRules::normalEmail(m_email->text())});
}

void ProfileScreen::chooseLanguage(int index)
{
    // The territories matter: showLanguage checks the Arabic button for the United Arab Emirates
    // locale, so the two must be changed together.
    const QLocale locale = index == kEnglish
                               ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
    // Rebuilds every screen in the new language and turns the layout direction.
    m_chooseLanguage(locale);
    // The buttons are set from the host's locale and not from the index. If the locale stayed
    // English after a press on AR, EN would be checked again.
    showLanguage();
}

void ProfileScreen::showLanguage()
{
    const QLocale locale = m_languageHost.locale();
    if (locale.language() == QLocale::English)
        m_english->setChecked(true);
    else if (locale.language() == QLocale::Arabic &&
             locale.territory() == QLocale::UnitedArabEmirates)
        m_arabic->setChecked(true);
    // Styled after the check states are settled, and both together, since a switch changes the
    // colours of the two.
    styleLanguageButton(m_english);
    styleLanguageButton(m_arabic);
}

void ProfileScreen::retranslate()
{
    appBar()->setTitle(Velarin::tr("Profile"));
    // QT_TRANSLATE_NOOP marks the texts for extraction without translating them; the lookup
    // happens in the loop, so each run uses the language of that moment.
    const struct
    {
        QLabel* label;
        AppTextInput* input;
        const char* key;
    } rows[] = {{m_nameLabel, m_name, QT_TRANSLATE_NOOP("Velarin", "Username")},
                {m_emailLabel, m_email, QT_TRANSLATE_NOOP("Velarin", "Email")},
                {m_phoneLabel, m_phone, QT_TRANSLATE_NOOP("Velarin", "Phone")},
                {m_passwordLabel, m_password, QT_TRANSLATE_NOOP("Velarin", "Password")}};
    for (const auto& row : rows) {
        const QString text = Velarin::tr(row.key);
        row.label->setText(text);
        row.input->lineEdit()->setPlaceholderText(text);
        row.input->lineEdit()->setAccessibleName(text);
    }
    m_modify->setText(Velarin::tr("Modify"));
    m_languageGroup->setAccessibleName(Velarin::tr("Language"));
    // Error texts showing were written in the former language.
    if (m_emailEdited)
        validateEmail();
    // Limited to edited fields, since checking an untouched one could show an error that the
    // student did nothing to cause, and submit would then refuse to send.
    if (m_phoneEdited)
        validatePhone();
    if (m_passwordEdited)
        validatePassword();
    showLanguage();
}

void ProfileScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    Page::changeEvent(event);
}

} // namespace velarin
