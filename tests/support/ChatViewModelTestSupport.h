#pragma once

// A small employee-and-team chat service on the loopback server for the chat model's
// tests: a message store answering history pages, "since" heals and sends, an event
// stream the test publishes to and can break, and a gate that holds history replies.
// And the stand-in service's own chat routes (StandInChat), for the flows that follow
// the service's state (cards, goals, suggestions).

#include "App/Shell/ChatWiring.h"
#include "Core/Foundation/Cancellation.h"
#include "HeldReply.h"
#include "Models/Chat/ChatHistoryCache.h"
#include "Models/Chat/ChatMessage.h"
#include "Net/Stream/SSEClient.h"
#include "Services/Foundation/NotificationHub.h"
#include "StandInChatRoutes.h"
#include "StandInRoutes.h"
#include "StandInState.h"
#include "TestSupport.h"
#include "ViewModels/Chat/ChatViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace ChatTest {

// The card actions of a chat made on chatServices (ChatCardActions::maker); the test fails at
// once on a chat without them.
inline ChatCardActions& cardsOf(const ChatViewModel& chat)
{
    ChatCardActions* cards = ChatCardActions::of(chat);
    if (!cards)
        qFatal("the chat has no card actions");
    return *cards;
}

inline QJsonObject message(qint64 id, const QString& role, const QString& content = QString(),
                           const QJsonObject& metadata = {})
{
    QJsonObject m{{QStringLiteral("id"), id},
                  {QStringLiteral("role"), role},
                  {QStringLiteral("content"), content.isNull() ? QStringLiteral("message %1").arg(id) : content},
                  {QStringLiteral("conversation_id"), QStringLiteral("conv-1")}};
    if (!metadata.isEmpty())
        m.insert(QStringLiteral("metadata"), metadata);
    return m;
}

inline ChatMessage decoded(const QJsonObject& json)
{
    return ChatMessage::fromJson(json);
}

inline std::string compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

inline QList<qint64> ids(const QList<ChatMessage>& messages)
{
    QList<qint64> out;
    for (const auto& m : messages)
        out.append(m.id);
    return out;
}

inline QJsonObject bodyOf(const RecordedRequest& r)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}

// One chat's event stream: every connection gets "ready", then what the test publishes.
class FakeStream {
public:
    void install(LocalServer& server, const std::string& path)
    {
        server.handle("GET", path, [this](const httplib::Request&, httplib::Response& res) {
            auto connection = std::make_shared<Connection>();
            {
                std::unique_lock lock(m_mutex);
                ++m_held;
                m_changed.wait(lock, [this] { return !m_holding || m_closed; });
                --m_held;
                if (m_closed) {
                    res.status = 503;
                    return;
                }
                connection->frames.push_back("event: ready\ndata: {}\n\n");
                m_connections.push_back(connection);
                ++m_opened;
            }
            res.set_chunked_content_provider(
                "text/event-stream",
                [this, connection](size_t, httplib::DataSink& sink) {
                    std::vector<std::string> frames;
                    {
                        std::unique_lock lock(m_mutex);
                        m_changed.wait_for(lock, 20ms, [&] {
                            return !connection->frames.empty() || connection->dropped || m_closed;
                        });
                        if (connection->dropped || m_closed)
                            return false; // the connection breaks
                        frames.assign(connection->frames.begin(), connection->frames.end());
                        connection->frames.clear();
                    }
                    for (const auto& frame : frames)
                        if (!sink.write(frame.data(), frame.size()))
                            return false;
                    return true;
                },
                [this, connection](bool) {
                    std::lock_guard lock(m_mutex);
                    std::erase(m_connections, connection);
                });
        });
    }

