#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class BrowserWebPage;

// The model of a side panel browser as its web view sees it (a BrowserModel): the view
// attaches itself to it while it exists, mirrors the shown page's navigation into it, and
// hands it back the addresses that belong in the service's page.
class BrowserWebModel {
public:
    virtual ~BrowserWebModel() = default;

    // The web view while it exists: it attaches itself once made and detaches when it goes.
    virtual void attach(BrowserWebPage* web) = 0;
    virtual void detach(BrowserWebPage* web) = 0;
    // Whether `url` is a page the service stores, shown in a page of its own (BrowserWebPage::
    // showServicePage) rather than in the browser's.
    virtual bool isServicePage(const QUrl& url) const = 0;
    // Opens an address as the browser opens what it is asked to (a link of the service's page,
    // a navigation of the browser's page to a page the service stores).
    virtual void open(const QUrl& url) = 0;
    // What the shown page reports.
    virtual void setCanGoBack(bool value) = 0;
    virtual void setCanGoForward(bool value) = 0;
    virtual void setLoading(bool value) = 0;
    // The page's estimate, 0 to 1.
    virtual void setProgress(double value) = 0;
    virtual void setURL(const std::optional<QUrl>& value) = 0;
    virtual void setPageTitle(const QString& value) = 0;
};
