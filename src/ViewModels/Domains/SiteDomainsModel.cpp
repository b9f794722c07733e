/*
 * Keeps an account's or a project's domains, hostnames and sites together in one remote section,
 * so that they load as one value. A load goes through read, which merges the three arrived lists
 * with those already shown. Connecting and attaching read everything again after success, while
 * verify, remove and detach edit the shown lists in place. Writes share one error line, and each
 * coroutine that uses members after an await checks a lifetime watch first.
 */
#include "ViewModels/Domains/SiteDomainsModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/FeatureLogging.h"
#include "ViewModels/Domains/DomainListEdits.h"

SiteDomainsModel::SiteDomainsModel(Services services, QString projectSlug, QObject* parent)
    : QObject(parent)
    , m_service(std::move(services.domains))
    , m_projectSlug(std::move(projectSlug))
{
}

SiteDomainsModel::~SiteDomainsModel()
{
    // Has to come before the members go: reads and writes still suspended test their watch on
    // resuming and stop there.
    m_lifetime.end();
}

const SiteDomainsModel::Lists& SiteDomainsModel::lists() const
{
    // Callers get a reference, so the empty value must outlive the call.
    static const Lists none;
    return m_lists.value() ? *m_lists.value() : none;
}

QList<SiteHostname> SiteDomainsModel::hostsOf(const QString& domainID) const
{
    QList<SiteHostname> hosts;
    // Keeps the order of the hostname list; a host without a domain id belongs to no domain and is
    // left out.
    for (const SiteHostname& host : hostnames())
        if (host.siteDomainID && *host.siteDomainID == domainID)
            hosts << host;
    return hosts;
}

QString SiteDomainsModel::errorText() const
{
    if (!m_writeError.isEmpty())
        return m_writeError;
    if (m_loadFailureAside || m_lists.loading() || needsLogin())
        return QString();
    // A failed load has its own message. A load that succeeded can still lack one of its lists,
    // and only then does the general text appear.
    if (m_lists.failed())
        return m_lists.failure();
    return lists().partlyUnreadable ? loadFailedText : QString();
}

bool SiteDomainsModel::needsLogin() const
{
    return !m_lists.loading() && m_lists.failed() && isUnauthorized(m_lists.failureCause());
}

void SiteDomainsModel::leave()
{
    m_lists.cancel();
}

void SiteDomainsModel::setError(std::exception_ptr failure, const QString& fallback)
{
    m_writeError = userFacingMessage(std::move(failure), fallback).value_or(QString());
}

void SiteDomainsModel::beginWrite()
{
    m_writeError.clear();
    // Without this flag, errorText would show an old load failure again as soon as the write error
    // is cleared.
    m_loadFailureAside = true;
}

// Builds the merged value on a copy and returns it; m_lists itself is not changed here.
QCoro::Task<SiteDomainsModel::Lists> SiteDomainsModel::read(CancellationToken cancel)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const SiteDomainsResponse reply = co_await m_service.load(m_projectSlug, std::move(cancel));
    // Throws instead of going on, because lists() below reads a member; the cancelled error stands
    // for a load without a result.
    if (!watch)
        throw APIError::cancelled();
    // A list that could not be read keeps what it showed; the others still apply.
    Lists shown = lists();
    // The copy carries the flag of the previous load; left set, one bad reply would mark all later
    // ones.
    shown.partlyUnreadable = false;
    const auto adopt = [&shown](auto& list, const auto& arrived) {
        if (arrived.dropped)
            shown.partlyUnreadable = true;
        else
            list = arrived.items;
    };
    // If domains is dropped while the other two arrive, the old domains stay beside the new
    // hostnames and sites, and errorText gives loadFailedText.
    adopt(shown.domains, reply.domains);
    adopt(shown.hostnames, reply.hostnames);
    adopt(shown.sites, reply.sites);
    co_return shown;
}

QCoro::Task<void> SiteDomainsModel::load()
{
    // The page is read afresh: the line starts over.
    m_writeError.clear();
    m_loadFailureAside = false;
    co_await m_lists.load([this](CancellationToken cancel) { return read(std::move(cancel)); });
}

