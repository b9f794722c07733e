#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Cards/ApprovalDecision.h"
#include "Models/Cards/ApprovalResolution.h"
#include "Models/Cards/PaymentProvider.h"
#include "Models/Goals/GoalReviewItem.h"
#include "Services/Cards/ApprovalService.h"
#include "Services/Cards/PaymentAccountService.h"
#include "Services/Cards/PhoneVerifyService.h"
#include "Services/Goals/GoalService.h"
#include "Services/Memory/MemoryService.h"
#include "ViewModels/Cards/CardOutcome.h"
#include "ViewModels/Chat/ChatCardAnswers.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <exception>
#include <optional>

class ChatViewModel;

// The owner's answers on a chat's cards, carried to the service: goal reviews, approvals,
// the payment account, the phone hand-over and memory decisions. Main thread only.
//
// Each answer is one request and runs once at a time per card. A card that shows its state
// through the chat (approvals, goal reviews) reads the busy sets and error maps here; a
// card that keeps its own state (payment account, phone, memory) gets a CardOutcome. A
// cancelled request is neither success nor failure: it settles nothing and shows no text.
// A refused session shows nothing either: it is reported (`unauthorized`).
//
// The chat owns them (made through ChatCardActions::maker, its Services' `cards`), and every
// answer holds the chat's work while it runs: the chat, kept by its store while it has work
// in flight, keeps them until the answer ends, whatever screen started it.
class ChatCardActions : public ChatCardAnswers {
    Q_OBJECT
public:
    static constexpr int goalReviewListLimit = 50;
    static inline const QString needsWorkWithoutFeedbackText =
        QStringLiteral("Describe what should be changed before requesting a revision.");
    static inline const QString reviewFailedText = QStringLiteral("Could not review the result.");
    static inline const QString approvalAlreadyResolvedText = QStringLiteral("This approval was already resolved.");
    static inline const QString approvalFailedText = QStringLiteral("Approval failed.");
    static inline const QString connectFailedText = QStringLiteral("Could not connect the account.");
    static inline const QString memoryFailedText = QStringLiteral("Could not save. Try again.");
    static inline const QString memoryWithoutAgentText = QStringLiteral("No agent");

    // What the cards' answers go through.
    struct Services {
        ApprovalService approvals;
        GoalService goals;
        PaymentAccountService paymentAccounts;
        PhoneVerifyService phoneVerify;
        MemoryService memory;
    };

    // An answer the service records in the chat is followed by a newest page from the chat's
    // history.
    ChatCardActions(const Chat& chat, Services services, QObject* parent = nullptr);
    ~ChatCardActions() override;

    // What a chat's Services take to make its card actions on `services`.
    static Maker maker(Services services);
    // The card actions of a chat made with `maker`; null for a chat made without them.
    static ChatCardActions* of(const ChatViewModel& chat);

    const QSet<qint64>& approvalBusy() const { return m_approvalBusy; }
    const QMap<qint64, QString>& approvalErrors() const { return m_approvalErrors; }
    const QList<GoalReviewItem>& goalReviews() const { return m_goalReviews; }
    const QSet<QString>& goalReviewBusy() const { return m_goalReviewBusy; }
    const QMap<QString, QString>& goalReviewErrors() const { return m_goalReviewErrors; }

    // Sends the owner's decision on a goal result ("accept", or "needs_work" with what
    // should change), then reloads the reviews and the newest history.
    QCoro::Task<void> submitGoalReview(GoalReviewItem item, QString decision, QString feedback);
    // The goal results waiting for review; a failed request changes nothing, and an answer
    // to a refresh a newer one superseded is dropped.
    QCoro::Task<void> refreshGoalReviews() override;
    // A message of a goal run arrived: the reviews are refreshed unless the run is listed.
    void noteGoalRun(const QString& runId) override;
    // Answers the approval that the message asks for; the card shows its outcome at once.
    QCoro::Task<void> resolveApproval(qint64 messageID, ApprovalDecision decision);
    // Connects the owner's payment account with the typed key fields.
    QCoro::Task<CardOutcome> connectPaymentAccount(PaymentProvider provider, QMap<QString, QString> values);
    // What the owner tells the employee once the account is connected.
    static QString paymentsConnectedText(PaymentProvider provider);
    // Passes one answer of a phone hand-over on; a failure's text is the card's line.
    QCoro::Task<CardOutcome> submitPhoneVerification(PhoneVerifyCard card, QString agentID,
                                                     std::optional<QString> teamSlug, QString action, QString value);
    // The owner's memory decisions on an employee's card (not in team chats).
    QCoro::Task<CardOutcome> undoMemoryWrite(qint64 messageId);
    QCoro::Task<CardOutcome> decideMemoryPromotion(qint64 messageId, QString choice);
    QCoro::Task<CardOutcome> resolveMemoryConflict(qint64 messageId, QString choice);

Q_SIGNALS:
    void approvalBusyChanged();
    void approvalErrorsChanged();
    void goalReviewsChanged();
    void goalReviewBusyChanged();
    void goalReviewErrorsChanged();

private:
    enum class MemoryAction { undo, promote, resolve };
    QCoro::Task<CardOutcome> memoryDecision(MemoryAction action, qint64 messageId, std::optional<QString> choice);
    // What a card shows for a failed answer; nothing for a cancellation, and nothing for a
    // refused session, which is reported (the actions may be gone after it).
    std::optional<QString> cardFailure(std::exception_ptr failure, const QString& fallback);
    void applyApprovalResolution(qint64 messageID, const ApprovalResolution& resolution, ApprovalDecision decision);
    void setApprovalBusy(qint64 messageID, bool busy);
    void setApprovalError(qint64 messageID, std::optional<QString> text);
    void setGoalReviews(QList<GoalReviewItem> reviews);
    void setGoalReviewBusy(const QString& runId, bool busy);
    void setGoalReviewError(const QString& runId, std::optional<QString> text);
    void setGoalReviewErrors(QMap<QString, QString> errors);

    Lifetime m_lifetime;
    const ChatContext& m_context;
    ChatMessageList& m_messages;
    ChatHistorySync& m_history;
    NotificationHub& m_hub;
    WorkInFlight& m_work;
    ApprovalService m_approvals;
    GoalService m_goals;
    PaymentAccountService m_paymentAccounts;
    PhoneVerifyService m_phoneVerify;
    MemoryService m_memory;

    QSet<qint64> m_approvalBusy;
    QMap<qint64, QString> m_approvalErrors;
    QList<GoalReviewItem> m_goalReviews;
    QSet<QString> m_goalReviewBusy;
    QMap<QString, QString> m_goalReviewErrors;
    LatestWins m_reviewList{QStringLiteral("goal reviews")};
};
