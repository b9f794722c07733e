#include "ViewModels/Domains/EmailDomainsModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Domains/SiteDomainCopy.h"
#include "Models/Text/TextTrim.h"
#include "ViewModels/Domains/DomainListEdits.h"
#include "ViewModels/Foundation/PropertyChange.h"

EmailDomainsModel::EmailDomainsModel(Services services, QObject* parent)
    : QObject(parent)
    , m_service(std::move(services.domains))
{
}

EmailDomainsModel::~EmailDomainsModel()
{
    m_lifetime.end();
}

bool EmailDomainsModel::canAdd() const
{
    return !isAdding() && !TextTrim::isBlank(m_draft);
}

void EmailDomainsModel::leave()
{
    m_listLoad.cancel();
}

void EmailDomainsModel::setError(std::exception_ptr failure, const QString& fallback)
{
    m_errorText = userFacingMessage(std::move(failure), fallback).value_or(QString());
}

QCoro::Task<void> EmailDomainsModel::load()
{
    const LatestWins::Ticket ticket = m_listLoad.begin();
    m_loading = true;
    m_errorText.clear();
    m_needsLogin = false;
    Q_EMIT changed();
    const Outcome<EmailDomainsResponse> reply = co_await attempt(m_service.load(ticket.token()));
    if (!ticket.isCurrent() || reply.cancelled())
        co_return;
    if (reply)
        m_domains = reply->domains;
    else if (isUnauthorized(reply.failure))
        m_needsLogin = true;
    else
        setError(reply.failure, QStringLiteral("Could not load sending domains"));
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<void> EmailDomainsModel::add()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyID = QString::fromLatin1(connectMarker);
    m_errorText.clear();
    Q_EMIT changed();
    const Outcome<EmailDomain> reply = co_await attempt(m_service.connect(SiteDomainCopy::typedName(m_draft), QString()));
    if (!watch)
        co_return;
    if (reply) {
        m_draft.clear();
        m_formOpen = false;
        co_await load();
        if (!watch)
            co_return;
    } else if (!reply.cancelled()) {
        setError(reply.failure, QStringLiteral("Could not add this domain"));
    }
    m_busyID.clear();
    Q_EMIT changed();
}

QCoro::Task<void> EmailDomainsModel::verify(EmailDomain domain)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyID = domain.id;
    m_errorText.clear();
    Q_EMIT changed();
    const Outcome<EmailDomain> reply = co_await attempt(m_service.verify(domain.id));
    if (!watch)
        co_return;
    if (reply)
        DomainListEdits::replace(m_domains, domain.id, *reply); // a domain gone meanwhile drops the reply
    else if (!reply.cancelled())
        setError(reply.failure, QStringLiteral("Could not check this domain"));
    m_busyID.clear();
    Q_EMIT changed();
}

QCoro::Task<void> EmailDomainsModel::remove(EmailDomain domain)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyID = domain.id;
    m_errorText.clear();
    Q_EMIT changed();
    const Outcome<void> reply = co_await attempt(m_service.remove(domain.id));
    if (!watch)
        co_return;
    if (reply)
        DomainListEdits::remove(m_domains, domain.id);
    else if (!reply.cancelled())
        setError(reply.failure, QStringLiteral("Could not remove this domain"));
    m_busyID.clear();
    Q_EMIT changed();
}

void EmailDomainsModel::openForm()
{
    if (std::exchange(m_formOpen, true))
        return;
    Q_EMIT changed();
}

void EmailDomainsModel::cancelForm()
{
    m_formOpen = false;
    m_draft.clear();
    Q_EMIT changed();
}

void EmailDomainsModel::setDraft(const QString& text)
{
    if (changes(m_draft, text))
        Q_EMIT changed();
}

void EmailDomainsModel::toggleExpanded(const QString& domainID)
{
    DomainListEdits::toggle(m_expanded, domainID);
    Q_EMIT changed();
}
