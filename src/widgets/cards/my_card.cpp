/*
 * Stacks the picture, divider and caption in a layout, and lays an optional buy button over them
 * outside that layout. Since the layout knows nothing of the button, resizeEvent does two jobs: it
 * derives the picture's height from the new width, then has placeBuyButton put the button back at
 * the right edge. The caller's callbacks stay in m_params and are called from there on a click.
 */
#include "widgets/cards/my_card.h"

#include <QFrame>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/bidi.h"
#include "core/session.h"
#include "core/translation.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/elided_label.h"
#include "widgets/controls/pictures.h"
#include "widgets/style/theme.h"

namespace {
constexpr double kPictureRatio = 0.62; // picture height / tile width
constexpr int kMargin = 4;             // the card's inset inside the tile (see Tile)
} // namespace

// m_params is declared before the widgets, so it is already filled when pictureUrl() and the title
// read it.
MyCard::MyCard(ImageCache& pictures, const Session& session, Params params, QWidget* parent)
    : Tile(parent), m_params(std::move(params)),
      m_picture(Pictures::cached(pictures, pictureUrl(), ImageCache::defaultExtensions())),
      m_divider(new QFrame), m_title(new ElidedLabel(m_params.title, 2))
{
    setCardColor(Theme::cardColor(m_params.color));
    setText(m_params.title);
    setAccessibleName(m_params.title);
    // Calling an empty std::function throws, so a click is connected only when there is something
    // to call.
    if (m_params.onTap)
        connect(this, &QAbstractButton::clicked, this, [this] { m_params.onTap(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin + 6);
    layout->setSpacing(0);
    layout->addWidget(m_picture);
    m_divider->setFixedHeight(dividerHeight());
    Theme::fillBackground(m_divider, Qt::white);
    layout->addWidget(m_divider);
    layout->addSpacing(4);
    MyText::apply(m_title, MyText::display1().withColor(Qt::white));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_title);

    // The session is read once, here; a card already made does not follow a later sign-in or
    // sign-out.
    if (m_params.showBuy && !session.token.isEmpty() && !session.isDemo) {
        m_buy = Buttons::iconText(
            QStringLiteral("wallet"), m_params.buyLabel,
            MyText::display2().withColor(Theme::brandBlue()).withWeight(QFont::Bold),
            Theme::brandBlue(), this);
        m_buy->setAutoRaise(false);
        m_buy->setAccessibleName(Velarin::tr("Buy") + QStringLiteral("  ") +
                                 Bidi::isolate(m_params.title));
        m_buy->setAccessibleDescription(m_params.buyLabel);
        // White, rounded on the left, square on the right where it meets the tile's edge.
        m_buy->setStyleSheet(
            QStringLiteral("QToolButton { background: white; border: none; padding: 4px 8px;"
                           " border-top-left-radius: 14px; border-bottom-left-radius: 14px; }"));
        if (m_params.onBuy)
            connect(m_buy, &QAbstractButton::clicked, this, [this] { m_params.onBuy(); });
    }
}

QString MyCard::pictureUrl() const
{
    // Only an absent address falls back to the placeholder; one that is present but empty is used
    // as it is.
    return m_params.imageUrl.value_or(m_params.placeholderUrl);
}

int MyCard::dividerHeight() const
{
    return m_params.compact ? 1 : 8;
}

void MyCard::resizeEvent(QResizeEvent* event)
{
    Tile::resizeEvent(event);
    // A tile 170 wide has 162 inside its margins, which gives a picture 100 high (100.44 cut
    // down).
    const int pictureHeight = int((event->size().width() - 2 * kMargin) * kPictureRatio);
    // Setting a fixed height asks for a new layout, so an unchanged height is left alone.
    if (m_picture->height() != pictureHeight)
        m_picture->setFixedHeight(pictureHeight);
    placeBuyButton();
}

void MyCard::placeBuyButton()
{
    if (!m_buy)
        return;
    const QSize s = m_buy->sizeHint();
    // In a tile 170 wide, a button 60 wide lands at x = 106 and ends at 166, the card's edge; one
    // wanting 200 is cut to 162 and starts at 4.
    const int width = qMin(s.width(), this->width() - 2 * kMargin);
    m_buy->setGeometry(this->width() - kMargin - width, kMargin + 12, width, s.height());
    m_buy->raise();
}
