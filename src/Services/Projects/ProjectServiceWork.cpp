// The project service's requests on goals, the task board, the activity feed and spend.
#include "Services/Projects/ProjectService.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Goals/ProjectGoalCreateResponse.h"
#include "Models/Projects/ProjectTasksResponse.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"

namespace {

// Used for both reading and adding goals, so the two requests can't drift apart.
QString goalsPath(QStringView slug)
{
    return ProjectService::projectPath(slug) + QStringLiteral("/goals");
}

// The bare path serves the board and new tasks; patchTask appends a task id to it.
QString tasksPath(QStringView slug)
{
    return ProjectService::projectPath(slug) + QStringLiteral("/tasks");
}

// The board in a change's reply. A reply that is not a readable board fails: the change
// went through, but the caller keeps the board it shows rather than taking an empty one.
QList<ProjectTask> changedBoard(const QByteArray& reply)
{
    // Covers both malformed JSON and JSON of the wrong shape, replacing either error with one
    // message. Exceptions of other types pass through unchanged.
    try {
        return ProjectTasksResponse::fromJson(Json::parseDocument(reply)).tasks;
    } catch (const DecodeError&) {
        throw DecodeError(QStringLiteral("Could not read the task board after the change."));
    }
}

} // namespace

QCoro::Task<ProjectGoalsResponse> ProjectService::goals(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<ProjectGoalsResponse>(goalsPath(slug), QueryItems(), cancel);
    const ProjectGoalsResponse reply = co_await request;
    co_return reply;
}

QCoro::Task<ProjectGoal> ProjectService::addGoal(QString slug, QString objective,
                                                 std::optional<ProjectAssignee> assignee,
                                                 CancellationToken cancel) const
{
    // One branch or the other always runs, so an assignee is stated either way. Without one, the
    // objective "Ship" gives {"objective": "Ship", "assignee_kind": "project"}.
    JSONObject body{{QStringLiteral("objective"), objective}};
    if (assignee)
        assignee->addTo(body);
    else
        body.insert(QStringLiteral("assignee_kind"), QStringLiteral("project")); // a goal of the whole project
    // Uses the longer goal timeout held by this object, where the other requests in this unit give
    // none of their own.
    auto request = m_api->postJSON<ProjectGoalCreateResponse>(goalsPath(slug), std::move(body), m_addGoalTimeout,
                                                              cancel);
    const ProjectGoalCreateResponse reply = co_await request;
    // The reply is a wrapper around the goal, and only the goal itself is returned.
    co_return reply.goal;
}

QCoro::Task<QList<ProjectTask>> ProjectService::tasks(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<ProjectTasksResponse>(tasksPath(slug), QueryItems(), cancel);
    const ProjectTasksResponse reply = co_await request;
    co_return reply.tasks;
}

QCoro::Task<QList<ProjectTask>> ProjectService::addTask(QString slug, QString text,
                                                        std::optional<ProjectAssignee> assignee,
                                                        CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("text"), text}};
    // A missing assignee adds no key at all here. That differs from addGoal, which sends
    // "project", and from assignTask, which sends "none", so the three branches can't be merged
    // into one helper as they stand.
    if (assignee)
        assignee->addTo(body);
    auto request = m_api->postJSON<ProjectTasksResponse>(tasksPath(slug), std::move(body), std::nullopt, cancel);
    const ProjectTasksResponse reply = co_await request;
    co_return reply.tasks;
}

// The shared path of setTaskStatus and assignTask, which differ only in the body they pass. It
// asks for raw bytes instead of a typed reply so that changedBoard can decide what an unreadable
// answer means.
QCoro::Task<QList<ProjectTask>> ProjectService::patchTask(QString slug, QString taskId, JSONObject body,
                                                          CancellationToken cancel) const
{
    // The id is encoded on its own before being joined, so the slash added here is the only
    // separator between "tasks" and the id.
    auto request = m_api->patchJSONRaw(tasksPath(slug) + QLatin1Char('/') + pathSegment(taskId), std::move(body),
                                       cancel);
    QByteArray reply = co_await request;
    // changedBoard runs only after the PATCH has been answered, so a DecodeError from it doesn't
    // mean the card is unchanged. Repeating the call would send the change again.
    co_return co_await APIClient::readInBackground(std::move(reply), &changedBoard, cancel);
}

QCoro::Task<QList<ProjectTask>> ProjectService::setTaskStatus(QString slug, QString taskId, QString status,
                                                              CancellationToken cancel) const
{
    // The status is sent as given, with no check against known values.
    return patchTask(std::move(slug), std::move(taskId), JSONObject{{QStringLiteral("status"), status}},
                     std::move(cancel));
}

QCoro::Task<QList<ProjectTask>> ProjectService::assignTask(QString slug, QString taskId,
                                                           std::optional<ProjectAssignee> assignee,
                                                           CancellationToken cancel) const
{
    // Starts empty because exactly one branch fills it: an empty PATCH body would not say that the
    // card is to be unassigned.
    JSONObject body;
    if (assignee)
        assignee->addTo(body);
    else
        body.insert(QStringLiteral("assignee_kind"), QStringLiteral("none")); // unassigns the card
    return patchTask(std::move(slug), std::move(taskId), std::move(body), std::move(cancel));
}

QCoro::Task<ProjectEventsResponse> ProjectService::events(QString slug, std::optional<qint64> before,
                                                          CancellationToken cancel) const
{
    QueryItems query;
    // Tests whether a cursor was given, not its value, so 0 is still sent as before=0.
    // QString::number works on the 64-bit integer directly: 9007199254740993 keeps its last digit,
    // which a trip through a double would lose.
    if (before)
        query.append({QStringLiteral("before"), QString::number(*before)});
    auto request = m_api->get<ProjectEventsResponse>(projectPath(slug) + QStringLiteral("/events"), std::move(query),
                                                     cancel);
    const ProjectEventsResponse reply = co_await request;
    // The page is returned whole, so the caller picks the cursor for the next call; nothing about
    // paging is remembered here.
    co_return reply;
}

QCoro::Task<ProjectUsage> ProjectService::usage(QString slug, CancellationToken cancel) const
{
    // No query is sent, so the period covered is the service's choice, not the caller's.
    auto request = m_api->get<ProjectUsage>(projectPath(slug) + QStringLiteral("/usage"), QueryItems(), cancel);
    const ProjectUsage reply = co_await request;
    co_return reply;
}
