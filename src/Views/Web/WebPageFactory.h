#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>

class BrowserModel;
class CallPageBridge;
class QWidget;

// Where the browser's downloads go: `choosePath` asks the owner where to save a file (its
// suggested name given; an empty answer cancels the download), `reveal` shows a finished one.
struct BrowserDownloadHooks {
    std::function<QString(const QString& suggestedName)> choosePath;
    std::function<void(const QString& path)> reveal;
};

// What the web pages' module makes. That module, a library of its own that WebPages loads
// when a page is first needed, holds everything that runs Qt WebEngine: loading the web
// engine creates the graphics context it shares with the windows, which would cost every
// start its time and memory though most sessions never open a page.
class WebPageFactory {
public:
    virtual ~WebPageFactory() = default;

    // The hidden page of a voice call (CallWebView) on `bridge`, owned by `parent`.
    virtual QObject* makeCallPage(CallPageBridge& bridge, QObject* parent) = 0;
    // The web view of a browser of the side panel, attached to `model` while it exists, owned
    // by `parent`.
    virtual QWidget* makeBrowserView(BrowserModel& model, BrowserDownloadHooks downloads, QWidget* parent) = 0;
};

#define WebPageFactory_iid "com.orvane.desktop.WebPageFactory/2"
Q_DECLARE_INTERFACE(WebPageFactory, WebPageFactory_iid)
