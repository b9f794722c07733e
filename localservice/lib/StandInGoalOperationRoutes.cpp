// A project goal's plan outline, its cycles and its proposed plan of work.

#include "StandInGoalOperationRoutes.h"

#include "LocalServer.h"
#include "StandInProjectRoutes.h"

#include <QDateTime>
#include <QJsonArray>

#include <map>
#include <regex>

using namespace StandInProjects;

namespace {

// Serves the plan outline, the cycles and the plan of work of a project's goals, and applies the
// owner's edits and answers to them. Outline edits are written into the goal itself, while cycles
// and plans live in an OperationStore that is filled from the goal's status the first time each is
// asked for. Handlers find the project or goal and do all their work under the state's mutex,
// which also guards the store. Changes are prepared on copies and written back at the end, so a
// refused request leaves the stored outline or plan as it was.
constexpr qsizetype feedbackLength = 2000;
// The refusal text in `listRuns` spells this limit out, so both must change together.
constexpr int maxLimit = 50;

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// What the stand-in keeps beside the goals: the cycles and plans it made up, per account,
// project and goal.
struct OperationStore {
    using Key = std::tuple<std::string, QString, QString>;
    // An entry is made on the first read and kept from then on, even an empty one: a goal first
    // read while it waits on the owner stays without cycles after its status changes.
    std::map<Key, QJsonArray> runs;
    // Each value is the whole answer of the work-plan GET: the plan together with "decision_mode"
    // and "cooling" beside it.
    std::map<Key, QJsonObject> plans;
};

// The start time follows from the sequence, 8 minus it in hours ago: cycle 4 began 4 hours ago and
// cycle 1 began 7 hours ago. A higher sequence is thus always the later one, and a sequence above
// 8 would lie in the future.
QJsonObject cycle(const QString& goalId, int sequence, const char* status, const char* trigger, const QString& summary,
                  int actions, int verified, double cost)
{
    QJsonObject run{{QStringLiteral("id"), goalId + QStringLiteral("-run-%1").arg(sequence)},
                    {QStringLiteral("goal_id"), goalId},
                    {QStringLiteral("sequence"), sequence},
                    {QStringLiteral("status"), QLatin1String(status)},
                    {QStringLiteral("phase"), QStringLiteral("executing")},
                    {QStringLiteral("trigger"), QLatin1String(trigger)},
                    {QStringLiteral("action_summary"), summary},
                    {QStringLiteral("action_count"), actions},
                    {QStringLiteral("verified_action_count"), verified},
                    {QStringLiteral("cost_usd"), cost},
                    {QStringLiteral("started_at"),
                     QDateTime::currentDateTimeUtc().addSecs(-3600 * (8 - sequence)).toString(Qt::ISODate)}};
    // `qstrcmp` gives 0 for equal texts, so only a running cycle goes without an end. The others
    // end 900 seconds, or 15 minutes, after their start.
    if (qstrcmp(status, "running") != 0)
        run.insert(QStringLiteral("finished_at"),
                   QDateTime::currentDateTimeUtc().addSecs(-3600 * (8 - sequence) + 900).toString(Qt::ISODate));
    return run;
}

// The cycles of a goal, newest first, made up from what the goal is doing.
QJsonArray seededRuns(const QJsonObject& goal)
{
    const QString id = str(goal, "id");
    const QString status = str(goal, "status");
    QJsonArray runs;
    if (status == QLatin1String("waiting_owner"))
        return runs;
    // The cycles are appended from the highest sequence down, because `listRuns` takes the first
    // ones as the latest.
    if (status == QLatin1String("active")) {
        runs.append(cycle(id, 4, "running", "schedule", QStringLiteral("Drafting the Pinterest shop page copy."), 2, 0,
                          0.18));
        QJsonObject failed = cycle(id, 3, "failed", "owner_note",
                                   QStringLiteral("Tried to publish the new product pages."), 3, 1, 0.42);
        // The error code is added outside `cycle`, so only this failed cycle carries the field.
        failed.insert(QStringLiteral("error_code"), QStringLiteral("publish_permission_denied"));
        runs.append(failed);
        runs.append(cycle(id, 2, "succeeded", "schedule",
                          QStringLiteral("Rewrote four product pages and sent them for review."), 5, 5, 1.26));
        runs.append(cycle(id, 1, "succeeded", "goal_started", QStringLiteral("Read the shop and planned the path."), 1,
                          1, 0.31));
        return runs;
    }
    // Any other status, an absent one included, gets these two finished cycles.
    runs.append(cycle(id, 2, "succeeded", "schedule", QStringLiteral("Delivered the result for review."), 4, 3, 0.74));
    runs.append(cycle(id, 1, "succeeded", "goal_started", QStringLiteral("Planned the work."), 1, 1, 0.12));
    return runs;
}

// The texts are read as Latin-1, so they must stay within it; a UTF-8 dash or curly quote here
// would come out as several wrong characters.
QJsonObject item(const char* objective, const char* rationale, const char* kind, const char* label)
{
    return {{QStringLiteral("objective"), QLatin1String(objective)},
            {QStringLiteral("rationale"), QLatin1String(rationale)},
            {QStringLiteral("assignee_kind"), QLatin1String(kind)},
            {QStringLiteral("assignee_label"), QLatin1String(label)}};
}

// The state of a goal's plan of work: a proposal for the first goal that runs, a pause
// after a plan that was sent back for one that waits on the owner, nothing for the others.
QJsonObject seededPlan(const QJsonObject& goal, bool first)
{
    const QString status = str(goal, "status");
    // This waiting plan without steps is what a goal gets when neither case below applies, such as
    // a second active goal.
    QJsonObject plan{{QStringLiteral("status"), QStringLiteral("waiting")},
                     {QStringLiteral("updated_at"), now()},
                     {QStringLiteral("items"), QJsonArray()}};
    bool cooling = false;
    if (status == QLatin1String("active") && first) {
        plan.insert(QStringLiteral("status"), QStringLiteral("proposed"));
        plan.insert(QStringLiteral("items"),
                    QJsonArray{item("Publish eight glaze-and-kiln posts", "Search traffic for stoneware is steady.",
                                    "agent", "Mira"),
                               item("Run a Pinterest catalogue for the mug range",
                                    "Pinterest buyers of home goods are ready to order.", "playbook", "Pinterest manager"),
                               item("Answer wholesale enquiries within a day", "", "hire", "Sales assistant")});
    } else if (status == QLatin1String("waiting_owner")) {
        // The status, the end of the pause and the "cooling" flag are set together, just as a
        // dismissal does in `answerPlan`.
        plan.insert(QStringLiteral("status"), QStringLiteral("dismissed"));
        plan.insert(QStringLiteral("cooldown_until"), QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate));
        cooling = true;
    }
    return {{QStringLiteral("decision_mode"), QStringLiteral("owner")},
            {QStringLiteral("plan"), plan},
            {QStringLiteral("cooling"), cooling}};
}