// Answers true once the service has accepted the domain and the reload has ended with the model
// still there; a failed or cancelled request gives false. Callers learn the reason for a failure
// from errorText.
QCoro::Task<bool> SiteDomainsModel::connectDomain(QString domain, QString kind)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    beginWrite();
    Q_EMIT changed();
    const Outcome<SiteDomain> reply = co_await attempt(m_service.connect(std::move(domain), std::move(kind)));
    // A cancelled reply leaves no message: the line stays as beginWrite cleared it.
    if (!FeatureLogging::stillThere(watch, reply, orvaneDomains(), u"connecting a site domain") || reply.cancelled())
        co_return false;
    if (!reply) {
        setError(reply.failure, QStringLiteral("Could not connect this domain"));
        Q_EMIT changed();
        co_return false;
    }
    // The reply's domain is not inserted by hand; the reload brings it in together with the
    // hostnames and sites.
    co_await load();
    // Tests the watch again after the second await. It tells whether the model is still there, not
    // how the reload went.
    co_return bool(watch);
}

// Follows the same course as connectDomain, with the same meaning of true and false. The new link
// becomes visible through the reload, as the reply carries no data.
QCoro::Task<bool> SiteDomainsModel::attach(SiteDomain domain, QString siteID, QString hostname)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    beginWrite();
    Q_EMIT changed();
    const Outcome<void> reply = co_await attempt(m_service.attach(domain.id, std::move(siteID), std::move(hostname)));
    if (!FeatureLogging::stillThere(watch, reply, orvaneDomains(), u"pointing a site at a host") || reply.cancelled())
        co_return false;
    if (!reply) {
        setError(reply.failure, QStringLiteral("Could not point the site at this host"));
        Q_EMIT changed();
        co_return false;
    }
    co_await load();
    co_return bool(watch);
}

QCoro::Task<void> SiteDomainsModel::verify(SiteDomain domain)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Set before the signal so the page can mark this domain while the check runs.
    m_busyID = domain.id;
    beginWrite();
    Q_EMIT changed();
    const Outcome<SiteDomain> reply = co_await attempt(m_service.verify(domain.id));
    if (!FeatureLogging::stillThere(watch, reply, orvaneDomains(), u"checking a site domain"))
        co_return;
    if (reply) {
        // In place, when the domain is still listed; a list changed meanwhile drops the reply.
        m_lists.update([&](Lists& shown) { DomainListEdits::replace(shown.domains, domain.id, *reply); });
    } else if (!reply.cancelled()) {
        setError(reply.failure, QStringLiteral("Could not check this domain"));
    }
    // Runs after success, failure and cancellation alike, so the domain does not stay busy.
    m_busyID.clear();
    Q_EMIT changed();
}

QCoro::Task<void> SiteDomainsModel::remove(SiteDomain domain)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyID = domain.id;
    beginWrite();
    Q_EMIT changed();
    const Outcome<void> reply = co_await attempt(m_service.remove(domain.id));
    if (!FeatureLogging::stillThere(watch, reply, orvaneDomains(), u"removing a site domain"))
        co_return;
    if (reply)
        m_lists.update([&](Lists& shown) { DomainListEdits::remove(shown.domains, domain.id); });
    else if (!reply.cancelled())
        setError(reply.failure, QStringLiteral("Could not remove this domain"));
    m_busyID.clear();
    Q_EMIT changed();
}

// Sets no busy id, unlike verify and remove; the first signal only announces the cleared error
// line.
QCoro::Task<void> SiteDomainsModel::detach(SiteHostname host)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    beginWrite();
    Q_EMIT changed();
    const Outcome<void> reply = co_await attempt(m_service.detach(host.id));
    if (!FeatureLogging::stillThere(watch, reply, orvaneDomains(), u"unlinking a host"))
        co_return;
    if (reply)
        m_lists.update([&host](Lists& shown) {
            // Matches the host's own id, so other hosts of the same domain stay listed.
            shown.hostnames.removeIf([&host](const SiteHostname& entry) { return entry.id == host.id; });
        });
    else if (!reply.cancelled())
        setError(reply.failure, QStringLiteral("Could not unlink this host"));
    Q_EMIT changed();
}

void SiteDomainsModel::toggleExpanded(const QString& domainID)
{
    // Only the set of open ids changes, so the choice survives a reload of the lists.
    DomainListEdits::toggle(m_expanded, domainID);
    Q_EMIT changed();
}
