// The answers to an employee chat's cards: approving or rejecting a proposal, the owner's
// memory decisions, connecting a payment-processor account, and the owner's answers on a
// phone hand-over.
//
// Each answer changes the card's message (its status, "undone_at", "resolution" or
// "resolved_at") and sends the changed message over the chat's stream, as the service
// does; an answer to a card that was already answered is refused with 409, and one to a
// message that is no such card with 404.

#include "LocalServer.h"
#include "StandInChatStore.h"
#include "StandInState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <limits>
#include <map>

namespace {

// UTC with milliseconds, ending in "Z". Used for the moments at which cards are answered.
QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// A missing member and one of another type both read as an empty text, so callers test for
// emptiness and need no type check. A JSON number is therefore empty here, not its digits.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Returns a copy, or an empty object when there is none. Changes to it reach the message only
// through setMetadata().
QJsonObject metadataOf(const QJsonObject& message)
{
    return message.value(QLatin1String("metadata")).toObject();
}

void setMetadata(QJsonObject& message, const QJsonObject& metadata)
{
    message.insert(QStringLiteral("metadata"), metadata);
}

// A message identifier from a path segment or a body member: a whole number, every digit.
std::optional<qint64> identifier(const QJsonValue& value)
{
    // Serves as the "not a whole number" mark: toInteger() returns it for a number with a fraction
    // such as 12.5, and other JSON types get it directly. The smallest 64-bit value sent as a JSON
    // number is thus refused as well.
    constexpr qint64 unreadable = std::numeric_limits<qint64>::min();
    if (value.isString()) {
        bool ok = false;
        // Read straight into 64 bits, not by way of a double, so a long id such as
        // 9007199254740993 keeps its last digit. An empty text or "12a" clears `ok` and gives no
        // id.
        const qint64 id = value.toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    const qint64 id = value.isDouble() ? value.toInteger(unreadable) : unreadable;
    return id == unreadable ? std::nullopt : std::optional<qint64>(id);
}

// Only these kinds can be accepted or rejected through the proposal route; the match is exact,
// including case. Other cards get 404 there.
bool isApproval(const QJsonObject& metadata)
{
    static const QSet<QString> kinds{QStringLiteral("approval_request"), QStringLiteral("self_edit_proposal"),
                                     QStringLiteral("orchestrator_propose_worker")};
    return kinds.contains(str(metadata, "kind"));
}

// A card without a status is still open. Case is ignored, so "Pending" is open too, while any
// other text, such as "accepted", means it was answered.
bool isPending(const QJsonObject& metadata)
{
    const QString status = str(metadata, "status").toLower();
    return status.isEmpty() || status == QLatin1String("pending");
}

// Picks the card kinds a decision applies to and the members that record it. The route's verb and
// this value are paired where memoryRoute is called.
enum class MemoryAction { undo, promote, resolve };

// Applies one memory decision to its card's message; an HTTP status.
int decideMemory(QJsonObject& message, MemoryAction action, const QString& choice)
{
    // Works on a copy: a refusal returns before setMetadata() and leaves the message as it was.
    // Each case tests the kind first (404) and then whether the card was answered (409).
    QJsonObject meta = metadataOf(message);
    const QString kind = str(meta, "kind");
    switch (action) {
    case MemoryAction::undo: {
        static const QSet<QString> writes{QStringLiteral("memory_write"), QStringLiteral("memory_forget"),
                                          QStringLiteral("memory_compact")};
        if (!writes.contains(kind))
            return 404;
        const QJsonValue undone = meta.value(QLatin1String("undone_at"));
        // Both a non-empty time and a plain true count as undone. Null, false, an empty text or no
        // member at all leave the card open.
        if ((undone.isString() && !undone.toString().isEmpty()) || undone.toBool())
            return 409;
        meta.insert(QStringLiteral("undone_at"), now());
        break;
    }
    case MemoryAction::promote: {
        // The offer can be the card itself or an object inside another card's metadata. A
        // "memory_write" message with a "memory_promotion" object can therefore take both an undo
        // and a promotion, which are recorded in different members.
        if (kind != QLatin1String("memory_promotion") && !meta.value(QLatin1String("memory_promotion")).isObject())
            return 404;
        const QString decided = str(meta, "resolution");
        // Only these two values close the offer; any other text in "resolution" leaves it open.
        if (decided == QLatin1String("promote") || decided == QLatin1String("dismiss"))
            return 409;
        meta.insert(QStringLiteral("resolution"), choice);
        break;
    }
    case MemoryAction::resolve:
        if (kind != QLatin1String("memory_disagreement"))
            return 404;
        // The time decides here, not "resolution", so both members are written together below;
        // without the time the same card could be answered again.
        if (!str(meta, "resolved_at").isEmpty())
            return 409;
        meta.insert(QStringLiteral("resolution"), choice);
        meta.insert(QStringLiteral("resolved_at"), now());
        break;
    }
    // Reached only by an accepted decision; the three cases share this write.
    setMetadata(message, meta);
    return 200;
}

bool digitsOnly(const QString& text)
{
    // The test for emptiness is needed because all_of() is true for an empty range.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// One answer on the newest open phone hand-over for `hostname`: moves it on as the
// service does (a number brings the code stage, "123456" is the right code, three wrong
// codes fail it, a date of birth ends it, "cancel" fails it) and answers an HTTP status
// with an error text (a refused code is kept as one attempt fewer: 200 with a text). The rejected number and code carry the markers "bad_phone" and
// "bad_code".
std::pair<int, QString> answerPhone(QJsonObject& message, const QJsonObject& body)
{
    // `phone` is a copy inside `meta`, itself a copy from the message. A change has to be put back
    // through both levels, or it is lost.
    QJsonObject meta = metadataOf(message);
    QJsonObject phone = meta.value(QLatin1String("phone_verify")).toObject();
    const QString action = str(body, "action");
    const QString stage = str(phone, "stage");
    // Five minutes from the call, worked out anew each time so that a resent code gets its full
    // time.
    const auto expiry = [] {
        return QDateTime::currentDateTimeUtc().addSecs(300).toString(Qt::ISODate);
    };
    if (action == QLatin1String("save_phone")) {
        const QString number = str(body, "phone");
        // Counts digits rather than characters, so spaces and dashes do no harm: "+1 415 555 0142"
        // has 11 and passes, "+1 555 01" has 6 and is refused.
        const qsizetype digits = std::count_if(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); });
        if (!number.startsWith(QLatin1Char('+')) || digits < 8)
            return {400, QStringLiteral("bad_phone: the site did not accept this number")};
        // There is no check of the stage, so a second number may be saved while a code is awaited;
        // it starts the code stage over with a new expiry and three attempts.
        phone.insert(QStringLiteral("stage"), QStringLiteral("code"));
        phone.insert(QStringLiteral("state"), QStringLiteral("code_sent"));
        // Keeps the plus with two digits in front and two digits at the end: "+14155550142"
        // becomes "+14 ••• 42".
        phone.insert(QStringLiteral("masked_phone"), number.left(3) + QStringLiteral(" \u2022\u2022\u2022 ") + number.right(2));
        phone.insert(QStringLiteral("code_expires_at"), expiry());
        phone.insert(QStringLiteral("attempts_left"), 3);
    } else if (action == QLatin1String("submit_code")) {
        // The stage is set by "save_phone" or comes with the card; before that there is no code to
        // compare with.
        if (stage != QLatin1String("code"))
            return {409, QStringLiteral("No code was sent yet")};
        if (str(body, "code") != QLatin1String("123456")) {
            // From 3, wrong codes leave 2, 1 and 0, and the third one fails the card. A card
            // without "attempts_left" reads as 0, drops to -1 and fails on its first wrong code.
            const int left = phone.value(QLatin1String("attempts_left")).toInt() - 1;
            phone.insert(QStringLiteral("attempts_left"), left);
            if (left <= 0)
                phone.insert(QStringLiteral("state"), QStringLiteral("failed"));
            // This branch returns early and so needs its own write-back; the shared one at the end
            // is not reached.
            meta.insert(QStringLiteral("phone_verify"), phone);
            setMetadata(message, meta);
            // The lower count is kept; the reply refuses the code until none is left.
            return {200, left <= 0 ? QString() : QStringLiteral("bad_code: the site did not accept this code")};
        }
        // The stage stays "code"; it is the state that ends the hand-over, since
        // isOpenPhoneHandOver() looks at that.
        phone.insert(QStringLiteral("state"), QStringLiteral("verified"));
    } else if (action == QLatin1String("save_birth_date")) {
        // Both members must be filled in, but the date itself is not parsed.
        if (str(body, "birth_date").isEmpty() || str(body, "date_order").isEmpty())
            return {400, QStringLiteral("Expected \"birth_date\" and \"date_order\"")};
        phone.insert(QStringLiteral("state"), QStringLiteral("verified"));
    } else if (action == QLatin1String("resend")) {
        // Only an explicit false forbids a resend. A card without "can_resend" allows it, as an
        // undefined value does not equal false.
        if (stage != QLatin1String("code") || phone.value(QLatin1String("can_resend")) == QJsonValue(false))
            return {409, QStringLiteral("A new code cannot be sent now")};
        phone.insert(QStringLiteral("code_expires_at"), expiry());
        phone.insert(QStringLiteral("attempts_left"), 3);
    } else if (action == QLatin1String("cancel")) {
        // The same end state as running out of attempts, so a cancelled hand-over is not found
        // again by a later answer.
        phone.insert(QStringLiteral("state"), QStringLiteral("failed"));
    } else {
        return {400, QStringLiteral("Unknown action")};
    }
    meta.insert(QStringLiteral("phone_verify"), phone);
    setMetadata(message, meta);
    return {200, {}};
}

// A hand-over is open until its state is "verified" or "failed"; a missing state counts as open.
// The stored host name is trimmed here and the caller trims its own, but case has to match.
bool isOpenPhoneHandOver(const QJsonObject& message, const QString& hostname)
{
    const QJsonObject phone = metadataOf(message).value(QLatin1String("phone_verify")).toObject();
    const QString state = str(phone, "state");
    return str(phone, "kind") == QLatin1String("phone_verify") && str(phone, "hostname").trimmed() == hostname
        && state != QLatin1String("verified") && state != QLatin1String("failed");
}

} // namespace

