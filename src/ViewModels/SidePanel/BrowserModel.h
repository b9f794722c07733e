#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/SidePanel/BrowserLoadPlan.h"
#include "Services/Artifacts/DocumentLoader.h"
#include "ViewModels/Web/BrowserWebModel.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class BrowserWebPage;

// The state and commands of one browser of the side panel, over its web view
// (BrowserWebPage). The web view mirrors its navigation into the fields below as it changes;
// the toolbar and the address field read them. One model per browser view; main thread only.
// Each field notifies only when it changes.
class BrowserModel : public QObject, public BrowserWebModel {
    Q_OBJECT
public:
    // What the browser fetches the service's pages (BrowserLoadPlan) through: the session's
    // (src/App/Shell/SidePanelWiring).
    struct Services {
        DocumentLoader pages;
    };

    // Typed text that is no address is searched for at `searchBase` (Config::webSearchURL
    // unless given).
    explicit BrowserModel(Services services, std::optional<QUrl> searchBase = std::nullopt, QObject* parent = nullptr);
    ~BrowserModel() override;

    bool canGoBack() const { return m_canGoBack; }
    bool canGoForward() const { return m_canGoForward; }
    // A page loads, or a page of the service is being fetched.
    bool isLoading() const { return m_isLoading; }
    // The web view's estimate, 0 to 1.
    double progress() const { return m_progress; }
    const std::optional<QUrl>& url() const { return m_url; }
    const QString& pageTitle() const { return m_pageTitle; }
    BrowserWebPage* web() const { return m_web; }

    // How the browser loads `url`, the service being at Config::baseURL.
    static BrowserLoadPlan loadPlan(const QUrl& url);

    // Opens what the owner typed (BrowserAddress); text that makes no address does nothing.
    void loadAddress(const QString& text);
    // Opens an address as its plan says: a page the service stores under its own host is
    // fetched and shown in the service's page, anything else loads in the web view. Without a
    // web view, nothing. A newer open drops a fetch still running.
    void open(const QUrl& url) override;
    // Stops a load that runs, else reloads. Nothing without a web view.
    void reloadOrStop();
    void goBack();
    void goForward();
    // Finds the text in the page, ignoring case and wrapping; nothing for empty text.
    void find(const QString& text, bool forward);

    // The web view while it exists: it attaches itself once made and detaches when it goes.
    void attach(BrowserWebPage* web) override;
    void detach(BrowserWebPage* web) override;
    // An address whose plan is the service's HTML (loadPlan).
    bool isServicePage(const QUrl& url) const override;
    // What the web view reports.
    void setCanGoBack(bool value) override;
    void setCanGoForward(bool value) override;
    void setLoading(bool value) override;
    void setProgress(double value) override;
    void setURL(const std::optional<QUrl>& value) override;
    void setPageTitle(const QString& value) override;

Q_SIGNALS:
    void canGoBackChanged();
    void canGoForwardChanged();
    void isLoadingChanged();
    void progressChanged();
    void urlChanged();
    void pageTitleChanged();

private:
    QCoro::Task<void> fetchServicePage(QUrl url);
    void dropServiceFetch();

    DocumentLoader m_pages;
    QUrl m_searchBase;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    bool m_isLoading = false;
    double m_progress = 0;
    std::optional<QUrl> m_url;
    QString m_pageTitle;
    BrowserWebPage* m_web = nullptr;
    LatestWins m_serviceFetch{QStringLiteral("service page")};
    Lifetime m_lifetime;
};
