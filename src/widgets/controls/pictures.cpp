/*
 * Builds cached picture views through one helper, make(), which hands the builder three factories:
 * a placeholder, the logo for a failure, and the view of the loaded file. The two public variants
 * differ only in the placeholder they supply; asset() skips the cache and shows a path directly.
 */
#include "widgets/controls/pictures.h"

#include <QVBoxLayout>

#include "widgets/controls/spinner.h"

namespace velarin {

namespace {

CachedNetworkImageBuilder* make(ImageCache& cache, const QString& url,
                                const QStringList& extensions, PictureView::Fit fit,
                                QWidget* parent, CachedNetworkImageBuilder::ViewFactory placeholder)
{
    // The logo uses Contain whatever `fit` the caller chose; `fit` applies to the loaded picture.
    auto* view = new CachedNetworkImageBuilder(
        cache, std::move(placeholder),
        [] { return new PictureView(Pictures::kLogo, PictureView::Fit::Contain); },
        [fit](const QString& path) { return new PictureView(path, fit); }, parent);
    view->setExtensions(extensions);
    view->setUrl(url);
    return view;
}

} // namespace

namespace Pictures {

CachedNetworkImageBuilder* cached(ImageCache& cache, const QString& url,
                                  const QStringList& extensions, PictureView::Fit fit,
                                  QWidget* parent)
{
    return make(cache, url, extensions, fit, parent, [] {
        // The bar sits at the top of the picture's place.
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new ThinProgressBar(box));
        layout->addStretch();
        return box;
    });
}

CachedNetworkImageBuilder* cachedOverNetwork(ImageCache& cache, const QString& url,
                                             const QStringList& extensions, PictureView::Fit fit,
                                             QWidget* parent)
{
    // The factory keeps a reference to the cache, which must therefore outlive the builder, but
    // its own copies of `url` and `fit`, since it can run after this call returns.
    return make(cache, url, extensions, fit, parent,
                [&cache, url, fit] { return new NetworkPictureView(cache, url, fit); });
}

PictureView* asset(const QString& path, PictureView::Fit fit, QWidget* parent)
{
    return new PictureView(path, fit, parent);
}

} // namespace Pictures

} // namespace velarin
