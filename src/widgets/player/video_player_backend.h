#pragma once
#include <QObject>
#include <QSizeF>
#include <QUrl>
#include <functional>
#include <memory>

class QGraphicsItem;

namespace velarin {

// What the player layer needs from a media engine. The real one is QtMultimedia
// (MultimediaPlayerBackend in the player module, see player_module.h); tests install a
// scripted one with setFactory(), because the offscreen platform has no way to show when a
// picture arrives.
class VideoPlayerBackend : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<VideoPlayerBackend>()>;

    using QObject::QObject;

    // A new engine from the installed factory (QtMultimedia when none is installed; one whose
    // videos all fail when the player module cannot be loaded).
    static std::unique_ptr<VideoPlayerBackend> create();
    // An empty factory restores QtMultimedia.
    static void setFactory(Factory factory);

    virtual void setSource(const QUrl& url) = 0;
    virtual QUrl source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // A setPosition() while not seekable is dropped by the engine.
    virtual bool isSeekable() const = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    // How fast the media plays (1 = normal). A new source plays at normal speed until it is
    // set again once the source can seek.
    virtual void setPlaybackRate(double rate) = 0;
    virtual double playbackRate() const = 0;
    // The picture as a scene item (nullptr when the engine draws none).
    virtual QGraphicsItem* videoItem() = 0;
    // Fits the picture item into a frame of `size` at the scene's origin.
    virtual void setPictureSize(const QSizeF& size) { Q_UNUSED(size) }

Q_SIGNALS:
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void seekableChanged(bool seekable);
    void playingChanged(bool playing);
    // The first picture of the current source is on screen.
    void pictureShown();
    void ended();
    void failed(const QString& message);
};

} // namespace velarin
