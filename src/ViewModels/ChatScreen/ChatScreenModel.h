#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Artifacts/ArtifactPreviewSelection.h"
#include "Models/Artifacts/ChatArtifactReference.h"
#include "Models/Agents/ChatBackend.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Cards/MessagePresentation.h"
#include "Services/Artifacts/ArtifactShelfService.h"
#include "Services/Voice/VoiceService.h"
#include "ViewModels/Artifacts/ArtifactSaves.h"
#include "ViewModels/ChatScreen/AgentLiveBrowserModel.h"
#include "ViewModels/Voice/VoiceInputModel.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class ArtifactPreviewModel;
class BackgroundRunFollower;
class ChatArtifactsPanelModel;
class ChatViewModel;
class ComposerToolRowModel;
class NotificationHub;
class SidePanelModel;
class TeamMenuViewModel;
class VoiceCallModel;
class WorkerRunViewModel;

// What the chat screen knows besides the conversation itself: the other side's name and
// avatar, the worker run control of a worker employee, the team menu of a team, the
// notifications that reach an open chat, the roster shown in the header, where a web link
// or an artifact opens, and the order in which the chat starts and stops as the screen
// comes and goes. Main thread only.
//
// Notifications, each only for this chat: a started worker run makes the chat expect a
// background run for 900 s; a renamed employee renames the chat at once; a chat read is
// announced with the chat's identifier; an expired live view asks the live session's
// watcher to look again. Anything for another employee, in a team chat, or without a
// text where one belongs is ignored.
//
// The session's store keeps this model with its chat's model (`ChatModelStore::screen`), so
// what the chat's screen holds besides the conversation (the composer's tools with the goal
// tool, the header panels' models, the team menu) is there as it was left when the chat is
// opened again, and what was started from it ends here while another chat is on screen.
// What a screen lends it (the image preview, the artifact action) it takes back as it goes.
class ChatScreenModel : public QObject {
    Q_OBJECT
public:
    struct RosterEntry {
        QString handle;
        std::optional<QString> avatar;
        QString id;
        bool operator==(const RosterEntry&) const = default;
    };

    static constexpr int teamRenderWindow = 12;
    static constexpr int employeeRenderWindow = 24;
    static constexpr double workerRunTimeoutSeconds = 900;

    using ArtifactPreviewMaker = std::function<std::unique_ptr<ArtifactPreviewModel>(ArtifactPreviewSelection)>;

    // What the screen runs on (the session's, src/App/Shell/ChatWiring): the voice check, the
    // artifacts shelf, the live computer's state, and the makers of the models it owns,
    // each on the same session. Notifications go through `hub` (the shared one when null).
    struct Services {
        VoiceService voice;
        ArtifactShelfService shelf;
        AgentLiveBrowserModel::Fetch computerState;
        std::function<std::unique_ptr<TeamMenuViewModel>(const QString& slug, const QString& label)> teamMenu;
        std::function<std::unique_ptr<WorkerRunViewModel>(const QString& agentId)> workerRun;
        std::function<std::unique_ptr<BackgroundRunFollower>()> runFollower;
        std::function<std::unique_ptr<ComposerToolRowModel>(const ChatBackend& backend, TeamMenuViewModel* teamMenu)>
            tools;
        std::function<VoiceCallModel*(const QString& chatId)> call;
        // The preview of an artifact of the transcript (its list model makes them through it).
        ArtifactPreviewMaker artifactPreview;
        NotificationHub* hub = nullptr;
    };

    ChatScreenModel(ChatViewModel& chat, Services services, QObject* parent = nullptr);
    ~ChatScreenModel() override;

    ChatViewModel& chat() const { return m_chat; }
    // Read from the chat's current backend, so a rename shows at once.
    QString displayName() const;
    std::optional<QString> avatarUrl() const;
    QString chatId() const;
    bool isTeam() const;
    // How many of the newest rows the transcript draws at first.
    int renderWindow() const { return m_renderWindow; }

    // A worker employee that is not an orchestrator ("worker", exactly).
    WorkerRunViewModel* workerRun() const { return m_workerRun.get(); }
    TeamMenuViewModel* teamMenu() const { return m_teamMenu.get(); }
    // The composer's tools of this chat (the launcher, the goal tool, the loop and the team's
    // menu), on the screen's client; the goal tool's writes hold the chat's work.
    ComposerToolRowModel& tools() const { return *m_tools; }

    // The side panel of the main window, when there is one.
    void setSidePanel(SidePanelModel* panel);
    SidePanelModel* sidePanel() const;

    // The screen came on screen: the read announcement is installed, a worker's run
    // control starts polling, then the chat starts (its first reports already find the
    // callbacks). Gone: the chat stops, then the polling. Each runs once per showing.
    void appear();
    void disappear();
    bool isShown() const { return m_shown; }

    // Team chats: the members with an employee identifier, by handle in ascending order.
    QList<RosterEntry> rosterEntries() const;
    // Selects the employee's own chat in the main window.
    void openAgent(const QString& agentId) const;

    // Where an image link of the chat is previewed (the message list's preview); without
    // it an image opens in the side panel like any other page.
    void setImagePreview(std::function<void(const ChatArtifactReference&)> preview)
    {
        m_imagePreview = std::move(preview);
    }

