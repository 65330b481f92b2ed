/*
 * Qt plugin class through which a host creates web view pages, knowing only the WebViewModule
 * interface.
 */
#pragma once
#include <QObject>

#include "widgets/frame/web_view.h"

class WebViewModuleImpl : public QObject, public WebViewModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VelarinWebViewModule_iid)
    Q_INTERFACES(WebViewModule)
public:
    Page* createWebViewWindows(const QString& url, const QString& title) override;
};