// A request for one goal of a project, with the lock held.
struct RequestedGoal {
    std::string accountId;
    QString slug;
    // Points into the shared state, so it must not be kept after the lock is released.
    StandInProject* project = nullptr;
    // The goal's place in the project's list. It holds only while the list keeps its order, since
    // a goal put in front shifts the others by one.
    qsizetype index = -1;
    // A copy of the goal; changes to it reach the project only through `store()`.
    QJsonObject goal;

    OperationStore::Key key() const { return {accountId, slug, str(goal, "id")}; }
    void store() { project->data.goals.replace(index, goal); }
};

// Validates and applies the request entry by entry on a local outline. Every refusal returns
// before `store()`, so one bad entry at the end also undoes the good ones before it.
void editOutline(RequestedGoal& g, const QJsonObject& body, httplib::Response& res)
{
    if (isFinishedGoal(g.goal))
        return refuse(res, 409, "goal_already_terminal", QStringLiteral("This goal has ended; its path cannot change."));
    // The raw values are kept because an absent list is fine while a null or a text is refused;
    // after `toArray()` all of these would look like an empty list.
    const QJsonValue stagesValue = body.value(QLatin1String("stages"));
    const QJsonValue addValue = body.value(QLatin1String("add"));
    if ((!stagesValue.isUndefined() && !stagesValue.isArray()) || (!addValue.isUndefined() && !addValue.isArray()))
        return refuse(res, 400, "invalid_body", QStringLiteral("\"stages\" and \"add\" are lists."));
    const QJsonArray stages = stagesValue.toArray();
    const QJsonArray add = addValue.toArray();
    if (stages.isEmpty() && add.isEmpty())
        return refuse(res, 400, "nothing_to_change", QStringLiteral("Nothing to change."));
    QJsonArray outline = g.goal.value(QLatin1String("plan_outline")).toArray();
    for (const QJsonValue& value : stages) {
        const QJsonObject entry = value.toObject();
        const QJsonValue key = entry.value(QLatin1String("key"));
        const QJsonValue title = entry.value(QLatin1String("title"));
        const QJsonValue drop = entry.value(QLatin1String("drop"));
        // A "drop" of false is refused too, not taken as "keep". An entry that is no object reads
        // as an empty one and fails here for want of a key.
        if (!key.isString() || (!title.isUndefined() && (!title.isString() || title.toString().trimmed().isEmpty()))
            || (!drop.isUndefined() && drop != QJsonValue(true)))
            return refuse(res, 400, "invalid_stage", QStringLiteral("Each stage names its key and what changes."));
        // The search runs to the end, so if two stages shared a key the last would be taken.
        qsizetype at = -1;
        for (qsizetype i = 0; i < outline.size(); ++i)
            if (str(outline.at(i).toObject(), "key") == key.toString())
                at = i;
        if (at < 0)
            return refuse(res, 404, "stage_not_found", QStringLiteral("That step is not on this goal's path."));
        QJsonObject stage = outline.at(at).toObject();
        // The state is read from the outline being edited, so earlier entries of the same request
        // count: dropping a stage and then rewording it in a second entry is refused, and the drop
        // is not stored either.
        if (str(stage, "state") != QLatin1String("pending"))
            return refuse(res, 409, "stage_not_pending", QStringLiteral("“%1” has already started.").arg(str(stage, "title")));
        // One entry may both reword and drop a stage; the dropped stage then keeps the new title.
        if (title.isString())
            stage.insert(QStringLiteral("title"), title.toString().trimmed());
        if (drop == QJsonValue(true)) {
            stage.insert(QStringLiteral("state"), QStringLiteral("dropped"));
            // A missing, empty or non-text reason becomes "owner_removed".
            stage.insert(QStringLiteral("dropped_reason"), str(entry, "dropped_reason").isEmpty()
                                                               ? QStringLiteral("owner_removed")
                                                               : str(entry, "dropped_reason"));
        }
        outline.replace(at, stage);
    }
    // Added steps join the last wave of the path. Stages in waves 1, 1 and 3 give 3, dropped
    // stages count as well, and an empty outline gives 0.
    qint64 wave = 0;
    for (const QJsonValue& stage : std::as_const(outline))
        wave = std::max<qint64>(wave, stage.toObject().value(QLatin1String("wave")).toInteger());
    // The added steps of one request share that wave and keep the order in which they were sent.
    for (const QJsonValue& value : add) {
        const QString title = str(value.toObject(), "title").trimmed();
        if (title.isEmpty())
            return refuse(res, 400, "invalid_step", QStringLiteral("A new step needs its wording."));
        outline.append(QJsonObject{{QStringLiteral("key"), QStringLiteral("owner_") + newHex(6)},
                                   {QStringLiteral("title"), title},
                                   {QStringLiteral("wave"), wave},
                                   {QStringLiteral("why"), QString()},
                                   {QStringLiteral("source"), QStringLiteral("owner")},
                                   {QStringLiteral("state"), QStringLiteral("pending")}});
    }
    g.goal.insert(QStringLiteral("plan_outline"), outline);
    // A goal without a version counts as 0, so its first edit makes it 1. The number rises once
    // per request, however many stages changed.
    g.goal.insert(QStringLiteral("version"), g.goal.value(QLatin1String("version")).toInteger() + 1);
    g.goal.insert(QStringLiteral("updated_at"), now());
    // Has to follow the last insert, because it copies the goal as it stands now into the project.
    g.store();
    StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("plan_outline"), outline}});
}