// The chat routes share one path: find the chat, check the request, change the card inside
// store->update(), then turn the callback's status into a reply. Payment accounts have no card, so
// that route works on the shared state directly.
void installChatCardRoutes(LocalServer& server, const StandInStatePtr& statePtr,
                           const std::shared_ptr<StandInChatStore>& store)
{
    // --- Proposals --------------------------------------------------------------------------

    server.route("POST", "/api/v2/custom-agents/[^/]+/proposals/[^/]+",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = employeeChatRef(*statePtr, req, res,
                                                       StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/proposals/[^/]+"));
                     if (!chat)
                         return;
                     // The path segment is passed as a text, so identifier() takes its string
                     // branch. The result is tested only after the action, so a request with both
                     // wrong gets 400, not 404.
                     const auto id = identifier(QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/custom-agents/[^/]+/proposals/([^/]+)")));
                     const auto body = StandInHttp::body(req);
                     // An unreadable body gives an empty action, which falls under the same 400 as
                     // an unknown one.
                     const QString action = body ? str(*body, "action") : QString();
                     if (action != QLatin1String("accept") && action != QLatin1String("reject"))
                         return StandInHttp::error(res, 400, "Expected \"action\": \"accept\" or \"reject\"");
                     if (!id)
                         return StandInHttp::error(res, 404, "Proposal not found");
                     const QString status = action == QLatin1String("accept") ? QStringLiteral("accepted")
                                                                              : QStringLiteral("rejected");
                     // The test and the change sit in one callback on the same message, so the
                     // status that is checked is the one that gets replaced. Returning 404 or 409
                     // happens before anything is written.
                     const int outcome = store->update(*chat, *id, [&status](QJsonObject& message) {
                         QJsonObject meta = metadataOf(message);
                         if (!isApproval(meta))
                             return 404;
                         if (!isPending(meta))
                             return 409;
                         meta.insert(QStringLiteral("status"), status);
                         meta.insert(QStringLiteral("resolved_at"), now());
                         setMetadata(message, meta);
                         return 200;
                     });
                     if (outcome == 404)
                         return StandInHttp::error(res, 404, "Proposal not found");
                     if (outcome == 409)
                         return StandInHttp::error(res, 409, "This proposal was already resolved");
                     // Comes after the refusals, so a repeated answer does not add a second reply
                     // to the chat.
                     store->append(*chat, QStringLiteral("assistant"),
                                   status == QLatin1String("accepted")
                                       ? QStringLiteral("Thanks, I'm on it.")
                                       : QStringLiteral("Understood, I'll leave it and look for another way."),
                                   {});
                     StandInHttp::json(res, 200, {{QStringLiteral("status"), status}});
                 });

    // --- Memory decisions -------------------------------------------------------------------

    const auto memoryRoute = [&server, statePtr, store](const char* verb, MemoryAction action,
                                                        QSet<QString> choices) {
        // Has a group for the employee id, which the registered route does not need; the handler
        // keeps this copy to read the id from the path.
        const std::string pattern = std::string("/api/v2/custom-agents/([^/]+)/memory/") + verb;
        server.route("POST", "/api/v2/custom-agents/[^/]+/memory/" + std::string(verb),
                     [statePtr, store, pattern, action, choices](const httplib::Request& req, httplib::Response& res) {
                         const auto chat = employeeChatRef(*statePtr, req, res, StandInHttp::capture(req, pattern));
                         if (!chat)
                             return;
                         const auto body = StandInHttp::body(req);
                         if (!body)
                             return StandInHttp::error(res, 400, "Expected a JSON object");
                         // Accepts 42 as well as "42"; both give the same id.
                         const auto id = identifier(body->value(QLatin1String("message_id")));
                         if (!id)
                             return StandInHttp::error(res, 400, "Expected \"message_id\"");
                         if (str(*body, "workspace_scope") != QLatin1String("agent"))
                             return StandInHttp::error(res, 400, "Unknown workspace scope");
                         const QString choice = str(*body, "choice");
                         // An empty set means the action takes no choice, as with "undo", where
                         // whatever is sent as "choice" is ignored.
                         if (!choices.isEmpty() && !choices.contains(choice))
                             return StandInHttp::error(res, 400, "Unknown choice");
                         const int outcome = store->update(*chat, *id, [action, &choice](QJsonObject& message) {
                             return decideMemory(message, action, choice);
                         });
                         if (outcome == 404)
                             return StandInHttp::error(res, 404, "No memory change for this message");
                         if (outcome == 409)
                             return StandInHttp::error(res, 409, "This was already decided");
                         StandInHttp::ok(res);
                     });
    };
    memoryRoute("undo", MemoryAction::undo, {});
    memoryRoute("promote", MemoryAction::promote, {QStringLiteral("promote"), QStringLiteral("dismiss")});
    memoryRoute("resolve", MemoryAction::resolve,
                {QStringLiteral("keep_new"), QStringLiteral("restore_old"), QStringLiteral("keep_both")});

    // --- Payment accounts -------------------------------------------------------------------

    server.route("POST", "/api/v2/user/payment-accounts",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const auto body = StandInHttp::body(req);
                     // Needed because this handler reads the account and changes paymentProviders
                     // itself. The body is parsed before it, to keep that work outside the lock.
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     const QString provider = str(*body, "provider");
                     const QString apiKey = str(*body, "api_key").trimmed();
                     if (provider != QLatin1String("paddle") && provider != QLatin1String("lemonsqueezy"))
                         return StandInHttp::error(res, 400, "Unknown payment provider");
                     if (apiKey.isEmpty())
                         return StandInHttp::error(res, 400, "The API key is required.");
                     // 400 stands for a form that is incomplete or malformed, 422 for a key the
                     // provider turns down. The key was trimmed above, so a pasted leading space
                     // does not spoil the prefix test.
                     if (provider == QLatin1String("paddle") && !apiKey.startsWith(QLatin1String("pdl_")))
                         return StandInHttp::error(res, 422, "Paddle did not accept this API key.");
                     if (provider == QLatin1String("lemonsqueezy")) {
                         if (apiKey.size() < 20)
                             return StandInHttp::error(res, 422, "Lemon Squeezy did not accept this API key.");
                         // The ids have to arrive as texts: a JSON number 123 reads as empty
                         // through str() and is refused, while "123" passes.
                         if (!digitsOnly(str(*body, "store_id").trimmed()))
                             return StandInHttp::error(res, 400, "The store ID is a number.");
                         if (!digitsOnly(str(*body, "variant_id").trimmed()))
                             return StandInHttp::error(res, 400, "The variant ID is a number.");
                     }
                     // Only the time is kept, not the API key or the ids. Connecting the same
                     // provider again replaces the entry with a new time.
                     state.paymentProviders[account->id].insert(provider,
                                                               QJsonObject{{QStringLiteral("connected_at"), now()}});
                     StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("provider"), provider}});
                 });
    // --- Phone hand-overs ---------------------------------------------------------------------

    server.route("POST", "/api/v2/user/phone-verification",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     const QString hostname = str(*body, "hostname").trimmed();
                     const QString team = str(*body, "team_slug");
                     // "agent_id" is required even when "team_slug" is given, although the team's
                     // chat is then found by the slug alone.
                     if (hostname.isEmpty() || str(*body, "agent_id").isEmpty())
                         return StandInHttp::error(res, 400, "Expected \"hostname\" and \"agent_id\"");
                     const auto chat = team.isEmpty()
                         ? employeeChatRef(*statePtr, req, res, str(*body, "agent_id").toStdString())
                         : teamChatRef(*statePtr, req, res, team);
                     if (!chat)
                         return;
                     std::optional<qint64> id;
                     // There is no break, so the last match in the store's order wins: with open
                     // cards 4 and 9 in that order, 9 is answered.
                     for (const QJsonObject& message : store->messages(*chat))
                         if (isOpenPhoneHandOver(message, hostname))
                             id = message.value(QLatin1String("id")).toInteger();
                     if (!id)
                         return StandInHttp::error(res, 404, "No phone hand-over is waiting for this site");
                     QString problem;
                     // `problem` carries the text out of the callback, beside the status that
                     // update() returns. The two are separate because a wrong code has to be saved
                     // and refused at once.
                     const int status = store->update(*chat, *id, [&body, &problem](QJsonObject& message) {
                         auto [code, text] = answerPhone(message, *body);
                         problem = text;
                         return code;
                     });
                     // A wrong code comes back as 200 with a text and is sent as 400, its lower
                     // count already stored. The last wrong code has no text, so the reply is ok
                     // and the card's "failed" state tells the outcome.
                     if (status != 200 || !problem.isEmpty())
                         return StandInHttp::error(res, status != 200 ? status : 400, problem.toStdString());
                     StandInHttp::ok(res);
                 });
}
