/*
 * Keeps five lists in step with two services and filters two of them for display. load() and
 * refresh() share readLists(), which asks again before each write whether its caller still counts:
 * load() answers by its ticket, refresh() by the model's lifetime and the pick counter. The four
 * actions only build a request and its texts and hand them to act(), which ends a successful one
 * with refresh(). The setters at the end signal real changes only.
 */
#include "ViewModels/Settings/AppsSettingsModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/OutsideName.h"
#include "Models/Text/TextTrim.h"
#include "ViewModels/Foundation/AddressOpener.h"

namespace {

const QString dash = QStringLiteral(" \u2014 ");

// The texts of the reads and actions, made outside the coroutines (GCC 12 cannot take a
// literal chosen by ?: inside one).
QString connected(const QString& name)
{
    return OutsideName::inText(name) + QStringLiteral(" connected.");
}

QString disconnected(const QString& name)
{
    return OutsideName::inText(name) + QStringLiteral(" disconnected.");
}

QString failure(const QString& prefix, const QString& name, std::exception_ptr why)
{
    return prefix + OutsideName::inText(name) + dash + ErrorText::message(why);
}

// With "connectors" the text reads "Could not load connectors — " followed by the reason.
QString loadFailure(const QString& what, std::exception_ptr why)
{
    return QStringLiteral("Could not load ") + what + dash + ErrorText::message(why);
}

} // namespace

AppsSettingsModel::AppsSettingsModel(Services services, QObject* parent)
    : QObject(parent)
    , m_gov(services.gov)
    , m_keys(services.keys)
    , m_serviceAddress(std::move(services.serviceAddress))
{
}

AppsSettingsModel::~AppsSettingsModel()
{
    // Ending the lifetime turns the watches held by running actions false; cancelling the load
    // then retires its ticket. Both must happen, as the two kinds of read test different things.
    m_lifetime.end();
    m_load.cancel();
}

QString AppsSettingsModel::accountName(const ConnectedAccount& account)
{
    if (account.displayName && !account.displayName->isEmpty())
        return *account.displayName;
    if (account.connectorSlug && !account.connectorSlug->isEmpty()) {
        // A slug such as "shared-mail" becomes "shared mail" and then "Shared Mail".
        QString spaced = *account.connectorSlug;
        spaced.replace(QLatin1Char('-'), QLatin1Char(' '));
        return Graphemes::capitalizedWords(spaced);
    }
    if (account.provider)
        return *account.provider;
    return QStringLiteral("Connection");
}

QString AppsSettingsModel::keyName(const ExternalApiKey& key)
{
    return key.label ? *key.label : key.slug;
}

QString AppsSettingsModel::normalizedQuery(const QString& query)
{
    return TextTrim::spacesAndTabs(query).toLower();
}

bool AppsSettingsModel::matches(const Connector& connector, const QString& query)
{
    // Only the connector's side is lower-cased here, so the query must already have gone through
    // normalizedQuery(). A missing category counts as empty text, which no non-empty query is
    // found in.
    return query.isEmpty() || connector.name.toLower().contains(query)
        || connector.category.value_or(QString()).toLower().contains(query);
}

bool AppsSettingsModel::matches(const ExternalApiCatalogEntry& entry, const QString& query)
{
    return query.isEmpty() || entry.label.toLower().contains(query) || entry.slug.toLower().contains(query);
}

QSet<QString> AppsSettingsModel::connectedSlugs() const
{
    QSet<QString> slugs;
    // An account without a slug adds nothing and so hides no connector from the catalogue.
    for (const ConnectedAccount& account : m_accounts)
        if (account.connectorSlug)
            slugs.insert(account.connectorSlug->toLower());
    return slugs;
}

QSet<QString> AppsSettingsModel::connectedApiSlugs() const
{
    QSet<QString> slugs;
    for (const ExternalApiKey& key : m_apiKeys)
        slugs.insert(key.slug.toLower());
    return slugs;
}