    // Delivers a "message-insert" to every open connection.
    void publish(const QJsonObject& message) { publishFrame("event: message-insert\ndata: " + compact(message) + "\n\n"); }
    // Delivers the bytes of a frame as they stand to every open connection.
    void publishFrame(const std::string& frame)
    {
        {
            std::lock_guard lock(m_mutex);
            for (auto& c : m_connections)
                c->frames.push_back(frame);
        }
        m_changed.notify_all();
    }
    // Breaks every open connection.
    void drop()
    {
        {
            std::lock_guard lock(m_mutex);
            for (auto& c : m_connections)
                c->dropped = true;
        }
        m_changed.notify_all();
    }
    void close()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_changed.notify_all();
    }
    // Connections that arrive wait before they subscribe (and say "ready") until
    // `releaseConnections` (or close): what is published meanwhile does not reach them.
    void holdConnections()
    {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    void releaseConnections()
    {
        {
            std::lock_guard lock(m_mutex);
            m_holding = false;
        }
        m_changed.notify_all();
    }
    int connectionsHeld() const
    {
        std::lock_guard lock(m_mutex);
        return m_held;
    }
    // Accepts connections again after close().
    void reopen()
    {
        std::lock_guard lock(m_mutex);
        m_closed = false;
    }
    int openConnections() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_connections.size());
    }
    int connectionsOpened() const
    {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }

private:
    struct Connection {
        std::deque<std::string> frames;
        bool dropped = false;
    };
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<Connection>> m_connections;
    int m_opened = 0;
    bool m_closed = false;
    bool m_holding = false;
    int m_held = 0;
};

// The service side of one employee chat ("api/v2/custom-agents/<id>/...").
class FakeEmployeeChat {
public:
    FakeEmployeeChat(LocalServer& server, const std::string& agentId) : m_base("/api/v2/custom-agents/" + agentId)
    {
        m_stream.install(server, m_base + "/chat/stream");
        server.handle("GET", m_base + "/chat", [this](const httplib::Request& req, httplib::Response& res) {
            waitAtGate();
            std::lock_guard lock(m_mutex);
            QJsonArray page;
            QJsonObject reply;
            if (req.has_param("since")) {
                const qint64 since = std::stoll(req.get_param_value("since"));
                for (const auto& m : m_messages)
                    if (m.value(QStringLiteral("id")).toInteger() > since)
                        page.append(m);
                reply.insert(QStringLiteral("page"), QJsonObject{{QStringLiteral("has_more"), false}});
            } else {
                const qint64 limit = req.has_param("limit") ? std::stoll(req.get_param_value("limit")) : 50;
                std::vector<QJsonObject> candidates;
                for (const auto& m : m_messages)
                    if (!req.has_param("before")
                        || m.value(QStringLiteral("id")).toInteger() < std::stoll(req.get_param_value("before")))
                        candidates.push_back(m);
                const qint64 take = std::min<qint64>(limit, qint64(candidates.size()));
                for (auto it = candidates.end() - take; it != candidates.end(); ++it)
                    page.append(*it);
                if (m_pageRecord)
                    reply.insert(QStringLiteral("page"),
                                 QJsonObject{{QStringLiteral("has_more"), qint64(candidates.size()) > take}});
            }
            reply.insert(QStringLiteral("messages"), page);
            reply.insert(QStringLiteral("conversation_id"), QStringLiteral("conv-1"));
            res.set_content(compact(reply), "application/json");
        });
        server.handle("POST", m_base + "/chat", [this, held = m_sendGate](const httplib::Request& req,
                                                                         httplib::Response& res) {
            if (m_holdSends)
                held.wait();
            const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            QJsonObject stored;
            {
                std::lock_guard lock(m_mutex);
                stored = message(++m_lastId, QStringLiteral("user"), body.value(QStringLiteral("text")).toString());
                m_messages.push_back(stored);
            }
            if (m_publishSent)
                m_stream.publish(stored);
            res.set_content(compact({{QStringLiteral("status"), QStringLiteral("ok")},
                                     {QStringLiteral("message"), stored},
                                     {QStringLiteral("conversation_id"), QStringLiteral("conv-1")}}),
                            "application/json");
        });
        server.handle("POST", m_base + "/chat/read", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":true}", "application/json");
        });
        server.handle("POST", m_base + "/chat/stop", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"stopped\":true}", "application/json");
        });
        server.handle("GET", m_base + "/goals", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"goals\":[]}", "application/json");
        });
        server.handle("GET", m_base, [agentId](const httplib::Request&, httplib::Response& res) {
            res.set_content(compact({{QStringLiteral("id"), QString::fromStdString(agentId)},
                                     {QStringLiteral("name"), QStringLiteral("Mira")},
                                     {QStringLiteral("llm_model"), QStringLiteral("gemini-2.5-pro")}}),
                            "application/json");
        });
    }
    ~FakeEmployeeChat() { shutdown(); }
    // Lets every held or streaming handler end (before the server stops).
    void shutdown()
    {
        openGate();
        m_sendGate.release();
        m_stream.close();
    }
    // Sends wait until `releaseSends` (or shutdown).
    void holdSends() { m_holdSends = true; }
    void releaseSends() { m_sendGate.release(); }

    // Stored on the service only: the stream does not see it (a gap).
    void store(const QJsonObject& m)
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(m);
        m_lastId = std::max(m_lastId, m.value(QStringLiteral("id")).toInteger());
    }
    // Stored and delivered over the stream, as a reply is.
    void push(const QJsonObject& m)
    {
        store(m);
        m_stream.publish(m);
    }
    void seed(std::initializer_list<QJsonObject> messages)
    {
        for (const auto& m : messages)
            store(m);
    }
    FakeStream& stream() { return m_stream; }
    // The sent message also goes out over the stream (the real service does that).
    void setPublishSent(bool on) { m_publishSent = on; }
    // History replies without a "page" record.
    void setPageRecord(bool on) { m_pageRecord = on; }

    // History replies wait while the gate is closed.
    void closeGate()
    {
        std::lock_guard lock(m_mutex);
        m_gateOpen = false;
    }
    void openGate()
    {
        {
            std::lock_guard lock(m_mutex);
            m_gateOpen = true;
        }
        m_gateChanged.notify_all();
    }
    int waitingAtGate() const { return m_waiting.load(); }

    const std::string& base() const { return m_base; }

