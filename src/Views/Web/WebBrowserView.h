#pragma once

#include "ViewModels/Web/BrowserWebPage.h"
#include "Views/Web/WebPageFactory.h"

#include <QWidget>

class BrowserWebModel;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The web view of a side panel browser and its bridge to the browser's model (a BrowserModel,
// seen as a BrowserWebModel): it mirrors the shown page's navigation into the model and
// carries out the model's commands.
//
// Two pages take turns in it. The browser's own page runs in the browser's profile, stored
// between runs and shared by every browser, holding nothing of the app's session. A page the
// service stores (BrowserLoadPlan) shows in a page of an off-the-record profile of this view's
// own, so that no script an employee wrote runs with the owner's cookies at the service: a
// link there goes back through the model, and a navigation of the browser's page to such an
// address does too. Back from the service's page, when it has no history of its own, shows
// the browser's page again.
//
// A request for a new window loads in the same view; media plays without a gesture;
// downloads ask where to save (BrowserDownload).
class WebBrowserView : public QWidget, public BrowserWebPage {
    Q_OBJECT
public:
    WebBrowserView(BrowserWebModel& model, BrowserDownloadHooks downloads, QWidget* parent = nullptr);
    ~WebBrowserView() override;

    void load(const QUrl& url) override;
    void showServicePage(const QUrl& url, const QByteArray* html) override;
    void stop() override;
    void reload() override;
    void goBack() override;
    void goForward() override;
    void find(const QString& text, bool backward) override;

    // The page shown, the browser's own and the service's (null until one is shown).
    QWebEnginePage* shownPage() const;
    QWebEnginePage* browserPage() const { return m_browserPage; }
    QWebEnginePage* servicePage() const { return m_servicePage; }
    // The profile every browser's own page runs in.
    static QWebEngineProfile& browserProfile();

private:
    friend class BrowserWebEnginePage;
    void show(QWebEnginePage* page);
    void watch(QWebEnginePage* page);
    void mirror();
    bool isShown(const QWebEnginePage* page) const;
    QWebEnginePage& ensureServicePage();

    BrowserWebModel& m_model;
    BrowserDownloadHooks m_downloads;
    QWebEngineView* m_view;
    QWebEnginePage* m_browserPage;
    QWebEngineProfile* m_serviceProfile = nullptr;
    QWebEnginePage* m_servicePage = nullptr;
    bool m_browserLoading = false;
    bool m_serviceLoading = false;
};