QList<Connector> AppsSettingsModel::visibleConnectors() const
{
    // Built once before the loop. Slugs are lower-cased on both sides, so "Mail" in an account
    // hides "mail" in the catalogue.
    const QSet<QString> connectedNow = connectedSlugs();
    const QString query = normalizedQuery(m_connectorQuery);
    QList<Connector> out;
    for (const Connector& connector : m_connectors)
        if (!connectedNow.contains(connector.slug.toLower()) && matches(connector, query))
            out.append(connector);
    return out;
}

QList<ExternalApiCatalogEntry> AppsSettingsModel::visibleApiEntries() const
{
    const QSet<QString> connectedNow = connectedApiSlugs();
    const QString query = normalizedQuery(m_apiQuery);
    QList<ExternalApiCatalogEntry> out;
    for (const ExternalApiCatalogEntry& entry : m_apiCatalog)
        if (!connectedNow.contains(entry.slug.toLower()) && matches(entry, query))
            out.append(entry);
    return out;
}

QString AppsSettingsModel::serviceHost() const
{
    return m_serviceAddress.host();
}

QUrl AppsSettingsModel::webAddress(const QString& path) const
{
    // A path that starts with "/" replaces the whole path of the base: "/api/v1" gives way to
    // "/vesk-dashboard". A full address passed as the path would replace the base itself.
    return m_serviceAddress.resolved(QUrl(path));
}

bool AppsSettingsModel::openWeb(const QString& path) const
{
    const QUrl address = webAddress(path);
    if (!address.isValid())
        return false;
    return AddressOpener::open(address);
}

void AppsSettingsModel::setConnectorQuery(const QString& query)
{
    if (m_connectorQuery == query)
        return;
    m_connectorQuery = query;
    Q_EMIT connectorQueryChanged();
}

void AppsSettingsModel::setApiQuery(const QString& query)
{
    if (m_apiQuery == query)
        return;
    m_apiQuery = query;
    Q_EMIT apiQueryChanged();
}

QCoro::Task<void> AppsSettingsModel::load(std::optional<Agent> agent)
{
    const QString key = agent ? agent->id : noAgentKey;
    // Skips when this employee's load is complete or still running. After a failed or cancelled
    // load, m_loadedKey is empty and nothing is loading, so the same key goes through again.
    if (m_loadKey == key && (m_loadedKey == key || m_isLoading))
        co_return;
    if (m_loadKey != key) {
        // Nothing of the employee picked before may show for this one, nor be written to it.
        ++m_pick;
        // Only a change of key gets here; loading the same employee again keeps the accounts on
        // show and leaves the pick alone, so a refresh already running may still write.
        m_loadKey = key;
        m_loadedKey.reset();
        setAccounts({});
    }
    // Must be set before readLists(), which takes the id from this field.
    if (agent)
        m_agentId = agent->id;
    else
        m_agentId.reset();
    const LatestWins::Ticket ticket = m_load.begin();
    // Holds its own copy of the ticket, so the check does not depend on this coroutine's locals.
    const StillCurrent current = [ticket] { return ticket.isCurrent(); };
    setLoading(true);
    setError(std::nullopt);

    const Read lists = co_await readLists(current, ticket.token());
    // A newer load or the model's end has taken over, so not even the loading flag may be touched
    // here.
    if (lists == Read::Gone)
        co_return;
    bool complete = lists == Read::Done;
    // A failed list does not keep the catalogues from being read; a cancelled one does. An empty
    // catalogue counts as not held, so a reply without entries is asked for again by the next load
    // that runs.
    if (lists != Read::Cancelled && m_connectors.isEmpty()) {
        Outcome<QList<Connector>> read = co_await attempt(m_gov.connectors(ticket.token()));
        if (!current())
            co_return;
        if (read) {
            setConnectors(std::move(*read));
            setListError(m_connectorsError, std::nullopt);
        } else {
            // Failed and cancelled both leave the load incomplete, but only a failure has a text
            // to show.
            complete = false;
            if (read.failed())
                setListError(m_connectorsError, loadFailure(QStringLiteral("connectors"), read.failure));
        }
    }
    if (lists != Read::Cancelled && m_apiCatalog.isEmpty()) {
        Outcome<QList<ExternalApiCatalogEntry>> read = co_await attempt(m_keys.catalog(ticket.token()));
        if (!current())
            co_return;
        if (read) {
            setApiCatalog(std::move(*read));
            setListError(m_apiCatalogError, std::nullopt);
        } else {
            complete = false;
            if (read.failed())
                setListError(m_apiCatalogError, loadFailure(QStringLiteral("the API catalogue"), read.failure));
        }
    }
    // An action's refusal may have come in meanwhile: only this load's own reads count.
    if (complete)
        m_loadedKey = key;
    // Reached by complete, failed and cancelled loads alike, so the flag does not stay set after a
    // cancellation.
    setLoading(false);
}