private:
    void waitAtGate()
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_gateChanged.wait(lock, [this] { return m_gateOpen; });
        --m_waiting;
    }

    std::string m_base;
    FakeStream m_stream;
    mutable std::mutex m_mutex;
    std::condition_variable m_gateChanged;
    bool m_gateOpen = true;
    std::atomic<int> m_waiting{0};
    std::vector<QJsonObject> m_messages;
    qint64 m_lastId = 0;
    std::atomic<bool> m_publishSent{false};
    std::atomic<bool> m_holdSends{false};
    HeldReply m_sendGate;
    std::atomic<bool> m_pageRecord{true};
};

// The service side of one team chat ("api/v2/orchestrator-chat/<slug>/...").
class FakeTeamChat {
public:
    FakeTeamChat(LocalServer& server, const std::string& slug) : m_base("/api/v2/orchestrator-chat/" + slug)
    {
        m_stream.install(server, m_base + "/stream");
        server.handle("GET", m_base, [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            const qint64 limit = req.has_param("limit") ? std::stoll(req.get_param_value("limit")) : 15;
            std::vector<QJsonObject> candidates;
            for (const auto& m : m_messages)
                if (!req.has_param("before")
                    || m.value(QStringLiteral("id")).toInteger() < std::stoll(req.get_param_value("before")))
                    candidates.push_back(m);
            const qint64 take = std::min<qint64>(limit, qint64(candidates.size()));
            QJsonArray page;
            for (auto it = candidates.end() - take; it != candidates.end(); ++it)
                page.append(*it);
            const std::string reply = compact({{QStringLiteral("messages"), page},
                                               {QStringLiteral("agents"), m_members},
                                               {QStringLiteral("page"),
                                                QJsonObject{{QStringLiteral("has_more"), qint64(candidates.size()) > take}}}});
            // The page is taken now; while the gate is closed, it is held before it leaves.
            ++m_held;
            m_gateChanged.wait(lock, [this] { return m_gateOpen; });
            --m_held;
            res.set_content(reply, "application/json");
        });
        server.handle("POST", m_base, [this](const httplib::Request& req, httplib::Response& res) {
            const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            {
                std::lock_guard lock(m_mutex);
                m_messages.push_back(
                    message(++m_lastId, QStringLiteral("user"), body.value(QStringLiteral("text")).toString()));
            }
            res.set_content("{\"ok\":true}", "application/json");
        });
        server.handle("POST", m_base + "/read", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":true}", "application/json");
        });
        server.handle("GET", "/api/v2/teams/" + slug + "/goals", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"goals\":[]}", "application/json");
        });
    }
    ~FakeTeamChat() { shutdown(); }
    void shutdown()
    {
        openGate();
        m_stream.close();
    }

    // Pages are taken when their request arrives and held while the gate is closed: a page
    // fetched before what the test does next.
    void closeGate()
    {
        std::lock_guard lock(m_mutex);
        m_gateOpen = false;
    }
    void openGate()
    {
        {
            std::lock_guard lock(m_mutex);
            m_gateOpen = true;
        }
        m_gateChanged.notify_all();
    }
    int pagesHeld() const
    {
        std::lock_guard lock(m_mutex);
        return m_held;
    }

    void store(const QJsonObject& m)
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(m);
        m_lastId = std::max(m_lastId, m.value(QStringLiteral("id")).toInteger());
    }
    void setMembers(const QJsonArray& members)
    {
        std::lock_guard lock(m_mutex);
        m_members = members;
    }
    FakeStream& stream() { return m_stream; }
    const std::string& base() const { return m_base; }

