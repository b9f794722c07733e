// An employee's spend and schedule (StandInRoutes.h): its language-model usage by model, its
// scheduled tasks date by date and its calendar's busy blocks. The seeded schedule lies around
// today in the stand-in's own local time, so the week always has something in it.

#include "StandInRoutes.h"
#include "StandInState.h"

#include "LocalServer.h"
#include "Models/Foundation/ISOTimestamp.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <mutex>
#include <string>

namespace {

// Usage is chosen by exact comparison with these two ids, tasks and blocks with the first alone.
// Any other id gets an empty list with status 200, because these routes look no employee up.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");

// One entry of "by_model". The counts are whole numbers and the cost is a double, so the caller
// does the scaling to a period before the call.
QJsonObject usageRow(const char* model, qint64 calls, qint64 input, qint64 output, double cost)
{
    return {{QStringLiteral("model"), QString::fromUtf8(model)},
            {QStringLiteral("calls"), calls},
            {QStringLiteral("input_tokens"), input},
            {QStringLiteral("output_tokens"), output},
            {QStringLiteral("estimated_cost_usd"), cost}};
}

// Ada uses twelve models, some of them at the same cost; Milo three, one of them under a
// vendor's name alone; the others none.
QJsonArray usageOf(const QString& agent, bool week)
{
    QJsonArray rows;
    // A week is made a quarter of the month: costs are multiplied by 0.25 and counts divided by 4
    // as integers, which drops the remainder. The first row's 214 calls and 18.42 become 53 calls
    // and 4.605; 38 calls become 9.
    const double scale = week ? 0.25 : 1.0;
    const qint64 share = week ? 4 : 1;
    if (agent == ada) {
        // The rows are not sorted by cost (1.85 stands before 4.20), so a reader that wants an
        // order has to sort. The pairs at 0.62 and at 0.05 are scaled by the same factor and stay
        // tied in both periods. The last three rows keep their counts for a week, since 3 / 4 or 1
        // / 4 would come out as 0 calls.
        rows = {usageRow("anthropic/claude-sonnet-4", 214 / share, 1840200 / share, 96400 / share, 18.42 * scale),
                usageRow("openai/gpt-4.1", 96 / share, 612480 / share, 40210 / share, 6.10 * scale),
                usageRow("openai/gpt-4.1-mini", 402 / share, 903300 / share, 120500 / share, 1.85 * scale),
                usageRow("google/gemini-2.5-pro", 38 / share, 420000 / share, 18800 / share, 4.20 * scale),
                usageRow("google/gemini-2.5-flash", 160 / share, 310400 / share, 22100 / share, 0.62 * scale),
                usageRow("mistral/mistral-large", 12 / share, 64000 / share, 5200 / share, 0.62 * scale),
                usageRow("openai/text-embedding-3-small", 880 / share, 2210000 / share, 0, 0.44 * scale),
                usageRow("anthropic/claude-haiku-3.5", 51 / share, 120480 / share, 9500 / share, 0.31 * scale),
                usageRow("deepseek/deepseek-chat", 22 / share, 48300 / share, 3900 / share, 0.05 * scale),
                usageRow("openai/whisper-1", 9, 0, 0, 0.05 * scale),
                usageRow("meta/llama-3.1-70b", 3, 12480, 950, 0.02 * scale),
                usageRow("cohere/rerank-3", 1, 900, 0, 0.0)};
    } else if (agent == milo) {
        // These rows use neither `scale` nor `share`, so "7d" and "30d" answer the same numbers.
        rows = {usageRow("openai/gpt-4.1-mini", 40, 88000, 9100, 0.42),
                usageRow("vendor/ ", 6, 10400, 800, 0.12),
                usageRow("anthropic/claude-haiku-3.5", 1, 2100, 300, 0.01)};
    }
    return rows;
}

// An instant of the stand-in's local day `offset` days from today, as the service writes it.
QString at(int offset, int hour, int minute)
{
    // The day and time are taken as local time, then written in UTC with a trailing "Z", so the
    // date in the text can differ from the local one. The current date is read on each call, which
    // moves the seeded times along while the service keeps running.
    const QDateTime local(QDate::currentDate().addDays(offset), QTime(hour, minute));
    return local.toUTC().toString(Qt::ISODate);
}

// Builds a task of Ada's. `recurrence` may be a text ("once", "weekly") or an object with a
// "type"; passing QJsonValue::Undefined for it or for `next` leaves that member out altogether
// instead of writing null.
QJsonObject task(const QString& id, const QString& text, const QJsonValue& recurrence, const QJsonValue& next,
                 const QString& status = QStringLiteral("scheduled"))
{
    QJsonObject t{{QStringLiteral("id"), id},
                  {QStringLiteral("agent_id"), ada},
                  {QStringLiteral("agent_name"), QStringLiteral("Ada")},
                  {QStringLiteral("task_text"), text},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("run_count"), 3}};
    if (!recurrence.isUndefined())
        t.insert(QStringLiteral("recurrence"), recurrence);
    if (!next.isUndefined())
        t.insert(QStringLiteral("next_run_at"), next);
    return t;
}