// Whether the goal is the project's first running goal: that one proposes a plan.
bool isFirstRunning(const QJsonArray& goals, const QString& id)
{
    // The loop ends at the first active goal, whichever it is. With a waiting goal, then active A,
    // then active B, the answer is true for A and false for B.
    for (const QJsonValue& goal : goals)
        if (str(goal.toObject(), "status") == QLatin1String("active"))
            return str(goal.toObject(), "id") == id;
    return false;
}

// Returns the stored plan, seeding it on first use. The reference stays valid while other plans
// are added, because a std::map does not move its entries. Whether the goal is the first running
// one is settled at that moment and not looked at again.
QJsonObject& planOf(OperationStore& store, const RequestedGoal& g)
{
    auto [it, added] = store.plans.try_emplace(g.key());
    if (added)
        it->second = seededPlan(g.goal, isFirstRunning(g.project->data.goals, str(g.goal, "id")));
    return it->second;
}

void answerPlan(OperationStore& store, RequestedGoal& g, const QJsonObject& body, httplib::Response& res)
{
    // Seeding happens here too, so a plan can be answered without having been read first.
    QJsonObject& state = planOf(store, g);
    // `state` is the stored entry but `plan` is a copy. The refusals below can therefore return
    // midway without a trace, as long as nothing is inserted into `state` before the checks of its
    // branch are done.
    QJsonObject plan = state.value(QLatin1String("plan")).toObject();
    const QString action = str(body, "action");
    if (action != QLatin1String("accepted") && action != QLatin1String("dismissed")
        && action != QLatin1String("let_them_decide"))
        return refuse(res, 400, "invalid_action", QStringLiteral("Expected \"accepted\", \"dismissed\" or \"let_them_decide\"."));
    // Each of the three answers moves the plan out of "proposed", so a second answer ends here
    // with 409.
    if (str(plan, "status") != QLatin1String("proposed"))
        return refuse(res, 409, "plan_not_proposed", QStringLiteral("There is no proposed plan to answer."));
    QJsonArray items = plan.value(QLatin1String("items")).toArray();
    if (action == QLatin1String("accepted")) {
        const QJsonValue edits = body.value(QLatin1String("items"));
        // Without "items" the plan is accepted as proposed.
        if (!edits.isUndefined()) {
            const QJsonArray list = edits.toArray();
            // Edits are matched to steps by position alone, so the counts must agree: two items
            // for a plan of three steps are refused. The type is checked as well because a value
            // that is no list reads as an empty one.
            if (!edits.isArray() || list.size() != items.size())
                return refuse(res, 400, "items_mismatch", QStringLiteral("Send one item per step of the plan."));
            for (qsizetype i = 0; i < list.size(); ++i) {
                const QJsonValue objective = list.at(i).toObject().value(QLatin1String("objective"));
                if (!objective.isString())
                    return refuse(res, 400, "items_mismatch", QStringLiteral("Each item holds its objective."));
                // A blank objective leaves the proposed wording in place, so the client can send
                // an empty text for each step it did not touch.
                if (!objective.toString().trimmed().isEmpty()) {
                    QJsonObject step = items.at(i).toObject();
                    step.insert(QStringLiteral("objective"), objective.toString().trimmed());
                    items.replace(i, step);
                }
            }
        }
        plan.insert(QStringLiteral("items"), items);
        plan.insert(QStringLiteral("status"), QStringLiteral("accepted"));
    } else if (action == QLatin1String("dismissed")) {
        const QJsonValue feedback = body.value(QLatin1String("feedback"));
        if (!feedback.isUndefined() && !feedback.isString())
            return refuse(res, 400, "invalid_body", QStringLiteral("\"feedback\" is a text."));
        // The size is counted in UTF-16 units and before any trimming: 2000 passes and 2001 is
        // refused, and a character outside the basic plane, such as most emoji, counts as two.
        if (feedback.toString().size() > feedbackLength)
            return refuse(res, 400, "feedback_too_long", QStringLiteral("Keep the note under 2,000 characters."));
        plan.insert(QStringLiteral("status"), QStringLiteral("dismissed"));
        plan.insert(QStringLiteral("cooldown_until"), QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate));
        // "cooling" sits beside the plan and not in it, so it goes into the stored state directly;
        // the pause's end travels with the plan.
        state.insert(QStringLiteral("cooling"), true);
    } else {
        // Handing over the decision also changes the goal's decision mode from "owner" to "auto".
        plan.insert(QStringLiteral("status"), QStringLiteral("delegated"));
        state.insert(QStringLiteral("decision_mode"), QStringLiteral("auto"));
    }
    plan.insert(QStringLiteral("updated_at"), now());
    // Puts the edited copy back into the store; without this line the answer would be confirmed
    // but the plan would still read as proposed.
    state.insert(QStringLiteral("plan"), plan);
    StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}});
}