private:
    std::string m_base;
    FakeStream m_stream;
    mutable std::mutex m_mutex;
    std::condition_variable m_gateChanged;
    bool m_gateOpen = true;
    int m_held = 0;
    std::vector<QJsonObject> m_messages;
    QJsonArray m_members;
    qint64 m_lastId = 0;
};

// The paths of the replies the client has finished with (answered, failed or aborted), in
// order. A reply's handling is done when its path shows here: a test that checks that a
// late reply changed nothing waits for it first.
class FinishedReplies {
public:
    explicit FinishedReplies(APIClient& client)
    {
        m_connection = QObject::connect(&client.network(), &QNetworkAccessManager::finished,
                                        [paths = m_paths](QNetworkReply* reply) { paths->append(reply->url().path()); });
    }
    ~FinishedReplies() { QObject::disconnect(m_connection); }
    int count(const std::string& path) const { return int(m_paths->count(QString::fromStdString(path))); }

private:
    std::shared_ptr<QStringList> m_paths = std::make_shared<QStringList>();
    QMetaObject::Connection m_connection;
};

// Sleeps a fraction of what is asked (a hundredth unless told), and remembers what was asked.
struct FastTime {
    int divisor = 100;
    std::shared_ptr<QList<std::chrono::milliseconds>> asked = std::make_shared<QList<std::chrono::milliseconds>>();
    // The clock the model reads; tests move it forward.
    std::shared_ptr<ChatViewModel::Clock::duration> offset = std::make_shared<ChatViewModel::Clock::duration>(0);

    // Sleeps of these lengths last until they are cancelled: a poll a test keeps out of the
    // way of what it watches (a fast heal poll runs whenever a step of the test is slow).
    std::shared_ptr<QSet<qint64>> held = std::make_shared<QSet<qint64>>();
    void hold(std::chrono::milliseconds d) const { held->insert(d.count()); }

