/*
 * Shows the HTML of a news item and brings in its web pictures as they arrive. setBody collects
 * the addresses of the body's image elements and then sets the HTML; the document asks
 * loadResource for them, which answers with a picture already held or starts a fetch and returns
 * nothing for now. An arrived picture is stored and a relayout is queued, which sets the same HTML
 * again so that the document asks once more and finds it.
 */
#include "screens/newsfeed/news_html_view.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <utility>

#include "core/logging.h"
#include "pictures/image_cache.h"

namespace velarin {

namespace {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A plain document would read local files and qrc: resources itself whenever the view
// returns nothing; this one asks the view and stops there.
class NewsDocument : public QTextDocument
{
public:
    explicit NewsDocument(NewsHtmlView* view) : QTextDocument(view), m_view(view) {}

protected:
    // The scan in inlinePictures makes this document with a null view, so there a request yields
    // nothing and starts no fetch.
    QVariant loadResource(int type, const QUrl& name) override
    {
        return m_view ? m_view->loadResource(type, name) : QVariant();
    }

private:
    NewsHtmlView* m_view;
};

} // namespace

NewsHtmlView::NewsHtmlView(ImageCache& cache, QWidget* parent)
    : QTextBrowser(parent), m_cache(&cache)
{
    setDocument(new NewsDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent"));
    // Keeps a fitted view in step with later layouts. The cast drops the fraction and the 2 spare
    // pixels cover it: with no frame, a height of 300.4 gives 300 + 0 + 2 = 302.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                if (m_fit)
                    setFixedHeight(int(size.height()) + 2 * frameWidth() + 2);
            });
}

// The addresses of the body's <img> elements (style sheets and backgrounds are not pictures
// of the item).
static QSet<QUrl> inlinePictures(const QString& html)
{
    NewsDocument scan(nullptr);
    scan.setHtml(html);
    QSet<QUrl> out;
    for (QTextBlock block = scan.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                out.insert(QUrl(format.toImageFormat().name()));
        }
    return out;
}

void NewsHtmlView::setBody(const QString& html)
{
    m_html = html;
    // Filled before setHtml, because loadResource refuses an address missing from m_pictures and
    // the document may ask as soon as it has the HTML.
    m_pictures = inlinePictures(html);
    setHtml(html);
}

void NewsHtmlView::fitContent(bool fit)
{
    m_fit = fit;
    if (fit) {
        document()->setTextWidth(viewport()->width());
        setFixedHeight(int(document()->size().height()) + 2 * frameWidth() + 2);
    }
}

QStringList NewsHtmlView::requestedPictures() const
{
    QStringList out;
    for (const QUrl& url : m_requested)
        out << url.toString();
    out.sort();
    return out;
}

QVariant NewsHtmlView::loadResource(int type, const QUrl& name)
{
    // Relative addresses resolve against nothing: only absolute web pictures load.
    if (type != QTextDocument::ImageResource || !isWebAddress(name) || !m_pictures.contains(name)) {
        qCDebug(lcUi) << "news body resource not loaded:" << type << name.toString();
        return {};
    }
    if (auto it = m_images.constFind(name); it != m_images.cend())
        return *it;
    fetch(name);
    return {};
}

void NewsHtmlView::fetch(const QUrl& picture)
{
    // An address is marked before the first wait and the mark is never removed, so repeated
    // requests during layout start one fetch, and a failed picture is not tried again by this
    // view.
    if (m_requested.contains(picture) || !m_cache)
        return;
    m_requested.insert(picture);
    // The lambda captures nothing: its parameters are copied into the coroutine and outlive this
    // call. The view or the cache may be destroyed during a wait, hence the weak pointers and the
    // checks on them.
    [](QPointer<NewsHtmlView> self, QPointer<ImageCache> cache, QUrl url) -> QCoro::Task<> {
        try {
            const QString address = url.toString(QUrl::FullyEncoded);
            const QString result = co_await cache->lookup(address, ImageCache::allExtensions());
            QImage image;
            if (!result.isEmpty() && !ImageCache::isError(result))
                image.load(result);
            else if (!self || !cache)
                co_return;
            else
                // An address without a picture extension is not cached; fetch it once.
                image = co_await cache->fetchImage(address);
            if (!self || image.isNull())
                co_return;
            self->m_images.insert(url, image);
            self->m_arrived << url;
            self->relayout();
        } catch (const std::exception& e) {
            qCWarning(lcUi) << "news picture" << url.toString() << "failed:" << e.what();
        }
    }(QPointer<NewsHtmlView>(this), m_cache, picture);
}

void NewsHtmlView::relayout()
{
    // Never inside a layout: a cached picture can arrive while the document is asking.
    if (m_relayoutPending)
        return;
    m_relayoutPending = true;
    QTimer::singleShot(0, this, [this] {
        m_relayoutPending = false;
        // The document asks loadResource again and now finds the pictures.
        const int scroll = verticalScrollBar()->value();
        setHtml(m_html);
        verticalScrollBar()->setValue(scroll);
        // The list is emptied before the signals go out, so a slot reading loadedPictureCount
        // finds these pictures counted: with 3 held and 1 waiting it gave 2, now 3.
        for (const QUrl& url : std::exchange(m_arrived, {}))
            Q_EMIT pictureLoaded(url);
    });
}

} // namespace velarin
