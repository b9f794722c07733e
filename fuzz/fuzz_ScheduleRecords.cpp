// The schedule and spend replies (a day's tasks, the busy blocks, the usage by model) read as
// the service's replies are read. Any body either decodes or fails as a decoding error
// (nothing else escapes, nothing crashes or hangs); a usage reply never fails on an object;
// every record written back reads as an equal one; and the texts made of them (titles,
// rhythms, model names, calls lines, the day sections) are made without a failure.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Foundation/LocalDay.h"
#include "Models/Schedule/CalendarBusyResponse.h"
#include "Models/Schedule/LlmUsageResponse.h"
#include "Models/Schedule/ScheduledTasksResponse.h"
#include "ViewModels/Schedule/AgentScheduleModel.h"

#include <QJsonArray>

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const QJsonValue& document = *parsed;

    QList<ScheduledTask> tasks;
    if (const auto day = FuzzJson::decoded<ScheduledTasksResponse>(document)) {
        require(ScheduledTasksResponse::fromJson(day->toJson()) == *day);
        for (const ScheduledTask& task : day->tasks) {
            (void)task.displayTitle();
            (void)task.recurrenceLabel();
            (void)task.isRecurring();
            (void)AgentScheduleModel::isGoalTask(task);
            (void)AgentScheduleModel::timeText(task.nextRunAt);
        }
        tasks = day->tasks;
    }
    QList<CalendarBusyBlock> busy;
    if (const auto blocks = FuzzJson::decoded<CalendarBusyResponse>(document)) {
        require(CalendarBusyResponse::fromJson(blocks->toJson()) == *blocks);
        busy = blocks->blocks;
    }
    const QList<AgentScheduleModel::Day> days =
        AgentScheduleModel::sections(tasks, busy, QDate(2025, 3, 5), QTimeZone::utc());
    qsizetype placed = 0;
    for (const AgentScheduleModel::Day& day : days)
        placed += day.tasks.size();
    require(placed <= tasks.size());

    const std::optional<LlmUsageResponse> usage = FuzzJson::decoded<LlmUsageResponse>(document);
    require(usage.has_value() == document.isObject());
    if (usage) {
        for (const LlmUsageModelRow& row : usage->byModel) {
            require(!row.shortName().isEmpty());
            (void)row.callsLine();
        }
        require(LlmUsageResponse::fromJson(usage->toJson()).byModel.size() == usage->byModel.size());
    }
    return 0;
}