void listRuns(OperationStore& store, const std::string& accountId, const QString& slug, StandInProject& project,
              const httplib::Request& req, httplib::Response& res)
{
    const QString ids = QString::fromStdString(req.get_param_value("ids"));
    // A request with several problems is told about the ids first and the limit second.
    if (!req.has_param("ids") || ids.trimmed().isEmpty())
        return refuse(res, 400, "missing_ids", QStringLiteral("Name the goals in \"ids\"."));
    // An empty or partly numeric limit such as "10x" leaves `ok` false, so it is refused like 0 or
    // 51. There is no default limit.
    bool ok = false;
    const int limit = QString::fromStdString(req.get_param_value("limit")).toInt(&ok);
    if (!req.has_param("limit") || !ok || limit < 1 || limit > maxLimit)
        return refuse(res, 400, "invalid_limit", QStringLiteral("\"limit\" is a whole number from 1 to 50."));
    QJsonObject byGoal;
    // Empty parts are skipped, so "a,,b" names two goals, and an "ids" of nothing but commas gives
    // an empty "runs" object.
    for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // An id that matches no goal is passed over, so one outdated id does not spoil the answer
        // for the others.
        const qsizetype index = goalIndex(project.data.goals, id);
        if (index < 0)
            continue;
        auto [it, added] = store.runs.try_emplace(OperationStore::Key{accountId, slug, id});
        if (added)
            it->second = seededRuns(project.data.goals.at(index).toObject());
        if (it->second.isEmpty())
            continue;
        QJsonArray latest;
        // The front of the list holds the newest cycles: with four stored and a limit of 2, cycles
        // 4 and 3 are sent. The smaller of the two numbers keeps the index within the list.
        for (qsizetype i = 0; i < std::min<qsizetype>(limit, it->second.size()); ++i)
            latest.append(it->second.at(i));
        byGoal.insert(id, latest);
    }
    StandInHttp::json(res, 200, {{QStringLiteral("runs"), byGoal}});
}

} // namespace

void installGoalOperationRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    static const std::string outlinePattern = "/api/v2/projects/([^/]+)/goals/([^/]+)/plan-outline";
    static const std::string planPattern = "/api/v2/projects/([^/]+)/goals/([^/]+)/work-plan";
    // The run handler uses this without capturing it, which works only because it is static. The
    // same text serves for matching the route and for reading the slug.
    static const std::string runsPattern = "/api/v2/projects/([^/]+)/goal-runs";
    // Shared by the handlers, which keep it alive after this function returns. It has no lock of
    // its own, so it may be touched only while the state's mutex is held.
    auto store = std::make_shared<OperationStore>();

    // The signed-in account's goal named by the path, under the lock.
    auto withGoal = [statePtr](const std::string& pattern, bool needsBody, auto handle) {
        // Everything is captured by value, because the returned handler outlives this call.
        return [statePtr, pattern, needsBody, handle](const httplib::Request& req, httplib::Response& res) {
            StandInState& state = *statePtr;
            // Held until `handle` has returned, which keeps the project pointer and the goal's
            // index valid meanwhile.
            std::lock_guard lock(state.mutex);
            const auto path = requestedGoal(state, pattern, req, res);
            if (!path)
                return;
            const auto body = StandInHttp::body(req);
            // Checked after the path, so a request that fails on both is answered for its path.
            if (needsBody && !body)
                return refuse(res, 400, "invalid_body", QStringLiteral("Expected a JSON object."));
            StandInProject& project = *path->found.project;
            RequestedGoal goal{path->found.account->id, QString::fromStdString(path->match[1].str()), &project,
                               path->index, project.data.goals.at(path->index).toObject()};
            // Routes that need no body get an empty object when there is none.
            handle(body.value_or(QJsonObject()), goal, res);
        };
    };

    server.route("PATCH", outlinePattern,
                 withGoal(outlinePattern, true, [](const QJsonObject& body, RequestedGoal& goal, auto& res) {
                     editOutline(goal, body, res);
                 }));
    server.route("GET", planPattern,
                 withGoal(planPattern, false, [store](const QJsonObject&, RequestedGoal& goal, auto& res) {
                     StandInHttp::json(res, 200, planOf(*store, goal));
                 }));
    server.route("POST", planPattern,
                 withGoal(planPattern, true, [store](const QJsonObject& body, RequestedGoal& goal, auto& res) {
                     answerPlan(*store, goal, body, res);
                 }));
    // This path names no goal, so the handler takes the lock and finds the project itself instead
    // of going through `withGoal`.
    server.route("GET", runsPattern, [statePtr, store](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const auto found = requestedProject(state, runsPattern, req, res);
        if (!found)
            return;
        listRuns(*store, found->account->id, QString::fromStdString(StandInHttp::capture(req, runsPattern)),
                 *found->project, req, res);
    });
}
