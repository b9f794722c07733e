#include "StandInChatRoutes.h"

#include "LocalServer.h"
#include "StandInState.h"

#include <QDateTime>
#include <QUrl>
#include <QJsonArray>
#include <QJsonDocument>

#include <condition_variable>
#include <map>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 defaultPageSize = 50;
constexpr qint64 maxPageSize = 200;
// A pinned employee's chat starts with this many older messages, deep enough to page
// through; an employee record may set its own depth with "chat_history_depth".
constexpr qint64 pinnedHistoryDepth = 2400;
constexpr qint64 maxHistoryDepth = 20000;
// Chat uploads: at most this many files per request, each at most 10 MiB.
constexpr int maxUploadFiles = 5;
constexpr qint64 maxUploadBytes = 10'485'760;

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QString conversationOf(const std::string& agentId)
{
    return QStringLiteral("conv-") + QString::fromStdString(agentId);
}

std::string compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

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

// The kind the service gives an uploaded file, by its media type.
QString kindOf(const QString& mime)
{
    if (mime.startsWith(QLatin1String("image/")))
        return QStringLiteral("image");
    if (mime.startsWith(QLatin1String("audio/")))
        return QStringLiteral("audio");
    if (mime.startsWith(QLatin1String("video/")))
        return QStringLiteral("video");
    return QStringLiteral("document");
}

bool isText(const QString& mime)
{
    return mime.startsWith(QLatin1String("text/")) || mime == QLatin1String("application/json");
}

// The chats of every account, the replies on their way, and the thread that delivers them.
class ChatStore {
public:
    ChatStore(StandInStatePtr state, std::chrono::milliseconds replyDelay)
        : m_state(std::move(state)), m_replyDelay(replyDelay), m_worker([this] { run(); })
    {
    }

