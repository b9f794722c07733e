/*
 * Loads the storefront in two stages: a summary of all employees, ordered once into a list of ids,
 * then full records fetched batch by batch along that list. load() starts over and fetches the
 * first batch itself; loadNextBatch() continues from the stored offset. Both wait in coroutines,
 * and after each wait a ticket tells whether the result still counts, so a newer load silently
 * replaces an older one. The filters are worked out from the records loaded so far.
 */
#include "ViewModels/Marketplace/MarketplaceViewModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Marketplace/ServiceCatalog.h"
#include "Models/Marketplace/StorefrontConfiguration.h"
#include "Models/Teams/GroupSlug.h"
#include "Net/Http/Background.h"
#include "Services/Marketplace/MarketplaceService.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// The services whose filters come first, then second, in this order.
const QStringList& leadingServices()
{
    static const QStringList names = {
        QStringLiteral("Google Maps"), QStringLiteral("Yelp"),        QStringLiteral("Amazon"),
        QStringLiteral("Google Ads"),  QStringLiteral("LinkedIn"),    QStringLiteral("X (Twitter)"),
        QStringLiteral("Trustpilot"),  QStringLiteral("Instagram"),   QStringLiteral("Airbnb"),
        QStringLiteral("Calendly"),    QStringLiteral("Telegram"),    QStringLiteral("Meta Ads"),
    };
    return names;
}

const QStringList& secondServices()
{
    static const QStringList names = {
        QStringLiteral("Facebook"), QStringLiteral("Shopify"), QStringLiteral("Typeform"),
        QStringLiteral("TripAdvisor"), QStringLiteral("Reddit"), QStringLiteral("KakaoTalk"),
        QStringLiteral("Coupang"), QStringLiteral("Naver SmartStore"), QStringLiteral("Lazada"),
    };
    return names;
}

// Words that name a kind of work rather than a service: never a filter.
const QSet<QString>& categoryWords()
{
    // Compared exactly, hence both spellings of e-commerce.
    static const QSet<QString> words = {
        QStringLiteral("Support"), QStringLiteral("Reputation"), QStringLiteral("Marketing"),
        QStringLiteral("Sales"),   QStringLiteral("Finance"),    QStringLiteral("E Commerce"),
        QStringLiteral("E-commerce"), MarketplaceWorker::otherService,
    };
    return words;
}

// The four services shown apart from the rest, in this order.
const QStringList& secondaryNames()
{
    static const QStringList names = {QStringLiteral("Email Marketing"), QStringLiteral("Web Design"),
                                      QStringLiteral("Research"), QStringLiteral("Order Desk")};
    return names;
}

} // namespace

// Each loader holds its own copy of the service and nothing of the model, so a request under way
// does not depend on the model's members.
MarketplaceViewModel::MarketplaceViewModel(Services services, QObject* parent)
    : MarketplaceViewModel(
          [service = services.marketplace](CancellationToken cancel) { return service.summary(std::move(cancel)); },
          [service = services.marketplace](QStringList ids, CancellationToken cancel) {
              return service.page(std::move(ids), std::move(cancel));
          },
          parent)
{
}

MarketplaceViewModel::MarketplaceViewModel(SummaryLoader summaryLoader, PageLoader pageLoader, QObject* parent)
    : QObject(parent)
    , m_summaryLoader(std::move(summaryLoader))
    , m_pageLoader(std::move(pageLoader))
{
}

// A load or batch still waiting then finds its ticket out of date and returns before it touches a
// member.
MarketplaceViewModel::~MarketplaceViewModel()
{
    m_load.cancel();
    m_batch.cancel();
}

const QSet<QString>& MarketplaceViewModel::readyEmployeeSlugs()
{
    return StorefrontConfiguration::readyEmployeeSlugs();
}

bool MarketplaceViewModel::isReady(const QString& name)
{
    return readyEmployeeSlugs().contains(GroupSlug::slugify(name));
}

// Ready employees come first, then the lower popularity rank, then more installs, then the slug in
// ascending order. A ready employee of rank 5 without installs thus stands before an unready one
// of rank 1 with 900. Full ties keep the order of the service.
QList<MarketplaceSummaryWorker> MarketplaceViewModel::sortedForStorefront(QList<MarketplaceSummaryWorker> summaries)
{
    // Every key is made once, before sorting: a slug and a rank are far dearer than a comparison.
    struct Key {
        bool ready;
        int rank;
        qint64 installs;
        QString slug;
        // The record's place in the unsorted list, by which it is fetched after sorting.
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(summaries.size()));
    for (qsizetype i = 0; i < summaries.size(); ++i) {
        const MarketplaceSummaryWorker& s = summaries.at(i);
        QString slug = GroupSlug::slugify(s.name);
        const bool ready = readyEmployeeSlugs().contains(slug);
        // A missing service ranks as the "other" service, and a missing install count as 0.
        keys.push_back({ready, ServiceCatalog::popularityRank(s.service.value_or(MarketplaceWorker::otherService)),
                        s.installsCount.value_or(0), std::move(slug), i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.ready != b.ready)
            return a.ready;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.installs != b.installs)
            return a.installs > b.installs;
        return a.slug < b.slug;
    });
    QList<MarketplaceSummaryWorker> out;
    out.reserve(summaries.size());
    // Each index occurs once among the keys, so no record is moved from twice.
    for (const Key& key : keys)
        out.append(std::move(summaries[key.index]));
    return out;
}

