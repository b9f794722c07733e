#pragma once

#include <QObject>
#include <QtPlugin>

class CallPageBridge;

// What the web pages' module makes. That module, a library of its own that WebPages loads
// when a page is first needed, holds everything that runs Qt WebEngine: loading the web
// engine creates the graphics context it shares with the windows, which would cost every
// start its time and memory though most sessions never open a page.
class WebPageFactory {
public:
    virtual ~WebPageFactory() = default;

    // The hidden page of a voice call (CallWebView) on `bridge`, owned by `parent`.
    virtual QObject* makeCallPage(CallPageBridge& bridge, QObject* parent) = 0;
};

#define WebPageFactory_iid "com.orvane.desktop.WebPageFactory/1"
Q_DECLARE_INTERFACE(WebPageFactory, WebPageFactory_iid)
