#pragma once
#include "screens/screen_context.h"
#include "widgets/frame/page.h"

class NewsHtmlView;

// One news item in full: its picture across the width (when it has one), the title and the
// whole body. Reads the feed once, when made; an index past the feed shows an empty page.
class NewsFeedShowScreen : public Page
{
    Q_OBJECT
public:
    explicit NewsFeedShowScreen(ScreenContext context, int index, QWidget* parent = nullptr);

    NewsHtmlView* body() const { return m_body; }

private:
    const ScreenContext m_context;
    NewsHtmlView* m_body = nullptr;
};
