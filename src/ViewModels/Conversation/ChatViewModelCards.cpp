// The chat model's answers on the chat's cards: goal reviews, approvals, the payment
// account and its announcement, and memory decisions.
//
// Each answer is one request. A card that shows its state through the model (approvals,
// goal reviews) reads the busy sets and error maps; a card that keeps its own state
// (payment account, memory) gets a CardOutcome. A cancelled request is neither success
// nor failure: it settles nothing, shows no text and announces nothing.

#include "ViewModels/Conversation/ChatViewModel.h"

#include "Models/Chat/ChatHistoryCache.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Goals/GoalReviewBuilder.h"
#include "Net/Http/APIError.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include <algorithm>

namespace {

std::optional<APIError> apiErrorOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const APIError& e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

// The text a card shows for a failed request: an APIError's description, or
// `apiFallback` when it has none; for any other error `otherText`, or the error's own
// description when that is absent.
QString cardErrorText(std::exception_ptr failure, const QString& apiFallback,
                      const std::optional<QString>& otherText = std::nullopt)
{
    if (const auto api = apiErrorOf(failure)) {
        const QString described = api->errorDescription().value_or(QString());
        return described.isEmpty() ? apiFallback : described;
    }
    return otherText ? *otherText : ErrorText::message(failure);
}

// How a card's own request ended: done without a failure, cancelled, or failed with the
// APIError's description (`fixedText` when it has none, and for any other error).
CardOutcome outcomeOf(std::exception_ptr failure, const QString& fixedText)
{
    if (!failure)
        return CardOutcome::succeeded();
    if (isCancellation(failure))
        return CardOutcome::cancelled();
    return CardOutcome::failure(cardErrorText(failure, fixedText, fixedText));
}

bool isServerStatus(std::exception_ptr failure, std::initializer_list<int> statuses)
{
    const auto api = apiErrorOf(failure);
    return api && api->kind() == APIError::Kind::Server
        && std::find(statuses.begin(), statuses.end(), api->status()) != statuses.end();
}

// The status an approval takes on after the service's answer.
QString resolvedStatus(const QString& answered, ApprovalDecision decision)
{
    const QString status = answered.toLower();
    if (status == QLatin1String("approve"))
        return QStringLiteral("approved");
    if (status == QLatin1String("accept"))
        return QStringLiteral("accepted");
    if (status == QLatin1String("reject"))
        return QStringLiteral("rejected");
    if (!status.isEmpty())
        return status;
    return decision == ApprovalDecision::approve ? QStringLiteral("approved") : QStringLiteral("rejected");
}

} // namespace

// ---- Busy sets and error maps ------------------------------------------------------------

void ChatViewModel::setApprovalBusy(qint64 messageID, bool busy)
{
    if (busy == m_approvalBusy.contains(messageID))
        return;
    if (busy)
        m_approvalBusy.insert(messageID);
    else
        m_approvalBusy.remove(messageID);
    Q_EMIT approvalBusyChanged();
}

void ChatViewModel::setApprovalError(qint64 messageID, std::optional<QString> text)
{
    QMap<qint64, QString> errors = m_approvalErrors;
    if (text)
        errors.insert(messageID, *text);
    else
        errors.remove(messageID);
    if (changes(m_approvalErrors, std::move(errors)))
        Q_EMIT approvalErrorsChanged();
}

void ChatViewModel::setGoalReviewBusy(const QString& runId, bool busy)
{
    if (busy == m_goalReviewBusy.contains(runId))
        return;
    if (busy)
        m_goalReviewBusy.insert(runId);
    else
        m_goalReviewBusy.remove(runId);
    Q_EMIT goalReviewBusyChanged();
}

void ChatViewModel::setGoalReviewError(const QString& runId, std::optional<QString> text)
{
    QMap<QString, QString> errors = m_goalReviewErrors;
    if (text)
        errors.insert(runId, *text);
    else
        errors.remove(runId);
    setGoalReviewErrors(std::move(errors));
}

std::optional<QString> ChatViewModel::cardFailure(std::exception_ptr failure, const QString& fallback)
{
    switch (classify(failure)) {
    case Failure::Cancelled:
        return std::nullopt;
    case Failure::Unauthorized:
        if (const auto callback = m_onUnauthorized)
            callback();
        return std::nullopt;
    case Failure::Other:
        return cardErrorText(failure, fallback);
    }
    return std::nullopt;
}

QCoro::Task<void> ChatViewModel::loadHistoryFromNow()
{
    const auto alive = m_alive;
    auto settling = settleHistoryLoad();
    co_await settling;
    if (!*alive)
        co_return;
    auto loading = loadHistory(true);
    co_await loading;
}

