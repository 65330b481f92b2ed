#pragma once
#include <QStringList>

#include "pictures/cached_network_image_builder.h"
#include "pictures/image_cache.h"
#include "pictures/picture_view.h"

namespace velarin {

// The picture views the screens use, made the same way everywhere.
namespace Pictures {

inline const QString kLogo = QStringLiteral(":/assets/Images/logo.png");

// A cached web picture: a thin progress bar while it loads, the logo when it fails,
// the picture with `fit` when it is there.
CachedNetworkImageBuilder* cached(ImageCache& cache, const QString& url,
                                  const QStringList& extensions = ImageCache::defaultExtensions(),
                                  PictureView::Fit fit = PictureView::Fit::Cover,
                                  QWidget* parent = nullptr);
// The same, but while the cache lookup runs it shows the picture as soon as its transfer
// (shared with the lookup) arrives (the dashboard's slider and category cards).
CachedNetworkImageBuilder* cachedOverNetwork(ImageCache& cache, const QString& url,
                                             const QStringList& extensions,
                                             PictureView::Fit fit = PictureView::Fit::Cover,
                                             QWidget* parent = nullptr);
// A picture of the app's own (":/assets/Images/…").
PictureView* asset(const QString& path, PictureView::Fit fit = PictureView::Fit::Cover,
                   QWidget* parent = nullptr);

} // namespace Pictures

} // namespace velarin
