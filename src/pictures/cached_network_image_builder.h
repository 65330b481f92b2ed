#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>

class QStackedLayout;

namespace velarin {

class ImageCache;

// Shows a web picture through the disk cache it is given:
//   imageBuilder(path) at once when the picture is on disk;
//   placeholder while the lookup runs, and for good when it ends without a result
//   (no answer from the server, file not writable);
//   errorView when it ends with an ":error:" text (404, not a picture, refused address);
//   imageBuilder(path of the cached file) when the picture is there.
// One lookup per address: a new one starts only when setUrl() gets a different address,
// never on a repaint or a state change. The views are made by the factories when needed,
// from the first setUrl() on (shows nothing before). widgets/pictures.h has the ready-made variants
// the screens use.
class CachedNetworkImageBuilder : public QWidget
{
    Q_OBJECT
public:
    using ViewFactory = std::function<QWidget*()>;
    using ImageBuilder = std::function<QWidget*(const QString& path)>;
    enum class Phase { LookingUp, Image, Error, NoResult };
    Q_ENUM(Phase)

    CachedNetworkImageBuilder(ImageCache& cache, ViewFactory placeholder, ViewFactory errorView,
                              ImageBuilder imageBuilder, QWidget* parent = nullptr);

    // Extensions the address must show (see ImageCache::extensionPattern); set before setUrl.
    void setExtensions(const QStringList& extensions) { m_extensions = extensions; }
    void setUrl(const QString& url);
    const QString& url() const { return m_url; }

    Phase phase() const { return m_phase; }
    const QString& result() const { return m_result; } // path or ":error:…" text

Q_SIGNALS:
    void phaseChanged(CachedNetworkImageBuilder::Phase phase);

private:
    void show(Phase phase, const QString& result);

    ImageCache& m_cache;
    ViewFactory m_placeholder;
    ViewFactory m_errorView;
    ImageBuilder m_imageBuilder;
    QStringList m_extensions;
    QString m_url;
    QString m_result;
    Phase m_phase = Phase::LookingUp;
    QStackedLayout* m_stack;
    quint64 m_generation = 0;
};

} // namespace velarin