// Ada's tasks listed under the date `offset` days from today: a daily digest on every date
// (the same task each time), goal tasks, one due at 00:30 tomorrow, an overdue one, one with
// no next run, a cancelled and a failing one; the date four days on holds a task without an id,
// which the service's own readers refuse.
QJsonArray tasksOn(const QString& agent, int offset)
{
    QJsonArray tasks;
    if (agent != ada)
        return tasks;
    const QJsonObject daily{{QStringLiteral("type"), QStringLiteral("interval")}, {QStringLiteral("minutes"), 1440}};
    // The next run never lies before today: for a date three days back, max(-3, 0) gives today at
    // 08:00, while for a date two days ahead it is that day at 08:00. The id is the same on each
    // date, so a reader that joins several days meets it repeatedly.
    tasks.append(task(QStringLiteral("task-digest"), QStringLiteral("\u27F3 Morning inbox digest"), daily,
                      at(std::max(offset, 0), 8, 0)));
    // Offsets without a case, such as 3, 6 or any past date, hold the digest alone.
    switch (offset) {
    case 0:
        tasks.append(task(QStringLiteral("task-weekly-update"), QStringLiteral("\u27F3 Goal: Post weekly update"),
                          QStringLiteral("weekly"), at(0, 16, 30)));
        // Listed under today although its next run was yesterday at 11:00; the status stays
        // "scheduled", so the time alone shows that it is overdue.
        tasks.append(task(QStringLiteral("task-overdue"), QStringLiteral("Send the March invoice reminders"),
                          QStringLiteral("once"), at(-1, 11, 0)));
        tasks.append(task(QStringLiteral("task-unplanned"), QStringLiteral("Tidy the lead list"), QJsonValue::Undefined,
                          QJsonValue::Undefined));
        break;
    case 1: {
        // Half past midnight local time tests the day boundary: at UTC+2 this is written as 22:30
        // UTC of today, so a reader that takes the date from the text without converting it puts
        // the task on the wrong day.
        tasks.append(task(QStringLiteral("task-night"), QStringLiteral("Publish the newsletter"), QStringLiteral("once"),
                          at(1, 0, 30)));
        // Kept in a variable because task() has no parameter for "last_error", which is added
        // before the task joins the list.
        QJsonObject failing = task(QStringLiteral("task-failing"), QStringLiteral("Sync the CRM"),
                                   QJsonObject{{QStringLiteral("type"), QStringLiteral("interval")},
                                               {QStringLiteral("minutes"), 120}},
                                   at(1, 13, 0), QStringLiteral("failed"));
        failing.insert(QStringLiteral("last_error"), QStringLiteral("The CRM refused the token (401)."));
        tasks.append(failing);
        break;
    }
    case 2:
        // The title spells its goal mark in lower case with a space before the colon, unlike
        // "Goal:" in today's list. The next run comes from the offset and is not worked out from
        // the cron expression.
        tasks.append(task(QStringLiteral("task-goal-review"), QStringLiteral("goal : Review invoices"),
                          QJsonObject{{QStringLiteral("type"), QStringLiteral("cron")},
                                      {QStringLiteral("expression"), QStringLiteral("0 10 * * 1")}},
                          at(2, 10, 0)));
        tasks.append(task(QStringLiteral("task-cancelled"), QStringLiteral("Call the printer about proofs"),
                          QStringLiteral("once"), at(2, 15, 0), QStringLiteral("cancelled")));
        break;
    case 4:
        // Built by hand because task() always writes an "id". It also lacks the agent, status and
        // run count.
        tasks.append(QJsonObject{{QStringLiteral("task_text"), QStringLiteral("A task the service lost the id of")},
                                 {QStringLiteral("next_run_at"), at(4, 9, 0)}});
        break;
    case 5:
        tasks.append(task(QStringLiteral("task-quarterly"), QStringLiteral("Draft the quarterly report"),
                          QStringLiteral("once"), at(5, 14, 0)));
        break;
    default:
        break;
    }
    return tasks;
}

