#pragma once
#include "widgets/frame/page.h"

namespace velarin {

class HomeBloc;
class ImageCache;
class NewsHtmlView;
struct AppConfig;

// One news item in full: its picture across the width (when it has one), the title and the
// whole body. Reads the feed once, when made; an index past the feed shows an empty page.
class NewsFeedShowScreen : public Page
{
    Q_OBJECT
public:
    NewsFeedShowScreen(const HomeBloc& bloc, const AppConfig& config, ImageCache& pictures,
                       int index, QWidget* parent = nullptr);

    NewsHtmlView* body() const { return m_body; }

private:
    NewsHtmlView* m_body = nullptr;
};

} // namespace velarin
