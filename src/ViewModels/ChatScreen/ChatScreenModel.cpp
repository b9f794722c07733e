/*
 * Runs what surrounds one conversation while its screen comes and goes. The constructor builds the
 * helpers that fit the backend (a team menu, or an employee's live watcher and perhaps a run
 * control) and subscribes to the hub; appear() then starts them and disappear() stops them. Links
 * and artifacts are routed to functions a screen has lent, or to the side panel. The helpers'
 * callbacks and the coroutines can fire after an owner has gone, so they hold weak pointers or
 * check a watch or ticket before they touch this object.
 */
#include "ViewModels/ChatScreen/ChatScreenModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/SidePanel/BrowserLiveEmbed.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "Services/Voice/VoiceCapabilityCache.h"
#include "Services/Voice/VoiceService.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/ChatScreen/AgentLiveBrowserModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "ViewModels/Voice/VoiceCallModel.h"
#include "ViewModels/Workers/BackgroundRunFollower.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isWorker(const Agent& agent)
{
    // An orchestrator flag that is not set counts as false, so such a worker still gets a run
    // control.
    return agent.agentType() == QStringLiteral("worker") && !agent.isOrchestrator().value_or(false);
}

// The side panel's selection for a live session: its viewer address, which must be http or
// https, and the session's name for the employee, else the chat's.
std::optional<LiveBrowserSelection> liveSelection(const AgentLiveBrowserModel::LiveSession& session,
                                                  const QString& displayName)
{
    const QUrl url(BrowserLiveEmbed::string(session.url));
    if (!url.isValid() || !AddressOpener::isOpenable(url))
        return std::nullopt;
    LiveBrowserSelection selection;
    selection.sessionId = session.sessionId;
    selection.url = url;
    selection.agentName = session.agentName ? *session.agentName : displayName;
    return selection;
}

} // namespace

ChatScreenModel::ChatScreenModel(ChatViewModel& chat, Services services, QObject* parent)
    : QObject(parent)
    , m_chat(chat)
    , m_services(std::move(services))
    , m_hub(m_services.hub ? m_services.hub : &NotificationHub::shared())
    , m_renderWindow(chat.backend().team() ? teamRenderWindow : employeeRenderWindow)
    , m_voiceAvailable(VoiceCapabilityCache::lastKnown().value_or(false))
    , m_voiceCheck(QStringLiteral("voice capability"))
{
    if (const ChatBackend::Team* team = chat.backend().team()) {
        m_teamMenu = m_services.teamMenu(team->slug, team->label);
    } else if (const Agent* agent = chat.backend().agent(); agent && isWorker(*agent)) {
        m_workerRun = m_services.workerRun(agent->id);
    }
    if (const Agent* agent = chat.backend().agent()) {
        // The watcher takes its time from the chat, through a weak pointer: once the chat is gone,
        // sleeping and reading the clock fall back to the real ones instead of reaching a dead
        // object.
        const QPointer<ChatViewModel> held(&chat);
        ChatTime time;
        time.sleep = [held](std::chrono::milliseconds d, CancellationToken token) {
            if (held)
                return held->sleepFor(d, std::move(token));
            return cancellableSleep(d, std::move(token));
        };
        time.now = [held] { return held ? held->now() : ChatTime::Clock::now(); };
        setLiveModel(std::make_unique<AgentLiveBrowserModel>(agent->id, m_services.computerState, std::move(time)));
    }
    m_runFollower = m_services.runFollower();
    // The tools receive the raw team menu pointer, so the menu has to exist by now; in an employee
    // chat it is null.
    m_tools = m_services.tools(chat.backend(), m_teamMenu.get());
    m_tools->setChat(&chat);
    m_artifactSaves.setWork(&chat.work());
    // A save that fails with no preview left to show it puts its text into the chat's error.
    connect(&m_artifactSaves, &ArtifactSaves::failedUnshown, this,
            [this](const QString& text) { m_chat.setError(text); });
    subscribe();
}

ChatScreenModel::ArtifactPreviewMaker ChatScreenModel::artifactPreviews()
{
    // Gives an empty function rather than one that returns null, so a caller can test whether
    // previews can be made at all.
    if (!m_services.artifactPreview)
        return {};
    // The returned function may outlive this model: it owns a copy of the maker and holds the
    // saves weakly, and a preview made after this model went gets a null saves pointer.
    return [make = m_services.artifactPreview,
            saves = QPointer<ArtifactSaves>(&m_artifactSaves)](ArtifactPreviewSelection selection) {
        std::unique_ptr<ArtifactPreviewModel> preview = make(std::move(selection));
        if (preview)
            preview->setSaves(saves);
        return preview;
    };
}