    ChatViewModel::SleepFunction sleep() const
    {
        auto log = asked;
        auto kept = held;
        const int by = divisor;
        return [log, kept, by](std::chrono::milliseconds d, CancellationToken token) {
            log->append(d);
            if (kept->contains(d.count()))
                return cancellableSleep(std::chrono::hours(24), token);
            return cancellableSleep(d / by, token);
        };
    }
    // Once frozen, the clock stands still between the moves a test makes: what is judged
    // against an earlier reading no longer depends on how long the steps in between took.
    std::shared_ptr<std::optional<ChatViewModel::Clock::time_point>> frozenAt =
        std::make_shared<std::optional<ChatViewModel::Clock::time_point>>();
    void freeze() const { *frozenAt = ChatViewModel::Clock::now(); }

    ChatViewModel::ClockFunction clock() const
    {
        auto shift = offset;
        auto frozen = frozenAt;
        return [shift, frozen] { return (*frozen ? **frozen : ChatViewModel::Clock::now()) + *shift; };
    }
    int count(std::chrono::milliseconds d) const { return int(asked->count(d)); }
};

// What a chat's collaborators share, for a test of one of them without the chat: the history
// cache and fast time (their services come from the fixture's client, ChatWiring).
inline ChatContext chatContext(ChatBackend backend, LoopbackFixture&, ChatHistoryCache& cache, const FastTime& time)
{
    ChatContext context{std::move(backend)};
    context.cache = &cache;
    context.time = ChatTime{time.sleep(), time.clock()};
    return context;
}

// What every chat-model test stands on: the loopback server, the fake employee (and
// optionally a second employee and a team), a history cache, fast time and the model.
struct ChatBench {
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<FakeEmployeeChat> chat;
    std::unique_ptr<FakeEmployeeChat> otherChat;
    std::unique_ptr<FakeTeamChat> teamService;
    std::unique_ptr<ChatHistoryCache> cache;
    FastTime time;
    std::unique_ptr<ChatViewModel> model;

    void setUp()
    {
        f = std::make_unique<LoopbackFixture>();
        chat = std::make_unique<FakeEmployeeChat>(f->server, "a1");
        cache = std::make_unique<ChatHistoryCache>();
        time = FastTime{};
    }
    // The model goes first, then the streams close, then the server's handlers end
    // before the fake services they call go.
    void tearDown()
    {
        model.reset();
        drainEvents();
        chat->shutdown();
        if (otherChat)
            otherChat->shutdown();
        if (teamService)
            teamService->shutdown();
        f.reset();
        chat.reset();
        otherChat.reset();
        teamService.reset();
        cache.reset();
    }
};

inline ChatBackend employee(const QString& id = QStringLiteral("a1"))
{
    Agent agent;
    agent.id = id;
    agent.name = QStringLiteral("Mira");
    return ChatBackend::agent(agent);
}

inline ChatBackend team(const QString& slug = QStringLiteral("growth"))
{
    return ChatBackend::team(slug, QStringLiteral("Growth"), std::nullopt);
}

// A chat model on the fixture's client, its own history cache and fast time; the
// stream retries after 10 ms instead of its back-off.
inline std::unique_ptr<ChatViewModel> makeModel(LoopbackFixture& f, ChatHistoryCache& cache, const FastTime& time,
                                                ChatBackend backend = employee(),
                                                std::optional<QString> initialMessage = std::nullopt)
{
    ChatViewModel::Services env = chatServices(*f.client.get());
    env.cache = &cache;
    env.sleep = time.sleep();
    env.now = time.clock();
    auto model = std::make_unique<ChatViewModel>(std::move(backend), std::move(initialMessage), env);
    model->eventStream().setWaitFunction([](std::chrono::seconds) { return 10ms; });
    return model;
}

// Writes a file of `size` bytes (sparse when large) and returns its address.
inline QUrl makeFile(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    if (size <= 64 * 1024) {
        file.write(QByteArray(size, 'x'));
    } else {
        file.resize(size);
        file.seek(0);
        file.write("head");
    }
    file.close();
    return QUrl::fromLocalFile(file.fileName());
}

