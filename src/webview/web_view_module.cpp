/*
 * Creates the web page without a parent, leaving ownership to the caller.
 */
#include "web_view_module.h"

#include "web_view_windows.h"

Page* WebViewModuleImpl::createWebViewWindows(const QString& url, const QString& title)
{
    return new WebViewWindows(url, title);
}
