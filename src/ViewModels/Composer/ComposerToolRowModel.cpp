/*
 * Assembles the tools of one chat's composer row and routes each action to the model that carries
 * it out. The constructor creates the goal, launcher and optional solo loop models as children, so
 * Qt deletes them with the row, and joins their change signals to the row's own. setChat()
 * supplies the chat that the launcher's providers and the run follower read later, through a
 * pointer that turns null when the chat goes. Loop calls go to the solo model first and to the
 * team menu only without one. Goal set-up starts from compose() or from a hub notification, and
 * both end in composeRequested().
 */
#include "ViewModels/Composer/ComposerToolRowModel.h"

#include "Models/Goals/GoalScope.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Composer/SoloLoopToolModel.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "ViewModels/Transcript/TeamFocusPreference.h"
#include "ViewModels/Workers/BackgroundRunFollower.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"

#include <algorithm>

namespace {

// The backend must hold an agent or a team: without an agent the team pointer is dereferenced
// unchecked.
GoalScope scopeOf(const ChatBackend& backend)
{
    if (const Agent* agent = backend.agent())
        return GoalScope::agent(agent->id);
    return GoalScope::team(backend.team()->slug);
}

} // namespace

ComposerToolRowModel::ComposerToolRowModel(const ChatBackend& backend, TeamMenuViewModel* teamMenu, Services services,
                                           QObject* parent)
    : QObject(parent)
    , m_backendId(backend.id())
    , m_subjectName(backend.agent() ? backend.agent()->name : backend.team()->label)
    , m_teamMenu(teamMenu)
    , m_workerBuilderServices(services.workerBuilder)
    , m_hub(services.hub ? services.hub : &NotificationHub::shared())
{
    connect(&TeamFocusPreference::shared(), &TeamFocusPreference::changed, this,
            &ComposerToolRowModel::teamFocusModeChanged);
    m_goal = new ChatGoalToolModel(scopeOf(backend), std::move(services.goal), this);
    m_agentId = backend.agent() ? backend.agent()->id : QString();
    const QString agentId = m_agentId;
    // Both providers are lambdas, so the launcher gets the agent and conversation as they stand at
    // the time it asks, including a chat set after construction.
    m_launcher = new WorkerLauncherModel([this] { return deliveryAgent(); }, [this] { return conversation(); },
                                         std::move(services.launcher), this);
    // The maker must be set, since calling an empty std::function throws. It receives this row as
    // the parent for the follower, which nothing here deletes.
    m_runFollower = services.runFollower(this);
    // A run is followed only while a chat is set and the launcher has a status to take the worker
    // id from; otherwise it goes on without a follower.
    m_launcher->setOnRunAccepted([this] {
        if (m_chat && m_launcher->launchStatus())
            m_runFollower->follow(*m_chat, m_launcher->launchStatus()->workerId, workerRunTimeoutSeconds);
    });
    if (hasSoloLoop(backend)) {
        m_soloLoop = new SoloLoopToolModel(agentId, std::move(services.soloLoop), this);
        connect(m_soloLoop, &SoloLoopToolModel::changed, this, &ComposerToolRowModel::loopChanged);
    }
    // The team menu is held by a plain pointer, so it must outlive every loop call on this row.
    // The six signals match the six fields loopState() copies, so a change to one of them makes
    // the panel read again.
    if (m_teamMenu) {
        for (auto signal : {&TeamMenuViewModel::loopConfigChanged, &TeamMenuViewModel::isBusyChanged,
                            &TeamMenuViewModel::isLoadedChanged, &TeamMenuViewModel::isLoadingChanged,
                            &TeamMenuViewModel::noticeChanged, &TeamMenuViewModel::errorChanged})
            connect(m_teamMenu, signal, this, &ComposerToolRowModel::loopChanged);
    }
    connect(m_goal, &ChatGoalToolModel::changed, this, &ComposerToolRowModel::goalChanged);
    m_hub->subscribe(NotificationNames::orvnOpenGoalTool, this,
                  [this](const QVariantMap& payload) { openGoalTool(payload); });
}

