#pragma once

#include "Models/Agents/ChatBackend.h"
#include "Models/Teams/LoopToolConfig.h"
#include "ViewModels/Composer/LoopToolPanelState.h"
#include "ViewModels/Composer/SoloLoopToolModel.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class BackgroundRunFollower;
class ChatViewModel;
class NotificationHub;
class TeamMenuViewModel;

// What the composer's tool row shows and does for one chat: the worker launcher, the
// goal tool and, in a team chat or the chat of an ordinary employee, the more-tools menu
// with loop mode, coordination, budget and focus mode. It owns the chat's goal, loop and
// launcher models; the team menu model is the chat screen's and is only used here.
// Main thread only.
class ComposerToolRowModel : public QObject {
    Q_OBJECT
public:
    // The entries of the more-tools menu.
    enum class MoreEntry { Loop, Coordination, Budget, FocusMode };

    // How long the chat waits for the results of a run started from the launcher.
    static constexpr double workerRunTimeoutSeconds = 900;

    // The loop settings of the chat as the loop panel shows them, from the employee's
    // loop model or else from the team's.
    using LoopState = LoopToolPanelState;

    // What the row's models run on (the session's, src/App/Shell/ComposerWiring): the goal
    // tool's, the launcher's, the loop tool's and the worker builder's services, and the maker
    // of the follower of a run the launcher started. Notifications go through `hub` (the
    // shared one when null).
    struct Services {
        ChatGoalToolModel::Services goal;
        WorkerLauncherModel::Services launcher;
        SoloLoopToolModel::Services soloLoop;
        WorkerBuilderModel::Services workerBuilder;
        std::function<BackgroundRunFollower*(QObject* parent)> runFollower;
        NotificationHub* hub = nullptr;
    };

    ComposerToolRowModel(const ChatBackend& backend, TeamMenuViewModel* teamMenu, Services services,
                         QObject* parent = nullptr);
    ~ComposerToolRowModel() override;

    // An employee's chat has a loop model of its own when the employee is an ordinary
    // one: its type is "employee" and it is no orchestrator.
    static bool hasSoloLoop(const ChatBackend& backend);
    // The more-tools entries, in menu order, for the models a chat has.
    static QList<MoreEntry> entriesFor(bool soloLoop, bool teamMenu);

    // The chat the launcher's runs report into: it names the delivering employee and the
    // conversation, and it expects the results of an accepted run. Without one a run
    // names neither.
    void setChat(ChatViewModel* chat);
    // The launcher's providers, read when a run starts: in an employee's chat the
    // employee and the conversation of the newest message; in a team chat the first
    // roster employee in text order and no conversation.
    std::optional<QString> deliveryAgent() const;
    std::optional<QString> conversation() const;

    // The employee's identifier, or "team:" and the slug.
    const QString& backendId() const { return m_backendId; }
    // The employee's name, or the team's label.
    const QString& subjectName() const { return m_subjectName; }

    ChatGoalToolModel& goal() const { return *m_goal; }
    WorkerLauncherModel& launcher() const { return *m_launcher; }
    SoloLoopToolModel* soloLoop() const { return m_soloLoop; }
    TeamMenuViewModel* teamMenu() const { return m_teamMenu; }

    // Whether the row shows the more-tools menu, and its entries.
    bool showsMoreTools() const { return !moreEntries().isEmpty(); }
    QList<MoreEntry> moreEntries() const;

    // The goal button's count: the live goals once a list has arrived, and only when
    // there is at least one.
    std::optional<qsizetype> goalBadge() const;

    // The team focus mode preference (TeamFocusPreference; the transcript reads it too).
    bool teamFocusMode() const;
    // Flips the preference and stores it at once.
    void setTeamFocusMode(bool on);

    // The loop panel's source: the employee's loop model wins over the team's.
    bool hasLoop() const { return m_soloLoop || m_teamMenu; }
    LoopState loopState() const;
    // Starts the load of the loop settings (nothing once they are loaded).
    void loadLoop();
    // Starts saving the loop settings; the save runs to its end on its own.
    void saveLoop(const LoopToolConfig& config);

    // The worker builder of this chat's launcher, one per opening: a new worker, or the
    // one with this id to edit. Its successful commit shows its notice in the launcher and
    // refreshes the launcher's list. Opening while one is open gives the open one.
    WorkerBuilderModel& openWorkerBuilder(std::optional<QString> editingId);
    WorkerBuilderModel* workerBuilder() const { return m_workerBuilder; }
    // The builder's sheet closed: the model goes, once a save it runs ended (a failure
    // then shows in the launcher, since the sheet that showed it is gone).
    void closeWorkerBuilder();

    // The goal panel's compose action: from the list, starts setting up a new goal; a
    // set-up under way, or finished, is left as it stands. Then asks for the sheet.
    void compose();

Q_SIGNALS:
    void loopChanged();
    void goalChanged();
    void teamFocusModeChanged();
    // The goal set-up sheet should open (the goal popover closes first when open from
    // the panel).
    void composeRequested();

private:
    void openGoalTool(const QVariantMap& payload);

    QString m_backendId;
    QString m_subjectName;
    QString m_agentId; // empty in a team chat
    QPointer<ChatViewModel> m_chat;
    ChatGoalToolModel* m_goal = nullptr;
    WorkerLauncherModel* m_launcher = nullptr;
    BackgroundRunFollower* m_runFollower = nullptr;
    SoloLoopToolModel* m_soloLoop = nullptr;
    TeamMenuViewModel* m_teamMenu = nullptr;
    WorkerBuilderModel::Services m_workerBuilderServices;
    NotificationHub* m_hub = nullptr;
    WorkerBuilderModel* m_workerBuilder = nullptr; // not a child: a save it runs outlives this model
};
