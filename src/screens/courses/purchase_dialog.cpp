/*
 * Takes a purchase code for a course or a subject and posts the purchase to HomeBloc. The static
 * open picks the code controller of the kind, then builds and shows the dialog. Each change in the
 * field is copied to that controller, and updateOk and submit read the code from there, not from
 * the field. Submitting closes the dialog at once, without waiting for the outcome.
 */
#include "screens/courses/purchase_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/bidi.h"
#include "core/number_display.h"
#include "core/translation.h"
#include "core/url_launcher.h"
#include "screens/courses/catalogue_list_screen.h"
#include "screens/courses/code_controller.h"
#include "screens/screen_context.h"
#include "state/home_bloc.h"
#include "widgets/controls/app_text_input.h"
#include "widgets/controls/buttons.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

// The services and the code controller are held by reference and must outlive the dialog; the item
// is the dialog's own copy. updateOk comes last because m_ok exists only once makeContent has run.
PurchaseDialog::PurchaseDialog(HomeBloc& bloc, UrlLauncher& launcher, const NumberDisplay& numbers,
                               CodeController& code, Kind kind, CatalogueEntry item,
                               QWidget* parent)
    : PlainDialog(parent), m_bloc(bloc), m_launcher(launcher), m_numbers(numbers), m_kind(kind),
      m_item(std::move(item)), m_controller(code)
{
    setObjectName(m_kind == Kind::Course ? QStringLiteral("coursePurchaseDialog")
                                         : QStringLiteral("subjectPurchaseDialog"));
    setWindowTitle(buyText());
    setMinimumWidth(360);
    setTitleWidget(makeTitle());
    setContent(makeContent());
    updateOk();
}

PurchaseDialog* PurchaseDialog::open(const CatalogueContext& context, QWidget* parent, Kind kind,
                                     const CatalogueEntry& item)
{
    // Courses and subjects have separate controllers, so a code typed for one kind does not turn
    // up in the other's dialog.
    CodeController& code =
        kind == Kind::Course ? context.purchaseCodes.courses : context.purchaseCodes.subjects;
    auto* dialog = new PurchaseDialog(context.bloc, context.launcher, context.numbers, code, kind,
                                      item, parent);
    // The dialog is deleted once closed, so the pointer returned is good only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The class's own static open hides QDialog's, hence the qualified name. The call returns at
    // once, with the dialog still showing.
    dialog->QDialog::open();
    dialog->m_code->lineEdit()->setFocus();
    return dialog;
}

// The name is isolated so that one written in the other direction cannot reorder the words around
// it.
QString PurchaseDialog::buyText() const
{
    return Velarin::tr("Buy") + QStringLiteral("  ") + Bidi::isolate(m_item.name);
}

QWidget* PurchaseDialog::makeTitle() const
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(centredLabel(Velarin::tr("You have to buy the subject or course First"),
                                   TextStyles::emphasis()));

    auto* bar = centredLabel(
        buyText(), TextStyles::detail().withRole(ColorRole::OnColor).withWeight(QFont::Bold));
    bar->setObjectName(QStringLiteral("purchaseTitleBar"));
    // Without this the label would leave its background unpainted and the role's colour would not
    // show.
    bar->setAutoFillBackground(true);
    Theme::fillBackground(bar, ColorRole::NoticeSuccess);
    bar->setContentsMargins(8, 8, 8, 8);
    column->addWidget(bar);
    return box;
}

QWidget* PurchaseDialog::makeContent()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // A small grey panel: the Telegram mark above "Contact Us".
    m_contact = Buttons::iconText(QStringLiteral("telegram"), Velarin::tr("Contact Us"),
                                  TextStyles::detail(), ColorRole::BrandText);
    m_contact->setObjectName(QStringLiteral("purchaseContact"));
    m_contact->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_contact->setIconSize({28, 28});
    // An auto-raised tool button shows its panel only under the mouse; switched off, the panel is
    // there all the time.
    m_contact->setAutoRaise(false);
    m_contact->setAccessibleName(Velarin::tr("Contact Us"));
    RolePalette::set(m_contact, QPalette::Button, ColorRole::CardSubtle);
    connect(m_contact, &QAbstractButton::clicked, this, &PurchaseDialog::contactUs);
    column->addWidget(m_contact, 0, Qt::AlignHCenter);

    // Enter calls submit directly, whatever the state of the Ok button, so submit has to check
    // that itself.
    m_code = new AppTextInput({.hint = Velarin::tr("Code"),
                               .style = TextStyles::body(),
                               .keyboard = AppTextInput::Keyboard::Number,
                               .onChanged = {},
                               .onSubmitted = [this](const QString&) { submit(); }});
    m_code->setObjectName(QStringLiteral("purchaseCode"));
    // The kept code goes in before textChanged is connected. The other way round, the handler
    // would call updateOk while m_ok is still null. The constructor's own updateOk then accounts
    // for the restored text.
    m_code->setText(m_controller.text());
    connect(m_code->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        // The controller is written first, as updateOk looks at its text and not at the field's.
        m_controller.setText(text);
        updateOk();
    });
    column->addWidget(m_code);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    column->addWidget(divider);

    column->addWidget(centredLabel(Velarin::tr("Order Summarization"), TextStyles::detail()));
    const QString summary =
        m_kind == Kind::Course ? Velarin::tr("Buy Course") : Velarin::tr("Buy Material");
    auto* summaryLabel = centredLabel(summary + Bidi::isolate(m_item.name), TextStyles::detail());
    summaryLabel->setObjectName(QStringLiteral("purchaseSummary"));
    column->addWidget(summaryLabel);

    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(TextStyles::label(Velarin::tr("Total Order:"), TextStyles::detail()));
    auto* price = TextStyles::label(priceLabel(m_numbers, m_item.price),
                                    TextStyles::detail().withRole(ColorRole::BrandText));
    price->setObjectName(QStringLiteral("purchasePrice"));
    total->addWidget(price);
    total->addStretch();
    column->addLayout(total);

    m_ok = Buttons::filled(Velarin::tr("Ok"), ColorRole::Brand);
    m_ok->setObjectName(QStringLiteral("purchaseOk"));
    m_ok->setAccessibleName(Velarin::tr("Ok"));
    connect(m_ok, &QAbstractButton::clicked, this, &PurchaseDialog::submit);
    column->addWidget(m_ok);
    return box;
}

void PurchaseDialog::updateOk()
{
    // No trimming: a single blank is a code the service may judge.
    m_ok->setEnabled(!m_controller.text().isEmpty());
}

// Reached from the Ok button and from Enter. A disabled button sends no clicks, but Enter still
// arrives, so an empty code is stopped here.
void PurchaseDialog::submit()
{
    if (!m_ok->isEnabled())
        return;
    // The code is not cleared here, neither after posting nor on closing, so the controller still
    // holds it for the next dialog of this kind.
    const QString code = m_controller.text();
    if (m_kind == Kind::Course)
        m_bloc.add(OnBuyCourse{m_item.id, code});
    else
        m_bloc.add(OnBuySubject{m_item.id, code});
    // Closes as soon as the event is posted; whether the service takes the code is not known at
    // this point.
    accept();
}

// The site info is read at the click and not when the dialog is built, so a reply that arrives in
// between is used.
void PurchaseDialog::contactUs()
{
    // A home reply without site info leaves nothing to open.
    const auto& info = m_bloc.state().homeResponse()->info;
    if (info)
        launchExternalUrl(m_launcher, info->linkedin);
}

} // namespace velarin