    ~ChatStore()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }

    // The messages of one chat, seeded on first use (with `depth` older messages before
    // the usual few). Call with m_mutex held.
    std::vector<QJsonObject>& chat(const std::string& accountId, const std::string& agentId, const QString& agentName,
                                   qint64 depth = 0)
    {
        auto [it, added] = m_chats.try_emplace({accountId, agentId});
        if (added) {
            seedOlder(it->second, agentId, depth);
            seed(it->second, agentId, agentName);
        }
        return it->second;
    }

    QJsonObject history(const std::string& accountId, const std::string& agentId, const QString& agentName,
                        qint64 depth, std::optional<qint64> since, std::optional<qint64> before, qint64 limit)
    {
        std::lock_guard lock(m_mutex);
        const auto& all = chat(accountId, agentId, agentName, depth);
        std::vector<QJsonObject> page;
        bool hasMore = false;
        if (since) {
            for (const auto& m : all)
                if (idOf(m) > *since)
                    page.push_back(m);
            if (qint64(page.size()) > maxPageSize * 5) // a heal after a long absence: the newest ones
                page.erase(page.begin(), page.end() - maxPageSize * 5);
        } else {
            std::vector<QJsonObject> candidates;
            for (const auto& m : all)
                if (!before || idOf(m) < *before)
                    candidates.push_back(m);
            const qint64 take = std::min<qint64>(limit, qint64(candidates.size()));
            page.assign(candidates.end() - take, candidates.end());
            hasMore = qint64(candidates.size()) > take;
        }

        QJsonArray messages;
        for (const auto& m : page)
            messages.append(m);
        QJsonObject pageInfo{{QStringLiteral("has_more"), hasMore}, {QStringLiteral("limit"), limit}};
        if (!page.empty()) {
            pageInfo.insert(QStringLiteral("oldest_id"), idOf(page.front()));
            pageInfo.insert(QStringLiteral("newest_id"), idOf(page.back()));
        }
        return {{QStringLiteral("messages"), messages},
                {QStringLiteral("conversation_id"), conversationOf(agentId)},
                {QStringLiteral("page"), pageInfo}};
    }

    // Stores the owner's message (once per client request identifier) and schedules the reply.
    QJsonObject send(const std::string& accountId, const std::string& agentId, const QString& agentName, qint64 depth,
                     const QString& text, const QJsonArray& attachments, const QString& clientRequestId)
    {
        QJsonObject stored;
        bool fresh = false;
        {
            std::lock_guard lock(m_mutex);
            auto& messages = chat(accountId, agentId, agentName, depth);
            if (!clientRequestId.isEmpty()) {
                for (const auto& m : messages)
                    if (m.value(QStringLiteral("metadata")).toObject().value(QStringLiteral("client_request_id")).toString()
                        == clientRequestId)
                        stored = m;
            }
            if (stored.isEmpty()) {
                QJsonObject metadata;
                if (!clientRequestId.isEmpty())
                    metadata.insert(QStringLiteral("client_request_id"), clientRequestId);
                if (!attachments.isEmpty())
                    metadata.insert(QStringLiteral("attachments"), attachments);
                stored = message(agentId, QStringLiteral("user"), text, metadata);
                messages.push_back(stored);
                fresh = true;
                const int turn = ++m_turns[{accountId, agentId}];
                m_pending.push_back({Clock::now() + m_replyDelay, accountId, agentId, agentName, text, turn});
            }
        }
        if (fresh) {
            m_state->streams.publish(agentId, "message-insert", compact(stored));
            m_wake.notify_all();
        }
        return {{QStringLiteral("status"), QStringLiteral("ok")},
                {QStringLiteral("message"), stored},
                {QStringLiteral("conversation_id"), conversationOf(agentId)},
                {QStringLiteral("client_request_id"), clientRequestId}};
    }

    // Drops the replies still on their way for this chat; true when there was one.
    bool stop(const std::string& accountId, const std::string& agentId, const QString& agentName, qint64 depth)
    {
        QJsonObject notice;
        {
            std::lock_guard lock(m_mutex);
            const auto before = m_pending.size();
            std::erase_if(m_pending, [&](const Pending& p) { return p.accountId == accountId && p.agentId == agentId; });
            if (m_pending.size() == before)
                return false;
            notice = message(agentId, QStringLiteral("assistant"), QStringLiteral("Stopped at your request."),
                             {{QStringLiteral("kind"), QStringLiteral("turn_cancelled")}});
            chat(accountId, agentId, agentName, depth).push_back(notice);
        }
        m_state->streams.publish(agentId, "message-insert", compact(notice));
        return true;
    }

    std::optional<QJsonObject> step(const std::string& accountId, const std::string& agentId, const QString& agentName,
                                    qint64 depth, qint64 id)
    {
        std::lock_guard lock(m_mutex);
        for (const auto& m : chat(accountId, agentId, agentName, depth))
            if (idOf(m) == id && m.value(QStringLiteral("role")).toString() == QLatin1String("step"))
                return m;
        return std::nullopt;
    }

    // What the service answers for one uploaded file.
    QJsonObject describeUpload(const std::string& agentId, const httplib::MultipartFormData& part)
    {
        const QString name = QString::fromStdString(part.filename);
        const QString mime = part.content_type.empty() ? QStringLiteral("application/octet-stream")
                                                       : QString::fromStdString(part.content_type);
        const qint64 size = qint64(part.content.size());
        QJsonObject file{{QStringLiteral("name"), name}, {QStringLiteral("size"), size}, {QStringLiteral("mime"), mime}};
        if (name.isEmpty()) {
            file.insert(QStringLiteral("ok"), false);
            file.insert(QStringLiteral("error"), QStringLiteral("The file has no name."));
            return file;
        }
        if (size > maxUploadBytes) {
            file.insert(QStringLiteral("ok"), false);
            file.insert(QStringLiteral("error"), QStringLiteral("%1 is larger than 10 MB.").arg(name));
            return file;
        }
        qint64 n = 0;
        {
            std::lock_guard lock(m_mutex);
            n = ++m_uploads;
        }
        const QString key = QStringLiteral("chat-files/%1/%2").arg(QString::fromStdString(agentId)).arg(n);
        file.insert(QStringLiteral("key"), key);
        file.insert(QStringLiteral("url"), QStringLiteral("https://files.example.com/") + key + QLatin1Char('/')
                                               + QString::fromLatin1(QUrl::toPercentEncoding(name)));
        file.insert(QStringLiteral("kind"), kindOf(mime));
        if (isText(mime))
            file.insert(QStringLiteral("text"), QString::fromUtf8(part.content.data(), qsizetype(part.content.size())).left(4000));
        file.insert(QStringLiteral("ok"), true);
        return file;
    }

