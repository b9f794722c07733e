/*
 * Drives the side panel's web view and holds the navigation state it reports. An address first
 * gets a plan: a direct one goes straight to the web view, while a page of the service is fetched
 * through the session's loader and handed over as bytes. m_serviceFetch tracks that fetch, so a
 * newer open, a stop or a detach voids its result. Both the fetch and the web view write the
 * loading flag.
 */
#include "ViewModels/SidePanel/BrowserModel.h"

#include "Core/Foundation/Config.h"
#include "Core/Foundation/Outcome.h"
#include "Models/SidePanel/BrowserAddress.h"
#include "ViewModels/Web/BrowserWebPage.h"

#include <algorithm>
#include <utility>

BrowserModel::BrowserModel(Services services, std::optional<QUrl> searchBase, QObject* parent)
    : QObject(parent)
    , m_pages(std::move(services.pages))
    , m_searchBase(searchBase.value_or(Config::webSearchURL()))
{
}

BrowserModel::~BrowserModel()
{
    m_lifetime.end();
}

BrowserLoadPlan BrowserModel::loadPlan(const QUrl& url)
{
    return BrowserLoadPlans::of(url, Config::baseURL().host());
}

bool BrowserModel::isServicePage(const QUrl& url) const
{
    return loadPlan(url) == BrowserLoadPlan::serviceHTML;
}

void BrowserModel::loadAddress(const QString& text)
{
    if (const std::optional<QUrl> url = BrowserAddress::fromTyped(text, m_searchBase))
        open(*url);
}

void BrowserModel::open(const QUrl& url)
{
    if (!m_web)
        return;
    // Done before the plan is looked at, so a direct load voids a running fetch too; its late page
    // would otherwise replace the newer one.
    dropServiceFetch();
    if (loadPlan(url) == BrowserLoadPlan::direct) {
        m_web->load(url);
        return;
    }
    setLoading(true);
    fetchServicePage(url);
}

QCoro::Task<void> BrowserModel::fetchServicePage(QUrl url)
{
    const LatestWins::Ticket ticket = m_serviceFetch.begin();
    // The copy lives in the coroutine's frame, so the request does not depend on m_pages should
    // the model go while it runs.
    DocumentLoader loader = m_pages;
    const Outcome<QByteArray> html = co_await attempt(loader.data(url, ticket.token()));
    if (!ticket.isCurrent())
        co_return; // superseded, stopped, or the browser is gone
    // Marks the fetch as over. If it still counted as running, the next dropServiceFetch() would
    // clear a loading flag that by then belongs to the web view.
    m_serviceFetch.cancel();
    if (m_web) {
        // A page too large to hand over as text, like one that could not be fetched, loads by
        // its address, in the service's page all the same.
        const bool shown = html.succeeded() && BrowserLoadPlans::fitsInline(*html);
        // The pointer leads to this coroutine's local and is good only for the call.
        m_web->showServicePage(url, shown ? &*html : nullptr);
    }
    setLoading(false);
}

void BrowserModel::dropServiceFetch()
{
    // The fetch's own loading ends with it; the web view reports its loads itself.
    if (!m_serviceFetch.isRunning())
        return;
    m_serviceFetch.cancel();
    setLoading(false);
}

void BrowserModel::reloadOrStop()
{
    if (!m_web)
        return;
    if (m_isLoading) {
        // The flag does not tell whether the fetch or the web view is loading, so both are
        // stopped.
        dropServiceFetch();
        m_web->stop();
    } else {
        m_web->reload();
    }
}

void BrowserModel::goBack()
{
    if (m_web)
        m_web->goBack();
}

void BrowserModel::goForward()
{
    if (m_web)
        m_web->goForward();
}

void BrowserModel::find(const QString& text, bool forward)
{
    // The direction is passed on inverted: forward arrives as false.
    if (m_web && !text.isEmpty())
        m_web->find(text, !forward);
}

void BrowserModel::attach(BrowserWebPage* web)
{
    m_web = web;
}

void BrowserModel::detach(BrowserWebPage* web)
{
    // A view that goes after another has attached must not clear the newer one's pointer.
    if (m_web != web)
        return;
    dropServiceFetch();
    m_web = nullptr;
}

void BrowserModel::setCanGoBack(bool value)
{
    if (std::exchange(m_canGoBack, value) != value)
        Q_EMIT canGoBackChanged();
}

void BrowserModel::setCanGoForward(bool value)
{
    if (std::exchange(m_canGoForward, value) != value)
        Q_EMIT canGoForwardChanged();
}

void BrowserModel::setLoading(bool value)
{
    if (std::exchange(m_isLoading, value) != value)
        Q_EMIT isLoadingChanged();
}

void BrowserModel::setProgress(double value)
{
    // Clamped before the comparison, so a report of 1.2 after 1.0 announces nothing.
    value = std::clamp(value, 0.0, 1.0);
    if (std::exchange(m_progress, value) != value)
        Q_EMIT progressChanged();
}

void BrowserModel::setURL(const std::optional<QUrl>& value)
{
    // An empty address is stored as none, so a reader of url() needs to test only one case.
    const std::optional<QUrl> url = value && !value->isEmpty() ? value : std::nullopt;
    if (std::exchange(m_url, url) != url)
        Q_EMIT urlChanged();
}

void BrowserModel::setPageTitle(const QString& value)
{
    if (std::exchange(m_pageTitle, value) != value)
        Q_EMIT pageTitleChanged();
}
