#pragma once

#include "Models/ChatRowItem.h"
#include "Models/DerivedRowsStore.h"
#include "Models/SoloChoiceChip.h"
#include "Models/TranscriptStatus.h"
#include "ViewModels/ChatRowCellInputs.h"

#include <QMap>
#include <QObject>
#include <QSet>

#include <memory>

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

    // The side panel that attachments and the live browser open in (none: they do not open).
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

    // Reads the chat model again. Emits rowsChanged with the first row that changed.
    void refresh();

Q_SIGNALS:
    void rowsChanged(qsizetype firstChanged);
    void statusChanged();

private:
    bool sameReviewState(const ChatRowItem& row) const;
    void buildCallbacks();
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
    // The goal reviews' send state the rows were last built with: a review row whose busy
    // flag or error changed is a changed row.
    QSet<QString> m_reviewBusy;
    QMap<QString, QString> m_reviewErrors;
    bool m_hasEarlierRows = false;
    ChatRowCellInputs::Callbacks m_callbacks;
    // The payment and phone cards' typed state per message, for as long as the chat
    // holds the message.
    mutable QHash<qint64, std::shared_ptr<PaymentSetupCardState>> m_paymentStates;
    mutable QHash<qint64, std::shared_ptr<PhoneVerifyCardState>> m_phoneStates;
};