private:
    struct Pending {
        Clock::time_point due;
        std::string accountId;
        std::string agentId;
        QString agentName;
        QString text;
        int turn = 0;
    };

    static qint64 idOf(const QJsonObject& m) { return m.value(QStringLiteral("id")).toInteger(); }

    // Call with m_mutex held.
    QJsonObject message(const std::string& agentId, const QString& role, const QString& content,
                        const QJsonObject& metadata)
    {
        return {{QStringLiteral("id"), ++m_lastId},
                {QStringLiteral("role"), role},
                {QStringLiteral("content"), content},
                {QStringLiteral("created_at"), now()},
                {QStringLiteral("conversation_id"), conversationOf(agentId)},
                {QStringLiteral("agent_id"), QString::fromStdString(agentId)},
                {QStringLiteral("metadata"), metadata}};
    }

    // A long earlier conversation: the owner's requests and the employee's answers, a
    // quarter of an hour apart, ending a day before now.
    void seedOlder(std::vector<QJsonObject>& chat, const std::string& agentId, qint64 depth)
    {
        static const char* const topics[] = {
            "the weekly sales report", "supplier prices", "the newsletter draft", "next month's budget",
            "customer feedback", "the hiring plan", "competitor launches", "the launch checklist",
        };
        const QDateTime end = QDateTime::currentDateTimeUtc().addDays(-1);
        chat.reserve(chat.size() + std::size_t(depth) + 8);
        for (qint64 i = 0; i < depth; ++i) {
            const QString topic = QString::fromLatin1(topics[(i / 2) % std::size(topics)]);
            const bool owner = i % 2 == 0;
            QJsonObject m = owner
                ? message(agentId, QStringLiteral("user"), QStringLiteral("Can you look at %1? (#%2)").arg(topic).arg(i / 2 + 1), {})
                : message(agentId, QStringLiteral("assistant"),
                          QStringLiteral("Done: I went through %1 and noted what changed since last time.").arg(topic), {});
            m.insert(QStringLiteral("created_at"),
                     end.addSecs(-15 * 60 * (depth - i)).toString(Qt::ISODateWithMs));
            chat.push_back(m);
        }
    }

    void seed(std::vector<QJsonObject>& chat, const std::string& agentId, const QString& agentName)
    {
        const QString name = agentName.isEmpty() ? QStringLiteral("your employee") : agentName;
        chat.push_back(message(agentId, QStringLiteral("assistant"),
                               QStringLiteral("Hi, I'm %1. Tell me what you need and I'll get on it.").arg(name), {}));
        chat.push_back(message(agentId, QStringLiteral("user"),
                               QStringLiteral("Find three packaging suppliers in Europe and compare them."), {}));
        chat.push_back(message(
            agentId, QStringLiteral("step"), QStringLiteral("Searching the web"),
            {{QStringLiteral("kind"), QStringLiteral("tool_done")},
             {QStringLiteral("status"), QStringLiteral("completed")},
             {QStringLiteral("tool"), QStringLiteral("web_search")},
             {QStringLiteral("args"), QJsonObject{{QStringLiteral("query"), QStringLiteral("packaging suppliers europe")}}},
             {QStringLiteral("result"), QJsonObject{{QStringLiteral("url"), QStringLiteral("https://www.example.com/suppliers")}}}}));
        chat.push_back(message(agentId, QStringLiteral("assistant"),
                               QStringLiteral("## Supplier comparison\n\n1. Northwind: ships in 2 days\n"
                                              "2. Contoso: 12% cheaper, ships in 9 days\n"
                                              "3. Fabrikam: best reviews\n\nSources: supplier sites"),
                               {}));
        chat.push_back(message(agentId, QStringLiteral("assistant"), QString(),
                               {{QStringLiteral("kind"), QStringLiteral("turn_spend")}, {QStringLiteral("cost_usd"), 0.0042}}));
    }

    // The employee's work for one message: a step, sometimes a card, the reply and its spend.
    std::vector<QJsonObject> replyTo(const Pending& p)
    {
        std::vector<QJsonObject> out;
        const QString topic = p.text.isEmpty() ? QStringLiteral("the attached files") : p.text.left(60);
        out.push_back(message(p.agentId, QStringLiteral("step"), QStringLiteral("Searching the web"),
                              {{QStringLiteral("kind"), QStringLiteral("tool_done")},
                               {QStringLiteral("status"), QStringLiteral("completed")},
                               {QStringLiteral("tool"), QStringLiteral("web_search")},
                               {QStringLiteral("args"), QJsonObject{{QStringLiteral("query"), topic}}}}));
        switch (p.turn % 4) {
        case 1:
            out.push_back(message(p.agentId, QStringLiteral("assistant"),
                                  QStringLiteral("I looked into \"%1\". Shall I go ahead?\nOPTIONS: Yes | Not yet | Tell me more")
                                      .arg(topic),
                                  {}));
            break;
        case 2:
            out.push_back(message(p.agentId, QStringLiteral("assistant"), QStringLiteral("The summary is ready."),
                                  {{QStringLiteral("document"),
                                    QJsonObject{{QStringLiteral("filename"), QStringLiteral("Summary.pdf")},
                                                {QStringLiteral("url"), QStringLiteral("https://files.example.com/summary.pdf")},
                                                {QStringLiteral("id"), QStringLiteral("doc-%1").arg(m_lastId + 1)}}}}));
            out.push_back(message(p.agentId, QStringLiteral("assistant"),
                                  QStringLiteral("## Summary\n\n1. What I found about %1\n2. What I suggest next\n\n"
                                                 "Sources: example.com")
                                      .arg(topic),
                                  {}));
            break;
        case 3:
            out.push_back(message(p.agentId, QStringLiteral("step"), QStringLiteral("Sent the update by email"),
                                  {{QStringLiteral("kind"), QStringLiteral("tool_done")},
                                   {QStringLiteral("status"), QStringLiteral("sent")},
                                   {QStringLiteral("tool"), QStringLiteral("send_email")},
                                   {QStringLiteral("to"), QStringLiteral("owner@example.com")}}));
            out.push_back(message(p.agentId, QStringLiteral("assistant"),
                                  QStringLiteral("Done. I emailed you the update on \"%1\".").arg(topic), {}));
            break;
        default:
            out.push_back(message(p.agentId, QStringLiteral("step"),
                                  QStringLiteral("Hire an assistant two days a week to keep up with %1").arg(topic),
                                  {{QStringLiteral("kind"), QStringLiteral("approval_request")}}));
            out.push_back(message(p.agentId, QStringLiteral("assistant"),
                                  QStringLiteral("I need your approval before I continue."), {}));
            break;
        }
        out.push_back(message(p.agentId, QStringLiteral("assistant"), QString(),
                              {{QStringLiteral("kind"), QStringLiteral("turn_spend")},
                               {QStringLiteral("cost_usd"), 0.0015 * (1 + p.turn % 5)}}));
        return out;
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (m_pending.empty()) {
                m_wake.wait(lock);
                continue;
            }
            auto next = std::min_element(m_pending.begin(), m_pending.end(),
                                         [](const Pending& a, const Pending& b) { return a.due < b.due; });
            if (Clock::now() < next->due) {
                m_wake.wait_until(lock, next->due);
                continue;
            }
            const Pending due = *next;
            m_pending.erase(next);
            std::vector<QJsonObject> reply = replyTo(due);
            auto& messages = chat(due.accountId, due.agentId, due.agentName);
            messages.insert(messages.end(), reply.begin(), reply.end());
            lock.unlock();
            for (const auto& m : reply)
                m_state->streams.publish(due.agentId, "message-insert", compact(m));
            {
                std::lock_guard stateLock(m_state->mutex);
                QJsonObject& unread = m_state->directory[due.accountId].unread;
                const QString key = QString::fromStdString(due.agentId);
                unread.insert(key, unread.value(key).toInt() + 1);
            }
            lock.lock();
        }
    }

    StandInStatePtr m_state;
    const std::chrono::milliseconds m_replyDelay;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::pair<std::string, std::string>, std::vector<QJsonObject>> m_chats;
    std::map<std::pair<std::string, std::string>, int> m_turns;
    std::vector<Pending> m_pending;
    qint64 m_lastId = 1000;
    qint64 m_uploads = 0;
    bool m_stopping = false;
    std::thread m_worker; // last: it starts running in the constructor
};

