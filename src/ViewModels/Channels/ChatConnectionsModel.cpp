/*
 * Holds an agent's channels, accounts, browser state and visited pages, and carries out the
 * changes a user asks for. load() fills these fields, while a change marks itself in the one busy
 * slot, awaits the service and reads the affected part again. Channel lists and computer states
 * are numbered when requested, so a late answer cannot overwrite a newer one. A sign-in runs from
 * requestLogin(), through a confirmed engine switch where one is needed, to launch(), which hands
 * the live view to a callback. After a wait, a coroutine checks a watch or ticket before it
 * touches members, since the model may have gone.
 */
#include "ViewModels/Channels/ChatConnectionsModel.h"

#include "Core/Foundation/Config.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Channels/BrowserServiceCatalog.h"
#include "Models/Channels/ChannelCatalog.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/SidePanel/BrowserLiveEmbed.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Mail/EmailInboxModel.h"

#include <QUrl>

namespace {

// Compares through the JSON form, so a difference that toJson() leaves out does not count as a
// change. Two absent states are equal.
bool sameComputer(const std::optional<ComputerState>& a, const std::optional<ComputerState>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || a->toJson() == b->toJson();
}

// A failure's text; none for a cancellation.
std::optional<QString> failureText(const std::exception_ptr& failure)
{
    // A null failure gives no text either, so callers can pass an outcome's failure without
    // checking it first.
    if (!failure || isCancellation(failure))
        return std::nullopt;
    return ErrorText::message(failure);
}

} // namespace

