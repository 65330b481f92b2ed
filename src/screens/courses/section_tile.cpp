/*
 * Shows a picture with a caption over its centre, both inside one clickable tile. The two children
 * have no layout and are placed by hand: resizeEvent places both, and setCaption centres the
 * caption again because its width follows its text.
 */
#include "screens/courses/section_tile.h"

#include <QLabel>
#include <QResizeEvent>

#include "widgets/controls/pictures.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
constexpr int kInset = 4; // the card's inset inside the tile (see Tile)
}

SectionTile::SectionTile(const QString& picturePath, QWidget* parent)
    : Tile(parent), m_picture(Pictures::asset(picturePath, PictureView::Fit::Cover, this)),
      m_caption(TextStyles::label({}, TextStyles::body().withRole(ColorRole::OnBrand), this))
{
    // The tile takes the width it is offered, while its height stays at the 170 of sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both children cover parts of the button and would otherwise take the presses meant for it.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setContentsMargins(16, 6, 16, 6);
    m_caption->setAutoFillBackground(true);
    Theme::fillBackground(m_caption, ColorRole::BrandVeil);
}

void SectionTile::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    setText(caption);
    setAccessibleName(caption);
    // The label has to take its new size before it is centred: 120 wide in a tile of 320, it
    // starts at (320 - 120) / 2 = 100.
    m_caption->adjustSize();
    m_caption->move((width() - m_caption->width()) / 2, (height() - m_caption->height()) / 2);
}

QSize SectionTile::sizeHint() const
{
    return {320, 170};
}

void SectionTile::resizeEvent(QResizeEvent* event)
{
    Tile::resizeEvent(event);
    // At 320 by 170 the picture starts at 4, 4 and measures 312 by 162.
    m_picture->setGeometry(rect().adjusted(kInset, kInset, -kInset, -kInset));
    m_caption->adjustSize();
    m_caption->move((width() - m_caption->width()) / 2, (height() - m_caption->height()) / 2);
}

} // namespace velarin
