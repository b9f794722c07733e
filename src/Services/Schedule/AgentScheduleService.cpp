/*
 * Turns an employee id and a start time into GET requests for usage, scheduled tasks and busy
 * blocks, and hands back the decoded replies. Usage and busy blocks take one request each and let
 * a failure through to the caller. A week becomes a list of day keys, asked for strictly one after
 * another, with the replies merged and a failed day passed over. Task and block lists are cut by a
 * function handed over with the request, so the code here sees only the shortened list.
 */
#include "Services/Schedule/AgentScheduleService.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/LocalDay.h"
#include "Models/Json/KeepFirst.h"
#include "Models/Schedule/CalendarBusyResponse.h"
#include "Models/Schedule/ScheduledTasksResponse.h"
#include "Net/Http/APIClient.h"

#include <QLocale>
#include <QSet>

namespace {

const QString usagePath = QStringLiteral("api/v2/user/llm-usage");
const QString tasksPath = QStringLiteral("api/v2/scheduled-tasks");
const QString busyPath = QStringLiteral("api/v2/calendar-busy");

QStringList keysFrom(const QDate& first, int days)
{
    QStringList keys;
    for (int i = 0; i < days; ++i) {
        const QDate day = first.addDays(i);
        // An invalid first date stays invalid under addDays, so the list ends up empty; zero or
        // negative days skip the loop with the same result.
        if (day.isValid())
            keys.append(LocalDay::key(day));
    }
    return keys;
}

} // namespace

QCoro::Task<LlmUsageResponse> AgentScheduleService::usage(QString agentID, QString period,
                                                          CancellationToken cancel) const
{
    auto request = m_api->get<LlmUsageResponse>(
        usagePath, {{QStringLiteral("period"), std::move(period)}, {QStringLiteral("agent_id"), std::move(agentID)}},
        std::move(cancel));
    co_return co_await request;
}

QStringList AgentScheduleService::dayKeys(const QDateTime& from, int days)
{
    return keysFrom(LocalDay::of(from), days);
}

QStringList AgentScheduleService::dayKeys(const QDateTime& from, int days, const QTimeZone& zone)
{
    return keysFrom(LocalDay::of(from, zone), days);
}

QString AgentScheduleService::requestInstant(const QDateTime& instant)
{
    // The C locale keeps the digits and separators independent of the user's settings. The quoted
    // Z is plain text, so the conversion to UTC has to come first for it to be true: 10:30 at
    // +01:00 is written as 09:30:00Z.
    return QLocale::c().toString(instant.toUTC(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QCoro::Task<QList<ScheduledTask>> AgentScheduleService::week(QString agentID, QDateTime from, int days,
                                                             CancellationToken cancel) const
{
    APIClient* api = m_api; // the service value may go while the days load
    const QStringList keys = dayKeys(from, days);
    QList<ScheduledTask> tasks;
    QSet<QString> seen;
    for (const QString& key : keys) {
        auto request = api->getTrimmed<ScheduledTasksResponse>(
            tasksPath, {{QStringLiteral("date"), key}, {QStringLiteral("agent_id"), agentID}},
            [](ScheduledTasksResponse& day) { Json::keepFirst(day.tasks, maxTasksPerDay); }, cancel);
        const Outcome<ScheduledTasksResponse> day = co_await attempt(std::move(request));
        // Tested before the general failure check, whose continue would go on to ask for the next
        // day.
        if (day.cancelled())
            break; // nobody waits for the rest
        if (!day)
            continue;
        for (const ScheduledTask& task : day->tasks) {
            // The set spans all the days: if day one lists a and b and day two lists b and c, the
            // result is a, b, c, with b as day one gave it.
            if (seen.contains(task.id))
                continue;
            seen.insert(task.id);
            tasks.append(task);
        }
    }
    co_return tasks;
}

QCoro::Task<QList<CalendarBusyBlock>> AgentScheduleService::busy(QString agentID, QDateTime from,
                                                                 CancellationToken cancel) const
{
    // Elapsed seconds, not calendar days: across a clock change the window's end falls an hour
    // earlier or later by the local clock.
    const QDateTime to = from.addSecs(busyWindowSeconds);
    auto request = m_api->getTrimmed<CalendarBusyResponse>(
        busyPath,
        {{QStringLiteral("agent_id"), std::move(agentID)},
         {QStringLiteral("from"), requestInstant(from)},
         {QStringLiteral("to"), requestInstant(to)}},
        [](CalendarBusyResponse& reply) { Json::keepFirst(reply.blocks, maxBusyBlocks); }, std::move(cancel));
    const CalendarBusyResponse reply = co_await request;
    co_return reply.blocks;
}