// Starts no request: the data comes with load(), and the sign-in notices with observeLiveView().
ChatConnectionsModel::ChatConnectionsModel(QString agentId, QString agentName, Services services, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_agentName(std::move(agentName))
    , m_services(std::move(services))
{
}

ChatConnectionsModel::~ChatConnectionsModel()
{
    // Makes the watches held by suspended coroutines read false, so that they return without
    // touching the members.
    m_lifetime.end();
}

// The first usable channel in the service's order wins; one that is listed but not usable counts
// as absent, so provisionEmail() may still run.
std::optional<AgentChannel> ChatConnectionsModel::emailChannel() const
{
    for (const AgentChannel& channel : m_channels)
        if (channel.channelType == QLatin1String("email") && channel.usable())
            return channel;
    return std::nullopt;
}

std::optional<AgentChannel> ChatConnectionsModel::phoneChannel() const
{
    const QSet<QString>& phones = ChannelCatalog::phoneChannelTypes();
    for (const AgentChannel& channel : m_channels)
        if (phones.contains(channel.channelType) && channel.usable())
            return channel;
    return std::nullopt;
}

const ChannelProvider& ChatConnectionsModel::phoneProvider() const
{
    return ChannelCatalog::carrier(m_phoneProviderId);
}

// A field holding just spaces counts as blank, and so does one never typed. Optional fields do not
// hold the form back.
bool ChatConnectionsModel::phoneFormComplete() const
{
    for (const ChannelField& field : phoneProvider().fields)
        if (!field.optional && m_phoneFields.value(field.key).trimmed().isEmpty())
            return false;
    return true;
}

// Matches a part of the label or the host, ignoring case: " Hub " is searched as "hub" and finds a
// label "GitHub". A blank query gives the whole list.
QList<BrowserService> ChatConnectionsModel::filteredMoreServices() const
{
    const QString query = m_serviceQuery.trimmed().toLower();
    const QList<BrowserService>& all = BrowserServiceCatalog::more();
    if (query.isEmpty())
        return all;
    QList<BrowserService> out;
    for (const BrowserService& service : all)
        if (service.label.toLower().contains(query) || service.host.toLower().contains(query))
            out.append(service);
    return out;
}

// A computer state that is not known counts as needing the switch, so the user is asked before an
// engine is replaced unseen.
bool ChatConnectionsModel::requiresSelfHostedSwitch() const
{
    return !m_computer || m_computer->provider != selfHostedEngine;
}

// Weighs the linked accounts, the computer's hand-off sites and the sign-in notices received while
// this model lives. With no computer state the site list is simply empty.
BrowserConnectionState ChatConnectionsModel::serviceState(const BrowserService& service) const
{
    const QList<BrowserHandoffSite> sites =
        m_computer ? m_computer->handoffSites.value_or(QList<BrowserHandoffSite>()) : QList<BrowserHandoffSite>();
    return BrowserServiceCatalog::state(service, m_accounts, sites, m_browserAuth);
}

ServiceRowState ChatConnectionsModel::serviceRow(const BrowserService& service) const
{
    // openBrowserLogin() stores the service's id as the busy action, so the row being opened is
    // the one that reads as busy.
    return ServiceRowState::of(service, serviceState(service), m_busyAction == service.id);
}

namespace {

// Searches the primary list before the longer one and returns a copy, which a coroutine can keep.
std::optional<BrowserService> serviceWithId(const QString& id)
{
    for (const QList<BrowserService>* list : {&BrowserServiceCatalog::primary(), &BrowserServiceCatalog::more()})
        for (const BrowserService& service : *list)
            if (service.id == id)
                return service;
    return std::nullopt;
}

QStringList idsOf(const QList<BrowserService>& services)
{
    QStringList ids;
    ids.reserve(services.size());
    for (const BrowserService& service : services)
        ids.append(service.id);
    return ids;
}

} // namespace

ServiceRowState ChatConnectionsModel::serviceRow(const QString& serviceId) const
{
    if (const std::optional<BrowserService> service = serviceWithId(serviceId))
        return serviceRow(*service);
    // An unknown id gives a default row instead of failing.
    return {};
}

QStringList ChatConnectionsModel::primaryServiceIds()
{
    return idsOf(BrowserServiceCatalog::primary());
}

QStringList ChatConnectionsModel::moreServiceIds()
{
    return idsOf(BrowserServiceCatalog::more());
}

QStringList ChatConnectionsModel::filteredMoreServiceIds() const
{
    return idsOf(filteredMoreServices());
}

QString ChatConnectionsModel::trailHeading() const
{
    return QStringLiteral("WHERE ") + m_agentName.toUpper() + QStringLiteral(" HAS BEEN");
}

QList<BrowseTrailLine> ChatConnectionsModel::browseTrail() const
{
    QList<BrowseTrailLine> lines;
    // Shows at most trailLimit entries, taken from the front of the list in the order the service
    // gave them.
    const qsizetype shown = qMin(m_browseHistory.size(), trailLimit);
    lines.reserve(shown);
    for (qsizetype i = 0; i < shown; ++i)
        lines.append(BrowseTrailLine::of(m_browseHistory.at(i)));
    return lines;
}

bool ChatConnectionsModel::openTrailEntry(const QString& url)
{
    // Only a web address leaves the application (a "httpx:" or "file:" entry does nothing).
    return AddressOpener::open(QUrl(url, QUrl::StrictMode));
}

void ChatConnectionsModel::setEmailLocalPart(const QString& text)
{
    if (text == m_emailLocalPart)
        return;
    m_emailLocalPart = text;
    Q_EMIT changed();
}

void ChatConnectionsModel::setPhoneProviderId(const QString& id)
{
    if (id == m_phoneProviderId)
        return;
    m_phoneProviderId = id;
    Q_EMIT changed();
}

void ChatConnectionsModel::setPhoneField(const QString& key, const QString& text)
{
    // Looks the key up instead of comparing with value(), so an empty text for a key not yet
    // present is stored and announced too.
    const auto at = m_phoneFields.constFind(key);
    if (at != m_phoneFields.cend() && *at == text)
        return;
    m_phoneFields.insert(key, text);
    Q_EMIT changed();
}

void ChatConnectionsModel::setServiceQuery(const QString& text)
{
    if (text == m_serviceQuery)
        return;
    m_serviceQuery = text;
    Q_EMIT changed();
}

void ChatConnectionsModel::clearBrowserAuth()
{
    if (m_browserAuth.isEmpty())
        return;
    m_browserAuth.clear();
    Q_EMIT changed();
}

// One slot serves all the actions: while it holds a name, the channel changes and the browser
// login return at once. An empty optional frees it again.
void ChatConnectionsModel::setBusy(std::optional<QString> action)
{
    if (action == m_busyAction)
        return;
    m_busyAction = std::move(action);
    Q_EMIT changed();
}

void ChatConnectionsModel::setError(std::optional<QString> text)
{
    if (text == m_error)
        return;
    m_error = std::move(text);
    Q_EMIT changed();
}

// Takes a list only if it was requested after the last one taken. If requests 1 and 2 are under
// way and 2 answers first, the mark becomes 2 and answer 1 is then refused. The result tells
// whether the answer was accepted, not whether anything changed.
bool ChatConnectionsModel::adoptChannels(quint64 generation, QList<AgentChannel> channels)
{
    if (generation <= m_channelsWritten)
        return false;
    // Recorded before the comparison, so that a newer but equal list still shuts out older
    // answers.
    m_channelsWritten = generation;
    if (channels == m_channels)
        return true;
    m_channels = std::move(channels);
    Q_EMIT changed();
    return true;
}

// Follows the same numbering as adoptChannels(). An empty optional is a valid answer here and
// means that the state is no longer known.
bool ChatConnectionsModel::adoptComputer(quint64 generation, std::optional<ComputerState> computer)
{
    if (generation <= m_computerWritten)
        return false;
    m_computerWritten = generation;
    if (sameComputer(computer, m_computer))
        return true;
    m_computer = std::move(computer);
    Q_EMIT changed();
    return true;
}

// Runs three requests side by side, then the history, and keeps the loading flag up until the end.
// One failed part does not stop the others: its text is collected and the rest is still applied.
QCoro::Task<void> ChatConnectionsModel::load()
{
    if (m_loading)
        co_return;
    const LatestWins::Ticket ticket = m_load.begin();
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();

    // Numbered before the requests go out, so a reload started while this load waits gets a higher
    // number and its answer prevails.
    const quint64 channelsGeneration = ++m_channelsIssued;
    const quint64 computerGeneration = ++m_computerIssued;
    // All three at once; each answer is applied as its turn comes, in this order. Once the load
    // has ended (the chat left, the model went) the rest are still awaited, and nothing written.
    auto channelsRequest = attempt(m_services.channels.channels(m_agentId, ticket.token()));
    auto accountsRequest =
        attempt(m_services.governance.connectedAccounts(std::optional<QString>(m_agentId), ticket.token()));
    auto computerRequest = attempt(m_services.computer.state(m_agentId, ticket.token()));
    QStringList failures;
    bool ended = false;
    // A cancelled answer ends the load quietly: nothing after it is written, no text is kept.
    const auto stillLoading = [&ticket, &ended](bool cancelled) {
        // Once set, it stays set: a cancelled first answer also keeps the second and third from
        // being written.
        ended = ended || cancelled || !ticket.isCurrent();
        return !ended;
    };

    const Outcome<QList<AgentChannel>> channels = co_await std::move(channelsRequest);
    if (stillLoading(channels.cancelled())) {
        if (channels) {
            adoptChannels(channelsGeneration, *channels);
            // Read from the members and not from the reply, because a newer list may have won. The
            // form then follows the connected line: "twilio_voice" becomes "twilio", and a name
            // without a known carrier falls back to "twilio".
            if (const std::optional<AgentChannel> phone = phoneChannel()) {
                const QString provider = QString(phone->channelType).remove(QStringLiteral("_voice"));
                setPhoneProviderId(ChannelCatalog::hasCarrier(provider) ? provider : QStringLiteral("twilio"));
            }
        } else {
            failures.append(ErrorText::message(channels.failure));
        }
    }
    const Outcome<QList<ConnectedAccount>> accounts = co_await std::move(accountsRequest);
    if (stillLoading(accounts.cancelled())) {
        // Accounts need no generation number, as nothing but load() writes them and the ticket
        // already rules out an older load.
        if (!accounts)
            failures.append(ErrorText::message(accounts.failure));
        else if (*accounts != m_accounts) {
            m_accounts = *accounts;
            Q_EMIT changed();
        }
    }
    const Outcome<ComputerState> computer = co_await std::move(computerRequest);
    if (stillLoading(computer.cancelled())) {
        if (computer)
            adoptComputer(computerGeneration, *computer);
        else
            failures.append(ErrorText::message(computer.failure));
    }
    if (ended) {
        // Left by leave(), or superseded or gone: that side has settled the flag.
        if (ticket.isCurrent()) {
            // A ticket that is still current means an answer came back cancelled by itself, so
            // nobody else will lower the flag.
            m_loading = false;
            Q_EMIT changed();
        }
        co_return;
    }

    // The visited pages come after the browser's state; their failure empties them silently.
    auto historyRequest = attempt(m_services.computer.history(m_agentId, ticket.token()));
    const Outcome<QList<BrowseHistoryItem>> history = co_await std::move(historyRequest);
    // leave() has lowered the flag, or a newer load now owns it, so it must not be touched here.
    if (!ticket.isCurrent())
        co_return;
    // A cancelled history request keeps the pages already shown and writes no error.
    if (!history.cancelled()) {
        QList<BrowseHistoryItem> pages = history ? *history : QList<BrowseHistoryItem>();
        if (pages != m_browseHistory)
            m_browseHistory = std::move(pages);
        // The texts were gathered in the order channels, accounts, computer, and the first is
        // shown: if accounts and computer both fail, the user reads the accounts' text.
        if (failures.isEmpty())
            m_error.reset();
        else
            m_error = failures.first();
    }
    // This one signal announces the pages, the error and the flag together.
    m_loading = false;
    Q_EMIT changed();
}

// Gives up a running load, while changes under way go on. The flag has to be lowered here because
// load() leaves it alone once its ticket is no longer current.
void ChatConnectionsModel::leave()
{
    if (!m_loading)
        return;
    m_load.cancel();
    m_loading = false;
    Q_EMIT changed();
}

// Returns the text of a failure, or nothing on success, on cancellation and when the model has
// gone. Callers cannot tell these apart and must check their own watch afterwards. It uses the
// lifetime's token, not a load's ticket, so leave() does not stop it.
QCoro::Task<std::optional<QString>> ChatConnectionsModel::reloadChannels()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const quint64 generation = ++m_channelsIssued;
    auto request = attempt(m_services.channels.channels(m_agentId, m_lifetime.token()));
    const Outcome<QList<AgentChannel>> reply = co_await std::move(request);
    if (!watch)
        co_return std::nullopt;
    if (reply)
        adoptChannels(generation, *reply);
    co_return failureText(reply.failure);
}

