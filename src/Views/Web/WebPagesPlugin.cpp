/*
 * Builds the concrete web views behind the factory interface and returns them as base-class
 * pointers, so callers need none of the view headers.
 */
#include "Views/Web/WebPagesPlugin.h"

#include "Views/Web/BrowserWebView.h"
#include "Views/Web/CallWebView.h"
#include "Views/Web/LiveCastWebView.h"
#include "Views/Web/WebBrowserView.h"

QObject* WebPagesPlugin::makeCallPage(CallWebModel& bridge, QObject* parent)
{
    return new CallWebView(bridge, parent);
}

QWidget* WebPagesPlugin::makeBrowserView(BrowserWebModel& model, BrowserDownloadHooks downloads, QWidget* parent)
{
    // The hooks arrive by value, so moving them on spares a second copy of their two std::function
    // objects.
    return new WebBrowserView(model, std::move(downloads), parent);
}

LiveWebView* WebPagesPlugin::makeLiveCastView(const QUrl& url, LiveViewCallbacks callbacks, QWidget* parent)
{
    return new LiveCastWebView(url, std::move(callbacks), parent);
}

LiveWebView* WebPagesPlugin::makeLivePictureView(const QUrl& url, QWidget* parent)
{
    return new BrowserWebView(url, parent);
}
