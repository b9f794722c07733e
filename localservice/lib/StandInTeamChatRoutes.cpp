// A team chat's event stream and the answers to its orchestrator's approval requests;
// its pages, sending and read marking are the team route group's, on the same chat store.
//
// Approving an orchestrator's proposal of a worker adds that worker to the team and
// names it in the answer ("created_agent_id", "worker_name"); an answer to a request that
// was already answered is refused with 409, one for a message that is no pending request
// with 404.

#include "LocalServer.h"
#include "StandInChatStore.h"
#include "StandInState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUuid>

#include <limits>

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

QString slugIn(const httplib::Request& req, const std::string& pattern)
{
    return QString::fromStdString(StandInHttp::capture(req, pattern));
}

// Adds the worker an approved proposal asked for to the team.
void hireWorker(StandInState& state, const StandInChatRef& chat, const QString& id, const QString& workerName,
                const QString& brief)
{
    // Members of a team carry its slug as their names' suffix ("nora-growth"); a worker
    // hired into the team is named the same way, or it would no longer read as the team's.
    const QString slug = QString::fromStdString(chat.chatKey).section(u':', 1);
    const QString suffix = QLatin1Char('-') + slug;
    const QString name = workerName.toLower().endsWith(suffix) ? workerName : workerName + suffix;
    std::lock_guard lock(state.mutex);
    QJsonObject worker{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("description"), brief},
                       {QStringLiteral("agent_type"), QStringLiteral("worker")},
                       {QStringLiteral("status"), QStringLiteral("active")},
                       {QStringLiteral("agent_group"), chat.name},
                       {QStringLiteral("chat_empty"), true},
                       {QStringLiteral("playbook"), QJsonArray{QJsonObject{{QStringLiteral("name"), brief}}}}};
    state.directory[chat.accountId].agents.push_back(worker);
}

} // namespace

void installTeamChatRoutes(LocalServer& server, const StandInStatePtr& statePtr,
                           const std::shared_ptr<StandInChatStore>& store)
{
    server.route("GET", "/api/v2/orchestrator-chat/[^/]+/stream",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     const QString slug = slugIn(req, "/api/v2/orchestrator-chat/([^/]+)/stream");
                     const auto chat = teamChatRef(*statePtr, req, res, slug);
                     if (!chat)
                         return;
                     serveChatStream(statePtr, res, chat->streamKey(),
                                     {{QStringLiteral("team"), slug},
                                      {QStringLiteral("conversation_id"),
                                       QStringLiteral("conv-") + QString::fromStdString(chat->chatKey)}});
                 });

    server.route("POST", "/api/v2/orchestrator-chat/[^/]+/approve",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const auto chat =
                         teamChatRef(*statePtr, req, res, slugIn(req, "/api/v2/orchestrator-chat/([^/]+)/approve"));
                     if (!chat)
                         return;
                     const auto body = StandInHttp::body(req);
                     const QString decision = body ? str(*body, "decision") : QString();
                     if (decision != QLatin1String("approve") && decision != QLatin1String("reject"))
                         return StandInHttp::error(res, 400, "Expected \"decision\": \"approve\" or \"reject\"");
                     constexpr qint64 unreadable = std::numeric_limits<qint64>::min();
                     const QJsonValue given = body->value(QLatin1String("approval_id"));
                     const qint64 id = given.isDouble() ? given.toInteger(unreadable) : unreadable;
                     if (id == unreadable)
                         return StandInHttp::error(res, 400, "Expected \"approval_id\"");

                     const QString status = decision == QLatin1String("approve") ? QStringLiteral("approved")
                                                                                : QStringLiteral("rejected");
                     // An approved proposal of a worker hires it; the request records whom.
                     const QString workerId = QUuid::createUuid().toString(QUuid::WithoutBraces);
                     QJsonObject request;
                     const int outcome = store->update(*chat, id, [&](QJsonObject& message) {
                         QJsonObject meta = message.value(QLatin1String("metadata")).toObject();
                         const QString kind = str(meta, "kind");
                         if (kind != QLatin1String("orchestrator_propose_worker") && kind != QLatin1String("approval_request"))
                             return 404;
                         const QString current = str(meta, "status").toLower();
                         if (!current.isEmpty() && current != QLatin1String("pending"))
                             return 409;
                         meta.insert(QStringLiteral("status"), status);
                         if (status == QLatin1String("approved") && kind == QLatin1String("orchestrator_propose_worker")) {
                             if (str(meta, "worker_name").isEmpty())
                                 meta.insert(QStringLiteral("worker_name"), QStringLiteral("new-worker"));
                             meta.insert(QStringLiteral("created_agent_id"), workerId);
                         }
                         message.insert(QStringLiteral("metadata"), meta);
                         request = message;
                         return 200;
                     });
                     if (outcome == 404)
                         return StandInHttp::error(res, 404, "Approval not found");
                     if (outcome == 409)
                         return StandInHttp::error(res, 409, "This approval was already resolved");

                     QJsonObject reply{{QStringLiteral("status"), status}};
                     const QJsonObject meta = request.value(QLatin1String("metadata")).toObject();
                     if (meta.contains(QLatin1String("created_agent_id"))) {
                         const QString workerName = str(meta, "worker_name");
                         hireWorker(*statePtr, *chat, workerId, workerName, str(request, "content"));
                         reply.insert(QStringLiteral("created_agent_id"), workerId);
                         reply.insert(QStringLiteral("worker_name"), workerName);
                         store->append(*chat, QStringLiteral("assistant"),
                                       QStringLiteral("%1 is set up and starts on its first run.").arg(workerName), {});
                     } else {
                         store->append(*chat, QStringLiteral("assistant"),
                                       status == QLatin1String("approved") ? QStringLiteral("Approved, the team goes ahead.")
                                                                           : QStringLiteral("Understood, we'll leave it."),
                                       {});
                     }
                     StandInHttp::json(res, 200, reply);
                 });
}
