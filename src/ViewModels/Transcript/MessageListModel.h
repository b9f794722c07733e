#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Models/Artifacts/ArtifactPreviewSelection.h"
#include "Models/Transcript/ChatRowItem.h"
#include "Models/Transcript/ChatTailRevision.h"
#include "Models/Transcript/ChatTailScrollState.h"
#include "Models/Transcript/DerivedRowsStore.h"
#include "Models/Transcript/SoloChoiceChip.h"
#include "Models/Transcript/TranscriptStatus.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Transcript/ChatRowCellInputs.h"
#include "ViewModels/Transcript/ChatRowCells.h"
#include "ViewModels/Transcript/ScrollBarModel.h"

#include <QMap>
#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>

class ArtifactPreviewModel;
class ChatCardActions;
class ChatViewModel;
class NotificationHub;
class SidePanelModel;

// What the message list draws for one chat, read from the chat model: the drawn rows
// (derived, windowed, goal reviews placed), each cell's inputs, the hairlines between
// team members, the status rows and the recovery chips. Every callback a cell receives
// ends in an operation of the chat model, the side panel or a notification; addresses
// leave only through the http(s) check.
//
// Rebuilding keeps the inputs of every row whose item and own state are unchanged (the same
// shared object, not made again: ChatRowCells), so the list compares an unchanged row in
// constant time and only the rows a streamed message, a settled step, an older page or a
// reveal touches are made and drawn again.
//
// Team focus mode (TeamFocusPreference), on: a team chat draws only the single rows of
// what was said; it follows a switch at once.
//
// The render window. Only the newest rows are drawn: 24 in an employee chat, 12 in a team
// chat, and only the rows the window needs are derived, from the newest end
// (TranscriptWindow), so opening a long chat costs what it shows. Revealing earlier rows grows the window by one growth step (ChatRenderBatchPlanner);
// when every loaded row is shown, one older page is fetched first. Older pages are also
// fetched in the background while the earlier button is within 2,400 points of the
// viewport's top and at most 12 rows are hidden, and the button reveals by itself when it
// comes into view (not in the first second after opening, at most every 0.3 s). At most
// one load of this screen runs at a time; while one runs, nothing trims the window. When
// the reader is near the bottom (its end within 80 points of the viewport's bottom) and
// the number of messages changes, the window returns to its base size. The list view
// keeps the reading position through all of it: rows arriving above leave what the
// reader sees where it is.
//
// Tail scrolling. A change of the conversation's end (`ChatTailRevision`) asks for an
// automatic scroll to the end, a send (`outgoingTailScrollRequest`) and the jump button
// for an explicit one. Requests are merged and carried out once per turn of the event
// loop; an automatic one only when it was made near the bottom, an explicit one always
// (first shrinking a grown window to its base size when no load runs). The scrolls
// themselves are `scrollToBottomRequested`, which the transcript carries out.
class MessageListModel : public QObject {
    Q_OBJECT
public:
    static constexpr int employeeBaseWindow = 24;
    static constexpr int teamBaseWindow = 12;
    static constexpr double nearBottomSlack = 80;
    static constexpr double prefetchReach = 2400;
    static constexpr qsizetype prefetchHiddenLimit = 12;
    static constexpr double autoRevealBandTop = -60;
    static constexpr double autoRevealBandBottom = 1200;
    static constexpr std::chrono::milliseconds autoRevealQuiet{1000};
    static constexpr std::chrono::milliseconds autoRevealSpacing{300};
    static constexpr std::chrono::milliseconds olderLayoutWait{30};
    static constexpr double atBottomGap = 2;

    // The artifact previews the list opens are made through `artifactPreview` (the chat
    // screen's, ChatScreenModel::artifactPreviews); without it there is none.
    struct Services {
        std::function<std::unique_ptr<ArtifactPreviewModel>(ArtifactPreviewSelection)> artifactPreview;
    };

    MessageListModel(ChatViewModel& chat, Services services, QObject* parent = nullptr);
    ~MessageListModel() override;

    ChatViewModel& chat() const { return m_chat; }
    // The chat's card actions (ChatCardActions::of); null for a chat made without them.
    ChatCardActions* cards() const { return m_cards; }