QCoro::Task<void> ChatConnectionsModel::provisionEmail()
{
    // Nothing is awaited between this check and setBusy() in changeChannels(), so two quick clicks
    // cannot both pass. An agent with a usable mailbox gets no second one.
    if (m_busyAction || emailChannel())
        co_return;
    // Named before the wait: GCC 12 destroys a conditional's temporary twice when it stands
    // in the same expression as a co_await.
    const QString prefix = m_emailLocalPart.trimmed();
    std::optional<QString> localPart;
    if (!prefix.isEmpty())
        localPart = prefix;
    QCoro::Task<void> provisioning = m_services.channels.provisionEmail(m_agentId, std::move(localPart));
    co_await changeChannels(emailAction, std::move(provisioning));
}

// Takes the channel by value: the copy lives in the coroutine, so the id stays valid when the
// reload replaces m_channels.
QCoro::Task<void> ChatConnectionsModel::removeChannel(AgentChannel channel)
{
    if (m_busyAction)
        co_return;
    // The id is part of the action's name, "remove-42" for channel "42", so a view can mark the
    // one row that is being removed.
    co_await changeChannels(QStringLiteral("remove-") + channel.id,
                            m_services.channels.removeChannel(m_agentId, channel.id));
}

QCoro::Task<void> ChatConnectionsModel::changeChannels(QString action, QCoro::Task<void> change)
{
    // The owner's change runs to its end: it is not cancelled with this model, only its
    // outcome is dropped once the model has gone.
    const Lifetime::Watch watch = m_lifetime.watch();
    setBusy(action);
    setError(std::nullopt);
    const Outcome<void> changed = co_await attempt(std::move(change));
    if (!watch)
        co_return;
    std::optional<QString> failure = failureText(changed.failure);
    // The list is read again only after a successful change. The reload's text then takes the
    // place of the failure, so an error can also mean that the change went through but the new
    // list could not be read.
    if (changed) {
        failure = co_await reloadChannels();
        if (!watch)
            co_return;
    }
    if (failure)
        setError(failure);
    // Freed after the error is set, so a view that sees the model idle already has the text.
    setBusy(std::nullopt);
}