// Builds a busy block of Ada's. As in task(), an undefined title leaves the member out, so a
// reader sees no "title" key at all.
QJsonObject block(const char* id, const QJsonValue& title, const QString& starts, const QString& ends)
{
    QJsonObject b{{QStringLiteral("id"), QString::fromLatin1(id)},
                  {QStringLiteral("agent_id"), ada},
                  {QStringLiteral("starts_at"), starts},
                  {QStringLiteral("ends_at"), ends},
                  {QStringLiteral("status"), QStringLiteral("busy")}};
    if (!title.isUndefined())
        b.insert(QStringLiteral("title"), title);
    return b;
}

// Ada's busy blocks around this week, whatever window is asked for: one from 22:00 today to
// 02:00 tomorrow, one that began yesterday and still runs, one without a title, and one past
// the week.
QJsonArray busyOf(const QString& agent)
{
    if (agent != ada)
        return {};
    // The times follow today and not the requested window, so a reader has to clip or drop blocks
    // itself. The offsite runs from 09:00 yesterday to 18:00 tomorrow and therefore covers the
    // whole of today.
    return {block("busy-late", QStringLiteral("Supplier call (Tokyo)"), at(0, 22, 0), at(1, 2, 0)),
            block("busy-offsite", QStringLiteral("Offsite"), at(-1, 9, 0), at(1, 18, 0)),
            block("busy-untitled", QJsonValue::Undefined, at(3, 10, 0), at(3, 11, 0)),
            block("busy-far", QStringLiteral("Trade fair"), at(9, 9, 0), at(9, 17, 0))};
}

// The employee a read is for; without one, a 400.
std::string requiredAgent(const httplib::Request& req, httplib::Response& res)
{
    // A missing parameter and an empty one both read as an empty text. An empty return means that
    // the 400 is already written, so the caller must return without answering again.
    const std::string agent = req.get_param_value("agent_id");
    if (agent.empty())
        StandInHttp::error(res, 400, "agent_id is required");
    return agent;
}

} // namespace

// The three handlers share one order: lock the state, check the sign-in, check the query, answer.
// A signed-out request with a bad query is thus told about the sign-in first. Each handler holds
// its own copy of the state pointer.
void installScheduleRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    server.route("GET", "/api/v2/user/llm-usage", [statePtr](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        if (!StandInHttp::signedInAccount(*statePtr, req, res))
            return;
        const std::string period = req.get_param_value("period");
        // The match is exact and there is no default, so a request without "period" is refused as
        // well.
        if (period != "7d" && period != "30d")
            return StandInHttp::error(res, 400, "period must be 7d or 30d");
        const std::string agent = requiredAgent(req, res);
        if (agent.empty())
            return;
        StandInHttp::json(res, 200,
                          {{QStringLiteral("period"), QString::fromStdString(period)},
                           {QStringLiteral("by_model"), usageOf(QString::fromStdString(agent), period == "7d")}});
    });

    server.route("GET", "/api/v2/scheduled-tasks", [statePtr](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        if (!StandInHttp::signedInAccount(*statePtr, req, res))
            return;
        const QString date = QString::fromStdString(req.get_param_value("date"));
        // Both tests are needed: the pattern insists on four, two and two digits, and the parsed
        // date refuses days that don't exist. "2025-02-30" fits the pattern but is no valid day.
        static const QRegularExpression dayPattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
        if (!dayPattern.match(date).hasMatch() || !day.isValid())
            return StandInHttp::error(res, 400, "date must be a day written yyyy-MM-dd");
        const std::string agent = requiredAgent(req, res);
        if (agent.empty())
            return;
        // Counted from the local date, the same base at() uses, so the offset and the times in the
        // tasks agree: yesterday gives -1, tomorrow 1.
        const int offset = int(QDate::currentDate().daysTo(day));
        StandInHttp::json(res, 200,
                          {{QStringLiteral("date"), date},
                           {QStringLiteral("tasks"), tasksOn(QString::fromStdString(agent), offset)}});
    });

    server.route("GET", "/api/v2/calendar-busy", [statePtr](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        if (!StandInHttp::signedInAccount(*statePtr, req, res))
            return;
        const std::string agent = requiredAgent(req, res);
        if (agent.empty())
            return;
        const auto from = ISOTimestamp::parse(QString::fromStdString(req.get_param_value("from")));
        const auto to = ISOTimestamp::parse(QString::fromStdString(req.get_param_value("to")));
        // Both results are tested before they are dereferenced, so the order of the conditions
        // matters. Equal instants pass. The window is checked here and then goes no further, as
        // busyOf() takes the employee alone.
        if (!from || !to || *to < *from)
            return StandInHttp::error(res, 400, "from and to must be RFC 3339 date-times, from before to");
        StandInHttp::json(res, 200, {{QStringLiteral("blocks"), busyOf(QString::fromStdString(agent))}});
    });
}
