#pragma once

#include "Models/Cards/ApprovalCardContent.h"
#include "Models/Cards/ApprovalDecision.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Cards/MessagePresentation.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/RowViewState.h"

#include <functional>
#include <optional>

class ActivitySpinner;
class CardButton;
class CardText;
class QAbstractButton;

// The card of a message that asks the owner to approve or reject a proposal: what is
// proposed, its steps on demand, "Approve" and "Reject" while it is open, a spinner while
// the answer is on its way, the error of a failed answer, and once resolved the outcome or
// "Open employee". Everything is read from the message at every build; `expanded` (the
// details unfolded) is its only state. It calls no service: the chat model answers, marks
// the message busy and writes the outcome into it.
class ChatApprovalCardView : public ChatCardFrame, public RowViewState {
    Q_OBJECT
public:
    // The reader's unfolding outlives a rebuild of the row.
    QVariant rowViewState() const override;
    void restoreRowViewState(const QVariant& state) override;

    struct Inputs {
        ChatMessage message;
        MessagePresentation presentation;
        std::optional<QString> metaLabel;
        bool busy = false;
        std::optional<QString> error;
        std::function<void(ApprovalDecision)> onDecision;
        std::function<void(const QString& agentID)> onOpenAgent;
    };

    explicit ChatApprovalCardView(Inputs inputs, QWidget* parent = nullptr);

    const ApprovalCardContent& content() const { return m_content; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    // "APPROVAL REQUIRED" or "APPROVAL RESOLVED".
    QString chipText() const;
    // The colours of the card's status, for tests.
    const ThemeColor& statusColor() const;

    CardButton* approveButton() const { return m_approve; }
    CardButton* rejectButton() const { return m_reject; }
    CardButton* openAgentButton() const { return m_openAgent; }
    QAbstractButton* detailsToggle() const { return m_toggle; }
    QWidget* detailsList() const { return m_details; }
    ActivitySpinner* spinner() const { return m_spinner; }
    // The outcome line's text; empty when it is not shown.
    QString outcomeText() const;
    // The error line's text; empty when it is not shown.
    QString errorText() const;
    CardText* summaryLabel() const { return m_summary; }

private:
    Inputs m_in;
    ApprovalCardContent m_content;
    bool m_expanded = false;
    CardButton* m_approve = nullptr;
    CardButton* m_reject = nullptr;
    CardButton* m_openAgent = nullptr;
    QAbstractButton* m_toggle = nullptr;
    QWidget* m_details = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    CardText* m_outcome = nullptr;
    CardText* m_error = nullptr;
    CardText* m_summary = nullptr;
};
