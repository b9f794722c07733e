#pragma once

// What the creation flow's tests stand on: a virtual clock whose waits take no real time,
// and a loopback server whose generation requests and job replies each test scripts.

#include "App/Shell/CreationWiring.h"
#include "Services/Foundation/NotificationHub.h"
#include "TestSupport.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace CreateFlowTest {

using namespace std::chrono_literals;

inline QCoro::Task<void> virtualWait(std::shared_ptr<std::atomic<qint64>> ms,
                                     std::shared_ptr<QList<std::chrono::milliseconds>> asked,
                                     std::chrono::milliseconds duration, CancellationToken token)
{
    asked->append(duration);
    // One turn of the event loop, so the wait is a real suspension; then the clock moves.
    auto turn = cancellableSleep(0ms, token);
    co_await turn;
    *ms += duration.count();
}

// Time that passes only when the model waits: each wait moves the clock by what was asked.
struct VirtualTime {
    std::shared_ptr<std::atomic<qint64>> ms = std::make_shared<std::atomic<qint64>>(0);
    std::shared_ptr<QList<std::chrono::milliseconds>> asked = std::make_shared<QList<std::chrono::milliseconds>>();

    CreateAgentViewModel::SleepFunction sleep() const
    {
        auto clock = ms;
        auto log = asked;
        return [clock, log](std::chrono::milliseconds duration, CancellationToken token) {
            return virtualWait(clock, log, duration, token);
        };
    }
    CreateAgentViewModel::ClockFunction clock() const
    {
        auto clock = ms;
        return [clock] { return CreateAgentViewModel::Clock::time_point(std::chrono::milliseconds(clock->load())); };
    }
};

struct Reply {
    int status = 200;
    QByteArray body;
    std::chrono::milliseconds delay{0};
};

inline Reply json(const QJsonObject& object, int status = 200)
{
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact)};
}
inline Reply job(const QString& status)
{
    return json({{"status", status}});
}
inline Reply finished(const QJsonObject& result, const QString& status = QStringLiteral("completed"))
{
    return json({{"status", status}, {"result", result}});
}
inline Reply notFound()
{
    return json({{"error", "Generation job not found"}}, 404);
}
inline Reply serverError()
{
    return json({{"error", "Internal error"}}, 500);
}
inline Reply unreadable()
{
    return {200, "<html>gateway</html>"};
}
inline Reply pending()
{
    return json({{"mode", "pending"}}, 202);
}

inline QJsonObject readyDraft(const QString& name = QStringLiteral("Ines"))
{
    return {{"mode", "ready"}, {"name", name}, {"system_prompt", "You research markets."}};
}
inline QJsonObject readyTeam(const QString& name = QStringLiteral("Content Studio"))
{
    return {{"mode", "ready"}, {"name", name}, {"members", QJsonArray{QJsonObject{{"handle", "@writer"}}}}};
}
inline QJsonObject question(const QString& key, const QStringList& values, bool multi = false)
{
    QJsonArray options;
    for (const QString& value : values)
        options.append(QJsonObject{{"label", value.toUpper()}, {"value", value}});
    QJsonObject q{{"key", key}, {"question", key + QStringLiteral("?")}, {"options", options}};
    if (multi)
        q.insert("multiSelect", true);
    return q;
}
inline QJsonObject channelQuestion(const QString& key = QStringLiteral("where"))
{
    return {{"key", key},
            {"question", "Where should it talk to you?"},
            {"options", QJsonArray{QJsonObject{{"label", "Telegram"}, {"value", "telegram"}},
                                   QJsonObject{{"label", "The app's chat"}, {"value", "in_app_chat"}}}}};
}
inline QJsonObject clarifyDraft(const QJsonArray& questions)
{
    return {{"mode", "clarify"}, {"questions", questions}};
}

