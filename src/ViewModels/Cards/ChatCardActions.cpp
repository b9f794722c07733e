/*
 * Sends the answers given on chat cards to the services and brings the cards in line with the
 * replies. Goal reviews and approvals keep their busy and error state here, keyed by run or
 * message, and signal its changes; payment, phone and memory requests return a CardOutcome and
 * leave the state to the card. Each answer holds m_work while its request runs and passes on the
 * lifetime's token. Coroutines that go on to change this object after a co_await test a
 * Lifetime::Watch first, because it may have been destroyed meanwhile.
 */
#include "ViewModels/Cards/ChatCardActions.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Goals/GoalReviewBuilder.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Chat/ChatContext.h"
#include "ViewModels/Chat/ChatFailure.h"
#include "ViewModels/Chat/ChatHistorySync.h"
#include "ViewModels/Chat/ChatMessageList.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Foundation/PropertyChange.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <algorithm>

namespace {

// Rethrows the failure to learn its type; anything but an APIError gives nullopt. The pointer must
// not be null, since rethrowing a null exception_ptr is undefined.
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
        // An absent description and an empty one both become the empty string and so end in the
        // fallback.
        const QString described = api->errorDescription().value_or(QString());
        return described.isEmpty() ? apiFallback : described;
    }
    // outcomeOf() passes its fixed text as otherText; cardFailure() passes none, so there a
    // non-API error shows its own message.
    return otherText ? *otherText : ErrorText::message(failure);
}

// How a card's own request ended: done without a failure, cancelled, or failed with the
// APIError's description (`fixedText` when it has none, and for any other error).
CardOutcome outcomeOf(std::exception_ptr failure, const QString& fixedText)
{
    // No failure means success, and it has to be ruled out before the steps below inspect the
    // exception.
    if (!failure)
        return CardOutcome::succeeded();
    // Asked before any text is made, so a cancelled request never reaches the card as an error.
    if (isCancellation(failure))
        return CardOutcome::cancelled();
    return CardOutcome::failure(cardErrorText(failure, fixedText, fixedText));
}

bool isServerStatus(std::exception_ptr failure, std::initializer_list<int> statuses)
{
    // Both the kind and the status must match, so an APIError of another kind is refused whatever
    // status it carries.
    const auto api = apiErrorOf(failure);
    return api && api->kind() == APIError::Kind::Server
        && std::find(statuses.begin(), statuses.end(), api->status()) != statuses.end();
}

// The status an approval takes on after the service's answer.
QString resolvedStatus(const QString& answered, ApprovalDecision decision)
{
    // Lower-cased first, so "Approve" is stored as "approved". A word not listed here, such as
    // "expired", passes through in lower case.
    const QString status = answered.toLower();
    if (status == QLatin1String("approve"))
        return QStringLiteral("approved");
    if (status == QLatin1String("accept"))
        return QStringLiteral("accepted");
    if (status == QLatin1String("reject"))
        return QStringLiteral("rejected");
    if (!status.isEmpty())
        return status;
    // An empty answer leaves only the decision that was sent to go by.
    return decision == ApprovalDecision::approve ? QStringLiteral("approved") : QStringLiteral("rejected");
}

// Puts `key` in or out of `set`; true when that changed the set.
template <class K>
bool changesMembership(QSet<K>& set, const K& key, bool member)
{
    // Already in the wanted state: the setters rely on this false to stay silent when nothing
    // changed.
    if (member == set.contains(key))
        return false;
    if (member)
        set.insert(key);
    else
        set.remove(key);
    return true;
}

// The map with the key's text set, or taken out when there is none.
template <class K>
QMap<K, QString> withText(QMap<K, QString> map, const K& key, std::optional<QString> text)
{
    // The map came in by value, so the member it was copied from is untouched until the setter
    // compares the two.
    if (text)
        map.insert(key, *text);
    else
        map.remove(key);
    return map;
}

} // namespace