void MarketplaceViewModel::followSidebar(Preference<bool> collapsed)
{
    // Drops the earlier observation, so that only the preference given last drives the sidebar
    // state.
    if (m_sidebarFollow)
        disconnect(m_sidebarFollow);
    const auto sync = [this, collapsed] {
        if (changes(m_sidebarCollapsed, collapsed.value()))
            Q_EMIT sidebarCollapsedChanged();
    };
    m_sidebarFollow = collapsed.observe(this, sync);
    // Takes the present value at once instead of waiting for the next change.
    sync();
}

void MarketplaceViewModel::setFilter(const QString& filter)
{
    if (!changes(m_filter, filter))
        return;
    Q_EMIT filterChanged();
    // hasMore() depends on the filter too, so its readers must ask again although the offset has
    // not moved.
    Q_EMIT pagingChanged();
}

QList<MarketplaceWorker> MarketplaceViewModel::filtered() const
{
    if (m_filter == allFilter)
        return m_workers;
    QList<MarketplaceWorker> out;
    for (const MarketplaceWorker& worker : m_workers)
        if (worker.service() == m_filter)
            out.append(worker);
    return out;
}

bool MarketplaceViewModel::hasMore() const
{
    // Batches follow the order of the whole storefront, so they are asked for only under the
    // filter that shows everything. After a failed batch this stays false until load() resets the
    // paging.
    return m_filter == allFilter && !m_paginationFailed && m_nextPageOffset < m_orderedWorkerIds.size();
}

// Offers a service only when a ready employee of it is loaded, so the list can grow with each
// batch. If ready employees of Reddit, a service in neither fixed list, and Yelp were loaded in
// that order, the result is the all filter, Yelp, Reddit, then the unlisted service.
QStringList MarketplaceViewModel::availableFilters() const
{
    QStringList readyServices;
    QSet<QString> offered;
    for (const MarketplaceWorker& worker : m_workers) {
        if (!isReady(worker.name()) || offered.contains(worker.service()))
            continue;
        offered.insert(worker.service());
        readyServices.append(worker.service());
    }
    QStringList out{allFilter};
    // The order comes from the fixed lists here, not from the order in which the employees were
    // loaded.
    for (const QStringList* fixed : {&leadingServices(), &secondServices()})
        for (const QString& name : *fixed)
            if (offered.contains(name))
                out.append(name);
    // The remaining services follow in the order of their first ready employee.
    for (const QString& name : readyServices)
        if (!leadingServices().contains(name) && !secondServices().contains(name) && !categoryWords().contains(name))
            out.append(name);
    return out;
}

QStringList MarketplaceViewModel::primaryFilters() const
{
    QStringList out = availableFilters();
    // Takes out exactly the names that secondaryFilters() can return, so no filter appears in both
    // groups.
    out.removeIf([](const QString& name) { return secondaryNames().contains(name); });
    return out;
}

QStringList MarketplaceViewModel::secondaryFilters() const
{
    const QStringList available = availableFilters();
    QStringList out;
    for (const QString& name : secondaryNames())
        if (available.contains(name))
            out.append(name);
    return out;
}