// The builder has no parent to delete it, so it has to be let go here. The launcher is still alive
// at this point, as QObject deletes children later.
ComposerToolRowModel::~ComposerToolRowModel()
{
    closeWorkerBuilder();
}

// With a builder already open, editingId is ignored, even if it names another worker. The
// reference is good until closeWorkerBuilder().
WorkerBuilderModel& ComposerToolRowModel::openWorkerBuilder(std::optional<QString> editingId)
{
    if (m_workerBuilder)
        return *m_workerBuilder;
    m_workerBuilder = new WorkerBuilderModel(m_workerBuilderServices, std::move(editingId));
    QPointer<WorkerLauncherModel> launcher(m_launcher);
    // The callback holds a guarded launcher pointer instead of this row, because a builder that is
    // still saving can outlive both.
    m_workerBuilder->setOnFinished([launcher](const QString& notice) {
        if (!launcher)
            return;
        launcher->showNotice(notice);
        // Queued, so the refresh starts from the event loop after the builder's callback has
        // returned. With the launcher as context, Qt drops the call if the launcher is deleted
        // first.
        QMetaObject::invokeMethod(
            launcher, [launcher] { auto refreshing = launcher->refresh(); }, Qt::QueuedConnection);
    });
    return *m_workerBuilder;
}

void ComposerToolRowModel::closeWorkerBuilder()
{
    // The member is cleared before anything else, so a second close finds null and returns, and a
    // new builder can be opened while this one finishes.
    WorkerBuilderModel* builder = std::exchange(m_workerBuilder, nullptr);
    if (!builder)
        return;
    if (builder->isCommitting()) {
        QPointer<WorkerLauncherModel> launcher(m_launcher);
        // The builder is its own context object, which keeps the connection alive after this row
        // is gone. It is made before release() so that the end of the commit is not missed. An
        // empty failure shows nothing here.
        connect(builder, &WorkerBuilderModel::commitEnded, builder, [launcher](const std::optional<QString>& failure) {
            if (launcher && failure)
                launcher->showNotice(*failure, true);
        });
    }
    builder->release();
}

// Null detaches the chat: conversation() then gives nothing and accepted runs are not followed. An
// employee's row still names its agent, as that comes from the backend.
void ComposerToolRowModel::setChat(ChatViewModel* chat)
{
    m_chat = chat;
    m_goal->setWork(chat ? &chat->work() : nullptr);
}

std::optional<QString> ComposerToolRowModel::deliveryAgent() const
{
    if (!m_agentId.isEmpty())
        return m_agentId;
    if (!m_chat)
        return std::nullopt;
    QStringList ids = m_chat->rosterAgentIDs().values();
    if (ids.isEmpty())
        return std::nullopt;
    // Sorting makes the choice independent of the order the roster gives. The order is by text,
    // not number: of "a2" and "a10", "a10" is taken.
    std::sort(ids.begin(), ids.end());
    return ids.first();
}

