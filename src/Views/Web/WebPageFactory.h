#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>

class BrowserWebModel;
class CallWebModel;
class LiveWebView;
class QUrl;
class QWidget;

// Where the browser's downloads go: `choosePath` asks the owner where to save a file (its
// suggested name given; an empty answer cancels the download), `reveal` shows a finished one.
struct BrowserDownloadHooks {
    std::function<QString(const QString& suggestedName)> choosePath;
    std::function<void(const QString& path)> reveal;
};

// What the viewer page of a live cloud browser reported, passed on by the side panel's view:
// the session expired, or an employee is signed in at a host or not.
struct LiveViewCallbacks {
    std::function<void()> onExpired;
    std::function<void(const QString& hostname, bool authenticated)> onAuthState;
};

// What the web pages' module makes. That module, a library of its own that WebPages loads
// when a page is first needed, holds everything that runs Qt WebEngine: loading the web
// engine creates the graphics context it shares with the windows, which would cost every
// start its time and memory though most sessions never open a page.
class WebPageFactory {
public:
    virtual ~WebPageFactory() = default;

    // The hidden page of a voice call (CallWebView) on `bridge`, owned by `parent`.
    virtual QObject* makeCallPage(CallWebModel& bridge, QObject* parent) = 0;
    // The web view of a browser of the side panel, attached to `model` while it exists, owned
    // by `parent`.
    virtual QWidget* makeBrowserView(BrowserWebModel& model, BrowserDownloadHooks downloads, QWidget* parent) = 0;
    // The side panel's view of a live cloud browser at `url`, relaying its viewer page's
    // reports (LiveCastWebView), owned by `parent`.
    virtual LiveWebView* makeLiveCastView(const QUrl& url, LiveViewCallbacks callbacks, QWidget* parent) = 0;
    // The chat card's picture of a live cloud browser at `url`, relaying nothing
    // (BrowserWebView), owned by `parent`.
    virtual LiveWebView* makeLivePictureView(const QUrl& url, QWidget* parent) = 0;
};

#define WebPageFactory_iid "com.orvane.desktop.WebPageFactory/4"
Q_DECLARE_INTERFACE(WebPageFactory, WebPageFactory_iid)