// Works like changeChannels(), but also handles the typed credentials: they stay after a failed or
// cancelled attempt, so the user can correct them and try again.
QCoro::Task<void> ChatConnectionsModel::connectPhone()
{
    if (m_busyAction || !phoneFormComplete())
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    setBusy(phoneAction);
    setError(std::nullopt);
    auto request =
        attempt(m_services.channels.connectPhone(phoneProvider(), m_agentId, m_phoneFields));
    const Outcome<void> connected = co_await std::move(request);
    if (!watch)
        co_return;
    std::optional<QString> failure = failureText(connected.failure);
    if (connected) {
        failure = co_await reloadChannels();
        if (!watch)
            co_return;
        // The line is made: the credentials typed for it are not kept, whatever the reload said.
        if (!m_phoneFields.isEmpty()) {
            m_phoneFields.clear();
            Q_EMIT changed();
        }
    }
    if (failure)
        setError(failure);
    setBusy(std::nullopt);
}

// Opens a browser session at the service's sign-in page, after changing the engine if asked to,
// and returns the live view to show. The result is empty when another action is running, a step
// fails or is cancelled, or the model goes; a failure's text is left in the error.
QCoro::Task<std::optional<LiveBrowserSelection>> ChatConnectionsModel::openBrowserLogin(BrowserService service,
                                                                                        bool switchingProvider)
{
    if (m_busyAction)
        co_return std::nullopt;
    const Lifetime::Watch watch = m_lifetime.watch();
    setBusy(service.id);
    setError(std::nullopt);
    std::optional<LiveBrowserSelection> selection;
    std::optional<QString> failure;
    // Starts as true so that a login without a switch goes straight on to opening the session.
    bool switched = true;
    if (switchingProvider) {
        auto switching =
            attempt(m_services.computer.setProvider(selfHostedEngine, m_agentId));
        const Outcome<void> answer = co_await std::move(switching);
        if (!watch)
            co_return std::nullopt;
        // After a failed or cancelled switch no session is opened, as it would run on the old
        // engine.
        switched = answer.succeeded();
        failure = failureText(answer.failure);
    }
    if (switched) {
        auto opening = attempt(m_services.computer.openSession(m_agentId, service.startURL));
        const Outcome<ComputerOpenResponse> opened = co_await std::move(opening);
        if (!watch)
            co_return std::nullopt;
        failure = failureText(opened.failure);
        if (opened) {
            const std::optional<QString>& live = opened->liveViewUrl;
            // Without a live address the URL is empty, fails the check below and ends in
            // noLiveViewText.
            const QUrl url = live ? QUrl(BrowserLiveEmbed::string(*live), QUrl::StrictMode) : QUrl();
            const QString scheme = url.scheme().toLower();
            // Only a web address is embedded.
            if (!url.isValid() || url.host().isEmpty()
                || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
                failure = noLiveViewText;
            } else {
                // Numbered after the session has opened, so this state outranks the one an earlier
                // load may still deliver.
                const quint64 generation = ++m_computerIssued;
                auto reloading = attempt(m_services.computer.state(m_agentId, m_lifetime.token()));
                const Outcome<ComputerState> state = co_await std::move(reloading);
                if (!watch)
                    co_return std::nullopt;
                // A failed read forgets the old state, which the new session may have outdated,
                // and the next login then asks for the switch again. The sign-in itself still goes
                // ahead, and a cancelled read keeps what is known.
                if (!state.cancelled())
                    adoptComputer(generation, state ? std::optional<ComputerState>(*state) : std::nullopt);
                // The live address stands in as the session's id when the service names none; the
                // host check above has ensured that it exists.
                selection = LiveBrowserSelection{opened->sessionId.value_or(*live), url, m_agentName,
                                                 QStringLiteral("Sign in to ") + service.label, true};
            }
        }
    }
    if (failure)
        setError(failure);
    setBusy(std::nullopt);
    co_return selection;
}