std::optional<QString> ComposerToolRowModel::conversation() const
{
    if (m_agentId.isEmpty() || !m_chat || m_chat->messages().isEmpty())
        return std::nullopt;
    const QList<ChatMessage>& messages = m_chat->messages();
    // The newest message is the one with the highest id, wherever it stands in the list: ids 3, 7,
    // 5 give the conversation of 7. The list is known to be non-empty here, so the iterator can be
    // dereferenced.
    const auto newest = std::max_element(messages.begin(), messages.end(),
                                         [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
    return newest->conversationId;
}

// An agent that does not say whether it is an orchestrator counts as not being one.
bool ComposerToolRowModel::hasSoloLoop(const ChatBackend& backend)
{
    const Agent* agent = backend.agent();
    return agent && agent->agentType() == QStringLiteral("employee") && !agent->isOrchestrator().value_or(false);
}

// Loop is added once even when both models exist. A solo loop alone gives one entry, a team menu
// gives four, and neither gives an empty list, which hides the menu.
QList<ComposerToolRowModel::MoreEntry> ComposerToolRowModel::entriesFor(bool soloLoop, bool teamMenu)
{
    QList<MoreEntry> entries;
    if (soloLoop || teamMenu)
        entries.append(MoreEntry::Loop);
    if (teamMenu)
        entries.append({MoreEntry::Coordination, MoreEntry::Budget, MoreEntry::FocusMode});
    return entries;
}

QList<ComposerToolRowModel::MoreEntry> ComposerToolRowModel::moreEntries() const
{
    return entriesFor(m_soloLoop != nullptr, m_teamMenu != nullptr);
}

// No value stands for both "not loaded" and "no goals", so the badge never shows 0.
std::optional<qsizetype> ComposerToolRowModel::goalBadge() const
{
    if (!m_goal->isLoaded() || m_goal->rows().isEmpty())
        return std::nullopt;
    return m_goal->rows().size();
}

bool ComposerToolRowModel::teamFocusMode() const
{
    return TeamFocusPreference::shared().isOn();
}

void ComposerToolRowModel::setTeamFocusMode(bool on)
{
    TeamFocusPreference::shared().setOn(on);
}

// Builds a fresh copy on each call, so a caller must read it again after loopChanged(). With no
// loop source it holds the struct's defaults.
ComposerToolRowModel::LoopState ComposerToolRowModel::loopState() const
{
    LoopState state;
    if (m_soloLoop) {
        state.config = m_soloLoop->config();
        state.busy = m_soloLoop->busy();
        state.loaded = m_soloLoop->isLoaded();
        state.loading = m_soloLoop->isLoading();
        state.notice = m_soloLoop->notice();
        state.error = m_soloLoop->error();
    } else if (m_teamMenu) {
        state.config = m_teamMenu->loopConfig();
        state.busy = m_teamMenu->isBusy();
        state.loaded = m_teamMenu->isLoaded();
        state.loading = m_teamMenu->isLoading();
        state.notice = m_teamMenu->notice();
        state.error = m_teamMenu->error();
    }
    return state;
}

void ComposerToolRowModel::loadLoop()
{
    if (m_soloLoop) {
        auto loading = m_soloLoop->loadIfNeeded(); // runs on by itself
    } else if (m_teamMenu) {
        auto loading = m_teamMenu->hydrateIfNeeded(); // runs on by itself
    }
}

void ComposerToolRowModel::saveLoop(const LoopToolConfig& config)
{
    if (m_soloLoop) {
        auto saving = m_soloLoop->save(config); // runs on by itself
    } else if (m_teamMenu) {
        auto saving = m_teamMenu->saveLoop(config); // runs on by itself
    }
}

// Only list mode starts a new goal, which keeps a half-filled set-up from being reset;
// openGoalTool() starts one in whatever mode it finds.
void ComposerToolRowModel::compose()
{
    if (m_goal->mode() == ChatGoalToolModel::Mode::List)
        m_goal->startCreate();
    Q_EMIT composeRequested();
}

// The notification reaches each row on the hub, so the payload's text has to equal this row's id,
// such as "team:sales", before anything happens.
void ComposerToolRowModel::openGoalTool(const QVariantMap& payload)
{
    if (NotificationHub::objectText(payload) != m_backendId)
        return;
    std::optional<QString> prefill;
    // A prefill of another type than QString is dropped, not converted, and the set-up then starts
    // without one.
    const auto found = payload.constFind(NotificationNames::prefillKey);
    if (found != payload.constEnd() && found->typeId() == QMetaType::QString)
        prefill = found->toString();
    m_goal->startCreate(prefill);
    Q_EMIT composeRequested();
}
