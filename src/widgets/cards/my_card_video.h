#pragma once
#include <QString>
#include <functional>

#include "widgets/cards/tile.h"

class ElidedLabel;
class ImageCache;
class NetworkPictureView;
class QLabel;
class WatchedLectures;

// A lecture row: brand-blue card, the thumbnail (straight from the network, not cached)
// with a white play mark over it on two fifths of the width, the title (MyText::body1) and
// the subtitle (duration, MyText::display2) in white on the other three fifths.
// A watched lecture carries a check mark and "Watched" under the subtitle.
// Named for screen readers by its title and described by its subtitle (and "Watched").
class MyCardVideo : public Tile
{
    Q_OBJECT
public:
    MyCardVideo(ImageCache& pictures, const QString& title, const QString& subtitle,
                const QString& imageUrl, std::function<void()> onTap, QWidget* parent = nullptr);

    NetworkPictureView* picture() const { return m_picture; }
    ElidedLabel* subtitleLabel() const { return m_subtitle; }
    QWidget* watchedMark() const { return m_watchedMark; }

    void setWatched(bool watched);
    bool isWatched() const { return m_watched; }
    // Shows the lecture's mark as watched keeps it, now and whenever it changes.
    void followWatched(const WatchedLectures& watched, int subjectId, int lectureId);

protected:
    void changeEvent(QEvent* event) override;

private:
    void describe();

    NetworkPictureView* m_picture;
    ElidedLabel* m_subtitle;
    QWidget* m_watchedMark;
    QLabel* m_watchedText;
    bool m_watched = false;
};
