#pragma once

#include "Models/ArtifactPreviewSelection.h"
#include "Models/ChatRowItem.h"
#include "Models/DerivedRowsStore.h"
#include "Models/SoloChoiceChip.h"
#include "Models/TranscriptStatus.h"
#include "ViewModels/ChatRowCellInputs.h"

#include <QObject>

#include <memory>

class ArtifactPreviewModel;
class ChatViewModel;
class NotificationHub;
class SidePanelModel;

// What the message list draws for one chat, read from the chat model: the drawn rows
// (derived, windowed, goal reviews placed), each cell's inputs, the hairlines between
// team members, the status rows and the recovery chips. Every callback a cell receives
// ends in an operation of the chat model, the side panel or a notification; addresses
// leave only through the http(s) check.
//
// Rebuilding keeps the inputs of every row whose inputs are unchanged (the same shared
// object), so the list compares an unchanged row in constant time and only the rows a
// streamed message or a settled step touches are drawn again.
class MessageListModel : public QObject {
    Q_OBJECT
public:
    static constexpr int initialRenderWindow = 24;

    explicit MessageListModel(ChatViewModel& chat, QObject* parent = nullptr);
    ~MessageListModel() override;

    ChatViewModel& chat() const { return m_chat; }

    int renderWindow() const { return m_renderWindow; }
    void setRenderWindow(int rows);

    // The side panel that documents and the live browser open in (none: documents go to the
    // desktop's opener and the live browser does not open).
    void setSidePanel(SidePanelModel* panel) { m_sidePanel = panel; }
    // The hub that "orvn.agentCreated" is posted to (NotificationHub::shared() unless set).
    void setHub(NotificationHub* hub) { m_hub = hub; }

    const QList<ChatRowItem>& rows() const { return m_rows; }
    // Per drawn row: the cell's inputs; null for a goal review.
    const QList<std::shared_ptr<const ChatRowCellInputs>>& cells() const { return m_cells; }
    // Per drawn row: whether a hairline stands above it.
    const QList<bool>& separators() const { return m_separators; }
    bool hasEarlierRows() const { return m_hasEarlierRows; }
    TranscriptStatus status() const;
    QList<SoloChoiceChip> soloChoiceChips() const;
    qsizetype unwindowedCount() const;

    // The callbacks every cell receives.
    const ChatRowCellInputs::Callbacks& callbacks() const { return m_callbacks; }

    // Opens the goal tool of this chat ("orvn.openGoalTool"), prefilled with the newest
    // reply that is not the owner's: its text without bold marks, white space collapsed,
    // cut to 140 characters (empty when no reply has text).
    void openGoalFromReport();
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

private:
    void buildCallbacks();
    // A file or link by its address: a picture in the preview window, anything else as the
    // side panel's document router decides (the desktop's opener without a side panel).
    void openDocument(const QString& name, const QUrl& url, const std::optional<QString>& mime,
                      const std::optional<QString>& owner);
    ChatRowCellInputs inputsFor(const QList<ChatRowItem>& rows, qsizetype index) const;

    ChatViewModel& m_chat;
    SidePanelModel* m_sidePanel = nullptr;
    NotificationHub* m_hub = nullptr;
    int m_renderWindow = initialRenderWindow;
    DerivedRowsStore m_store;
    std::shared_ptr<const DerivedRowsBox> m_box;
    QList<ChatRowItem> m_rows;
    QList<std::shared_ptr<const ChatRowCellInputs>> m_cells;
    QList<bool> m_separators;
    bool m_hasEarlierRows = false;
    ChatRowCellInputs::Callbacks m_callbacks;
    std::optional<ArtifactPreviewSelection> m_artifactPreview;
};