// Stored under the normalised host, so the lookup does not depend on how a notice spells it. A
// repeated notice with the same flag emits nothing.
void ChatConnectionsModel::applyBrowserAuth(const QString& hostname, bool authenticated)
{
    const QString host = BrowserServiceCatalog::normalizedHost(hostname);
    const auto at = m_browserAuth.constFind(host);
    if (at != m_browserAuth.cend() && *at == authenticated)
        return;
    m_browserAuth.insert(host, authenticated);
    Q_EMIT changed();
}

QString ChatConnectionsModel::switchMessage()
{
    return QStringLiteral("Online sign-in uses %1\u2019s self-hosted browser. Switching browser engines clears the "
                          "current engine\u2019s saved profile and active session.")
        .arg(Config::serviceName);
}

// A null hub means the shared one. When a live view expires, all the sign-in flags gathered from
// notices are dropped, while accounts and computer state remain.
void ChatConnectionsModel::observeLiveView(NotificationHub* hub)
{
    NotificationHub& notifications = hub ? *hub : NotificationHub::shared();
    notifications.subscribe(NotificationNames::orvnBrowserAuthState, this,
                            [this](const QVariantMap& payload) { receiveBrowserAuth(payload); });
    notifications.subscribe(NotificationNames::orvnLiveViewExpired, this,
                            [this](const QVariantMap&) { clearBrowserAuth(); });
}