QCoro::Task<void> MarketplaceViewModel::load()
{
    // Makes the ticket of an earlier load out of date; that load then ends at its next check
    // without changing anything.
    const LatestWins::Ticket ticket = m_load.begin();
    // The older load's batch goes with it, so that it neither lands nor holds the guard
    // against this load's first batch.
    m_batch.cancel();
    // A cancelled batch returns at its ticket check without lowering this flag, so it has to be
    // lowered here.
    setPageLoading(false);
    setLoading(true);
    setError(std::nullopt);
    setNeedsLogin(false);

    Outcome<QList<MarketplaceSummaryWorker>> summary = co_await attempt(m_summaryLoader(ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    if (!summary) {
        // What is shown stays; a failure says why, a cancellation says nothing.
        if (summary.failed())
            showFailure(summary.failure);
        setLoading(false);
        co_return;
    }
    // The summary's length is the service's: it is ordered on the thread pool, as a reply is read.
    auto ordering = runInBackground([summaries = std::move(*summary.value)]() mutable {
        QStringList ids;
        ids.reserve(summaries.size());
        for (const MarketplaceSummaryWorker& worker : sortedForStorefront(std::move(summaries)))
            ids.append(worker.id);
        return ids;
    });
    QStringList ids = co_await ordering;
    // Asked a second time because a newer load may have begun while the ordering ran.
    if (!ticket.isCurrent())
        co_return;
    // The old employees go only now, when a new order is there to replace them. They must be gone
    // before the first batch, which skips ids that are already shown.
    m_workers.clear();
    Q_EMIT workersChanged();
    setPaging(std::move(ids), 0, false);

    // Awaited, so the loading state lasts until the first batch has come or failed.
    co_await loadNextBatch();
    if (!ticket.isCurrent())
        co_return;
    setLoading(false);
}

QCoro::Task<void> MarketplaceViewModel::loadNextBatch()
{
    // The offset moves only when a batch lands, so a second call during the wait would ask for the
    // same ids again.
    if (!hasMore() || m_isLoadingPage)
        co_return;
    const qsizetype start = m_nextPageOffset;
    // The last batch may be short: were batchSize 20, then 45 ids at offset 40 would give an end
    // of 45 and a batch of five.
    const qsizetype end = std::min(start + batchSize, m_orderedWorkerIds.size());
    const QStringList batch = m_orderedWorkerIds.mid(start, end - start);
    const LatestWins::Ticket ticket = m_batch.begin();
    setPageLoading(true);

    const Outcome<QList<MarketplaceWorker>> page = co_await attempt(m_pageLoader(batch, ticket.token()));
    // The paging and the loading flag now belong to whatever replaced this batch, so they are left
    // alone.
    if (!ticket.isCurrent())
        co_return;
    if (page.failed()) {
        showFailure(page.failure);
        // The offset stays and the failed mark makes hasMore() false, so further scrolling does
        // not repeat the failing request. A cancelled batch takes neither branch and leaves the
        // paging as it was.
        setPaging(m_orderedWorkerIds, m_nextPageOffset, true);
    } else if (page) {
        // The reply is put into the order of the request: for the batch a, b, c and a reply of c,
        // a, the employees added are a, then c, and b is passed over.
        QHash<QString, qsizetype> byId;
        for (qsizetype i = 0; i < page->size(); ++i)
            if (!byId.contains(page->at(i).id()))
                byId.insert(page->at(i).id(), i); // the first record of an id counts
        QSet<QString> shown;
        for (const MarketplaceWorker& worker : m_workers)
            shown.insert(worker.id());
        QList<MarketplaceWorker> added;
        for (const QString& id : batch) {
            const auto found = byId.constFind(id);
            if (found == byId.constEnd() || shown.contains(id))
                continue;
            // Recorded at once, so an id that stands twice in the batch is added only once.
            shown.insert(id);
            added.append(page->at(*found));
        }
        m_workers.append(std::move(added));
        Q_EMIT workersChanged();
        // Moves past the whole batch, also past ids the reply left out; otherwise a missing record
        // would be asked for again and again.
        setPaging(m_orderedWorkerIds, end, false);
    }
    setPageLoading(false);
}

void MarketplaceViewModel::showFailure(std::exception_ptr failure)
{
    // A refused sign-in is shown as a need to log in, without an error text beside it.
    if (isUnauthorized(failure)) {
        setNeedsLogin(true);
        return;
    }
    setError(userFacingMessage(failure, loadFailedText).value_or(loadFailedText));
}

void MarketplaceViewModel::setLoading(bool loading)
{
    if (changes(m_isLoading, loading))
        Q_EMIT loadingChanged();
}

void MarketplaceViewModel::setPageLoading(bool loading)
{
    if (changes(m_isLoadingPage, loading))
        Q_EMIT pageLoadingChanged();
}

void MarketplaceViewModel::setNeedsLogin(bool needsLogin)
{
    if (changes(m_needsLogin, needsLogin))
        Q_EMIT needsLoginChanged();
}

void MarketplaceViewModel::setError(std::optional<QString> error)
{
    if (changes(m_error, std::move(error)))
        Q_EMIT errorChanged();
}

void MarketplaceViewModel::setPaging(QStringList orderedIds, qsizetype nextOffset, bool failed)
{
    // The call to changes() stands left of each ||, because on the right it would be skipped once
    // something had changed, and its value would not be stored. All three values are in place
    // before the single signal goes out.
    bool changed = changes(m_orderedWorkerIds, std::move(orderedIds));
    changed = changes(m_nextPageOffset, nextOffset) || changed;
    changed = changes(m_paginationFailed, failed) || changed;
    if (changed)
        Q_EMIT pagingChanged();
}