ChatCardActions::ChatCardActions(const Chat& chat, Services services, QObject* parent)
    : ChatCardAnswers(parent),
      m_context(chat.context),
      m_messages(chat.messages),
      m_history(chat.history),
      m_hub(chat.hub),
      m_work(chat.work),
      m_approvals(std::move(services.approvals)),
      m_goals(std::move(services.goals)),
      m_paymentAccounts(std::move(services.paymentAccounts)),
      m_phoneVerify(std::move(services.phoneVerify)),
      m_memory(std::move(services.memory))
{
}

ChatCardActions::~ChatCardActions()
{
    // Answers still out end as cancelled; the coroutines they wake find the actions gone.
    m_lifetime.end();
}

ChatCardAnswers::Maker ChatCardActions::maker(Services services)
{
    // The lambda is not mutable, so each call copies the captured services instead of moving them
    // out, and one maker can serve several chats.
    return [services = std::move(services)](const Chat& chat) -> std::unique_ptr<ChatCardAnswers> {
        return std::make_unique<ChatCardActions>(chat, services);
    };
}

ChatCardActions* ChatCardActions::of(const ChatViewModel& chat)
{
    // Null when the chat has no cards object or one of another class, so callers have to check.
    return qobject_cast<ChatCardActions*>(chat.cards());
}

// ---- Busy sets and error maps ------------------------------------------------------------

void ChatCardActions::setApprovalBusy(qint64 messageID, bool busy)
{
    if (changesMembership(m_approvalBusy, messageID, busy))
        Q_EMIT approvalBusyChanged();
}

void ChatCardActions::setApprovalError(qint64 messageID, std::optional<QString> text)
{
    // withText() builds the complete new map, which lets one comparison decide whether the signal
    // is due: clearing an error that was not there emits nothing.
    if (changes(m_approvalErrors, withText(m_approvalErrors, messageID, std::move(text))))
        Q_EMIT approvalErrorsChanged();
}

void ChatCardActions::setGoalReviews(QList<GoalReviewItem> reviews)
{
    if (changes(m_goalReviews, std::move(reviews)))
        Q_EMIT goalReviewsChanged();
}

void ChatCardActions::setGoalReviewBusy(const QString& runId, bool busy)
{
    if (changesMembership(m_goalReviewBusy, runId, busy))
        Q_EMIT goalReviewBusyChanged();
}

void ChatCardActions::setGoalReviewError(const QString& runId, std::optional<QString> text)
{
    setGoalReviewErrors(withText(m_goalReviewErrors, runId, std::move(text)));
}

void ChatCardActions::setGoalReviewErrors(QMap<QString, QString> errors)
{
    if (changes(m_goalReviewErrors, std::move(errors)))
        Q_EMIT goalReviewErrorsChanged();
}

std::optional<QString> ChatCardActions::cardFailure(std::exception_ptr failure, const QString& fallback)
{
    // An absent result means there is nothing to write on the card: the request was cancelled, or
    // the failure went out as unauthorized().
    switch (classifyChatFailure(failure)) {
    case ChatFailure::Cancelled:
        return std::nullopt;
    case ChatFailure::Unauthorized:
        // Slots can run inside this emit and may destroy the actions, which is why callers test
        // their watch again once cardFailure() returns.
        Q_EMIT unauthorized();
        return std::nullopt;
    case ChatFailure::Other:
        return cardErrorText(failure, fallback);
    }
    return std::nullopt;
}

// ---- Goal reviews ------------------------------------------------------------------------

