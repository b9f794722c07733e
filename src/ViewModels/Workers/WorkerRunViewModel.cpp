#include "ViewModels/Workers/WorkerRunViewModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Json/JsonDecode.h"
#include "Net/Http/APIClient.h"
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

// The worker's newest runs, read off the main thread.
QCoro::Task<QList<Run>> runsOf(APIClient* api, QString agentId, CancellationToken cancel)
{
    auto request = api->getRaw(QStringLiteral("api/v2/workflow-runs"),
                               {{QStringLiteral("agent_id"), agentId}, {QStringLiteral("limit"), QStringLiteral("50")}},
                               cancel);
    QByteArray body = co_await request;
    co_return co_await APIClient::readInBackground(std::move(body), &decodeRuns, cancel);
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
    , m_refresh(QStringLiteral("worker runs"))
{
}

WorkerRunViewModel::~WorkerRunViewModel()
{
    m_lifetime.end();
    m_pollCancel.cancel();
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
    const Lifetime::Watch watch = m_lifetime.watch();
    // Both flags change together, so the button never shows busy without running.
    m_isBusy = true;
    m_isRunning = true;
    Q_EMIT isBusyChanged();
    Q_EMIT isRunningChanged();
    m_lastRunStart = now();
    setError(std::nullopt);
    startPolling();

    JSONObject body;
    body.insert(QStringLiteral("from_chat"), true);
    auto request = AgentService(*m_api).startRun(m_agentId, body, m_lifetime.token());
    const Outcome<void> started = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (started) {
        m_hub->post(NotificationNames::orvnWorkerRunStarted, {{NotificationNames::objectKey, m_agentId}});
        auto refreshed = refresh();
        co_await refreshed;
        if (!watch)
            co_return;
        setIsBusy(false);
        co_return;
    }
    m_lastRunStart.reset();
    setIsRunning(false);
    stopPolling();
    // A cancelled start shows no text.
    setError(started.cancelled() ? std::nullopt : std::optional(ErrorText::message(started.failure)));
    setIsBusy(false);
}

QCoro::Task<void> WorkerRunViewModel::stop()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    setIsBusy(true);
    setError(std::nullopt);
    auto learn = refresh();
    co_await learn;
    if (!watch)
        co_return;
    if (!m_activeRunId) {
        // Nothing to cancel: forget the start so the list alone decides.
        m_lastRunStart.reset();
        auto again = refresh();
        co_await again;
        if (watch)
            setIsBusy(false);
        co_return;
    }
    const QString path = QStringLiteral("api/v2/workflow-runs/") + pathSegment(*m_activeRunId) + QStringLiteral("/cancel");
    auto request = m_api->postJSONRaw(path, JSONObject(), m_lifetime.token());
    const Outcome<QByteArray> cancelled = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (!cancelled) {
        setError(cancelled.cancelled() ? std::nullopt : std::optional(ErrorText::message(cancelled.failure)));
        setIsBusy(false);
        co_return;
    }
    m_lastRunStart.reset();
    auto after = refresh();
    co_await after;
    if (watch)
        setIsBusy(false);
}

QCoro::Task<std::optional<QString>> WorkerRunViewModel::activeRun(APIClient& api, QString agentId,
                                                                  CancellationToken cancel)
{
    auto request = runsOf(&api, agentId, cancel);
    const QList<Run> runs = co_await request;
    for (const Run& run : runs)
        if (run.customAgentId == agentId && !isFinishedStatus(run.status.value_or(QString())))
            co_return run.id;
    co_return std::nullopt;
}

QCoro::Task<void> WorkerRunViewModel::refresh()
{
    // A newer list may be asked for while one loads (the poll's first one can answer after
    // the start's): the older one is dropped.
    const LatestWins::Ticket ticket = m_refresh.begin();
    const Outcome<std::optional<QString>> listed = co_await attempt(activeRun(*m_api, m_agentId, ticket.token()));
    if (!ticket.isCurrent() || !listed)
        co_return; // a failed or unreadable list changes nothing
    const std::optional<QString>& active = *listed;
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
    auto loop = pollLoop(m_pollCancel.reset());
}

void WorkerRunViewModel::stopPolling()
{
    m_pollCancel.cancel();
    m_polling = false;
}

QCoro::Task<void> WorkerRunViewModel::pollLoop(CancellationToken cancel)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    while (!cancel.isCancelled()) {
        auto refreshed = refresh();
        co_await refreshed;
        if (!watch || cancel.isCancelled())
            break;
        if (!m_isRunning && !recentStart())
            break;
        // An interrupted sleep: the loop sees the cancellation at its top.
        co_await attempt(cancellableSleep(m_pollInterval, cancel));
    }
    // A loop that was stopped leaves `m_polling` to stopPolling() and any loop started since.
    if (watch && !cancel.isCancelled())
        m_polling = false;
}