void ChatConnectionsModel::receiveBrowserAuth(const QVariantMap& payload)
{
    const std::optional<QString> host = NotificationHub::objectText(payload);
    const auto flag = payload.constFind(NotificationNames::authenticatedKey);
    // The flag must be a real bool. QVariant would turn the text "true" into true as well, so the
    // type is checked before toBool().
    if (!host || flag == payload.constEnd() || flag->typeId() != QMetaType::Bool)
        return;
    applyBrowserAuth(*host, flag->toBool());
}

// Sets where launch() delivers an opened sign-in and on which hub it asks the popovers to close.
// Without a callback that request is still posted.
void ChatConnectionsModel::setSignInTarget(std::function<void(const LiveBrowserSelection&)> show,
                                           NotificationHub* hub)
{
    m_showSignIn = std::move(show);
    m_hub = hub;
}

// Parks the service and asks first when the engine has to change. The answer comes through
// confirmProviderSwitch() or cancelProviderSwitch(), and a later request replaces the parked one.
void ChatConnectionsModel::requestLogin(const BrowserService& service)
{
    if (requiresSelfHostedSwitch()) {
        m_pendingSwitch = service;
        Q_EMIT providerSwitchAsked();
        return;
    }
    // The coroutine runs on after this handle is dropped.
    auto opening = launch(service, false);
}

void ChatConnectionsModel::requestLogin(const QString& serviceId)
{
    if (const std::optional<BrowserService> service = serviceWithId(serviceId))
        requestLogin(*service);
}

void ChatConnectionsModel::confirmProviderSwitch()
{
    if (!m_pendingSwitch)
        return;
    // Copied before the slot is cleared, so a second confirmation finds nothing to launch.
    const BrowserService service = *m_pendingSwitch;
    m_pendingSwitch.reset();
    auto opening = launch(service, true);
}

void ChatConnectionsModel::cancelProviderSwitch()
{
    m_pendingSwitch.reset();
}

QCoro::Task<void> ChatConnectionsModel::launch(BrowserService service, bool switchingProvider)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const std::optional<LiveBrowserSelection> selection = co_await openBrowserLogin(service, switchingProvider);
    // An empty selection means there is nothing to show, so the popovers stay open and the error
    // remains visible there.
    if (!watch || !selection)
        co_return;
    if (m_showSignIn)
        m_showSignIn(*selection);
    NotificationHub& notifications = m_hub ? *m_hub : NotificationHub::shared();
    notifications.post(NotificationNames::orvnDismissHeaderPopovers);
}

// Gives nothing when the mailbox, its metadata or the "address" entry is missing.
std::optional<QString> ChatConnectionsModel::mailboxAddress(const std::optional<AgentChannel>& mailbox)
{
    if (!mailbox || !mailbox->metadata)
        return std::nullopt;
    const auto address = mailbox->metadata->constFind(QStringLiteral("address"));
    if (address == mailbox->metadata->cend())
        return std::nullopt;
    return address->stringValue();
}

// Builds a new inbox on each call and hands it to the caller, who owns it; nothing is kept here.
std::unique_ptr<EmailInboxModel> ChatConnectionsModel::makeInbox() const
{
    return std::make_unique<EmailInboxModel>(m_agentId, EmailInboxModel::Services{m_services.mail});
}

QString ChatConnectionsModel::mailDomain()
{
    return Config::mailDomain();
}
