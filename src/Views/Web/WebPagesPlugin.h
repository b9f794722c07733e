/*
 * Declares the plugin object through which the module is reached: the metadata carries the
 * interface id, and Q_INTERFACES lets qobject_cast find WebPageFactory on it, which plain
 * inheritance alone would not.
 */
#pragma once

#include "Views/Web/WebPageFactory.h"

#include <QObject>

// The web pages' module's entry: the factory WebPages finds in it.
class WebPagesPlugin : public QObject, public WebPageFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebPageFactory_iid)
    Q_INTERFACES(WebPageFactory)
public:
    QObject* makeCallPage(CallWebModel& bridge, QObject* parent) override;
    QWidget* makeBrowserView(BrowserWebModel& model, BrowserDownloadHooks downloads, QWidget* parent) override;
    LiveWebView* makeLiveCastView(const QUrl& url, LiveViewCallbacks callbacks, QWidget* parent) override;
    LiveWebView* makeLivePictureView(const QUrl& url, QWidget* parent) override;
};