ChatScreenModel::~ChatScreenModel()
{
    // Ended before the members are destroyed, so that a start() still suspended finds its watch
    // over and returns without reading them.
    m_lifetime.end();
}

void ChatScreenModel::setLiveModel(std::unique_ptr<AgentLiveBrowserModel> live)
{
    // Read before the watcher is replaced, since afterwards the old state can no longer be asked
    // for. The signal goes out only when the presence of a session differs, not when one session
    // replaces another.
    const bool had = hasLiveSession();
    // A team chat has no watcher: one passed in here is destroyed at the end of the call.
    m_live = isTeam() ? nullptr : std::move(live);
    watchLive();
    if (had != hasLiveSession())
        Q_EMIT liveSessionChanged();
}

void ChatScreenModel::watchLive()
{
    if (!m_live)
        return;
    const QPointer<ChatViewModel> chat(&m_chat);
    m_live->setIsTurnActive([chat] { return chat && chat->isThinking(); });
    const QPointer<AgentLiveBrowserModel> live(m_live.get());
    // The chat keeps this callback and can outlive the watcher, which setLiveModel() may replace;
    // the weak pointer turns a late report into nothing.
    m_chat.setOnBrowserActivity([live] {
        if (live)
            live->kick();
    });
    // The signal comes after the session has changed, so the lambda carries the previous presence
    // itself in `shown`, starting from the state at connection.
    connect(m_live.get(), &AgentLiveBrowserModel::currentChanged, this, [this, shown = hasLiveSession()]() mutable {
        syncLivePanel();
        // The pill comes and goes with a session; another address of the same one keeps it.
        if (shown != hasLiveSession()) {
            shown = !shown;
            Q_EMIT liveSessionChanged();
        }
    });
}

bool ChatScreenModel::hasLiveSession() const
{
    return m_live && m_live->current();
}

void ChatScreenModel::syncLivePanel()
{
    if (!m_live || !m_sidePanel)
        return;
    // Passed on before the check for a current session, because a session that ends often leaves
    // none, and its identifier must still reach the panel.
    if (!m_live->endedSessionIds().isEmpty())
        m_sidePanel->addEndedLiveSessionIds(m_live->endedSessionIds());
    if (!m_live->current())
        return; // the panel keeps what it shows
    if (const std::optional<LiveBrowserSelection> selection = liveSelection(*m_live->current(), displayName()))
        m_sidePanel->observeLive(*selection);
}

void ChatScreenModel::openLivePanel()
{
    if (!m_live || !m_live->current() || !m_sidePanel)
        return;
    if (const std::optional<LiveBrowserSelection> selection = liveSelection(*m_live->current(), displayName()))
        m_sidePanel->openLive(*selection);
}

QString ChatScreenModel::displayName() const
{
    if (const Agent* agent = m_chat.backend().agent())
        return agent->name;
    if (const ChatBackend::Team* team = m_chat.backend().team())
        return team->label;
    return {};
}

std::optional<QString> ChatScreenModel::avatarUrl() const
{
    if (const Agent* agent = m_chat.backend().agent())
        return agent->avatarUrl;
    if (const ChatBackend::Team* team = m_chat.backend().team())
        return team->avatar;
    return std::nullopt;
}

void ChatScreenModel::setSidePanel(SidePanelModel* panel)
{
    // Held weakly: when the main window's panel is destroyed the pointer reads null, and the
    // methods that use the panel do nothing.
    m_sidePanel = panel;
}

SidePanelModel* ChatScreenModel::sidePanel() const
{
    return m_sidePanel;
}

QString ChatScreenModel::chatId() const
{
    return m_chat.backend().id();
}

bool ChatScreenModel::isTeam() const
{
    return m_chat.backend().team() != nullptr;
}

void ChatScreenModel::subscribe()
{
    // The handlers ask the backend for its agent at each delivery instead of capturing it, because
    // a rename replaces the whole backend and would leave an older pointer dangling. A team chat
    // has no agent, so the run and rename handlers drop out there.
    m_hub->subscribe(NotificationNames::orvnWorkerRunStarted, this, [this](const QVariantMap& payload) {
        const Agent* agent = m_chat.backend().agent();
        if (agent && NotificationHub::objectText(payload) == agent->id)
            m_runFollower->follow(m_chat, agent->id, workerRunTimeoutSeconds);
    });
    m_hub->subscribe(NotificationNames::orvnLiveViewExpired, this, [this](const QVariantMap&) {
        // Ignored off screen, where polling is stopped; the next appear() looks again through
        // start().
        if (m_live && m_shown)
            m_live->kick();
    });
    m_hub->subscribe(NotificationNames::orvnAgentRenamed, this, [this](const QVariantMap& payload) {
        const Agent* agent = m_chat.backend().agent();
        if (!agent || NotificationHub::objectText(payload) != agent->id)
            return;
        const auto name = payload.constFind(NotificationNames::nameKey);
        if (name == payload.constEnd() || name->typeId() != QMetaType::QString)
            return;
        // The backend gives read access only, so the agent is copied, renamed and set back as a
        // new backend with its other fields unchanged.
        Agent renamed = *agent;
        renamed.name = name->toString();
        m_chat.setBackend(ChatBackend::agent(std::move(renamed)));
    });
}

