#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The web view a BrowserModel drives, as the model sees it: the web pages' module makes it
// (WebPageFactory) and attaches it to its model while it exists.
class BrowserWebPage {
public:
    virtual ~BrowserWebPage() = default;

    // The browser's own page loads the address.
    virtual void load(const QUrl& url) = 0;
    // A page the service stores: shown in a page of its own, whose profile keeps no cookie
    // or storage and shares none with the browser's, so the page's scripts cannot act as the
    // owner signed in at the service. `html` is shown with `url` as its base address; without
    // it, the address is loaded directly in that page.
    virtual void showServicePage(const QUrl& url, const QByteArray* html) = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // Finds `text` in the page shown, ignoring case and wrapping at its ends.
    virtual void find(const QString& text, bool backward) = 0;
};