    int renderWindow() const { return m_renderWindow; }
    void setRenderWindow(int rows);
    // 24 rows for an employee chat, 12 for a team chat.
    int baseWindow() const;
    // How many rows the next reveal adds (0 when every loaded row is shown).
    int growthStep() const;

    // ---- Older history and the window ----
    // A load of this screen (a prefetch or a load that reveals) is running.
    bool isLoadingOlderHere() const { return m_olderLoadActive; }
    // Reveals earlier rows: the earlier button's action and the automatic reveal.
    void triggerEarlier();
    // Starts a background fetch of one older page when the conditions hold; true when it
    // started. `distanceToTop`: the earlier button's top edge below the viewport's top.
    bool prefetchOlderIfNeeded(double distanceToTop);
    // The throttled automatic reveal.
    void autoLoadEarlier();
    // Fetches one older page and reveals a growth step of it.
    void loadOlderPreservingScroll();
    // Back to the base size when near the bottom and nothing loads.
    void trimHistoryWindow();
    // The earlier button's top edge moved to `top` (points below the viewport's top).
    void earlierButtonMoved(double top);

    // ---- Position ----
    bool isNearBottom() const { return m_isNearBottom; }
    ScrollBarModel& scrollBar() { return m_scrollBar; }
    double viewportHeight() const { return m_viewportHeight; }
    // The transcript's measurement: where its content ends below the viewport's top, its
    // offset and height, and the viewport's height.
    void applyMeasurement(const ScrollMetrics& metrics, double viewportHeight);

    // ---- Tail scrolling ----
    void requestTailScroll(ChatTailScrollReason reason, double viewportHeight);
    // The jump-to-latest button's action.
    void jumpToLatest() { requestTailScroll(ChatTailScrollReason::explicit_, m_viewportHeight); }
    const ChatTailScrollState& tailScroll() const { return m_tail; }

    // The screen is going: pending scrolls and this screen's load end without effect.
    void leave();

    // The side panel that documents and the live browser open in (none: documents go to the
    // desktop's opener and the live browser does not open).
    void setSidePanel(SidePanelModel* panel) { m_sidePanel = panel; }
    // The chat screen's own ways to open an artifact and a web link; the cells' callbacks
    // ask them when set (else openable addresses go to AddressOpener).
    void setOpeners(ChatRowCellInputs::Callbacks::ArtifactOpen artifactOpen, std::function<void(const QUrl&)> webLink)
    {
        m_artifactOpener = std::move(artifactOpen);
        m_webLinkOpener = std::move(webLink);
    }
    // The hub that "orvn.agentCreated" is posted to (NotificationHub::shared() unless set).
    void setHub(NotificationHub* hub) { m_hub = hub; }

    const QList<ChatRowItem>& rows() const { return m_cells.rows(); }
    // Per drawn row: the cell's inputs; null for a goal review.
    const QList<std::shared_ptr<const ChatRowCellInputs>>& cells() const { return m_cells.cells(); }
    // Per drawn row: whether a hairline stands above it.
    const QList<bool>& separators() const { return m_separators; }
    bool hasEarlierRows() const { return m_hasEarlierRows; }
    TranscriptStatus status() const;
    QList<SoloChoiceChip> soloChoiceChips() const;
    // The rows derived before the window: all of them when the window is within
    // TranscriptWindow::beyondWindow of showing everything, else at least the window and that many more.
    qsizetype unwindowedCount() const;

    // The callbacks every cell receives.
    const ChatRowCellInputs::Callbacks& callbacks() const { return m_callbacks; }

    // Opens the goal tool of this chat ("orvn.openGoalTool"), prefilled with the owner's
    // newest message that has text: its text without bold marks, white space collapsed,
    // cut to 140 characters (empty when no message of the owner has text).
    void openGoalFromReport();
    // Watches a "browser_view" step's session in the side panel: the live view address made
    // embeddable (http and https only; anything else opens nothing), the session's identifier
    // ("session_id", else the live view address as the message gave it) and the chat's title
    // as the employee's name. The session is offered for the Mac / Cloud switch as well.
    void openLiveFromCard(const ChatMessage& message);
    static QString goalPrefill(const QList<ChatMessage>& messages);