// A chat files endpoint that stores nothing and lists each part back as accepted
// (key "key-<n>"); parts named "slow…" are answered after `slowDelay`.
inline void installUploads(LocalServer& server, const std::string& agentPath,
                           std::chrono::milliseconds slowDelay = 0ms)
{
    auto counter = std::make_shared<std::atomic<int>>(0);
    server.handle("POST", agentPath + "/chat/files",
                  [counter, slowDelay](const httplib::Request& req, httplib::Response& res) {
                      QJsonArray files;
                      bool slow = false;
                      for (const auto& [field, part] : req.files) {
                          const QString name = QString::fromStdString(part.filename);
                          slow = slow || name.startsWith(QLatin1String("slow"));
                          files.append(QJsonObject{{QStringLiteral("name"), name},
                                                   {QStringLiteral("size"), qint64(part.content.size())},
                                                   {QStringLiteral("mime"), QString::fromStdString(part.content_type)},
                                                   {QStringLiteral("key"), QStringLiteral("key-%1").arg(++*counter)},
                                                   {QStringLiteral("url"), QStringLiteral("https://files.example.com/") + name}});
                      }
                      if (slow)
                          std::this_thread::sleep_for(slowDelay);
                      res.set_content(compact({{QStringLiteral("files"), files}}), "application/json");
                  });
}

inline QStringList partNames(const RecordedRequest& r)
{
    QStringList names;
    for (const auto& part : r.files)
        names.append(QString::fromStdString(part.filename));
    return names;
}

inline int requestCount(const LocalServer& server, const std::string& method, const std::string& path,
                        const std::string& param = {})
{
    int n = 0;
    for (const auto& r : server.requests(method, path))
        if (param.empty() || r.params.count(param))
            ++n;
    return n;
}

// The stand-in service's chat routes (employee and team chats, cards, goals, suggestions)
// on a loopback server, signed in as the seeded owner (of the seed below unless given), with a history cache, fast time
// and a notification hub of its own. Seeded with an employee "emp-1" whose chat holds
// the cards, an employee "emp-2" without them, an employee "emp-3" whose chat is empty,
// and the team "growth" (orchestrator "lead-1", members "nora-growth" (mem-1) and
// "leo-growth" (mem-2)) whose chat holds its cards.
struct StandInChat {
    std::unique_ptr<LoopbackFixture> f;
    StandInStatePtr state;
    std::unique_ptr<ChatHistoryCache> cache;
    std::unique_ptr<NotificationHub> hub;
    FastTime time;

    static QJsonObject agent(const QString& id, const QString& name, QJsonObject extra = {})
    {
        extra.insert(QStringLiteral("id"), id);
        extra.insert(QStringLiteral("name"), name);
        extra.insert(QStringLiteral("status"), QStringLiteral("active"));
        return extra;
    }
    static QJsonObject seed()
    {
        const QJsonArray agents{
            agent(QStringLiteral("emp-1"), QStringLiteral("Mira"),
                  {{QStringLiteral("chat_cards"), true}, {QStringLiteral("llm_model"), QStringLiteral("gemini-2.5-pro")}}),
            agent(QStringLiteral("emp-2"), QStringLiteral("Otto"), {{QStringLiteral("response_language"), QStringLiteral("RU")}}),
            agent(QStringLiteral("emp-3"), QStringLiteral("Iris"),
                  {{QStringLiteral("chat_empty"), true}, {QStringLiteral("llm_model"), QStringLiteral("orvane/MiniMax-M3")}}),
            agent(QStringLiteral("lead-1"), QStringLiteral("Growth Lead"),
                  {{QStringLiteral("is_orchestrator"), true},
                   {QStringLiteral("agent_group"), QStringLiteral("Growth")},
                   {QStringLiteral("chat_cards"), true}}),
            agent(QStringLiteral("mem-1"), QStringLiteral("nora-growth"), {{QStringLiteral("agent_group"), QStringLiteral("Growth")}}),
            agent(QStringLiteral("mem-2"), QStringLiteral("leo-growth"), {{QStringLiteral("agent_group"), QStringLiteral("Growth")}}),
        };
        const QJsonObject account{{QStringLiteral("id"), QStringLiteral("acct-1")},
                                  {QStringLiteral("email"), QStringLiteral("owner@example.com")},
                                  {QStringLiteral("password"), QStringLiteral("fixture-password")},
                                  {QStringLiteral("agents"), agents}};
        return {{QStringLiteral("accounts"), QJsonArray{account}}};
    }