QCoro::Task<void> AppsSettingsModel::refresh()
{
    // Uses the lifetime's token rather than a ticket, so it does not supersede a running load. The
    // result is dropped: a refresh does not mark a load as complete.
    co_await readLists(actionWatch(m_pick), m_lifetime.token());
}

AppsSettingsModel::StillCurrent AppsSettingsModel::actionWatch(quint64 pick) const
{
    // The watch is tested first: once the model has ended, the short circuit keeps m_pick from
    // being read through a dead pointer.
    return [watch = m_lifetime.watch(), this, pick] { return watch && m_pick == pick; };
}

QCoro::Task<AppsSettingsModel::Read> AppsSettingsModel::readLists(StillCurrent current, CancellationToken cancel)
{
    // Copied before the first wait, because m_agentId may change while a request is out.
    const std::optional<QString> agentId = m_agentId;
    Read result = Read::Done;

    Outcome<QList<ConnectedAccount>> accounts = co_await attempt(m_gov.connectedAccounts(agentId, cancel));
    // Asked before the reply is looked at, since after the model's end no member may be touched.
    // The same test follows each of the three requests.
    if (!current())
        co_return Read::Gone;
    // Stops the remaining requests and writes no text.
    if (accounts.cancelled())
        co_return Read::Cancelled;
    if (accounts) {
        // A success leaves m_error alone; load() and act() empty it before they start reading.
        setAccounts(std::move(*accounts));
    } else {
        // Remembered rather than returned, so payouts and keys are still read after a failed
        // accounts read.
        result = Read::Failed;
        setError(ErrorText::message(accounts.failure));
    }

    Outcome<QList<PaymentAccount>> payouts = co_await attempt(m_gov.payouts(cancel));
    if (!current())
        co_return Read::Gone;
    if (payouts.cancelled())
        co_return Read::Cancelled;
    if (payouts) {
        setPayouts(std::move(*payouts));
        setListError(m_payoutsError, std::nullopt);
    } else {
        result = Read::Failed;
        setListError(m_payoutsError, loadFailure(QStringLiteral("payout accounts"), payouts.failure));
    }

    Outcome<QList<ExternalApiKey>> keys = co_await attempt(m_keys.list(cancel));
    if (!current())
        co_return Read::Gone;
    if (keys.cancelled())
        co_return Read::Cancelled;
    if (keys) {
        setApiKeys(std::move(*keys));
        setListError(m_apiKeysError, std::nullopt);
    } else {
        result = Read::Failed;
        setListError(m_apiKeysError, loadFailure(QStringLiteral("your API keys"), keys.failure));
    }
    // Done only if all three reads succeeded; a single failure makes it Failed, and load() then
    // does not mark the employee as loaded.
    co_return result;
}

QCoro::Task<void> AppsSettingsModel::connect(Connector connector, std::optional<QString> apiKey,
                                             std::optional<QString> username, std::optional<QString> password)
{
    // The request captures the service by pointer, and act() calls it before its first wait, while
    // the model is still there. This method is no coroutine itself: it makes the texts and returns
    // the task of act().
    const GovernanceService* gov = &m_gov;
    return act(
        [gov, slug = connector.slug, apiKey, username, password] {
            return gov->connectWithKey(slug, apiKey, username, password);
        },
        connected(connector.name), [name = connector.name](std::exception_ptr why) {
            return failure(QStringLiteral("Could not connect "), name, why);
        });
}

QCoro::Task<void> AppsSettingsModel::disconnect(ConnectedAccount account)
{
    const GovernanceService* gov = &m_gov;
    // Worked out once, so the success and the refusal name the account alike.
    const QString name = accountName(account);
    return act([gov, id = account.id] { return gov->disconnectAccount(id); }, disconnected(name),
               [name](std::exception_ptr why) { return failure(QStringLiteral("Could not disconnect "), name, why); });
}

