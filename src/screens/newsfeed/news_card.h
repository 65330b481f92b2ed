#pragma once
#include "models/newsfeed/news_feed_model.h"
#include "widgets/cards/tile.h"

class QLabel;

namespace velarin {

class ImageCache;
struct AppConfig;
class NewsHtmlView;
class NumberDisplay;

// One news item in the list: the title and, when there is one, the picture; a fixed
// 320×90 preview of the body (a longer body is clipped, the card keeps its size); the date
// and "Read More". The whole card is the tap target.
class NewsCard : public Tile
{
    Q_OBJECT
public:
    NewsCard(ImageCache& pictures, const AppConfig& config, const NumberDisplay& numbers,
             const NewsFeedModel& item, QWidget* parent = nullptr);

    static constexpr int kPreviewWidth = 320;
    static constexpr int kPreviewHeight = 90;

    NewsHtmlView* preview() const { return m_preview; }
    QLabel* dateLabel() const { return m_date; }
    QLabel* titleLabel() const { return m_title; }
    bool hasPicture() const { return m_hasPicture; }

    // The date part of a "created_at": what precedes its first "T" (all of it without one), in
    // the digits shown; the empty text when there is none.
    static QString dateOf(const std::optional<QString>& createdAt, const NumberDisplay& numbers);

    // "Read More" and the date's digits.
    void retranslate();

private:
    QLabel* m_title;
    NewsHtmlView* m_preview;
    QLabel* m_date;
    QLabel* m_readMore;
    const NumberDisplay& m_numbers;
    const std::optional<QString> m_createdAt;
    bool m_hasPicture = false;
};

// The address of a news picture: the service root followed directly by "img".
QString newsPictureAddress(const AppConfig& config, const QString& img);

} // namespace velarin