// ---- Goal reviews ------------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::submitGoalReview(GoalReviewItem item, QString decision, QString feedback)
{
    const auto alive = m_alive;
    const GoalScope target = scope();
    const QString key = item.runId;
    if (m_goalReviewBusy.contains(key))
        co_return; // a review of this run is on its way
    const bool needsWork = decision == QLatin1String("needs_work");
    const QString trimmed = feedback.trimmed();
    if (needsWork && trimmed.isEmpty()) {
        setGoalReviewError(key, needsWorkWithoutFeedbackText);
        co_return;
    }
    setGoalReviewBusy(key, true);
    setGoalReviewError(key, std::nullopt);

    std::exception_ptr failure;
    try {
        auto request = m_goals.submitReview(target, item.goalId, item.runId, decision,
                                            needsWork ? trimmed : QString(), item.version, m_life.token());
        co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;

    if (!failure) {
        auto refreshing = refreshGoalReviews();
        co_await refreshing;
        if (!*alive)
            co_return;
        auto reloading = loadHistoryFromNow(); // what the service added for the review
        co_await reloading;
        if (!*alive)
            co_return;
    } else if (isServerStatus(failure, {404, 409})) {
        // Reviewed meanwhile, or gone: the cards follow the service.
        auto refreshing = refreshGoalReviews();
        co_await refreshing;
        if (!*alive)
            co_return;
    } else {
        const std::optional<QString> text = cardFailure(failure, reviewFailedText);
        if (!*alive)
            co_return;
        if (text)
            setGoalReviewError(key, *text);
    }
    setGoalReviewBusy(key, false);
}

QCoro::Task<void> ChatViewModel::refreshGoalReviews()
{
    const auto alive = m_alive;
    const qint64 generation = ++m_goalReviewGeneration;
    QList<GoalListItem> goals;
    try {
        auto request = m_goals.list(scope(), goalReviewListLimit, m_life.token());
        goals = co_await request;
    } catch (...) {
        co_return; // silent: the cards stay as they are
    }
    if (!*alive || generation != m_goalReviewGeneration)
        co_return; // a newer refresh went out meanwhile: its answer decides
    QList<GoalReviewItem> reviews = GoalReviewBuilder::pending(goals);
    QSet<QString> listed;
    for (const GoalReviewItem& item : std::as_const(reviews))
        listed.insert(item.runId);
    setGoalReviews(std::move(reviews));
    // An error stays with a review only while the review is listed.
    QMap<QString, QString> errors;
    for (auto it = m_goalReviewErrors.cbegin(); it != m_goalReviewErrors.cend(); ++it)
        if (listed.contains(it.key()))
            errors.insert(it.key(), it.value());
    setGoalReviewErrors(std::move(errors));
}

// ---- Approvals ---------------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::resolveApproval(qint64 messageID, ApprovalDecision decision)
{
    const auto alive = m_alive;
    if (m_approvalBusy.contains(messageID))
        co_return; // this approval is being answered
    if (std::none_of(m_messages.cbegin(), m_messages.cend(),
                     [messageID](const ChatMessage& m) { return m.id == messageID; }))
        co_return;
    setApprovalBusy(messageID, true);
    setApprovalError(messageID, std::nullopt);

    const ApprovalRequest request = isTeam() ? ApprovalRequest::team(teamSlug(), messageID, decision)
                                             : ApprovalRequest::solo(agentId(), messageID, decision);
    std::optional<ApprovalResolution> resolution;
    std::exception_ptr failure;
    try {
        auto sending = m_approvals.resolve(request, m_life.token());
        resolution = co_await sending;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;

    bool reload = false;
    if (resolution) {
        applyApprovalResolution(messageID, *resolution, decision);
        if (resolution->createdAgentID)
            m_hub->post(NotificationNames::orvnAgentsChanged);
        reload = true;
    } else if (isServerStatus(failure, {409})) {
        setApprovalError(messageID, approvalAlreadyResolvedText);
        reload = true; // the card shows the outcome the service recorded
    } else {
        const std::optional<QString> text = cardFailure(failure, approvalFailedText);
        if (!*alive)
            co_return;
        if (text)
            setApprovalError(messageID, *text);
    }
    if (reload) {
        // Not a page already on its way: it was taken before the answer and would show the
        // card unanswered again.
        auto reloading = loadHistoryFromNow();
        co_await reloading;
        if (!*alive)
            co_return;
    }
    setApprovalBusy(messageID, false);
}

void ChatViewModel::applyApprovalResolution(qint64 messageID, const ApprovalResolution& resolution,
                                            ApprovalDecision decision)
{
    const auto found = std::find_if(m_messages.begin(), m_messages.end(),
                                    [messageID](const ChatMessage& m) { return m.id == messageID; });
    if (found == m_messages.end())
        return; // taken out while the answer was on its way
    ChatMessage updated;
    updated.id = found->id;
    updated.role = found->role;
    updated.content = found->content;
    updated.createdAt = found->createdAt;
    updated.conversationId = found->conversationId;
    updated.agentID = found->agentID;
    updated.metadata = found->metadata;
    updated.metadata.raw.insert(QStringLiteral("status"), resolvedStatus(resolution.status, decision));
    if (resolution.createdAgentID)
        updated.metadata.raw.insert(QStringLiteral("created_agent_id"), *resolution.createdAgentID);
    if (resolution.workerName)
        updated.metadata.raw.insert(QStringLiteral("worker_name"), *resolution.workerName);
    *found = std::move(updated);
    messagesDidChange();
    storeMessagesInCache();
}

// ---- Payment account ---------------------------------------------------------------------

QCoro::Task<CardOutcome> ChatViewModel::connectPaymentAccount(PaymentProvider provider,
                                                              QMap<QString, QString> values)
{
    std::exception_ptr failure;
    try {
        auto connecting = m_paymentAccounts.connect(provider, std::move(values), m_life.token());
        co_await connecting;
    } catch (...) {
        failure = std::current_exception();
    }
    co_return outcomeOf(failure, connectFailedText);
}

QString ChatViewModel::paymentsConnectedText(PaymentProvider provider)
{
    return QStringLiteral("I connected my ") + PaymentProviders::displayName(provider)
        + QStringLiteral(" account \u2014 you can create the payment link now.");
}

void ChatViewModel::announcePaymentsConnected(PaymentProvider provider)
{
    m_pendingAnnouncements.append(paymentsConnectedText(provider));
    flushAnnouncements();
}

// ---- Phone hand-over -----------------------------------------------------------------------

QCoro::Task<CardOutcome> ChatViewModel::submitPhoneVerification(PhoneVerifyCard card, QString agentID,
                                                                std::optional<QString> teamSlug, QString action,
                                                                QString value)
{
    const PhoneVerifyCard::Stage stage = card.stage;
    std::exception_ptr failure;
    try {
        auto submitting = m_phoneVerify.submit(std::move(card), std::move(agentID), std::move(action), std::move(value),
                                               std::move(teamSlug), m_life.token());
        co_await submitting;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return CardOutcome::succeeded();
    if (isCancellation(failure))
        co_return CardOutcome::cancelled();
    co_return CardOutcome::failure(PhoneVerifyService::message(failure, stage));
}

void ChatViewModel::scheduleAnnouncementFlush()
{
    if (m_pendingAnnouncements.isEmpty() || m_announcementFlushQueued)
        return;
    // Not from inside the change that ended the turn (an ingest, a stop): right after it.
    m_announcementFlushQueued = true;
    QMetaObject::invokeMethod(this, [this] { flushAnnouncements(); }, Qt::QueuedConnection);
}

void ChatViewModel::flushAnnouncements()
{
    m_announcementFlushQueued = false;
    // One at a time: the next waits for the turn this one starts.
    if (m_pendingAnnouncements.isEmpty() || m_isThinking || isUploading())
        return;
    sendQuick(m_pendingAnnouncements.takeFirst()); // runs on by itself
}

// ---- Memory decisions --------------------------------------------------------------------

QCoro::Task<CardOutcome> ChatViewModel::undoMemoryWrite(qint64 messageId)
{
    auto deciding = memoryDecision(MemoryAction::undo, messageId, std::nullopt);
    co_return co_await deciding;
}

QCoro::Task<CardOutcome> ChatViewModel::decideMemoryPromotion(qint64 messageId, QString choice)
{
    auto deciding = memoryDecision(MemoryAction::promote, messageId, std::move(choice));
    co_return co_await deciding;
}

QCoro::Task<CardOutcome> ChatViewModel::resolveMemoryConflict(qint64 messageId, QString choice)
{
    auto deciding = memoryDecision(MemoryAction::resolve, messageId, std::move(choice));
    co_return co_await deciding;
}

QCoro::Task<CardOutcome> ChatViewModel::memoryDecision(MemoryAction action, qint64 messageId,
                                                       std::optional<QString> choice)
{
    if (isTeam())
        co_return CardOutcome::failure(memoryWithoutAgentText); // memory decisions belong to an employee's chat
    const QString agent = agentId();
    std::exception_ptr failure;
    try {
        switch (action) {
        case MemoryAction::undo: {
            auto request = m_memory.undoMemoryWrite(agent, messageId, m_life.token());
            co_await request;
            break;
        }
        case MemoryAction::promote: {
            auto request = m_memory.decideMemoryPromotion(agent, messageId, choice.value_or(QString()), m_life.token());
            co_await request;
            break;
        }
        case MemoryAction::resolve: {
            auto request = m_memory.resolveMemoryConflict(agent, messageId, choice.value_or(QString()), m_life.token());
            co_await request;
            break;
        }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    co_return outcomeOf(failure, memoryFailedText);
}
