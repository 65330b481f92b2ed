#pragma once
#include "widgets/cards/tile.h"

class QLabel;

namespace velarin {

class PictureView;

// A tile of the sections screen: a picture of the app's own filling the tile, and the
// caption centred on a translucent brand-blue panel. The whole tile is one button.
class SectionTile : public Tile
{
    Q_OBJECT
public:
    SectionTile(const QString& picturePath, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureView* m_picture;
    QLabel* m_caption;
};

} // namespace velarin
