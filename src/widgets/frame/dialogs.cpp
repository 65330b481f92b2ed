/*
 * Builds modal dialogs from a vertical layout whose last entry is the button row, with title and
 * content inserted above it. The static open functions construct the dialog first and then fill it
 * through openWith, so the virtual makeButton already reaches the subclass when the buttons are
 * made. Showing passes through setVisible, which settles the height, and then showEvent, where the
 * animated kind starts growing towards that settled size.
 */
#include "widgets/frame/dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "widgets/controls/buttons.h"
#include "widgets/style/icons.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

PlainDialog::PlainDialog(QWidget* parent)
    : QDialog(parent), m_buttonRow(new QHBoxLayout), m_layout(new QVBoxLayout(this))
{
    Theme::fillBackground(this, ColorRole::Card);
    setMinimumWidth(320);
    m_layout->setContentsMargins(24, 20, 24, 12);
    m_layout->setSpacing(12);
    // The stretch pushes the buttons to the end of the row. It must stay the first entry, because
    // AnimatedDialog removes it by taking entry 0.
    m_buttonRow->addStretch();
    m_layout->addLayout(m_buttonRow);
}

PlainDialog* PlainDialog::open(QWidget* parent, const QString& title, const QString& text,
                               const QList<DialogButton>& buttons)
{
    auto* dialog = new PlainDialog(parent);
    dialog->openWith(title, text, buttons);
    return dialog;
}

void PlainDialog::openWith(const QString& title, const QString& text,
                           const QList<DialogButton>& buttons)
{
    setTitle(title);
    setText(text);
    setButtons(buttons);
    setAttribute(Qt::WA_DeleteOnClose);
    // Named in full because the static open hides it. It ends in the setVisible override below, so
    // the texts and buttons have to be in place by now for the height to be right.
    QDialog::open();
}

void PlainDialog::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // A window's size hint counts wrapped texts at their preferred width, not at the
        // width the dialog opens at: with larger text that leaves lines and buttons cut.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        // Asks the layout what height the wrapped texts take at the actual width. A dialog 320
        // wide and 180 high whose layout needs 230 opens at 320 by 230; one that needs 150 keeps
        // its 180, as the height is only ever raised here.
        const int needs =
            m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width()) : 0;
        if (needs > height())
            resize(width(), needs);
    }
    QDialog::setVisible(visible);
}

void PlainDialog::replace(QWidget*& slot, QWidget* widget, int index)
{
    // Deleting the old widget also takes it out of the layout, so an index found before the call
    // is the place it leaves free. A null widget just empties the slot.
    delete slot;
    slot = widget;
    if (widget)
        m_layout->insertWidget(index, widget);
}

QLabel* PlainDialog::centredLabel(const QString& text, const TextStyle& style)
{
    auto* label = TextStyles::label(text, style);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void PlainDialog::setTitle(const QString& title)
{
    setWindowTitle(title);
    setTitleWidget(centredLabel(title, TextStyles::title()));
}

void PlainDialog::setTitleWidget(QWidget* widget)
{
    // The title goes above the content, below anything a subclass put first.
    const int index = m_content ? m_layout->indexOf(m_content) : m_layout->count() - 1;
    // The title's own place wins if there is one. In an animated dialog holding only the icon and
    // the button row, count() - 1 is 1, so the first title lands between them.
    replace(m_title, widget, m_title ? m_layout->indexOf(m_title) : index);
}

void PlainDialog::setText(const QString& text)
{
    setContent(centredLabel(text, TextStyles::detail()));
}

void PlainDialog::setContent(QWidget* widget)
{
    // Without earlier content this is the place just above the button row: with a title and the
    // row, count() - 1 is 1.
    const int index = m_content ? m_layout->indexOf(m_content) : m_layout->count() - 1;
    replace(m_content, widget, index);
}

void PlainDialog::setButtons(const QList<DialogButton>& buttons)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const DialogButton& button : buttons) {
        ActionButton* b = makeButton(button);
        b->setObjectName(QStringLiteral("dialogButton_%1").arg(m_buttons.size()));
        // The button is captured by value because the caller's list may be gone by the time of the
        // click. The dialog is accepted before onPressed runs, so an action that opens another
        // dialog does so with this one already closed.
        connect(b, &QAbstractButton::clicked, this, [this, button] {
            if (button.closes)
                accept();
            if (button.onPressed)
                button.onPressed();
        });
        m_buttonRow->addWidget(b);
        m_buttons << b;
    }
    // The last button gets the focus, so the keyboard acts on it first: with Cancel and Ok in that
    // order, Ok.
    if (!m_buttons.isEmpty())
        m_buttons.constLast()->setFocus();
}

ActionButton* PlainDialog::makeButton(const DialogButton& button)
{
    return Buttons::text(button.text, TextStyles::detail().withRole(ColorRole::BrandText), this);
}

AnimatedDialog::AnimatedDialog(Type type, QWidget* parent) : PlainDialog(parent), m_type(type)
{
    // Indexed by the enum's value, so the order must match Type: Error is 2 and gives
    // "circle-xmark". A new type needs an entry here and a case in colorOf.
    static const char* const kIcons[] = {"circle-info", "triangle-exclamation", "circle-xmark",
                                         "circle-check", "circle-question"};
    auto* icon = new QLabel(this);
    Icons::setPixmap(icon, QString::fromLatin1(kIcons[int(type)]), colorOf(type), 56);
    icon->setAlignment(Qt::AlignCenter);
    frameLayout()->insertWidget(0, icon);
    // Filled buttons share the whole row.
    delete m_buttonRow->takeAt(0);
}

AnimatedDialog* AnimatedDialog::open(QWidget* parent, Type type, const QString& title,
                                     const QString& text, const QList<DialogButton>& buttons)
{
    auto* dialog = new AnimatedDialog(type, parent);
    dialog->openWith(title, text, buttons);
    return dialog;
}

ColorRole AnimatedDialog::colorOf(Type type)
{
    switch (type) {
    case Type::Info:
        return ColorRole::NoticeInfo;
    case Type::Warning:
        return ColorRole::NoticeWarning;
    case Type::Error:
        return ColorRole::NoticeError;
    case Type::Success:
        return ColorRole::NoticeSuccess;
    case Type::Question:
        return ColorRole::NoticeQuestion;
    }
    return ColorRole::NoticeInfo;
}

ActionButton* AnimatedDialog::makeButton(const DialogButton& button)
{
    // Reads m_type, which is set only after the base constructor has finished, so buttons must not
    // be made from there.
    return Buttons::filled(button.text, colorOf(m_type), this);
}

void AnimatedDialog::showEvent(QShowEvent* event)
{
    PlainDialog::showEvent(event);
    // Grows from the centre to its size.
    const QRect end = geometry();
    // Seven tenths of the final size in whole pixels, then moved to the same centre: 600 by 400
    // starts from 420 by 280.
    QRect start(0, 0, end.width() * 7 / 10, end.height() * 7 / 10);
    start.moveCenter(end.center());
    auto* grow = new QPropertyAnimation(this, "geometry", this);
    grow->setDuration(220);
    grow->setStartValue(start);
    grow->setEndValue(end);
    // OutBack runs slightly past the final size and settles back to it.
    grow->setEasingCurve(QEasingCurve::OutBack);
    grow->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace velarin