void ChatScreenModel::appear()
{
    // A repeated call would start the chat and the polling a second time.
    if (m_shown)
        return;
    m_shown = true;
    // Installed before start() so that a read reported during the start is already announced. The
    // identifier is read when the callback runs.
    m_chat.setOnRead([hub = QPointer<NotificationHub>(m_hub), chat = QPointer<ChatViewModel>(&m_chat)] {
        if (hub && chat)
            hub->post(NotificationNames::orvnChatRead, {{NotificationNames::objectKey, chat->backend().id()}});
    });
    if (m_workerRun)
        m_workerRun->startPolling();
    auto starting = start(); // runs on by itself; never fails
    if (!isTeam())
        checkVoice(); // runs on by itself; never fails
    Q_EMIT appeared();
}

// The chat starts, then the live session's watcher looks once.
QCoro::Task<void> ChatScreenModel::start()
{
    // Taken before the first suspension, as this object may be destroyed while the chat starts.
    const Lifetime::Watch watch = m_lifetime.watch();
    auto starting = m_chat.start();
    co_await starting;
    // The watch is tested first: the other two are members and can be read only while this object
    // lives. A screen that left during the start gets no look at the live session, which would
    // come after disappear() had stopped the polling.
    if (!watch || !m_shown || !m_live)
        co_return;
    auto looking = m_live->refresh();
    co_await looking;
}

QCoro::Task<void> ChatScreenModel::checkVoice()
{
    // Each check takes a new ticket, and disappear() cancels the current one, so a late answer
    // from an earlier showing cannot overwrite the state.
    const LatestWins::Ticket ticket = m_voiceCheck.begin();
    auto checking = m_services.voice.capability(ticket.token());
    // attempt() turns a failure into an outcome, so an error ends as `available` false instead of
    // leaving the coroutine.
    const Outcome<VoiceCapability> answer = co_await attempt(std::move(checking));
    // Never a failure towards the screen: unavailable.
    const bool available = answer && answer->available;
    if (!ticket.isCurrent() || available == m_voiceAvailable)
        co_return;
    m_voiceAvailable = available;
    Q_EMIT voiceAvailableChanged();
}

void ChatScreenModel::setShowCall(bool show)
{
    // A request to show is reduced to false where calls are not offered: in a team chat with the
    // sheet closed, true becomes false, equals the current state and emits nothing. Hiding passes
    // unchanged.
    show = show && offersCall();
    if (show == m_showCall)
        return;
    m_showCall = show;
    Q_EMIT showCallChanged();
}

VoiceCallModel* ChatScreenModel::makeCall() const
{
    return m_services.call(m_chat.backend().id());
}

std::unique_ptr<VoiceInputModel> ChatScreenModel::makeVoiceInput() const
{
    return std::make_unique<VoiceInputModel>(m_chat, VoiceInputModel::Services{m_services.voice});
}

void ChatScreenModel::disappear()
{
    if (!m_shown)
        return;
    // Cleared before anything is stopped, so a start() that resumes from here on sees the screen
    // as gone.
    m_shown = false;
    m_voiceCheck.cancel();
    m_chat.stop();
    if (m_workerRun)
        m_workerRun->stopPolling();
    if (m_live)
        m_live->stopPolling();
    Q_EMIT disappeared();
}

QList<ChatScreenModel::RosterEntry> ChatScreenModel::rosterEntries() const
{
    QList<RosterEntry> entries;
    const QMap<QString, QString>& roster = m_chat.roster(); // ordered by handle
    const QMap<QString, QString>& ids = m_chat.rosterAgentIDs();
    for (auto it = roster.cbegin(); it != roster.cend(); ++it) {
        // The identifiers are keyed with a prefix: handle "ana" is looked up as "handle:ana". A
        // member without an entry is left out, since a row needs an employee to open; an empty
        // avatar text becomes no avatar.
        const auto id = ids.constFind(QStringLiteral("handle:") + it.key());
        if (id == ids.cend())
            continue;
        entries.append({it.key(), it.value().isEmpty() ? std::nullopt : std::optional<QString>(it.value()), *id});
    }
    return entries;
}