QCoro::Task<void> ChatCardActions::submitGoalReview(GoalReviewItem item, QString decision, QString feedback)
{
    // Taken before the first wait. After a co_await this object may be gone, and the local watch
    // is what tells.
    const Lifetime::Watch watch = m_lifetime.watch();
    const GoalScope target = m_context.scope();
    const QString key = item.runId;
    if (m_goalReviewBusy.contains(key))
        co_return; // a review of this run is on its way
    const bool needsWork = decision == QLatin1String("needs_work");
    const QString trimmed = feedback.trimmed();
    // Judged on the trimmed text, so feedback of blanks counts as none. Nothing is sent, and the
    // run is not marked busy.
    if (needsWork && trimmed.isEmpty()) {
        setGoalReviewError(key, needsWorkWithoutFeedbackText);
        co_return;
    }
    // A local, so every co_return below releases it.
    const WorkInFlight::Hold hold = m_work.hold();
    // Marked before the first wait, so a second click on the same run meets the check above and
    // ends there.
    setGoalReviewBusy(key, true);
    setGoalReviewError(key, std::nullopt);

    // Named before the wait: GCC 12 destroys a conditional's temporary twice when it stands
    // in the same expression as a co_await.
    const QString note = needsWork ? trimmed : QString();
    // The running request is a named local too, and attempt() takes it over in the next statement.
    auto submitting =
        m_goals.submitReview(target, item.goalId, item.runId, decision, note, item.version, m_lifetime.token());
    const Outcome<void> sent = co_await attempt(std::move(submitting));
    if (!watch)
        co_return;

    // The run stays busy through both reads, so its card cannot be answered again before the
    // review list has caught up.
    if (sent) {
        auto refreshing = refreshGoalReviews();
        co_await refreshing;
        if (!watch)
            co_return;
        auto reloading = m_history.loadNewestFromNow(); // what the service added for the review
        co_await reloading;
        if (!watch)
            co_return;
    } else if (isServerStatus(sent.failure, {404, 409})) {
        // Reviewed meanwhile, or gone: the cards follow the service.
        auto refreshing = refreshGoalReviews();
        co_await refreshing;
        if (!watch)
            co_return;
    } else {
        // Any other failure leaves the list as it is. Without a text, after a cancellation or a
        // 401, the card only stops being busy.
        const std::optional<QString> text = cardFailure(sent.failure, reviewFailedText);
        if (!watch)
            co_return;
        if (text)
            setGoalReviewError(key, *text);
    }
    // Every path on which this object still lives comes through here; a key left in the set would
    // block later reviews of the run.
    setGoalReviewBusy(key, false);
}

QCoro::Task<void> ChatCardActions::refreshGoalReviews()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Makes this the current refresh, so when two overlap, the older one's answer is dropped even
    // if it arrives last.
    const LatestWins::Ticket ticket = m_reviewList.begin();
    const Outcome<QList<GoalListItem>> goals =
        co_await attempt(m_goals.list(m_context.scope(), goalReviewListLimit, ticket.token()));
    if (!goals || !watch || !ticket.isCurrent())
        co_return; // silent: the cards stay as they are; a newer refresh's answer decides
    QList<GoalReviewItem> reviews = GoalReviewBuilder::pending(*goals);
    // Collected before the list is moved into setGoalReviews(), after which it can no longer be
    // read.
    QSet<QString> listed;
    for (const GoalReviewItem& item : std::as_const(reviews))
        listed.insert(item.runId);
    setGoalReviews(std::move(reviews));
    // An error stays with a review only while the review is listed.
    QMap<QString, QString> errors;
    // With errors held for runs A and B and only B still listed, B's error stays and A's goes.
    for (auto it = m_goalReviewErrors.cbegin(); it != m_goalReviewErrors.cend(); ++it)
        if (listed.contains(it.key()))
            errors.insert(it.key(), it.value());
    setGoalReviewErrors(std::move(errors));
}

void ChatCardActions::noteGoalRun(const QString& runId)
{
    // Only pending reviews count as known, so a run whose review was settled earlier asks for the
    // list again.
    const bool known = std::any_of(m_goalReviews.cbegin(), m_goalReviews.cend(),
                                   [&runId](const GoalReviewItem& item) { return item.runId == runId; });
    if (!known)
        refreshGoalReviews(); // runs on by itself
}

// ---- Approvals ---------------------------------------------------------------------------