    // `streamDelay`: how long the stand-in's chat streams take to subscribe.
    void setUp(const QJsonObject& seeded = seed(), std::chrono::milliseconds streamDelay = 0ms)
    {
        f = std::make_unique<LoopbackFixture>();
        StandInOptions options;
        options.pingInterval = 200ms;
        options.streamDelay = streamDelay;
        state = std::make_shared<StandInState>(seeded, options);
        installAuthRoutes(f->server, state);
        installAgentRoutes(f->server, state);
        installChatStreamRoutes(f->server, state);
        installChatRoutes(f->server, state, 30ms);
        installTeamRoutes(f->server, state);
        cache = std::make_unique<ChatHistoryCache>();
        hub = std::make_unique<NotificationHub>();
        time = FastTime{};
        runTask(f->client->postJSONRaw(QStringLiteral("api/v2/auth/login"),
                                       {{QStringLiteral("email"), QStringLiteral("owner@example.com")},
                                        {QStringLiteral("password"), QStringLiteral("fixture-password")}}));
    }
    void tearDown()
    {
        drainEvents();
        state->streams.shutdown();
        f.reset();
        state.reset();
        cache.reset();
        hub.reset();
    }

    ChatViewModel::Services environment() const
    {
        ChatViewModel::Services env = chatServices(*f->client.get());
        env.cache = cache.get();
        env.sleep = time.sleep();
        env.now = time.clock();
        env.hub = hub.get();
        env.preferredLanguages = [] { return QStringList{QStringLiteral("en-GB")}; };
        return env;
    }
    // What a chat's collaborators run on, for a test of one of them without the chat.
    ChatContext context(ChatBackend backend) const
    {
        ChatContext out{std::move(backend)};
        out.cache = cache.get();
        out.time = ChatTime{time.sleep(), time.clock()};
        return out;
    }
    std::unique_ptr<ChatViewModel> makeModel(ChatBackend backend) const
    {
        auto model = std::make_unique<ChatViewModel>(std::move(backend), std::nullopt, environment());
        model->eventStream().setWaitFunction([](std::chrono::seconds) { return 10ms; });
        return model;
    }
    // A model of the chat, opened (history, stream) and its stream ready and in step (what
    // its first "ready" asked for has come).
    std::unique_ptr<ChatViewModel> open(ChatBackend backend) const
    {
        const std::string streamKey = backend.kind() == ChatBackend::Kind::Team
            ? backend.id().toStdString()
            : backend.agent()->id.toStdString();
        auto model = makeModel(std::move(backend));
        runTask(model->start());
        const auto inStep = [&] { return state->streams.openCount(streamKey) == 1 && model->history().isInStep(); };
        if (!QTest::qWaitFor(inStep, 5000))
            qWarning("the chat's stream did not open and catch up");
        return model;
    }
    static ChatBackend employee(const QString& id = QStringLiteral("emp-1"), const QString& name = QStringLiteral("Mira"))
    {
        Agent agent;
        agent.id = id;
        agent.name = name;
        return ChatBackend::agent(agent);
    }
    static ChatBackend team() { return ChatBackend::team(QStringLiteral("growth"), QStringLiteral("Growth"), std::nullopt); }
};

// The first message whose metadata "kind" is `kind`.
inline const ChatMessage* firstOfKind(const QList<ChatMessage>& messages, const QString& kind)
{
    for (const ChatMessage& m : messages)
        if (MessageMetadata::text(m.metadata.raw, QStringLiteral("kind")) == kind)
            return &m;
    return nullptr;
}

} // namespace ChatTest
