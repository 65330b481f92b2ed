#pragma once
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTextBrowser>

namespace velarin {

class ImageCache;

// A news body: HTML shown by QTextBrowser, which runs no scripts. Only inline pictures with
// http(s) addresses are fetched, through the picture cache given (no Authorization header);
// nothing else is read, remote or local (no file: pictures, no style sheets). Links do
// nothing when clicked.
//
// fitContent(true) makes the view as tall as its text (for a page that scrolls as a whole);
// otherwise it keeps the size it is given and clips.
class NewsHtmlView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit NewsHtmlView(ImageCache& cache, QWidget* parent = nullptr);

    void setBody(const QString& html);
    void fitContent(bool fit);

    // Picture addresses asked for by the body so far, and those that arrived.
    QStringList requestedPictures() const;
    // Pictures that arrived and are shown.
    int loadedPictureCount() const { return int(m_images.size()) - int(m_arrived.size()); }

    // The only way resources reach the body (the document asks nothing else).
    QVariant loadResource(int type, const QUrl& name) override;

Q_SIGNALS:
    void pictureLoaded(const QUrl& url);

private:
    void fetch(const QUrl& picture);
    void relayout();

    QPointer<ImageCache> m_cache;
    QString m_html;
    QHash<QUrl, QImage> m_images;
    QSet<QUrl> m_requested;
    QSet<QUrl> m_pictures; // the <img> addresses of the body
    QList<QUrl> m_arrived; // announced once shown
    bool m_fit = false;
    bool m_relayoutPending = false;
};

} // namespace velarin
