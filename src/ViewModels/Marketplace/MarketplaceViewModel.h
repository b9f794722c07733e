#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Preference.h"
#include "Models/Marketplace/MarketplaceSummaryWorker.h"
#include "Models/Marketplace/MarketplaceWorker.h"
#include "Services/Marketplace/MarketplaceService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>


// The storefront of ready-made employees: the summary of every listed employee, read once
// and put into storefront order (the built-in ready employees first, then by the popularity
// of the outside service each works with, then by installs, then by name), and their full
// records fetched nine at a time in that order as the grid nears its end. From the records
// loaded so far it offers the service filters and the list the grid shows. Main thread only;
// nothing here throws.
//
// A newer load() supersedes the one before: the older summary and batch are cancelled and
// whatever they still bring is dropped. A cancelled request shows nothing and changes
// nothing: paging goes on with the next call.
class MarketplaceViewModel : public QObject {
    Q_OBJECT
public:
    using SummaryLoader = std::function<QCoro::Task<QList<MarketplaceSummaryWorker>>(CancellationToken cancel)>;
    using PageLoader = std::function<QCoro::Task<QList<MarketplaceWorker>>(QStringList ids, CancellationToken cancel)>;

    static constexpr qsizetype batchSize = 9;
    static inline const QString allFilter = QStringLiteral("All");
    static inline const QString loadFailedText = QStringLiteral("Failed to load marketplace");

    // Where the storefront is read.
    struct Services {
        MarketplaceService marketplace;
    };

    explicit MarketplaceViewModel(Services services, QObject* parent = nullptr);
    // On loaders of the caller's (tests, previews).
    MarketplaceViewModel(SummaryLoader summaryLoader, PageLoader pageLoader, QObject* parent = nullptr);
    ~MarketplaceViewModel() override;

    // The slugs of the built-in ready employees' names (StorefrontConfiguration).
    static const QSet<QString>& readyEmployeeSlugs();
    // Whether the employee of this name is a built-in ready one.
    static bool isReady(const QString& name);
    // The summaries in storefront order; a stable sort, so employees that tie on every
    // rule keep the reply's order. Safe on any thread (load() runs it on the thread pool).
    static QList<MarketplaceSummaryWorker> sortedForStorefront(QList<MarketplaceSummaryWorker> summaries);

    // The full records loaded so far, in storefront order.
    const QList<MarketplaceWorker>& workers() const { return m_workers; }
    // A load() runs, from its start until its first batch has ended.
    bool isLoading() const { return m_isLoading; }
    // A batch request is in flight.
    bool isLoadingPage() const { return m_isLoadingPage; }
    // The service answered 401.
    bool needsLogin() const { return m_needsLogin; }
    // The text of the last failure; cleared when the next load starts.
    const std::optional<QString>& error() const { return m_error; }
    // "All" or a service name.
    const QString& filter() const { return m_filter; }
    void setFilter(const QString& filter);
    // Whether the main window's sidebar is folded away: the page's top bar then starts further
    // in. It follows the preference handed to followSidebar (false until then).
    bool sidebarCollapsed() const { return m_sidebarCollapsed; }
    void followSidebar(Preference<bool> collapsed);

    // The loaded workers whose service is the filter, ready or not; all of them under "All".
    QList<MarketplaceWorker> filtered() const;
    // More records to fetch: no filter chosen, no batch failed and the order not exhausted.
    bool hasMore() const;
    // "All", then the ready employees' services: the leading ones, the second ones and the
    // rest (without the category words), each once; the four secondary names apart.
    QStringList primaryFilters() const;
    QStringList secondaryFilters() const;

    // Reads the summary, orders it and fetches the first batch.
    QCoro::Task<void> load();
    // Fetches the next nine in storefront order; returns at once when there are none to
    // fetch or a batch is in flight.
    QCoro::Task<void> loadNextBatch();

Q_SIGNALS:
    void workersChanged();
    void loadingChanged();
    void pageLoadingChanged();
    void needsLoginChanged();
    void errorChanged();
    void filterChanged();
    void sidebarCollapsedChanged();
    // hasMore() may have changed.
    void pagingChanged();

private:
    QStringList availableFilters() const;
    void setLoading(bool loading);
    void setPageLoading(bool loading);
    void setNeedsLogin(bool needsLogin);
    void setError(std::optional<QString> error);
    void setPaging(QStringList orderedIds, qsizetype nextOffset, bool failed);
    // A failed summary or batch: the sign-in state for a 401, else the failure's text.
    void showFailure(std::exception_ptr failure);

    SummaryLoader m_summaryLoader;
    PageLoader m_pageLoader;
    LatestWins m_load{QStringLiteral("marketplace")};
    LatestWins m_batch{QStringLiteral("marketplace batch")};
    QList<MarketplaceWorker> m_workers;
    bool m_isLoading = false;
    bool m_isLoadingPage = false;
    bool m_needsLogin = false;
    std::optional<QString> m_error;
    QString m_filter = allFilter;
    QStringList m_orderedWorkerIds;
    qsizetype m_nextPageOffset = 0;
    bool m_paginationFailed = false;
    bool m_sidebarCollapsed = false;
    QMetaObject::Connection m_sidebarFollow;
};
