/*
 * Lays out a category as a picture above a name bar inside one clickable tile. The constructor
 * gets the picture's address from pictureUrl() and translates the name once, using the label's
 * text for the button and its accessible name as well. resizeEvent() then keeps the picture's
 * height in proportion to the card's width.
 */
#include "screens/home/category_card.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "core/translation.h"
#include "widgets/controls/pictures.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {
constexpr int kInset = 4;              // the card's inset inside the tile (see Tile)
constexpr double kPictureRatio = 0.62; // picture height / card width, as the catalogue tiles
} // namespace

CategoryCard::CategoryCard(ImageCache& pictures, const AppConfig& config,
                           const CatalogueEntry& category, QWidget* parent)
    : Tile(parent), m_picture(Pictures::cachedOverNetwork(pictures, pictureUrl(config, category),
                                                          ImageCache::allExtensions(),
                                                          PictureView::Fit::Contain)),
      m_name(TextStyles::label(translate(category.name),
                               TextStyles::cardTitle().withRole(ColorRole::OnBrand)))
{
    setCardColor(Theme::cardColor(category.color));
    setText(m_name->text());
    setAccessibleName(m_name->text());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kInset, kInset, kInset, kInset);
    column->setSpacing(0);
    // The picture and the name let mouse events through to the tile, so a press on either counts
    // as a press on the card.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_picture);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setWordWrap(true);
    m_name->setContentsMargins(6, 6, 6, 6);
    m_name->setAutoFillBackground(true);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::fillBackground(m_name, ColorRole::Brand);
    column->addWidget(m_name);
}

QString CategoryCard::pictureUrl(const AppConfig& config, const CatalogueEntry& category)
{
    if (category.img.isEmpty())
        return config.placeholderImageUrl.toString();
    // Joined as they stand: no slash is added between the root and img.
    return config.serviceRoot.toString() + category.img;
}

void CategoryCard::resizeEvent(QResizeEvent* event)
{
    Tile::resizeEvent(event);
    // At a width of 180 the picture is 172 wide and int(172 * 0.62) = int(106.64) = 106 high.
    const int pictureHeight = int((event->size().width() - 2 * kInset) * kPictureRatio);
    // A new fixed height can resize the card again; as the height depends on the width alone, the
    // next pass at the same width finds it equal and stops.
    if (m_picture->height() != pictureHeight)
        m_picture->setFixedHeight(pictureHeight);
}

} // namespace velarin