    // How the chat opens an artifact message: the transcript's own action for it (none when
    // it cannot be opened). The artifacts panel opens its rows through it.
    using ArtifactAction = std::function<std::function<void()>(const ChatMessage&, const MessagePresentation&)>;
    void setArtifactAction(ArtifactAction action) { m_artifactAction = std::move(action); }
    // The screen showing the chat lends both (its message list's preview and action); a screen
    // that goes takes back only what it lent itself, so a newer screen's stay.
    void lend(const QObject* screen, std::function<void(const ChatArtifactReference&)> preview,
              ArtifactAction action);
    void takeBack(const QObject* screen);
    // A fresh "Artifacts" panel of this chat: the messages as they stand, the employee's
    // shelf (or the team's), its artifacts opened through the chat's action after the
    // header's popovers are dismissed, and its shelf links through openWebLink.
    std::unique_ptr<ChatArtifactsPanelModel> makeArtifactsPanel();
    // The chat's "Artifacts" panel model, kept with the screen: made the first time the panel
    // opens; each later opening hands the kept one the chat's messages as they stand now.
    std::shared_ptr<ChatArtifactsPanelModel> artifactsPanel();

    // Opens a web link of the chat in the application: an image in the preview, anything
    // else in the side panel. Only http and https addresses (any letter case) are opened;
    // whether it was.
    bool openWebLink(const QUrl& url);
    // Whether a name or address names an image the preview shows (by its extension).
    static bool isImageName(const QString& name);

    // Whether voice calls are available: the last known answer until this appearance's
    // check of an employee chat answers (any failure reads as unavailable). The header
    // offers the Call pill while it holds, never in a team chat.
    bool voiceAvailable() const { return m_voiceAvailable; }
    bool offersCall() const { return m_voiceAvailable && !isTeam(); }
    // The voice call sheet: set by the Call pill, cleared when the sheet goes.
    bool showCall() const { return m_showCall; }
    void setShowCall(bool show);
    // A new call with this chat's employee, on the screen's client (the sheet owns it).
    VoiceCallModel* makeCall() const;
    // A dictation model for a composer of the chat (the composer owns it).
    std::unique_ptr<VoiceInputModel> makeVoiceInput() const;

    // The watcher of the employee's live cloud-browser session (none in a team chat), on the
    // screen's client and the chat's time. It counts the turn as active while the chat awaits a
    // reply, looks again soon whenever the chat reports browser activity or "orvn.liveViewExpired"
    // comes, looks once after each start of the chat, and stops its loop when the screen goes.
    // A change of its session shows or hides the header's Live pill and brings the side panel in
    // step (syncLivePanel).
    AgentLiveBrowserModel* liveModel() const { return m_live.get(); }
    // Puts another watcher in place of the one made for the chat (the gallery's sample session).
    void setLiveModel(std::unique_ptr<AgentLiveBrowserModel> live);
    bool hasLiveSession() const;
    // The ended sessions join the side panel's; a session now current is offered to it, which
    // switches a live view already shown. A closed panel, a page or a document stay. Only a
    // viewer address that is http or https reaches the panel.
    void syncLivePanel();
    // The Live pill: offers the current session to the side panel and shows it there; nothing
    // without a current session or with a viewer address that is not http or https.
    void openLivePanel();

    // The browser side panel: closed, it opens on its last address (else the service's
    // own); open, it closes and keeps its expansion for the next opening.
    void toggleBrowser();
    // Closes every header popover.
    void dismissHeaderPopovers() const;

    // The model of a header panel by key (the Memory panel of one employee, say): made by `make`
    // the first time the panel opens and kept with the chat's screen, so a popover closed and
    // opened again shows the same state, and what an edit sent from it ends in it.
    std::shared_ptr<QObject> panelModel(const QString& key, const std::function<std::shared_ptr<QObject>()>& make);

    // Where the chat's notifications go; the header's pills listen there for the side panel
    // opening.
    NotificationHub* hub() const { return m_hub; }
    // How the transcript's artifact previews are made: on the screen's services, their saves
    // running in `artifactSaves` (none without the services' maker).
    ArtifactPreviewMaker artifactPreviews();
    // The saves to disk started from the chat's previews. Each holds the chat's work while it
    // runs, so the store keeps the chat with this model until it ends, and a preview closed
    // meanwhile ends none; a failure after its preview went shows in the chat's banner.
    ArtifactSaves& artifactSaves() { return m_artifactSaves; }

Q_SIGNALS:
    // After each appear() and disappear() that changed whether the screen is shown: the header
    // panels' models that follow the chat on and off screen listen here.
    void appeared();
    void disappeared();
    void voiceAvailableChanged();
    void showCallChanged();
    void liveSessionChanged();

private:
    void subscribe();
    void openInSidePanel(const QUrl& url);
    QCoro::Task<void> checkVoice();
    QCoro::Task<void> start();
    void watchLive();

    ChatViewModel& m_chat;
    Services m_services;
    NotificationHub* m_hub;
    QPointer<SidePanelModel> m_sidePanel;
    int m_renderWindow;
    std::unique_ptr<WorkerRunViewModel> m_workerRun;
    std::unique_ptr<BackgroundRunFollower> m_runFollower;
    std::unique_ptr<TeamMenuViewModel> m_teamMenu;
    std::unique_ptr<ComposerToolRowModel> m_tools; // reads the team menu: goes first
    std::function<void(const ChatArtifactReference&)> m_imagePreview;
    ArtifactAction m_artifactAction;
    const QObject* m_lender = nullptr;
    bool m_shown = false;
    bool m_voiceAvailable = false;
    bool m_showCall = false;
    std::unique_ptr<AgentLiveBrowserModel> m_live;
    LatestWins m_voiceCheck;
    QHash<QString, std::shared_ptr<QObject>> m_panelModels;
    ArtifactSaves m_artifactSaves;
    Lifetime m_lifetime;
};
