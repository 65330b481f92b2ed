/*
 * Shows one picture by its address, swapping a single child view as the lookup proceeds. setUrl()
 * tries the disk first and otherwise starts an asynchronous lookup; each outcome goes through
 * show(), which stores the state, builds the view and emits phaseChanged.
 */
#include "pictures/cached_network_image_builder.h"

#include <QStackedLayout>

#include "pictures/image_cache.h"

namespace velarin {

CachedNetworkImageBuilder::CachedNetworkImageBuilder(ImageCache& cache, ViewFactory placeholder,
                                                     ViewFactory errorView,
                                                     ImageBuilder imageBuilder, QWidget* parent)
    : QWidget(parent), m_cache(cache), m_placeholder(std::move(placeholder)),
      m_errorView(std::move(errorView)), m_imageBuilder(std::move(imageBuilder)),
      m_extensions(ImageCache::defaultExtensions()), m_stack(new QStackedLayout(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_stack->setContentsMargins(0, 0, 0, 0);
}

void CachedNetworkImageBuilder::setUrl(const QString& url)
{
    // The generation is 0 until the first call, so a first empty address, equal to the initial
    // m_url, still gets through.
    if (m_generation > 0 && url == m_url)
        return;
    m_url = url;
    const quint64 generation = ++m_generation;
    // A picture on disk shows at once: no placeholder, which may itself fetch.
    if (const QString path = m_cache.cachedPath(url); !path.isEmpty()) {
        show(Phase::Image, path);
        return;
    }
    show(Phase::LookingUp, {});
    QCoro::connect(m_cache.lookup(url, m_extensions), this,
                   [this, generation](const QString& result) {
                       // If address A starts as generation 1 and B as 2, a late result for A finds
                       // 1 != 2 and is dropped.
                       if (generation != m_generation)
                           return; // the address changed meanwhile
                       if (result.isEmpty())
                           show(Phase::NoResult, result);
                       else
                           show(ImageCache::isError(result) ? Phase::Error : Phase::Image, result);
                   });
}

void CachedNetworkImageBuilder::show(Phase phase, const QString& result)
{
    // Stored before the signal goes out, so its receivers read the new phase() and result().
    m_phase = phase;
    m_result = result;
    QWidget* view = nullptr;
    switch (phase) {
    case Phase::LookingUp:
    case Phase::NoResult:
        view = m_placeholder ? m_placeholder() : nullptr;
        break;
    case Phase::Error:
        view = m_errorView ? m_errorView() : nullptr;
        break;
    case Phase::Image:
        view = m_imageBuilder ? m_imageBuilder(result) : nullptr;
        break;
    }
    // takeAt() hands over the layout item, and deleting that does not delete its widget, so both
    // are deleted here.
    while (QLayoutItem* old = m_stack->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    // With an unset factory, or one returning null, the area stays empty, yet the signal is still
    // emitted.
    if (view) {
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_stack->addWidget(view);
    }
    Q_EMIT phaseChanged(phase);
}

} // namespace velarin
