#include "StandInChatRoutes.h"

#include "LocalServer.h"
#include "StandInChatStore.h"
#include "StandInState.h"

#include <QJsonArray>

#include <algorithm>
#include <optional>

namespace {

constexpr qint64 defaultPageSize = 50;
constexpr qint64 maxPageSize = 200;
// Chat uploads: at most this many files per request.
constexpr int maxUploadFiles = 5;

// A whole number from a query item; nothing when it is missing, not a number or negative.
enum class Param { missing, invalid, ok };
Param number(const httplib::Request& req, const char* name, qint64& out)
{
    if (!req.has_param(name))
        return Param::missing;
    const QString text = QString::fromStdString(req.get_param_value(name));
    bool ok = false;
    out = text.toLongLong(&ok);
    return ok && out >= 0 ? Param::ok : Param::invalid;
}

// The employee chat a request's path names (its first capture group), or the error
// reply already written.
std::optional<StandInChatRef> access(StandInState& state, const httplib::Request& req, httplib::Response& res,
                                     const std::string& pattern)
{
    return employeeChatRef(state, req, res, StandInHttp::capture(req, pattern));
}

} // namespace

void installChatRoutes(LocalServer& server, const StandInStatePtr& statePtr, std::chrono::milliseconds replyDelay)
{
    statePtr->chatReplyDelay = replyDelay;
    const std::shared_ptr<StandInChatStore> store = statePtr->chatStore();
    const std::string chatPattern = "/api/v2/custom-agents/([^/]+)/chat";

    server.route("GET", "/api/v2/custom-agents/[^/]+/chat",
                 [statePtr, store, chatPattern](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = access(*statePtr, req, res, chatPattern);
                     if (!chat)
                         return;
                     qint64 since = 0, before = 0, limit = defaultPageSize;
                     const Param s = number(req, "since", since);
                     const Param b = number(req, "before", before);
                     const Param l = number(req, "limit", limit);
                     if (s == Param::invalid || b == Param::invalid || l == Param::invalid || limit == 0)
                         return StandInHttp::error(res, 400, "Invalid paging parameters");
                     StandInHttp::json(res, 200,
                                       store->history(*chat,
                                                      s == Param::ok ? std::optional<qint64>(since) : std::nullopt,
                                                      b == Param::ok ? std::optional<qint64>(before) : std::nullopt,
                                                      std::min(limit, maxPageSize)));
                 });

    server.route("POST", "/api/v2/custom-agents/[^/]+/chat",
                 [statePtr, store, chatPattern](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = access(*statePtr, req, res, chatPattern);
                     if (!chat)
                         return;
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     const QString text = body->value(QStringLiteral("text")).toString().trimmed();
                     const QJsonArray attachments = body->value(QStringLiteral("attachments")).toArray();
                     if (text.isEmpty() && attachments.isEmpty())
                         return StandInHttp::error(res, 400, "Message is empty");
                     StandInHttp::json(res, 200,
                                       store->send(*chat, text, attachments,
                                                   body->value(QStringLiteral("client_request_id")).toString()));
                 });

    server.route("POST", "/api/v2/custom-agents/[^/]+/chat/stop",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = access(*statePtr, req, res, "/api/v2/custom-agents/([^/]+)/chat/stop");
                     if (!chat)
                         return;
                     const bool stopped = store->stop(*chat);
                     StandInHttp::json(res, 200, {{QStringLiteral("stopped"), stopped}});
                 });

    server.route("POST", "/api/v2/custom-agents/[^/]+/chat/read",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = access(*statePtr, req, res, "/api/v2/custom-agents/([^/]+)/chat/read");
                     if (!chat)
                         return;
                     {
                         std::lock_guard lock(statePtr->mutex);
                         statePtr->directory[chat->accountId].unread.insert(QString::fromStdString(chat->chatKey), 0);
                     }
                     StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}});
                 });

    server.route("GET", "/api/v2/custom-agents/[^/]+/chat/step/-?[0-9]+",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = access(*statePtr, req, res, "/api/v2/custom-agents/([^/]+)/chat/step/-?[0-9]+");
                     if (!chat)
                         return;
                     const std::string idText = StandInHttp::capture(req, "/api/v2/custom-agents/[^/]+/chat/step/(-?[0-9]+)");
                     bool ok = false;
                     const qint64 id = QString::fromStdString(idText).toLongLong(&ok);
                     const auto step = ok ? store->step(*chat, id) : std::nullopt;
                     if (!step)
                         return StandInHttp::error(res, 404, "Step not found");
                     StandInHttp::json(res, 200, *step);
                 });

    // Chat files: every part named "file" is stored (here: only described) and listed
    // back in order; a file over 10 MiB or without a name is listed as rejected.
    server.route("POST", "/api/v2/custom-agents/[^/]+/chat/files",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = access(*statePtr, req, res, "/api/v2/custom-agents/([^/]+)/chat/files");
                     if (!chat)
                         return;
                     std::vector<const httplib::MultipartFormData*> parts;
                     for (const auto& [field, part] : req.files)
                         if (field == "file")
                             parts.push_back(&part);
                     if (parts.empty())
                         return StandInHttp::error(res, 400, "No files were uploaded");
                     if (int(parts.size()) > maxUploadFiles)
                         return StandInHttp::error(res, 400, "At most 5 files can be uploaded at once");
                     QJsonArray files;
                     for (const auto* part : parts)
                         files.append(store->describeUpload(chat->chatKey, *part));
                     StandInHttp::json(res, 200, {{QStringLiteral("files"), files}});
                 });

    installChatCardRoutes(server, statePtr, store);
    installGoalRoutes(server, statePtr, store);
    installTeamChatRoutes(server, statePtr, store);
    installFileShelfRoutes(server, statePtr, store);
}
