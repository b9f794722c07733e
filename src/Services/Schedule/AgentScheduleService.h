#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Schedule/CalendarBusyBlock.h"
#include "Models/Schedule/LlmUsageResponse.h"
#include "Models/Schedule/ScheduledTask.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

class APIClient;

// The service's record of what an employee spends and what it will do: its language-model
// usage over a period, its scheduled tasks day by day, and its calendar's busy blocks.
// Nothing is cached between calls.
class AgentScheduleService {
public:
    // How far ahead the busy blocks are asked for: seven times 24 hours.
    static constexpr qint64 busyWindowSeconds = 604800;
    // The most of a day's tasks, and of the busy blocks, that a reply brings to the screen: one
    // employee's week holds a few, and a reply with more is cut where it is read, off the main
    // thread, so the panel never lays out thousands of rows.
    static constexpr qsizetype maxTasksPerDay = 500;
    static constexpr qsizetype maxBusyBlocks = 500;

    explicit AgentScheduleService(APIClient& api) : m_api(&api) {}

    // GET "api/v2/user/llm-usage" with "period" ("7d", "30d") and "agent_id", in that order.
    // Every failure reaches the caller as the client gave it.
    QCoro::Task<LlmUsageResponse> usage(QString agentID, QString period, CancellationToken cancel = {}) const;

    // The tasks of `days` local calendar days from the day of `from` on, one GET
    // "api/v2/scheduled-tasks" ("date", "agent_id") after another. A day whose request or reply
    // fails adds nothing and the next day is asked; a task listed again (on a later day or in
    // the same reply) is kept as it was first listed. Earlier days first, each in the service's
    // order, each day's reply cut to its first 500 tasks. No days, no request. Never fails; a
    // cancelled load stops asking.
    QCoro::Task<QList<ScheduledTask>> week(QString agentID, QDateTime from, int days,
                                           CancellationToken cancel = {}) const;

    // GET "api/v2/calendar-busy" with "agent_id", "from" and "to" (from plus 604800 seconds),
    // both written in UTC ("2025-03-07T09:30:00Z"); the first 500 blocks. Every failure reaches
    // the caller.
    QCoro::Task<QList<CalendarBusyBlock>> busy(QString agentID, QDateTime from, CancellationToken cancel = {}) const;

    // The day keys of `days` calendar days from the local day of `from` (or its day in `zone`):
    // whole days of the calendar, whatever length a daylight-saving change gives one.
    static QStringList dayKeys(const QDateTime& from, int days);
    static QStringList dayKeys(const QDateTime& from, int days, const QTimeZone& zone);
    // An instant as the busy request writes it.
    static QString requestInstant(const QDateTime& instant);

private:
    APIClient* m_api;
};
