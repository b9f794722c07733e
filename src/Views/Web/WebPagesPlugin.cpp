#include "Views/Web/WebPagesPlugin.h"

#include "Views/Web/CallWebView.h"
#include "Views/Web/WebBrowserView.h"

QObject* WebPagesPlugin::makeCallPage(CallPageBridge& bridge, QObject* parent)
{
    return new CallWebView(bridge, parent);
}

QWidget* WebPagesPlugin::makeBrowserView(BrowserModel& model, BrowserDownloadHooks downloads, QWidget* parent)
{
    return new WebBrowserView(model, std::move(downloads), parent);
}