QCoro::Task<void> ChatCardActions::resolveApproval(qint64 messageID, ApprovalDecision decision)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    if (m_approvalBusy.contains(messageID))
        co_return; // this approval is being answered
    // Without its message in the list there is no card to update, so nothing is sent.
    if (!m_messages.find(messageID))
        co_return;
    const WorkInFlight::Hold hold = m_work.hold();
    // Set before the wait, so a second answer to the same message is turned away by the check
    // above.
    setApprovalBusy(messageID, true);
    setApprovalError(messageID, std::nullopt);

    // A team's approval is addressed by the team's slug, any other by the agent's id. The request
    // is named before the wait for the reason given in submitGoalReview(): a conditional's
    // temporary must not share an expression with a co_await.
    const ApprovalRequest request = m_context.isTeam()
        ? ApprovalRequest::team(m_context.teamSlug(), messageID, decision)
        : ApprovalRequest::solo(m_context.agentId(), messageID, decision);
    const Outcome<ApprovalResolution> resolution = co_await attempt(m_approvals.resolve(request, m_lifetime.token()));
    if (!watch)
        co_return;

    bool reload = false;
    if (resolution) {
        // Written into the local message first, so the card shows the answer while the reload is
        // still on its way, or if it fails.
        applyApprovalResolution(messageID, *resolution, decision);
        // Other parts of the program are told only when the answer names a newly created agent.
        if (resolution->createdAgentID)
            m_hub.post(NotificationNames::orvnAgentsChanged);
        reload = true;
    } else if (isServerStatus(resolution.failure, {409})) {
        // A 409 does not tell which way the approval went, so no status is written here; the
        // reload brings it.
        setApprovalError(messageID, approvalAlreadyResolvedText);
        reload = true; // the card shows the outcome the service recorded
    } else {
        // Handled as in submitGoalReview(): the watch is tested again because unauthorized() may
        // have been emitted, and no text means no error on the card.
        const std::optional<QString> text = cardFailure(resolution.failure, approvalFailedText);
        if (!watch)
            co_return;
        if (text)
            setApprovalError(messageID, *text);
    }
    if (reload) {
        // Not a page already on its way: it was taken before the answer and would show the
        // card unanswered again.
        auto reloading = m_history.loadNewestFromNow();
        co_await reloading;
        if (!watch)
            co_return;
    }
    // Cleared only after the reload, so the card cannot be answered again while it may still show
    // the old status.
    setApprovalBusy(messageID, false);
}

void ChatCardActions::applyApprovalResolution(qint64 messageID, const ApprovalResolution& resolution,
                                              ApprovalDecision decision)
{
    // Looked up afresh, because the list may have changed during the wait and a pointer from
    // before it could not be relied on.
    const ChatMessage* found = m_messages.find(messageID);
    if (!found)
        return; // taken out while the answer was on its way
    // The message found is const, so a new one is filled and swapped in. Only the fields copied
    // here carry over; one added to ChatMessage needs a line here to survive an approval.
    ChatMessage updated;
    updated.id = found->id;
    updated.role = found->role;
    updated.content = found->content;
    updated.createdAt = found->createdAt;
    updated.conversationId = found->conversationId;
    updated.agentID = found->agentID;
    updated.metadata = found->metadata;
    // Rejecting with the answer "reject" stores "rejected", and so does an empty answer to the
    // same decision.
    updated.metadata.raw.insert(QStringLiteral("status"), resolvedStatus(resolution.status, decision));
    // An absent id or worker name leaves whatever the metadata already held under that key.
    if (resolution.createdAgentID)
        updated.metadata.raw.insert(QStringLiteral("created_agent_id"), *resolution.createdAgentID);
    if (resolution.workerName)
        updated.metadata.raw.insert(QStringLiteral("worker_name"), *resolution.workerName);
    // The pointer found above refers to the message being replaced and must not be used from here
    // on.
    m_messages.replace(messageID, std::move(updated));
    // Comes after replace(), so the list is stored with the new status in it.
    m_messages.store();
}

