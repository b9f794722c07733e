// The answers to an employee chat's cards: approving or rejecting a proposal, the owner's
// memory decisions, and connecting a payment-processor account.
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

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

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
    constexpr qint64 unreadable = std::numeric_limits<qint64>::min();
    if (value.isString()) {
        bool ok = false;
        const qint64 id = value.toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    const qint64 id = value.isDouble() ? value.toInteger(unreadable) : unreadable;
    return id == unreadable ? std::nullopt : std::optional<qint64>(id);
}

bool isApproval(const QJsonObject& metadata)
{
    static const QSet<QString> kinds{QStringLiteral("approval_request"), QStringLiteral("self_edit_proposal"),
                                     QStringLiteral("orchestrator_propose_worker")};
    return kinds.contains(str(metadata, "kind"));
}

bool isPending(const QJsonObject& metadata)
{
    const QString status = str(metadata, "status").toLower();
    return status.isEmpty() || status == QLatin1String("pending");
}

enum class MemoryAction { undo, promote, resolve };

// Applies one memory decision to its card's message; an HTTP status.
int decideMemory(QJsonObject& message, MemoryAction action, const QString& choice)
{
    QJsonObject meta = metadataOf(message);
    const QString kind = str(meta, "kind");
    switch (action) {
    case MemoryAction::undo: {
        static const QSet<QString> writes{QStringLiteral("memory_write"), QStringLiteral("memory_forget"),
                                          QStringLiteral("memory_compact")};
        if (!writes.contains(kind))
            return 404;
        const QJsonValue undone = meta.value(QLatin1String("undone_at"));
        if ((undone.isString() && !undone.toString().isEmpty()) || undone.toBool())
            return 409;
        meta.insert(QStringLiteral("undone_at"), now());
        break;
    }
    case MemoryAction::promote: {
        if (kind != QLatin1String("memory_promotion") && !meta.value(QLatin1String("memory_promotion")).isObject())
            return 404;
        const QString decided = str(meta, "resolution");
        if (decided == QLatin1String("promote") || decided == QLatin1String("dismiss"))
            return 409;
        meta.insert(QStringLiteral("resolution"), choice);
        break;
    }
    case MemoryAction::resolve:
        if (kind != QLatin1String("memory_disagreement"))
            return 404;
        if (!str(meta, "resolved_at").isEmpty())
            return 409;
        meta.insert(QStringLiteral("resolution"), choice);
        meta.insert(QStringLiteral("resolved_at"), now());
        break;
    }
    setMetadata(message, meta);
    return 200;
}

// The owner's connected payment accounts, per account, guarded by the state's mutex.
struct StandInPaymentAccounts {
    std::map<std::string, QJsonObject> byAccount; // account id → provider → {connected_at}
};

bool digitsOnly(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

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
                     const auto id = identifier(QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/custom-agents/[^/]+/proposals/([^/]+)")));
                     const auto body = StandInHttp::body(req);
                     const QString action = body ? str(*body, "action") : QString();
                     if (action != QLatin1String("accept") && action != QLatin1String("reject"))
                         return StandInHttp::error(res, 400, "Expected \"action\": \"accept\" or \"reject\"");
                     if (!id)
                         return StandInHttp::error(res, 404, "Proposal not found");
                     const QString status = action == QLatin1String("accept") ? QStringLiteral("accepted")
                                                                              : QStringLiteral("rejected");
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
        const std::string pattern = std::string("/api/v2/custom-agents/([^/]+)/memory/") + verb;
        server.route("POST", "/api/v2/custom-agents/[^/]+/memory/" + std::string(verb),
                     [statePtr, store, pattern, action, choices](const httplib::Request& req, httplib::Response& res) {
                         const auto chat = employeeChatRef(*statePtr, req, res, StandInHttp::capture(req, pattern));
                         if (!chat)
                             return;
                         const auto body = StandInHttp::body(req);
                         if (!body)
                             return StandInHttp::error(res, 400, "Expected a JSON object");
                         const auto id = identifier(body->value(QLatin1String("message_id")));
                         if (!id)
                             return StandInHttp::error(res, 400, "Expected \"message_id\"");
                         if (str(*body, "workspace_scope") != QLatin1String("agent"))
                             return StandInHttp::error(res, 400, "Unknown workspace scope");
                         const QString choice = str(*body, "choice");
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

    auto payments = std::make_shared<StandInPaymentAccounts>();
    server.route("POST", "/api/v2/user/payment-accounts",
                 [statePtr, payments](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const auto body = StandInHttp::body(req);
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
                     if (provider == QLatin1String("paddle") && !apiKey.startsWith(QLatin1String("pdl_")))
                         return StandInHttp::error(res, 422, "Paddle did not accept this API key.");
                     if (provider == QLatin1String("lemonsqueezy")) {
                         if (apiKey.size() < 20)
                             return StandInHttp::error(res, 422, "Lemon Squeezy did not accept this API key.");
                         if (!digitsOnly(str(*body, "store_id").trimmed()))
                             return StandInHttp::error(res, 400, "The store ID is a number.");
                         if (!digitsOnly(str(*body, "variant_id").trimmed()))
                             return StandInHttp::error(res, 400, "The variant ID is a number.");
                     }
                     payments->byAccount[account->id].insert(provider,
                                                             QJsonObject{{QStringLiteral("connected_at"), now()}});
                     StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("provider"), provider}});
                 });
}