QCoro::Task<void> AppsSettingsModel::connectApi(ExternalApiCatalogEntry entry, QString secret)
{
    const ExternalKeysService* keys = &m_keys;
    // The secret is moved into the request, which act() keeps until it ends.
    return act([keys, slug = entry.slug, secret = std::move(secret)] { return keys->add(slug, secret); },
               connected(entry.label), [label = entry.label](std::exception_ptr why) {
                   return failure(QStringLiteral("Could not connect "), label, why);
               });
}

QCoro::Task<void> AppsSettingsModel::disconnectApi(ExternalApiKey key)
{
    const ExternalKeysService* keys = &m_keys;
    // Unlike the other three actions, a refusal here shows the bare reason without a name.
    return act([keys, id = key.id] { return keys->remove(id); }, disconnected(keyName(key)),
               [](std::exception_ptr why) { return ErrorText::message(why); });
}

QCoro::Task<void> AppsSettingsModel::act(std::function<QCoro::Task<void>()> send, QString success,
                                         std::function<QString(std::exception_ptr)> refusal)
{
    // A second action while one runs sends nothing and changes no text. The flag is set before the
    // first wait, so on the main thread no other call can slip in between.
    if (m_busy)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    setBusy(true);
    setNotice(QString());
    setError(std::nullopt);
    // The owner's write runs to its end: nothing cancels it, not even the model's end, whose
    // watch then keeps the reply from touching anything. Its outcome is shown whichever
    // employee is picked by then, and the lists are read again for that one.
    const Outcome<void> sent = co_await attempt(send());
    if (!watch)
        co_return;
    if (sent) {
        setNotice(std::move(success));
        // Still busy during this read, so the next action starts only after the lists were read
        // again. If the accounts read fails, the success notice and an error stand together.
        co_await refresh();
        if (!watch)
            co_return;
    } else if (sent.failed()) {
        setError(refusal(sent.failure));
    }
    // A cancelled request also ends here, with neither a notice nor an error.
    setBusy(false);
}

void AppsSettingsModel::setAccounts(QList<ConnectedAccount> accounts)
{
    if (m_accounts == accounts)
        return; // a read that changed nothing rebuilds no row
    // Stored before the signal, so a slot that calls accounts() gets the new list. The other
    // setters keep this order.
    m_accounts = std::move(accounts);
    Q_EMIT accountsChanged();
}

void AppsSettingsModel::setPayouts(QList<PaymentAccount> payouts)
{
    if (m_payouts == payouts)
        return;
    m_payouts = std::move(payouts);
    Q_EMIT payoutsChanged();
}

void AppsSettingsModel::setConnectors(QList<Connector> connectors)
{
    // An empty reply equals the initial empty list, so it sends no signal.
    if (m_connectors == connectors)
        return;
    m_connectors = std::move(connectors);
    Q_EMIT connectorsChanged();
}

void AppsSettingsModel::setApiCatalog(QList<ExternalApiCatalogEntry> catalog)
{
    if (m_apiCatalog == catalog)
        return;
    m_apiCatalog = std::move(catalog);
    Q_EMIT apiCatalogChanged();
}

void AppsSettingsModel::setApiKeys(QList<ExternalApiKey> keys)
{
    if (m_apiKeys == keys)
        return;
    m_apiKeys = std::move(keys);
    Q_EMIT apiKeysChanged();
}

void AppsSettingsModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT loadingChanged();
}

void AppsSettingsModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void AppsSettingsModel::setNotice(QString notice)
{
    if (m_notice == notice)
        return;
    m_notice = std::move(notice);
    // Shared with setError(), so a listener has to look at both texts.
    Q_EMIT feedbackChanged();
}

void AppsSettingsModel::setError(std::optional<QString> error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    Q_EMIT feedbackChanged();
}

void AppsSettingsModel::setListError(std::optional<QString>& field, std::optional<QString> text)
{
    // The field is one of the four failure members, passed by reference. They share one signal,
    // which does not tell which of them changed.
    if (field == text)
        return;
    field = std::move(text);
    Q_EMIT listErrorsChanged();
}