// ---- Payment account ---------------------------------------------------------------------

QCoro::Task<CardOutcome> ChatCardActions::connectPaymentAccount(PaymentProvider provider,
                                                                QMap<QString, QString> values)
{
    // Kept until the coroutine ends, so the work counts as in flight for as long as the request is
    // out.
    const WorkInFlight::Hold hold = m_work.hold();
    // The entered values are moved into the request; only the outcome goes back to the card.
    const Outcome<void> connected =
        co_await attempt(m_paymentAccounts.connect(provider, std::move(values), m_lifetime.token()));
    // The failure is empty after a success, which outcomeOf() reads as done.
    co_return outcomeOf(connected.failure, connectFailedText);
}

QString ChatCardActions::paymentsConnectedText(PaymentProvider provider)
{
    return QStringLiteral("I connected my ") + PaymentProviders::displayName(provider)
        + QStringLiteral(" account \u2014 you can create the payment link now.");
}

// ---- Phone hand-over -----------------------------------------------------------------------

QCoro::Task<CardOutcome> ChatCardActions::submitPhoneVerification(PhoneVerifyCard card, QString agentID,
                                                                  std::optional<QString> teamSlug, QString action,
                                                                  QString value)
{
    const WorkInFlight::Hold hold = m_work.hold();
    // Read before the card is moved into the request, because the failure text below depends on
    // the stage.
    const PhoneVerifyCard::Stage stage = card.stage;
    const Outcome<void> submitted =
        co_await attempt(m_phoneVerify.submit(std::move(card), std::move(agentID), std::move(action), std::move(value),
                                              std::move(teamSlug), m_lifetime.token()));
    if (submitted)
        co_return CardOutcome::succeeded();
    if (submitted.cancelled())
        co_return CardOutcome::cancelled();
    // The service words its own failures by stage, so this does not go through outcomeOf() and a
    // fixed text.
    co_return CardOutcome::failure(PhoneVerifyService::message(submitted.failure, stage));
}

// ---- Memory decisions --------------------------------------------------------------------

QCoro::Task<CardOutcome> ChatCardActions::undoMemoryWrite(qint64 messageId)
{
    // Not a coroutine itself: it hands the caller memoryDecision()'s own task. An undo has no
    // choice to pass.
    return memoryDecision(MemoryAction::undo, messageId, std::nullopt);
}

QCoro::Task<CardOutcome> ChatCardActions::decideMemoryPromotion(qint64 messageId, QString choice)
{
    return memoryDecision(MemoryAction::promote, messageId, std::move(choice));
}

QCoro::Task<CardOutcome> ChatCardActions::resolveMemoryConflict(qint64 messageId, QString choice)
{
    return memoryDecision(MemoryAction::resolve, messageId, std::move(choice));
}

QCoro::Task<CardOutcome> ChatCardActions::memoryDecision(MemoryAction action, qint64 messageId,
                                                         std::optional<QString> choice)
{
    if (m_context.isTeam())
        co_return CardOutcome::failure(memoryWithoutAgentText); // memory decisions belong to an employee's chat
    const WorkInFlight::Hold hold = m_work.hold();
    const QString agent = m_context.agentId();
    // Empty only stands in for an undo, whose request below does not take it.
    const QString chosen = choice.value_or(QString());
    const CancellationToken token = m_lifetime.token();
    // Only the branch that is picked gets evaluated, so one request is made. It is named before
    // the wait, again to keep the conditional out of the co_await's expression.
    auto request = action == MemoryAction::undo ? m_memory.undoMemoryWrite(agent, messageId, token)
        : action == MemoryAction::promote       ? m_memory.decideMemoryPromotion(agent, messageId, chosen, token)
                                                : m_memory.resolveMemoryConflict(agent, messageId, chosen, token);
    const Outcome<void> decided = co_await attempt(std::move(request));
    // An error other than an APIError, or one without a description, shows the fixed memory text.
    co_return outcomeOf(decided.failure, memoryFailedText);
}
