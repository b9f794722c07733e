/*
 * Runs the sending-domain list and its writes as coroutines on top of one remote section. Each
 * write marks itself busy, resets the error line, emits changed, awaits the service, then either
 * edits the list or stores a failure, and emits again. Because the model can be destroyed during
 * an await, each write takes a lifetime watch first and tests it before it touches a member.
 */
#include "ViewModels/Domains/EmailDomainsModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Domains/SiteDomainCopy.h"
#include "Models/Foundation/FeatureLogging.h"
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
    // Ended before any member is destroyed, so a write still waiting for its reply finds its watch
    // over and leaves the members alone.
    m_lifetime.end();
}

bool EmailDomainsModel::canAdd() const
{
    return !isAdding() && !TextTrim::isBlank(m_draft);
}

const QList<EmailDomain>& EmailDomainsModel::domains() const
{
    // Static because the method returns a reference, which must stay valid when no list has been
    // loaded.
    static const QList<EmailDomain> none;
    return m_list.value() ? m_list.value()->domains : none;
}

QString EmailDomainsModel::errorText() const
{
    // The order decides what is shown: a write's failure hides the load's, and a 401 leaves the
    // line empty because needsLogin reports it.
    if (!m_writeError.isEmpty())
        return m_writeError;
    if (m_loadFailureAside || m_list.loading() || needsLogin())
        return QString();
    return m_list.failure();
}

bool EmailDomainsModel::needsLogin() const
{
    return !m_list.loading() && m_list.failed() && isUnauthorized(m_list.failureCause());
}

void EmailDomainsModel::leave()
{
    m_list.cancel();
}

void EmailDomainsModel::setError(std::exception_ptr failure, const QString& fallback)
{
    // When there is no message for the failure, the line stays empty.
    m_writeError = userFacingMessage(std::move(failure), fallback).value_or(QString());
}

void EmailDomainsModel::beginWrite()
{
    m_writeError.clear();
    // Clearing m_writeError alone would let errorText fall through to an older load failure.
    m_loadFailureAside = true;
}

QCoro::Task<void> EmailDomainsModel::load()
{
    // The page is read afresh: the line starts over.
    m_writeError.clear();
    m_loadFailureAside = false;
    co_await m_list.load([this](CancellationToken cancel) { return m_service.load(std::move(cancel)); });
}

QCoro::Task<void> EmailDomainsModel::add()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Set before the signal, so that views reading canAdd in response already find it false.
    m_busyID = QString::fromLatin1(connectMarker);
    beginWrite();
    Q_EMIT changed();
    const Outcome<EmailDomain> reply = co_await attempt(m_service.connect(SiteDomainCopy::typedName(m_draft), QString()));
    if (!FeatureLogging::stillThere(watch, reply, orvaneDomains(), u"adding a sending domain"))
        co_return;
    if (reply) {
        m_draft.clear();
        m_formOpen = false;
        // The marker stays set during this reload, which keeps canAdd false until the list has
        // been read. A failure of the reload shows through m_list, since load lifts the flag that
        // beginWrite set.
        co_await load();
        // The reload is a second await, so the earlier check no longer covers the members used
        // below.
        if (!watch)
            co_return;
    } else if (!reply.cancelled()) {
        // The draft and the open form are kept, so the owner can correct the name and send it
        // again.
        setError(reply.failure, QStringLiteral("Could not add this domain"));
    }
    m_busyID.clear();
    Q_EMIT changed();
}

// Takes the domain by value: a reference into the shown list could dangle when the list changes
// during the await.
QCoro::Task<void> EmailDomainsModel::verify(EmailDomain domain)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyID = domain.id;
    beginWrite();
    Q_EMIT changed();
    const Outcome<EmailDomain> reply = co_await attempt(m_service.verify(domain.id));
    if (!FeatureLogging::stillThere(watch, reply, orvaneDomains(), u"checking a sending domain"))
        co_return;
    if (reply)
        m_list.update([&](EmailDomainsResponse& shown) {
            DomainListEdits::replace(shown.domains, domain.id, *reply); // a domain gone meanwhile drops the reply
        });
    else if (!reply.cancelled())
        setError(reply.failure, QStringLiteral("Could not check this domain"));
    // Cleared after a cancelled reply too, otherwise the domain would stay marked busy.
    m_busyID.clear();
    Q_EMIT changed();
}

QCoro::Task<void> EmailDomainsModel::remove(EmailDomain domain)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyID = domain.id;
    beginWrite();
    Q_EMIT changed();
    const Outcome<void> reply = co_await attempt(m_service.remove(domain.id));
    if (!FeatureLogging::stillThere(watch, reply, orvaneDomains(), u"removing a sending domain"))
        co_return;
    if (reply)
        m_list.update([&](EmailDomainsResponse& shown) { DomainListEdits::remove(shown.domains, domain.id); });
    else if (!reply.cancelled())
        setError(reply.failure, QStringLiteral("Could not remove this domain"));
    m_busyID.clear();
    Q_EMIT changed();
}

void EmailDomainsModel::openForm()
{
    // A form that is already open emits nothing.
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
