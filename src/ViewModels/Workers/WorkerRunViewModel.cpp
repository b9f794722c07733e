#include "ViewModels/Workers/WorkerRunViewModel.h"

#include "Models/Foundation/ErrorText.h"
#include "Models/Json/JsonDecode.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/APIError.h"
#include "Net/Http/PathSegment.h"
#include "Services/Agents/AgentService.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"

#include <QSet>

namespace {

// One run as the run list gives it; the list is read strictly: a run without a text
// "id" fails the whole reply.
struct Run {
    QString id;
    std::optional<QString> customAgentId;
    std::optional<QString> status;
};

QList<Run> decodeRuns(const QByteArray& body)
{
    const QJsonObject root = Json::object(Json::parseDocument(body), u"the run list");
    const QJsonValue runs = root.value(u"runs");
    if (!runs.isArray())
        throw DecodeError(QStringLiteral("the run list has no \"runs\""));
    QList<Run> out;
    for (const QJsonValue& item : runs.toArray()) {
        const QJsonObject o = Json::object(item, u"a run");
        Run run;
        run.id = Json::string(o, u"id");
        for (const auto& [key, field] : {std::pair{u"custom_agent_id", &run.customAgentId}, {u"status", &run.status}}) {
            const QJsonValue v = o.value(key);
            if (v.isString())
                *field = v.toString();
            else if (!v.isUndefined() && !v.isNull())
                throw DecodeError(QStringLiteral("a run has a mistyped member"));
        }
        out.append(run);
    }
    return out;
}

} // namespace

WorkerRunViewModel::WorkerRunViewModel(QString agentId, QObject* parent)
    : WorkerRunViewModel(std::move(agentId), APIClient::shared(), nullptr, parent)
{
}