void ChatScreenModel::openAgent(const QString& agentId) const
{
    m_hub->post(NotificationNames::orvnOpenAgent, {{NotificationNames::objectKey, agentId}});
}

void ChatScreenModel::dismissHeaderPopovers() const
{
    m_hub->post(NotificationNames::orvnDismissHeaderPopovers);
}

bool ChatScreenModel::isImageName(const QString& name)
{
    static const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                        QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp"),
                                        QStringLiteral("heic"), QStringLiteral("tif"), QStringLiteral("tiff")};
    // Only the last extension counts, in any letter case: "a.PNG" gives "png" and matches,
    // "a.png.zip" gives "zip" and does not, and a name without a dot gives an empty suffix.
    return extensions.contains(QFileInfo(name).suffix().toLower());
}

std::unique_ptr<ChatArtifactsPanelModel> ChatScreenModel::makeArtifactsPanel()
{
    const ChatBackend& backend = m_chat.backend();
    const ChatBackend::Team* team = backend.team();
    // The panel can be held by others after this model has gone, so its callbacks check for it
    // first.
    const QPointer<ChatScreenModel> self(this);
    auto open = [self](const ChatMessage& message, const MessagePresentation& presentation) {
        if (!self)
            return;
        self->dismissHeaderPopovers();
        // The action is looked up at the click, not when the panel is made: a panel kept between
        // showings thus uses what the present screen lent. An empty result means the artifact
        // cannot be opened, and the click only closes the popovers.
        if (self->m_artifactAction)
            if (const std::function<void()> action = self->m_artifactAction(message, presentation))
                action();
    };
    auto openAddress = [self](const QUrl& url) {
        if (self)
            self->openWebLink(url);
    };
    // Either the employee's identifier or the team's slug is filled, never both, and the panel
    // chooses its shelf by that.
    return std::make_unique<ChatArtifactsPanelModel>(m_chat.messages(), team ? ChatSurface::team : ChatSurface::solo,
                                                     team ? QString() : backend.id(), team ? team->slug : QString(),
                                                     std::move(open), std::move(openAddress), m_services.shelf);
}

std::shared_ptr<ChatArtifactsPanelModel> ChatScreenModel::artifactsPanel()
{
    bool made = false;
    // The cast is unchecked, so keys beginning with "artifacts:" must be used for this model type
    // alone.
    auto model = std::static_pointer_cast<ChatArtifactsPanelModel>(
        panelModel(QStringLiteral("artifacts:") + m_chat.backend().id(), [this, &made]() -> std::shared_ptr<QObject> {
            made = true;
            return makeArtifactsPanel();
        }));
    // A panel just made already has the current messages from makeArtifactsPanel(); only a kept
    // one needs them handed over.
    if (!made)
        model->showAgain(m_chat.messages());
    return model;
}

void ChatScreenModel::lend(const QObject* screen, std::function<void(const ChatArtifactReference&)> preview,
                           ArtifactAction action)
{
    // A newer screen simply replaces the earlier lender. The pointer serves as an identity and is
    // never dereferenced, so it does no harm if that screen is destroyed.
    m_lender = screen;
    m_imagePreview = std::move(preview);
    m_artifactAction = std::move(action);
}

void ChatScreenModel::takeBack(const QObject* screen)
{
    // If screen A lends, then B, and A leaves afterwards, A no longer matches and B's functions
    // stay.
    if (!screen || screen != m_lender)
        return;
    m_lender = nullptr;
    m_imagePreview = {};
    m_artifactAction = {};
}

bool ChatScreenModel::openWebLink(const QUrl& url)
{
    if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty())
        return false;
    const QString name = url.fileName();
    if (isImageName(name)) {
        ChatArtifactReference image;
        image.type = QStringLiteral("image");
        image.name = name;
        image.url = url;
        // With no preview lent, an image goes on to the side panel like a page.
        if (m_imagePreview) {
            m_imagePreview(image);
            return true;
        }
    }
    openInSidePanel(url);
    return true;
}

void ChatScreenModel::openInSidePanel(const QUrl& url)
{
    if (m_sidePanel)
        m_sidePanel->openWeb(url);
}

void ChatScreenModel::toggleBrowser()
{
    if (m_sidePanel)
        m_sidePanel->toggle();
}

std::shared_ptr<QObject> ChatScreenModel::panelModel(const QString& key,
                                                     const std::function<std::shared_ptr<QObject>()>& make)
{
    if (std::shared_ptr<QObject> kept = m_panelModels.value(key))
        return kept;
    std::shared_ptr<QObject> made = make ? make() : nullptr;
    // A null result is not stored, so the next opening under this key calls `make` again.
    if (made)
        m_panelModels.insert(key, made);
    return made;
}