    // The artifact shown in the chat's preview window; setting it opens the window, clearing
    // it closes it.
    const std::optional<ArtifactPreviewSelection>& artifactPreview() const { return m_artifactPreview; }
    void setArtifactPreview(std::optional<ArtifactPreviewSelection> selection);
    // The model of a preview of `selection`, on the chat's client.
    std::unique_ptr<ArtifactPreviewModel> makeArtifactPreview(ArtifactPreviewSelection selection) const;
    // The action that opens an artifact card or chip, none when it cannot be opened: a note
    // or table of a known employee's workspace, and an image or video with an address, in
    // the preview window; another artifact with an address as the document router decides
    // (an image in the preview window, anything else through the side panel).
    std::function<void()> artifactOpenAction(const ChatMessage& message, const MessagePresentation& presentation);
    // Whether the live browser session a message shows has ended: a message without a
    // session has; the newest message has not; a later "browser_view" for another session,
    // or an update of this session that is not explicitly "ended": false, ends it.
    bool browserSessionEnded(const ChatMessage& message) const;
    static bool browserSessionEnded(const ChatMessage& message, const QList<ChatMessage>& messages);

    // Reads the chat model again. Emits rowsChanged with the first row that changed.
    void refresh();

Q_SIGNALS:
    void rowsChanged(qsizetype firstChanged);
    void artifactPreviewChanged();
    void statusChanged();
    void isNearBottomChanged();
    void loadingOlderHereChanged();
    // Scroll the transcript to its end, animated (0.18 s, ease-out) or at once.
    void scrollToBottomRequested(bool animated);

private:
    bool sameReviewState(const ChatRowItem& row) const;
    QCoro::Task<void> runOlderLoad(bool reveal);
    void endOlderLoad();
    void checkTail();
    void scheduleTailDrain();
    void performTailScroll(const ChatTailScrollRequest& request);

    void buildCallbacks();
    // A file or link by its address: a picture in the preview window, anything else as the
    // side panel's document router decides (the desktop's opener without a side panel).
    void openDocument(const QString& name, const QUrl& url, const std::optional<QString>& mime,
                      const std::optional<QString>& owner);
    // The values every cell of this chat shares, and one drawn row's own state.
    ChatRowCellInputs sharedInputs() const;
    ChatRowState stateFor(const QList<ChatRowItem>& rows, qsizetype index) const;

    ChatViewModel& m_chat;
    ChatCardActions* m_cards; // the chat's, which lives as long as it
    Services m_services;
    SidePanelModel* m_sidePanel = nullptr;
    NotificationHub* m_hub = nullptr;
    int m_renderWindow = 0;
    ChatViewModel::Clock::time_point m_openedAt;
    std::optional<ChatViewModel::Clock::time_point> m_lastAutoEarlierAt;
    bool m_olderLoadActive = false;
    LatestWins m_olderLoad;
    qsizetype m_messageCount = 0;
    bool m_isNearBottom = true;
    double m_viewportHeight = 1;
    ScrollBarModel m_scrollBar;
    ChatTailScrollState m_tail;
    ChatTailRevision m_tailRevision;
    qint64 m_outgoingRequest = 0;
    DerivedRowsStore m_store;
    std::shared_ptr<const DerivedRowsBox> m_box;
    // The derived rows after a team chat's focus filter, before the render window: the
    // newest rows, as many as the window needs (TranscriptWindow), every row once all
    // messages are derived.
    QList<ChatRowItem> m_unwindowed;
    // The drawn rows and their cells' inputs.
    ChatRowCells m_cells;
    QList<bool> m_separators;
    // The goal reviews' send state the rows were last built with: a review row whose busy
    // flag or error changed is a changed row.
    QSet<QString> m_reviewBusy;
    QMap<QString, QString> m_reviewErrors;
    bool m_hasEarlierRows = false;
    ChatRowCellInputs::Callbacks m_callbacks;
    ChatRowCellInputs::Callbacks::ArtifactOpen m_artifactOpener;
    std::function<void(const QUrl&)> m_webLinkOpener;
    // The payment and phone cards' typed state per message, for as long as the chat
    // holds the message.
    mutable QHash<qint64, std::shared_ptr<PaymentSetupCardState>> m_paymentStates;
    mutable QHash<qint64, std::shared_ptr<PhoneVerifyCardState>> m_phoneStates;
    std::optional<ArtifactPreviewSelection> m_artifactPreview;
};
