#pragma once
#include <QString>
#include <functional>

#include "widgets/cards/tile.h"

class ElidedLabel;
class ImageCache;
class NetworkPictureView;

// A lecture row: brand-blue card, the thumbnail (straight from the network, not cached)
// with a white play mark over it on two fifths of the width, the title (MyText::body1) and
// the subtitle (duration, MyText::display2) in white on the other three fifths.
// Named for screen readers by its title and subtitle.
class MyCardVideo : public Tile
{
    Q_OBJECT
public:
    MyCardVideo(ImageCache& pictures, const QString& title, const QString& subtitle,
                const QString& imageUrl, std::function<void()> onTap, QWidget* parent = nullptr);

    NetworkPictureView* picture() const { return m_picture; }
    ElidedLabel* subtitleLabel() const { return m_subtitle; }

private:
    NetworkPictureView* m_picture;
    ElidedLabel* m_subtitle;
};