// The generation routes on a loopback server. A generation request (employee or team)
// answers with `start(body)` (by default "pending"); job requests answer with `jobs` in
// order, the last one repeating. The virtual time of every job request is kept.
class ScriptedGeneration {
public:
    explicit ScriptedGeneration(LocalServer& server, VirtualTime time = {}) : m_time(std::move(time))
    {
        auto startHandler = [this](const httplib::Request& req, httplib::Response& res) {
            const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            std::function<Reply(const QJsonObject&)> start;
            {
                std::lock_guard lock(m_mutex);
                m_starts.append(body);
                start = m_start;
            }
            send(res, start ? start(body) : pending());
        };
        server.handle("POST", "/api/v2/custom-agents/generate", startHandler);
        server.handle("POST", "/api/v2/custom-agents/generate-team", startHandler);
        server.route("GET", "/api/v2/custom-agents/jobs/.+", [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                std::lock_guard lock(m_mutex);
                m_jobPaths.append(QString::fromStdString(req.path));
                m_jobTimes.append(m_time.ms->load());
                reply = m_jobs.isEmpty() ? notFound() : m_jobs.at(std::min(m_next++, m_jobs.size() - 1));
            }
            send(res, reply);
        });
    }

    const VirtualTime& time() const { return m_time; }

    void setStart(std::function<Reply(const QJsonObject& body)> start)
    {
        std::lock_guard lock(m_mutex);
        m_start = std::move(start);
    }
    // Every generation request answers at once with this draft (no job to follow).
    void answerAtOnce(const QJsonObject& draft)
    {
        setStart([draft](const QJsonObject&) { return json(draft); });
    }
    void setJobs(QList<Reply> jobs)
    {
        std::lock_guard lock(m_mutex);
        m_jobs = std::move(jobs);
        m_next = 0;
    }

    // The bodies of the generation requests, in order.
    QList<QJsonObject> starts() const
    {
        std::lock_guard lock(m_mutex);
        return m_starts;
    }
    QStringList jobPaths() const
    {
        std::lock_guard lock(m_mutex);
        return m_jobPaths;
    }
    QList<qint64> jobTimes() const
    {
        std::lock_guard lock(m_mutex);
        return m_jobTimes;
    }

private:
    static void send(httplib::Response& res, const Reply& reply)
    {
        if (reply.delay.count() > 0)
            std::this_thread::sleep_for(reply.delay);
        res.status = reply.status;
        res.set_content(reply.body.toStdString(), "application/json");
    }

    VirtualTime m_time;
    mutable std::mutex m_mutex;
    std::function<Reply(const QJsonObject&)> m_start;
    QList<Reply> m_jobs;
    qsizetype m_next = 0;
    QList<QJsonObject> m_starts;
    QStringList m_jobPaths;
    QList<qint64> m_jobTimes;
};

// A loopback server with the scripted generation routes, a hub of its own and the model
// on virtual time.
// The body of the last POST to `path`; empty when there was none.
inline QJsonObject lastBody(const LoopbackFixture& loop, const std::string& path)
{
    const auto requests = loop.server.requests("POST", path);
    return requests.empty() ? QJsonObject()
                            : QJsonDocument::fromJson(QByteArray::fromStdString(requests.back().body)).object();
}

struct FlowBench {
    LoopbackFixture loop;
    ScriptedGeneration generation{loop.server};
    NotificationHub hub;
    std::unique_ptr<CreateAgentViewModel> vm;

    explicit FlowBench(CreateAgentViewModel::Kind kind = CreateAgentViewModel::Kind::Solo)
    {
        CreateAgentViewModel::Services env = creationServices(*loop.client, &hub);
        env.sleep = generation.time().sleep();
        env.now = generation.time().clock();
        vm = std::make_unique<CreateAgentViewModel>(env);
        vm->setKind(kind);
        vm->setBrief(QStringLiteral("Research competitor prices for my ceramics shop every week."));
    }

    // Generates until the model shows the questions of a draft that asks them.
    void clarifyWith(const QJsonArray& questions)
    {
        generation.answerAtOnce(clarifyDraft(questions));
        runTask(vm->generate(false));
    }
};

// The clarifications of a generation request, as (key, question, answer) triples.
inline QList<QStringList> sentAnswers(const QJsonObject& body)
{
    QList<QStringList> out;
    for (const QJsonValue& item : body.value("clarifications").toArray()) {
        const QJsonObject o = item.toObject();
        out.append({o.value("key").toString(), o.value("question").toString(), o.value("answer").toString()});
    }
    return out;
}

} // namespace CreateFlowTest
