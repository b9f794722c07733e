// A project's shelf of delivered artifacts, what its sites' forms collect, its health summary
// and who of it is busy.

#include "StandInProjectHealthRoutes.h"

#include "LocalServer.h"
#include "StandInProjectRoutes.h"

#include <QDateTime>
#include <QJsonArray>

using namespace StandInProjects;

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Compares the url exactly and returns the first match, or -1 when there is none. Callers must
// check for that before indexing.
qsizetype artifactIndex(const QJsonArray& shelf, const QString& url)
{
    for (qsizetype i = 0; i < shelf.size(); ++i)
        if (str(shelf[i].toObject(), "url") == url)
            return i;
    return -1;
}

// Expects a lower-cased status, which healthOf prepares.
bool achieved(const QString& status)
{
    return status == QLatin1String("achieved") || status == QLatin1String("reached")
        || status == QLatin1String("completed");
}

QJsonObject healthOf(const StandInProject& project)
{
    const StandInProject::Data& data = project.data;
    qint64 active = 0;
    qint64 reached = 0;
    // Active is whatever is neither achieved nor stopped or failed, so a goal that is paused,
    // planning or awaiting review counts as active.
    for (const auto& value : data.goals) {
        const QString status = str(value.toObject(), "status").toLower();
        if (achieved(status))
            ++reached;
        else if (status != QLatin1String("stopped") && status != QLatin1String("failed"))
            ++active;
    }
    qint64 open = 0;
    qint64 stuck = 0;
    QJsonObject lastResult;
    for (const auto& value : data.tasks) {
        const QJsonObject task = value.toObject();
        const QString status = str(task, "status");
        // A failed task is stuck and open at once, because the next check leaves out only done and
        // cancelled ones. Running, failed and done together give open 2 and stuck 1.
        if (status == QLatin1String("failed"))
            ++stuck;
        if (status != QLatin1String("done") && status != QLatin1String("cancelled"))
            ++open;
        // The first finished task with a result wins and later ones are passed over, so the order
        // of the list decides; no dates are compared.
        if (lastResult.isEmpty() && status == QLatin1String("done") && !str(task, "result_md").isEmpty())
            lastResult = {{QStringLiteral("task_id"), str(task, "id")},
                          {QStringLiteral("text"), str(task, "result_md")},
                          {QStringLiteral("delivered_at"), str(task, "updated_at")}};
    }
    // A project without settings or without this key reads as 0, which stands for no budget.
    const double budget = project.record.value(QLatin1String("settings")).toObject()
                              .value(QLatin1String("project_budget_usd_month")).toDouble();
    const double spent = data.spentUsd;
    // With no budget the ratio is 0 and all three flags are false, which also avoids dividing by
    // zero. With a budget of 100, spending 80 sets "warn", 100 adds "exceeded", and only more than
    // 100 adds "blocked".
    QJsonObject health{
        {QStringLiteral("goals"), QJsonObject{{QStringLiteral("active"), active}, {QStringLiteral("achieved"), reached}}},
        {QStringLiteral("tasks"), QJsonObject{{QStringLiteral("open"), open}, {QStringLiteral("stuck"), stuck}}},
        {QStringLiteral("spend"), QJsonObject{{QStringLiteral("spent_usd"), spent},
                                              {QStringLiteral("budget_usd"), budget},
                                              {QStringLiteral("ratio"), budget > 0 ? spent / budget : 0.0},
                                              {QStringLiteral("warn"), budget > 0 && spent >= 0.8 * budget},
                                              {QStringLiteral("exceeded"), budget > 0 && spent >= budget},
                                              {QStringLiteral("blocked"), budget > 0 && spent > budget}}},
        {QStringLiteral("as_of"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
    // Left out when no task qualifies, rather than sent as an empty object.
    if (!lastResult.isEmpty())
        health.insert(QStringLiteral("last_result"), lastResult);
    return health;
}

// One row of the activity answer. Everyone who comes in through the same team shares its member
// id, so only the agent id tells them apart.
struct Person {
    QString memberId;
    QString agentId;
    QString teamSlug; // empty for a direct employee
};

// Works in two passes: it first turns the members into single people, then gives each exactly one
// state. Waiting for the owner goes before working, and working before idle.
QJsonObject activityOf(const StandInProject& project, const StandInDirectory& dir)
{
    QList<Person> people;
    for (const auto& value : project.members) {
        const QJsonObject member = value.toObject();
        // A team member stands for its whole roster: a team of three gives three rows. Any other
        // kind is taken as a single agent, with an empty slug.
        if (str(member, "member_kind") == QLatin1String("team")) {
            const QString slug = str(member, "team_slug");
            for (const auto& person : teamRoster(dir, slug).members)
                people.append({str(member, "id"), str(person.toObject(), "id"), slug});
        } else {
            people.append({str(member, "id"), str(member, "agent_id"), QString()});
        }
    }
    qint64 working = 0;
    qint64 waiting = 0;
    qint64 idle = 0;
    QJsonArray rows;
    // The const view keeps the loop from detaching the list, which would copy it.
    for (const Person& person : std::as_const(people)) {
        // Starts as a complete idle row, and the searches below overwrite only what differs. The
        // two times are fixed values, the same for everyone.
        QJsonObject row{{QStringLiteral("key"), QStringLiteral("idle")},
                        {QStringLiteral("kind"), QStringLiteral("idle")},
                        {QStringLiteral("subject"), QString()},
                        {QStringLiteral("agent_id"), person.agentId},
                        {QStringLiteral("member_id"), person.memberId},
                        {QStringLiteral("member_kind"), person.teamSlug.isEmpty() ? QStringLiteral("agent")
                                                                                    : QStringLiteral("team")},
                        {QStringLiteral("needs_you"), false},
                        {QStringLiteral("scope"), QStringLiteral("project")},
                        {QStringLiteral("last_active_at"), QStringLiteral("2025-03-07T08:55:00Z")},
                        {QStringLiteral("next_run_at"), QStringLiteral("2030-01-08T14:00:00Z")},
                        // Every row names all thirteen keys, as the service's do: a subject and a team
                        // it does not have are null.
                        {QStringLiteral("subject_id"), QJsonValue::Null},
                        {QStringLiteral("team_slug"), QJsonValue::Null}};
        if (!person.teamSlug.isEmpty())
            row.insert(QStringLiteral("team_slug"), person.teamSlug);
        // Looks for a goal this person owns that awaits review. The first in the list is taken,
        // and it decides the row even if the person also has a running task.
        for (const auto& value : project.data.goals) {
            const QJsonObject goal = value.toObject();
            const QJsonObject owner = goal.value(QLatin1String("owner")).toObject();
            if (str(goal, "status").toLower() == QLatin1String("awaiting_review") && str(owner, "id") == person.agentId) {
                row.insert(QStringLiteral("key"), QStringLiteral("waiting"));
                row.insert(QStringLiteral("kind"), QStringLiteral("goal"));
                row.insert(QStringLiteral("subject"), str(goal, "objective"));
                row.insert(QStringLiteral("subject_id"), str(goal, "id"));
                row.insert(QStringLiteral("needs_you"), true);
                break;
            }
        }
        // "needs_you" is set only by the goal search, so here it tells whether that search found
        // something. Without this check a running task would overwrite the waiting state.
        if (!row.value(QLatin1String("needs_you")).toBool()) {
            for (const auto& value : project.data.tasks) {
                const QJsonObject task = value.toObject();
                // A task belongs to a person directly or through their team. One running task
                // given to a team of three therefore shows all three as working, except those
                // already waiting.
                const bool theirs = str(task, "assignee_id") == person.agentId
                    || (!person.teamSlug.isEmpty() && str(task, "assignee_kind") == QLatin1String("team")
                        && str(task, "assignee_id") == person.teamSlug);
                if (theirs && str(task, "status") == QLatin1String("running")) {
                    row.insert(QStringLiteral("key"), QStringLiteral("working"));
                    row.insert(QStringLiteral("kind"), QStringLiteral("task"));
                    row.insert(QStringLiteral("subject"), str(task, "text"));
                    row.insert(QStringLiteral("subject_id"), str(task, "id"));
                    break;
                }
            }
        }
        // Read back from the finished row, so the counters cannot disagree with what the row says.
        const QString key = str(row, "key");
        // Idle rows go without "since"; for the others it is a fixed time.
        if (key != QLatin1String("idle"))
            row.insert(QStringLiteral("since"), QStringLiteral("2025-03-07T08:40:00Z"));
        if (key == QLatin1String("working"))
            ++working;
        else if (key == QLatin1String("waiting"))
            ++waiting;
        else
            ++idle;
        rows.append(row);
    }
    // Each person adds to exactly one counter, so working, waiting and idle add up to the total.
    // The other counters are constant zeros and "teams" is always empty, as no row takes those
    // states.
    return {{QStringLiteral("agents"), rows},
            {QStringLiteral("teams"), QJsonArray()},
            {QStringLiteral("summary"), QJsonObject{{QStringLiteral("working"), working},
                                                    {QStringLiteral("waiting"), waiting},
                                                    {QStringLiteral("queued"), 0},
                                                    {QStringLiteral("scheduled"), 0},
                                                    {QStringLiteral("paused"), 0},
                                                    {QStringLiteral("idle"), idle},
                                                    {QStringLiteral("total"), rows.size()}}}};
}

} // namespace

void installProjectHealthRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // Saves each route from passing the state pointer itself; finding the project is left to
    // projectRoute.
    auto withProject = [statePtr](const std::string& pattern, auto handle) {
        return projectRoute(statePtr, pattern, handle);
    };
    // Shared by the GET, PATCH and DELETE routes below, which differ only in the method.
    static const std::string artifactsPattern = "/api/v2/projects/([^/]+)/artifacts";
    static const std::string healthPattern = "/api/v2/projects/([^/]+)/health";
    static const std::string activityPattern = "/api/v2/projects/([^/]+)/activity";
    static const std::string siteCollectionsPattern = "/api/v2/projects/([^/]+)/site-collections";

    server.route("GET", artifactsPattern, withProject(artifactsPattern, [](const auto&, auto& res, const RequestedProject& p) {
        StandInHttp::json(res, 200, {{QStringLiteral("artifacts"), p.project->data.artifacts}});
    }));

    server.route("PATCH", artifactsPattern, withProject(artifactsPattern, [](const auto& req, auto& res, const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        // The order matters: the body may be absent, and it is looked into only once it is known
        // to be there.
        if (!body || !body->value(QLatin1String("url")).isString())
            return StandInHttp::error(res, 400, "Send the artifact's url and its new title.");
        const QJsonValue title = body->value(QLatin1String("title"));
        // Tested on the trimmed text, so a title of blanks is refused before the shelf is touched.
        if (!title.isString() || title.toString().trimmed().isEmpty())
            return StandInHttp::error(res, 400, "The title must be a text that is not blank.");
        // A reference and not a copy, so that the change reaches the project.
        QJsonArray& shelf = p.project->data.artifacts;
        const qsizetype at = artifactIndex(shelf, str(*body, "url"));
        if (at < 0)
            return StandInHttp::error(res, 404, "Artifact not found");
        QJsonObject artifact = shelf[at].toObject();
        // The title is stored trimmed, under "name"; the artifact's other keys stay as they are.
        artifact.insert(QStringLiteral("name"), title.toString().trimmed());
        // artifact is a copy, so without this line the reply would show the new name while the
        // shelf kept the old one.
        shelf[at] = artifact;
        StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("artifact"), artifact}});
    }));

    server.route("DELETE", artifactsPattern, withProject(artifactsPattern, [](const auto& req, auto& res, const RequestedProject& p) {
        QJsonArray& shelf = p.project->data.artifacts;
        // The url comes from the query here, not from a body. A request without it gets -1 and the
        // same 404 as an unknown url.
        const qsizetype at = req.has_param("url")
            ? artifactIndex(shelf, QString::fromStdString(req.get_param_value("url")))
            : -1;
        if (at < 0)
            return StandInHttp::error(res, 404, "Artifact not found");
        // Takes away one entry, the first with that url; the ones after it move up.
        shelf.removeAt(at);
        StandInHttp::ok(res);
    }));

    server.route("GET", siteCollectionsPattern, withProject(siteCollectionsPattern, [](const auto&, auto& res, const RequestedProject& p) {
        StandInHttp::json(res, 200, {{QStringLiteral("collections"), p.project->data.siteCollections}});
    }));

    server.route("GET", healthPattern, withProject(healthPattern, [](const auto&, auto& res, const RequestedProject& p) {
        StandInHttp::json(res, 200, healthOf(*p.project));
    }));

    // Unlike the other routes this one also needs the directory, from which activityOf reads the
    // team rosters.
    server.route("GET", activityPattern, withProject(activityPattern, [](const auto&, auto& res, const RequestedProject& p) {
        StandInHttp::json(res, 200, activityOf(*p.project, *p.dir));
    }));
}
