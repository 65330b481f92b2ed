#pragma once
#include "models/courses/catalogue_entry.h"
#include "widgets/cards/tile.h"

class QLabel;

namespace velarin {

class CachedNetworkImageBuilder;
class ImageCache;
struct AppConfig;

// A dashboard category: the picture on the category's colour, and under it the translated
// name on a brand-blue bar. The whole card is one button named by the name.
class CategoryCard : public Tile
{
    Q_OBJECT
public:
    CategoryCard(ImageCache& pictures, const AppConfig& config, const CatalogueEntry& category,
                 QWidget* parent = nullptr);

    // serviceRoot + "img", or the placeholder picture when "img" is empty.
    static QString pictureUrl(const AppConfig& config, const CatalogueEntry& category);
    CachedNetworkImageBuilder* picture() const { return m_picture; }
    QLabel* nameBar() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CachedNetworkImageBuilder* m_picture;
    QLabel* m_name;
};

} // namespace velarin