WorkerRunViewModel::WorkerRunViewModel(QString agentId, APIClient& api, NotificationHub* hub, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_api(&api)
    , m_hub(hub ? hub : &NotificationHub::shared())
{
}

WorkerRunViewModel::~WorkerRunViewModel()
{
    *m_alive = false;
    m_pollCancel.cancel();
    m_life.cancel();
}

bool WorkerRunViewModel::isFinishedStatus(const QString& status)
{
    static const QSet<QString> finished{
        QStringLiteral("success"),   QStringLiteral("error"), QStringLiteral("cancelled"),
        QStringLiteral("canceled"),  QStringLiteral("completed"), QStringLiteral("done"),
        QStringLiteral("succeeded"), QStringLiteral("failed"),
    };
    return finished.contains(status.toLower());
}

void WorkerRunViewModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QDateTime WorkerRunViewModel::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

bool WorkerRunViewModel::recentStart() const
{
    return m_lastRunStart && m_lastRunStart->secsTo(now()) < graceSeconds;
}

void WorkerRunViewModel::setError(std::optional<QString> text)
{
    if (m_error == text)
        return;
    m_error = std::move(text);
    Q_EMIT errorChanged();
}

void WorkerRunViewModel::setIsRunning(bool on)
{
    if (m_isRunning == on)
        return;
    m_isRunning = on;
    Q_EMIT isRunningChanged();
}

void WorkerRunViewModel::setIsBusy(bool on)
{
    if (m_isBusy == on)
        return;
    m_isBusy = on;
    Q_EMIT isBusyChanged();
}

void WorkerRunViewModel::setActiveRunId(std::optional<QString> id)
{
    if (m_activeRunId == id)
        return;
    m_activeRunId = std::move(id);
    Q_EMIT activeRunIdChanged();
}

QCoro::Task<void> WorkerRunViewModel::run()
{
    if (m_isBusy || m_isRunning)
        co_return;
    const auto alive = m_alive;
    // Both flags change together, so the button never shows busy without running.
    m_isBusy = true;
    m_isRunning = true;
    Q_EMIT isBusyChanged();
    Q_EMIT isRunningChanged();
    m_lastRunStart = now();
    setError(std::nullopt);
    startPolling();

    const AgentService agents(*m_api);
    JSONObject body;
    body.insert(QStringLiteral("from_chat"), true);
    std::exception_ptr failure;
    try {
        auto request = agents.startRun(m_agentId, body, m_life.token());
        co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (!failure) {
        m_hub->post(NotificationNames::orvnWorkerRunStarted, {{NotificationNames::objectKey, m_agentId}});
        auto refreshed = refresh();
        co_await refreshed;
        if (!*alive)
            co_return;
        setIsBusy(false);
        co_return;
    }
    m_lastRunStart.reset();
    setIsRunning(false);
    stopPolling();
    // A cancelled start shows no text.
    const QString text = ErrorText::message(failure);
    setError(isCancellation(failure) ? std::nullopt : std::optional(text));
    setIsBusy(false);
}

QCoro::Task<void> WorkerRunViewModel::stop()
{
    const auto alive = m_alive;
    setIsBusy(true);
    setError(std::nullopt);
    auto learn = refresh();
    co_await learn;
    if (!*alive)
        co_return;
    if (!m_activeRunId) {
        // Nothing to cancel: forget the start so the list alone decides.
        m_lastRunStart.reset();
        auto again = refresh();
        co_await again;
        if (*alive)
            setIsBusy(false);
        co_return;
    }
    APIClient* api = m_api;
    const QString path = QStringLiteral("api/v2/workflow-runs/") + pathSegment(*m_activeRunId) + QStringLiteral("/cancel");
    std::exception_ptr failure;
    try {
        auto request = api->postJSONRaw(path, JSONObject(), m_life.token());
        co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (failure) {
        const QString text = ErrorText::message(failure);
        setError(isCancellation(failure) ? std::nullopt : std::optional(text));
        setIsBusy(false);
        co_return;
    }
    m_lastRunStart.reset();
    auto after = refresh();
    co_await after;
    if (*alive)
        setIsBusy(false);
}

QCoro::Task<void> WorkerRunViewModel::refresh()
{
    const auto alive = m_alive;
    APIClient* api = m_api;
    const QString agentId = m_agentId;
    const quint64 generation = ++m_refreshGeneration;
    QList<Run> runs;
    try {
        auto request = api->getRaw(QStringLiteral("api/v2/workflow-runs"),
                                   {{QStringLiteral("agent_id"), agentId}, {QStringLiteral("limit"), QStringLiteral("50")}},
                                   m_life.token());
        QByteArray body = co_await request;
        runs = co_await APIClient::readInBackground(std::move(body), &decodeRuns, m_life.token());
    } catch (...) {
        co_return; // a failed or unreadable list changes nothing
    }
    if (!*alive || generation != m_refreshGeneration)
        co_return; // a newer list was asked for (the poll's first one can answer after the start's)
    std::optional<QString> active;
    for (const Run& run : runs) {
        if (run.customAgentId == agentId && !isFinishedStatus(run.status.value_or(QString()))) {
            active = run.id;
            break;
        }
    }
    const bool recent = recentStart();
    setIsRunning(active.has_value() || recent);
    setActiveRunId(active);
    if (!active && !recent)
        m_lastRunStart.reset();
}

void WorkerRunViewModel::startPolling()
{
    if (m_polling)
        return;
    m_polling = true;
    const quint64 generation = ++m_pollGeneration;
    auto loop = pollLoop(generation, m_pollCancel.reset());
}

void WorkerRunViewModel::stopPolling()
{
    ++m_pollGeneration;
    m_pollCancel.cancel();
    m_polling = false;
}

QCoro::Task<void> WorkerRunViewModel::pollLoop(quint64 generation, CancellationToken cancel)
{
    const auto alive = m_alive;
    while (!cancel.isCancelled()) {
        auto refreshed = refresh();
        co_await refreshed;
        if (!*alive || cancel.isCancelled())
            break;
        if (!m_isRunning && !recentStart())
            break;
        try {
            auto sleep = cancellableSleep(m_pollInterval, cancel);
            co_await sleep;
        } catch (...) {
            // An interrupted sleep: the loop sees the cancellation at its top.
        }
    }
    if (*alive && m_pollGeneration == generation)
        m_polling = false;
}