// The signed-in account and the employee's name, or the error reply already written.
struct ChatAccess {
    std::string accountId;
    std::string agentId;
    QString agentName;
    qint64 depth = 0; // older messages the chat is seeded with
};

qint64 historyDepthOf(const QJsonObject& agent)
{
    const QJsonValue depth = agent.value(QStringLiteral("chat_history_depth"));
    if (depth.isDouble())
        return std::clamp<qint64>(depth.toInteger(), 0, maxHistoryDepth);
    return agent.value(QStringLiteral("pinned")).toBool() ? pinnedHistoryDepth : 0;
}


std::optional<ChatAccess> access(StandInState& state, const httplib::Request& req, httplib::Response& res,
                                 const std::string& pattern)
{
    const std::string agentId = StandInHttp::capture(req, pattern);
    std::lock_guard lock(state.mutex);
    const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
    if (!account)
        return std::nullopt;
    const QJsonObject* agent = state.agentOf(account->id, agentId);
    if (!agent) {
        StandInHttp::error(res, 404, "Agent not found");
        return std::nullopt;
    }
    return ChatAccess{account->id, agentId, agent->value(QStringLiteral("name")).toString(), historyDepthOf(*agent)};
}

} // namespace

void installChatRoutes(LocalServer& server, const StandInStatePtr& statePtr, std::chrono::milliseconds replyDelay)
{
    auto store = std::make_shared<ChatStore>(statePtr, replyDelay);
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
                                       store->history(chat->accountId, chat->agentId, chat->agentName, chat->depth,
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
                                       store->send(chat->accountId, chat->agentId, chat->agentName, chat->depth, text,
                                                   attachments,
                                                   body->value(QStringLiteral("client_request_id")).toString()));
                 });

    server.route("POST", "/api/v2/custom-agents/[^/]+/chat/stop",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = access(*statePtr, req, res, "/api/v2/custom-agents/([^/]+)/chat/stop");
                     if (!chat)
                         return;
                     const bool stopped = store->stop(chat->accountId, chat->agentId, chat->agentName, chat->depth);
                     StandInHttp::json(res, 200, {{QStringLiteral("stopped"), stopped}});
                 });

    server.route("POST", "/api/v2/custom-agents/[^/]+/chat/read",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = access(*statePtr, req, res, "/api/v2/custom-agents/([^/]+)/chat/read");
                     if (!chat)
                         return;
                     {
                         std::lock_guard lock(statePtr->mutex);
                         statePtr->directory[chat->accountId].unread.insert(QString::fromStdString(chat->agentId), 0);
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
                     const auto step = ok ? store->step(chat->accountId, chat->agentId, chat->agentName, chat->depth, id) : std::nullopt;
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
                         files.append(store->describeUpload(chat->agentId, *part));
                     StandInHttp::json(res, 200, {{QStringLiteral("files"), files}});
                 });
}
