#include "Views/Web/WebBrowserView.h"

#include "ViewModels/Web/BrowserWebModel.h"
#include "Views/Web/BrowserDownload.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

void playMediaWithoutGesture(QWebEngineProfile& profile)
{
    profile.settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}

} // namespace

// A page of the browser: a new window loads in the page itself, and an address that belongs
// in the service's page goes back through the model (after this navigation was refused).
class BrowserWebEnginePage : public QWebEnginePage {
public:
    BrowserWebEnginePage(WebBrowserView& holder, QWebEngineProfile* profile, bool service)
        : QWebEnginePage(profile, &holder)
        , m_holder(holder)
        , m_service(service)
    {
    }

protected:
    QWebEnginePage* createWindow(WebWindowType) override { return this; }

    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        // The service's page follows its own loads, reloads and history; a link it shows
        // opens as the browser would open it. The browser's own page never shows the
        // service's stored pages.
        const bool reroute = m_service ? type == NavigationTypeLinkClicked : m_holder.m_model.isServicePage(url);
        if (!reroute)
            return true;
        QMetaObject::invokeMethod(
            &m_holder, [holder = QPointer<WebBrowserView>(&m_holder), url] {
                if (holder)
                    holder->m_model.open(url);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    WebBrowserView& m_holder;
    bool m_service;
};

QWebEngineProfile& WebBrowserView::browserProfile()
{
    static QWebEngineProfile* profile = [] {
        // Its own stored profile: pages stay signed in between runs, apart from the app's
        // session and from the call page.
        auto* made = new QWebEngineProfile(QStringLiteral("browser"), QCoreApplication::instance());
        playMediaWithoutGesture(*made);
        return made;
    }();
    return *profile;
}

WebBrowserView::WebBrowserView(BrowserWebModel& model, BrowserDownloadHooks downloads, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_downloads(std::move(downloads))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    layout->addWidget(m_view);
    QWebEngineProfile& profile = browserProfile();
    m_browserPage = new BrowserWebEnginePage(*this, &profile, false);
    connect(&profile, &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* request) {
        if (request->page() == m_browserPage)
            BrowserDownload::start(request, m_downloads);
    });
    watch(m_browserPage);
    m_view->setPage(m_browserPage);
    m_model.attach(this);
    mirror();
}

WebBrowserView::~WebBrowserView()
{
    m_model.detach(this);
    shownPage()->triggerAction(QWebEnginePage::Stop);
    // The view lets go of the page before the pages go, and the pages before their profile.
    delete m_view;
    delete m_browserPage;
    delete m_servicePage;
    delete m_serviceProfile;
}

QWebEnginePage* WebBrowserView::shownPage() const
{
    return m_view->page();
}

bool WebBrowserView::isShown(const QWebEnginePage* page) const
{
    return page && m_view->page() == page;
}

void WebBrowserView::watch(QWebEnginePage* page)
{
    auto mirrorShown = [this, page] {
        if (isShown(page))
            mirror();
    };
    connect(page, &QWebEnginePage::urlChanged, this, mirrorShown);
    connect(page, &QWebEnginePage::titleChanged, this, mirrorShown);
    connect(page, &QWebEnginePage::loadingChanged, this, mirrorShown);
    connect(page, &QWebEnginePage::loadProgress, this, [this, page](int percent) {
        if (isShown(page))
            m_model.setProgress(percent / 100.0);
    });
    connect(page->action(QWebEnginePage::Back), &QAction::changed, this, mirrorShown);
    connect(page->action(QWebEnginePage::Forward), &QAction::changed, this, mirrorShown);
    // Going back from the service's first page shows the browser's page again.
    if (page != m_browserPage)
        connect(m_browserPage, &QWebEnginePage::urlChanged, this, mirrorShown);
}

void WebBrowserView::mirror()
{
    QWebEnginePage* page = shownPage();
    const bool backToBrowser = page == m_servicePage && !m_browserPage->url().isEmpty();
    m_model.setCanGoBack(page->action(QWebEnginePage::Back)->isEnabled() || backToBrowser);
    m_model.setCanGoForward(page->action(QWebEnginePage::Forward)->isEnabled());
    m_model.setLoading(page->isLoading());
    m_model.setURL(page->url().isEmpty() ? std::nullopt : std::optional<QUrl>(page->url()));
    m_model.setPageTitle(page->title() == page->url().toString() ? QString() : page->title());
}

void WebBrowserView::show(QWebEnginePage* page)
{
    if (isShown(page))
        return;
    shownPage()->triggerAction(QWebEnginePage::Stop);
    m_view->setPage(page);
    mirror();
}

QWebEnginePage& WebBrowserView::ensureServicePage()
{
    if (!m_servicePage) {
        m_serviceProfile = new QWebEngineProfile(); // no storage name: off the record, empty
        playMediaWithoutGesture(*m_serviceProfile);
        m_servicePage = new BrowserWebEnginePage(*this, m_serviceProfile, true);
        connect(m_serviceProfile, &QWebEngineProfile::downloadRequested, this,
                [this](QWebEngineDownloadRequest* request) { BrowserDownload::start(request, m_downloads); });
        watch(m_servicePage);
    }
    return *m_servicePage;
}

void WebBrowserView::load(const QUrl& url)
{
    show(m_browserPage);
    m_browserPage->load(url); // the engine has no time-out of a request's own

}

void WebBrowserView::showServicePage(const QUrl& url, const QByteArray* html)
{
    QWebEnginePage& page = ensureServicePage();
    show(&page);
    if (html)
        page.setContent(*html, QStringLiteral("text/html;charset=utf-8"), url);
    else
        page.load(url);
}

void WebBrowserView::stop()
{
    shownPage()->triggerAction(QWebEnginePage::Stop);
}

void WebBrowserView::reload()
{
    shownPage()->triggerAction(QWebEnginePage::Reload);
}

void WebBrowserView::goBack()
{
    QWebEnginePage* page = shownPage();
    if (page == m_servicePage && !page->action(QWebEnginePage::Back)->isEnabled()) {
        if (!m_browserPage->url().isEmpty())
            show(m_browserPage);
        return;
    }
    page->triggerAction(QWebEnginePage::Back);
}

void WebBrowserView::goForward()
{
    shownPage()->triggerAction(QWebEnginePage::Forward);
}

void WebBrowserView::find(const QString& text, bool backward)
{
    // Chromium's search ignores case unless told otherwise and wraps at the page's ends.
    shownPage()->findText(text, backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}
