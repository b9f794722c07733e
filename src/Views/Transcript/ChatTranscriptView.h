#pragma once

#include "Models/Transcript/SoloChoiceChip.h"
#include "Models/Transcript/TranscriptStatus.h"
#include "Views/Transcript/MessageListView.h"

#include <optional>

class JumpToLatestButton;
class TickScrollBarOverlay;
class MessageListModel;
class QVariantAnimation;

// The transcript of one chat: the message list filled from its model. Above the rows the
// history-loading or empty-state row and the button that shows earlier messages; then one
// cell per drawn row, hairlines between team members; below them the one-tap recovery
// chips and, while a reply is awaited, the typing row or the "Working on it" card. Every
// row is a row of the virtualised list, so only those near the viewport exist as widgets.
class ChatTranscriptView : public MessageListView {
    Q_OBJECT
public:
    explicit ChatTranscriptView(MessageListModel& model, QWidget* parent = nullptr);

    MessageListModel& model() const { return m_model; }

    // The identifiers of the rows around the messages.
    static qint64 loadingRowId();
    static qint64 emptyRowId();
    static qint64 earlierRowId();
    static qint64 choicesRowId();
    static qint64 workingRowId();

    // Shows the rows the model holds now; rows before `firstChanged` (in the model's rows)
    // are known to be unchanged.
    void rebuild(qsizetype firstChanged = 0);

    // A message cell's estimated height before it is measured.
    static int estimateFor(const ChatRowItem& row);

    JumpToLatestButton* jumpButton() const { return m_jump; }
    TickScrollBarOverlay* tickBar() const { return m_tickBar; }
    // The earlier button's top edge below the viewport's top; none without the button.
    std::optional<int> earlierButtonTop() const;

    static constexpr int jumpAnimationMs = 180;
    static constexpr int jumpBottomMargin = 10;

protected:
    void laidOut() override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What the model changed, from `first` on: shown at once while the transcript shows, and
    // on the next turn of the event loop while it is hidden.
    void modelChanged(qsizetype first);
    // What the rows around the messages are made from. A change of status that leaves them
    // as the last build made them (the status a refresh reports after its rows) lays
    // nothing out again.
    struct Surroundings {
        TranscriptStatus status;
        bool earlierRows = false;
        bool loadingOlder = false;
        // The answer chips under the rows, alike when their labels are.
        QList<SoloChoiceChip> chips;
        bool operator==(const Surroundings& other) const;
    };
    Surroundings surroundings() const;
    void surroundingsChanged();
    // A goal review's row: its card.
    Row reviewRow(const QList<ChatRowItem>& items, qsizetype index, Row row);
    void scrollToEnd(bool animated);
    void placeJumpButton();

    MessageListModel& m_model;
    JumpToLatestButton* m_jump = nullptr;
    TickScrollBarOverlay* m_tickBar = nullptr;
    QVariantAnimation* m_toEnd = nullptr;
    std::optional<int> m_earlierTop;
    bool m_earlierMoved = false;
    qsizetype m_sectionsFor = -1;
    // What the last build's rows around the messages were made from.
    std::optional<Surroundings> m_built;
    // The first row a change made while hidden touched; none when nothing waits.
    std::optional<qsizetype> m_pendingFirst;
};
