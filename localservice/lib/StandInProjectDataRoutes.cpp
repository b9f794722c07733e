// What a project holds and does: goals, tasks, the activity feed, spend, materials,
// memory and knowledge-table rows.

#include "StandInProjectDataRoutes.h"

#include "LocalServer.h"
#include "StandInProjectRoutes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <set>

using namespace StandInProjects;

namespace {

constexpr int eventsPage = 15;
constexpr qsizetype textLength = 2000;
constexpr int maxUploadFiles = 20;
constexpr size_t maxUploadBytes = 10 * 1024 * 1024;
constexpr int maxRowsLimit = 200;
constexpr int defaultRowsLimit = 50;
// The first event of a project that has none yet.
constexpr qint64 firstEventId = 1874201338700000001;

const std::set<QString> taskStatuses{QStringLiteral("backlog"), QStringLiteral("pending"), QStringLiteral("running"),
                                     QStringLiteral("done"), QStringLiteral("cancelled")};
const std::set<QString> memoryBlocks{QStringLiteral("shared_md"), QStringLiteral("decisions_md"),
                                     QStringLiteral("glossary_md")};
// Programs and scripts are not kept among a project's materials.
const std::set<QString> refusedExtensions{QStringLiteral("exe"), QStringLiteral("msi"), QStringLiteral("bat"),
                                          QStringLiteral("cmd"), QStringLiteral("com"), QStringLiteral("scr"),
                                          QStringLiteral("sh"), QStringLiteral("app"), QStringLiteral("dmg")};

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

bool isArchived(const StandInProject& project)
{
    return str(project.record, "status") == QLatin1String("archived");
}

// --- Seed ----------------------------------------------------------------------------------

// A pending review's deadline as hours from now, written as the service writes it.
QJsonArray goalsFromSeed(const QJsonArray& goals)
{
    QJsonArray out;
    for (const auto& value : goals) {
        QJsonObject goal = value.toObject();
        QJsonObject review = goal.value(QLatin1String("pending_review")).toObject();
        if (review.contains(QLatin1String("review_deadline_in_hours"))) {
            const qint64 hours = review.take(QLatin1String("review_deadline_in_hours")).toInteger();
            review.insert(QStringLiteral("review_deadline"),
                          QDateTime::currentDateTimeUtc().addSecs(hours * 3600).toString(Qt::ISODate));
            goal.insert(QStringLiteral("pending_review"), review);
        }
        out.append(goal);
    }
    return out;
}

void seedProjectData(StandInState& state)
{
    std::lock_guard lock(state.mutex);
    for (const auto& value : seededAccounts(state.seed, QLatin1String("project_data"), "seed-projectdata.json")) {
        const QJsonObject entry = value.toObject();
        const auto account = state.accounts.find(StandInState::lower(str(entry, "email").toStdString()));
        if (account == state.accounts.end())
            continue;
        const QJsonObject byProject = entry.value(QLatin1String("project_data")).toObject();
        for (StandInProject& project : state.projects[account->second.id]) {
            const QJsonObject seeded = byProject.value(str(project.record, "slug")).toObject();
            if (seeded.isEmpty())
                continue;
            const QJsonObject memory = seeded.value(QLatin1String("memory")).toObject();
            StandInProject::Data& data = project.data;
            data.goals = goalsFromSeed(seeded.value(QLatin1String("goals")).toArray());
            data.tasks = seeded.value(QLatin1String("tasks")).toArray();
            data.events = seeded.value(QLatin1String("events")).toArray();
            data.spentUsd = seeded.value(QLatin1String("spent_usd")).toDouble();
            data.files = seeded.value(QLatin1String("files")).toArray();
            data.blocks = memory.value(QLatin1String("blocks")).toObject();
            data.notes = memory.value(QLatin1String("notes")).toArray();
            data.knowledgeNotes = memory.value(QLatin1String("knowledge_notes")).toArray();
            data.tables = memory.value(QLatin1String("tables")).toArray();
            data.rows = memory.value(QLatin1String("rows")).toObject();
            data.breakdowns = seeded.value(QLatin1String("breakdowns")).toObject();
            data.artifacts = seeded.value(QLatin1String("artifacts")).toArray();
            data.siteCollections = seeded.value(QLatin1String("site_collections")).toArray();
            data.refuseSharedContext = seeded.value(QLatin1String("refuse_shared_context")).toBool();
        }
    }
}

// --- Who a goal or a card goes to ------------------------------------------------------------

struct Assignee {
    QString kind; // "none", "team" or an employee's kind
    QString id;
    QString label;
};

// The assignee a body names ("assignee_kind" with "team_slug" or "agent_id"); "none" when
// the kind is missing or "none". Answers 404 for an employee or team the account does not
// have, and gives nothing then.
std::optional<Assignee> assigneeOf(const QJsonObject& body, const StandInDirectory& dir, httplib::Response& res)
{
    const QString kind = str(body, "assignee_kind");
    if (kind.isEmpty() || kind == QLatin1String("none"))
        return Assignee{QStringLiteral("none"), QString(), QStringLiteral("Unassigned")};
    if (kind == QLatin1String("team")) {
        const QString slug = str(body, "team_slug");
        const TeamRoster roster = teamRoster(dir, slug);
        if (slug.isEmpty() || roster.label.isEmpty()) {
            StandInHttp::error(res, 404, "Team not found");
            return std::nullopt;
        }
        return Assignee{kind, slug, roster.label};
    }
    const QJsonObject* agent = findAgent(dir, str(body, "agent_id"));
    if (!agent) {
        StandInHttp::error(res, 404, "Employee not found");
        return std::nullopt;
    }
    return Assignee{kind, str(*agent, "id"), str(*agent, "name")};
}

// --- Goals -----------------------------------------------------------------------------------

qint64 sum(const QJsonArray& goals, const char* group, const char* counter)
{
    qint64 total = 0;
    for (const auto& g : goals)
        total += g.toObject()
                     .value(QLatin1String("operational"))
                     .toObject()
                     .value(QLatin1String(group))
                     .toObject()
                     .value(QLatin1String(counter))
                     .toInteger();
    return total;
}

QJsonObject goalsSummary(const QJsonArray& goals)
{
    qint64 attention = 0;
    qint64 awaiting = 0;
    for (const auto& value : goals) {
        const QJsonObject goal = value.toObject();
        if (goal.value(QLatin1String("operational")).toObject().value(QLatin1String("attention")).toObject()
                .value(QLatin1String("required")).toBool())
            ++attention;
        if (str(goal, "status") == QLatin1String("awaiting_review"))
            ++awaiting;
    }
    return {{QStringLiteral("total"), goals.size()},
            {QStringLiteral("attention_required"), attention},
            {QStringLiteral("awaiting_review"), awaiting},
            {QStringLiteral("unresolved_failures"), sum(goals, "failures", "open")},
            {QStringLiteral("owner_required"), sum(goals, "failures", "owner_required")},
            {QStringLiteral("live_children"), sum(goals, "children", "live")},
            {QStringLiteral("paused_children"), sum(goals, "children", "paused")},
            {QStringLiteral("access_blocked"), sum(goals, "access", "blocked_children")}};
}

} // namespace

namespace StandInProjects {

QJsonObject newGoal(const QString& objective, const QJsonObject& owner)
{
    const QString at = now();
    return {{QStringLiteral("id"), QStringLiteral("goal_") + newHex(6)},
            {QStringLiteral("objective"), objective},
            {QStringLiteral("status"), QStringLiteral("planning")},
            {QStringLiteral("execution_mode"), QStringLiteral("autonomous")},
            {QStringLiteral("acceptance_mode"), QStringLiteral("owner_review")},
            {QStringLiteral("owner"), owner},
            {QStringLiteral("version"), 1},
            {QStringLiteral("phase"), QStringLiteral("planning")},
            {QStringLiteral("created_at"), at},
            {QStringLiteral("updated_at"), at}};
}

} // namespace StandInProjects

namespace {

// --- Tasks -----------------------------------------------------------------------------------

void assign(QJsonObject& task, const Assignee& assignee)
{
    task.insert(QStringLiteral("assignee_kind"), assignee.kind);
    task.insert(QStringLiteral("assignee_label"), assignee.label);
    if (assignee.id.isEmpty())
        task.remove(QStringLiteral("assignee_id"));
    else
        task.insert(QStringLiteral("assignee_id"), assignee.id);
}

void answerTasks(httplib::Response& res, int status, const StandInProject& project)
{
    StandInHttp::json(res, status, {{QStringLiteral("tasks"), project.data.tasks}});
}

// --- Materials -------------------------------------------------------------------------------

QJsonObject newLink(const QString& address)
{
    const QUrl url(address);
    QString name = url.host() + url.path();
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return {{QStringLiteral("id"), QStringLiteral("file_") + newHex(6)},
            {QStringLiteral("url"), address},
            {QStringLiteral("name"), name},
            {QStringLiteral("source"), QStringLiteral("link")},
            {QStringLiteral("created_at"), now()}};
}

// The last path component of a name as sent: no folder of the sender's survives.
QString storedName(const std::string& sent)
{
    QString name = QString::fromStdString(sent);
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1).trimmed();
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

// One uploaded part: the stored material, or why it was not stored.
std::optional<QString> refusal(const httplib::MultipartFormData& part, const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("The file has no usable name.");
    if (part.content.size() > maxUploadBytes)
        return QStringLiteral("File too large (max 10 MB).");
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && refusedExtensions.count(name.mid(dot + 1).toLower()))
        return QStringLiteral("Programs and scripts cannot be added to a project.");
    return std::nullopt;
}

QJsonObject storedFile(const httplib::MultipartFormData& part, const QString& name, const QString& slug)
{
    const QString id = QStringLiteral("file_") + newHex(6);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("url"), QStringLiteral("https://files.example.com/projects/%1/%2/%3")
                                        .arg(slug, id, QString::fromLatin1(QUrl::toPercentEncoding(name)))},
            {QStringLiteral("name"), name},
            {QStringLiteral("source"), QStringLiteral("upload")},
            {QStringLiteral("mime"), part.content_type.empty() ? QStringLiteral("application/octet-stream")
                                                               : QString::fromStdString(part.content_type)},
            {QStringLiteral("size_bytes"), qint64(part.content.size())},
            {QStringLiteral("created_at"), now()}};
}

void answerFiles(httplib::Response& res, int status, const StandInProject& project, const QJsonArray& failed = {})
{
    QJsonObject reply{{QStringLiteral("files"), project.data.files}};
    if (!failed.isEmpty())
        reply.insert(QStringLiteral("failed"), failed);
    StandInHttp::json(res, status, reply);
}

void addLinks(const QJsonObject& body, StandInProject& project, httplib::Response& res)
{
    const QJsonArray links = body.value(QLatin1String("links")).toArray();
    if (links.isEmpty())
        return StandInHttp::error(res, 400, "No links were given.");
    QJsonArray added;
    for (const auto& link : links) {
        const QString address = str(link.toObject(), "url").trimmed();
        if (!isWebAddress(address))
            return StandInHttp::error(res, 400, "Each link needs an address that starts with http:// or https://.");
        added.append(newLink(address));
    }
    for (const auto& file : added) {
        project.data.files.append(file);
        recordEvent(project, QStringLiteral("material_added"), QStringLiteral("You"), QStringLiteral("Added a link"),
                    str(file.toObject(), "url"));
    }
    answerFiles(res, 201, project);
}

void upload(const httplib::Request& req, StandInProject& project, httplib::Response& res)
{
    std::vector<const httplib::MultipartFormData*> parts;
    for (const auto& [field, part] : req.files) {
        if (field != "files")
            return StandInHttp::error(res, 400, "Unexpected form field \"" + field + "\".");
        parts.push_back(&part);
    }
    if (parts.empty())
        return StandInHttp::error(res, 400, "No files were uploaded.");
    if (int(parts.size()) > maxUploadFiles)
        return StandInHttp::error(res, 400, "Up to 20 files can be uploaded at once.");
    QJsonArray failed;
    for (const auto* part : parts) {
        const QString name = storedName(part->filename);
        if (const auto why = refusal(*part, name)) {
            failed.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(part->filename)},
                                      {QStringLiteral("error"), *why}});
            continue;
        }
        project.data.files.append(storedFile(*part, name, str(project.record, "slug")));
        recordEvent(project, QStringLiteral("material_added"), QStringLiteral("You"), QStringLiteral("Added a file"),
                    name);
    }
    answerFiles(res, 201, project, failed);
}

// --- Memory ----------------------------------------------------------------------------------

QJsonObject memoryOf(const StandInProject& project)
{
    return {{QStringLiteral("blocks"), project.data.blocks},
            {QStringLiteral("notes"), project.data.notes},
            {QStringLiteral("tables"), project.data.tables},
            {QStringLiteral("knowledge_notes"), project.data.knowledgeNotes}};
}

qint64 nextId(const QJsonArray& records)
{
    qint64 last = 0;
    for (const auto& r : records)
        last = std::max(last, r.toObject().value(QLatin1String("id")).toInteger());
    return last + 1;
}

// Changes the memory by one of the three requests; answers a refusal and gives false.
bool changeMemory(const QJsonObject& body, StandInProject& project, httplib::Response& res)
{
    const int keys = int(body.contains(QLatin1String("note"))) + int(body.contains(QLatin1String("delete_note_id")))
        + int(body.contains(QLatin1String("blocks")));
    if (keys != 1) {
        StandInHttp::error(res, 400, "Send one of note, delete_note_id or blocks.");
        return false;
    }
    StandInProject::Data& data = project.data;
    if (body.contains(QLatin1String("note"))) {
        const QString content = str(body, "note").trimmed();
        if (content.isEmpty() || content.size() > textLength) {
            StandInHttp::error(res, 400, "A note needs some text (2,000 characters at most).");
            return false;
        }
        // Newest first, as the memory lists them.
        data.notes.prepend(QJsonObject{{QStringLiteral("id"), nextId(data.notes)},
                                       {QStringLiteral("author"), QStringLiteral("You")},
                                       {QStringLiteral("content"), content},
                                       {QStringLiteral("created_at"), now()}});
        recordEvent(project, QStringLiteral("note_added"), QStringLiteral("You"), QStringLiteral("Taught a fact"),
                    content);
        return true;
    }
    if (body.contains(QLatin1String("delete_note_id"))) {
        const QJsonValue id = body.value(QLatin1String("delete_note_id"));
        if (!id.isDouble() || id.toDouble() != double(id.toInteger())) {
            StandInHttp::error(res, 400, "delete_note_id must be a whole number.");
            return false;
        }
        const auto before = data.notes.size();
        QJsonArray kept;
        for (const auto& note : data.notes)
            if (note.toObject().value(QLatin1String("id")).toInteger() != id.toInteger())
                kept.append(note);
        if (kept.size() == before) {
            StandInHttp::error(res, 404, "Note not found");
            return false;
        }
        data.notes = kept;
        return true;
    }
    const QJsonValue blocks = body.value(QLatin1String("blocks"));
    if (!blocks.isObject()) {
        StandInHttp::error(res, 400, "blocks must be an object of texts.");
        return false;
    }
    const QJsonObject change = blocks.toObject();
    if (data.refuseSharedContext && change.contains(QLatin1String("shared_md"))) {
        StandInHttp::error(res, 503, "The project memory is being moved. Try again in a minute.");
        return false;
    }
    for (auto it = change.begin(); it != change.end(); ++it) {
        if (!memoryBlocks.count(it.key())) {
            StandInHttp::error(res, 400, "Unknown memory block: " + it.key().toStdString() + ".");
            return false;
        }
        if (!it.value().isString()) {
            StandInHttp::error(res, 400, "blocks must be an object of texts.");
            return false;
        }
    }
    for (auto it = change.begin(); it != change.end(); ++it)
        data.blocks.insert(it.key(), it.value());
    recordEvent(project, QStringLiteral("memory_updated"), QStringLiteral("You"), QStringLiteral("Updated the memory"),
                QStringList(change.keys()).join(QStringLiteral(", ")));
    return true;
}

// --- Table rows ------------------------------------------------------------------------------

std::optional<QJsonObject> tableOf(const StandInProject& project, const QString& id)
{
    for (const auto& t : project.data.tables)
        if (str(t.toObject(), "id") == id)
            return t.toObject();
    return std::nullopt;
}

// The refusal of a new row's cells (a code and a text), if any.
std::optional<std::pair<const char*, QString>> cellsRefusal(const QJsonObject& table, const QJsonObject& cells)
{
    std::map<QString, QString> types; // cell key → column type
    for (const auto& c : table.value(QLatin1String("columns")).toArray()) {
        const QJsonObject column = c.toObject();
        const QString key = column.contains(QLatin1String("id")) ? str(column, "id") : str(column, "name");
        types[key] = str(column, "type");
    }
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const auto type = types.find(it.key());
        if (type == types.end())
            return std::pair{"unknown_column", QStringLiteral("No column named %1.").arg(it.key())};
        const QJsonValue v = it.value();
        const bool fits = v.isNull()
            || (type->second == QLatin1String("checkbox") ? v.isBool()
                : type->second == QLatin1String("number") ? v.isDouble() || v.isString()
                                                          : v.isString() || v.isDouble() || v.isBool());
        if (!fits)
            return std::pair{"invalid_cell", QStringLiteral("The value for %1 does not fit its column.").arg(it.key())};
    }
    return std::nullopt;
}

} // namespace

namespace StandInProjects {

void recordEvent(StandInProject& project, const QString& kind, const QString& actor, const QString& title,
                 const QString& detail)
{
    const qint64 id = project.data.events.isEmpty() ? firstEventId : nextId(project.data.events);
    project.data.events.prepend(QJsonObject{{QStringLiteral("id"), id},
                                            {QStringLiteral("kind"), kind},
                                            {QStringLiteral("actor_label"), actor},
                                            {QStringLiteral("title"), title},
                                            {QStringLiteral("detail"), detail},
                                            {QStringLiteral("created_at"), now()}});
}

} // namespace StandInProjects

void installProjectDataRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    seedProjectData(*statePtr);

    // Every handler: the signed-in account's project named by the path, under the lock.
    auto withProject = [statePtr](const std::string& pattern, auto handle) {
        return projectRoute(statePtr, pattern, handle);
    };
    static const std::string goalsPattern = "/api/v2/projects/([^/]+)/goals";
    static const std::string tasksPattern = "/api/v2/projects/([^/]+)/tasks";
    static const std::string taskPattern = "/api/v2/projects/([^/]+)/tasks/[^/]+";
    static const std::string eventsPattern = "/api/v2/projects/([^/]+)/events";
    static const std::string usagePattern = "/api/v2/projects/([^/]+)/usage";
    static const std::string filesPattern = "/api/v2/projects/([^/]+)/files";
    static const std::string memoryPattern = "/api/v2/projects/([^/]+)/memory";
    static const std::string rowsPattern = "/api/v2/projects/([^/]+)/tables/[^/]+/rows";
    static const std::string rowPattern = "/api/v2/projects/([^/]+)/tables/[^/]+/rows/[^/]+";

    // --- Goals ---------------------------------------------------------------------------------

    server.route("GET", goalsPattern, withProject(goalsPattern, [](const auto&, auto& res, const RequestedProject& p) {
        const QJsonArray& goals = p.project->data.goals;
        StandInHttp::json(res, 200, {{QStringLiteral("goals"), goals}, {QStringLiteral("summary"), goalsSummary(goals)}});
    }));

    server.route("POST", goalsPattern, withProject(goalsPattern, [](const auto& req, auto& res, const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        StandInProject& project = *p.project;
        const QString objective = str(*body, "objective").trimmed();
        if (objective.isEmpty() || objective.size() > textLength)
            return StandInHttp::error(res, 400, "Describe the goal in a sentence (2,000 characters at most).");
        if (isArchived(project))
            return StandInHttp::error(res, 409, "Reactivate the project before adding goals.");
        QJsonObject owner;
        if (str(*body, "assignee_kind") == QLatin1String("project")) {
            owner = {{QStringLiteral("kind"), QStringLiteral("project")},
                     {QStringLiteral("slug"), str(project.record, "slug")},
                     {QStringLiteral("label"), str(project.record, "label")}};
        } else {
            const auto assignee = assigneeOf(*body, *p.dir, res);
            if (!assignee)
                return;
            if (assignee->kind == QLatin1String("none"))
                return StandInHttp::error(res, 400, "A goal belongs to the project, a team or an employee.");
            owner = assignee->kind == QLatin1String("team")
                ? QJsonObject{{QStringLiteral("kind"), QStringLiteral("team")},
                              {QStringLiteral("slug"), assignee->id},
                              {QStringLiteral("label"), assignee->label}}
                : QJsonObject{{QStringLiteral("kind"), assignee->kind},
                              {QStringLiteral("id"), assignee->id},
                              {QStringLiteral("name"), assignee->label}};
        }
        const QJsonObject goal = newGoal(objective, owner);
        project.data.goals.prepend(goal);
        recordEvent(project, QStringLiteral("goal_created"), QStringLiteral("You"), QStringLiteral("Added a goal"),
                    objective);
        StandInHttp::json(res, 201, {{QStringLiteral("goal"), goal}});
    }));

    // --- Tasks ---------------------------------------------------------------------------------

    server.route("GET", tasksPattern, withProject(tasksPattern, [](const auto&, auto& res, const RequestedProject& p) {
        answerTasks(res, 200, *p.project);
    }));

    server.route("POST", tasksPattern, withProject(tasksPattern, [](const auto& req, auto& res, const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        StandInProject& project = *p.project;
        const QString text = str(*body, "text").trimmed();
        if (text.isEmpty() || text.size() > textLength)
            return StandInHttp::error(res, 400, "A task needs some text (2,000 characters at most).");
        if (isArchived(project))
            return StandInHttp::error(res, 409, "Reactivate the project before adding tasks.");
        const auto assignee = assigneeOf(*body, *p.dir, res);
        if (!assignee)
            return;
        QJsonObject task{{QStringLiteral("id"), QStringLiteral("task_") + newHex(6)},
                         {QStringLiteral("text"), text},
                         {QStringLiteral("status"), QStringLiteral("backlog")}};
        assign(task, *assignee);
        project.data.tasks.append(task);
        recordEvent(project, QStringLiteral("task_created"), QStringLiteral("You"), QStringLiteral("Added a task"), text);
        answerTasks(res, 201, project);
    }));

    server.route("PATCH", taskPattern, withProject(taskPattern, [](const auto& req, auto& res, const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        StandInProject& project = *p.project;
        const QString taskId = QString::fromStdString(StandInHttp::capture(req, "/api/v2/projects/[^/]+/tasks/([^/]+)"));
        QJsonArray& board = project.data.tasks;
        const auto at = std::find_if(board.begin(), board.end(),
                                     [&taskId](const QJsonValue& t) { return str(t.toObject(), "id") == taskId; });
        if (at == board.end())
            return StandInHttp::error(res, 404, "Task not found");
        QJsonObject task = at->toObject();
        if (body->contains(QLatin1String("status"))) {
            const QString status = str(*body, "status");
            if (!taskStatuses.count(status))
                return StandInHttp::error(res, 400, "Unknown task status.");
            // A closed project still lets cards be closed, but sends no new work.
            if (isArchived(project) && status != QLatin1String("done") && status != QLatin1String("cancelled"))
                return StandInHttp::error(res, 409, "Reactivate the project before dispatching tasks.");
            task.insert(QStringLiteral("status"), status);
            if (status == QLatin1String("done"))
                recordEvent(project, QStringLiteral("task_done"), QStringLiteral("You"),
                            QStringLiteral("Closed “%1”").arg(str(task, "text")), str(task, "assignee_label"));
        } else if (body->contains(QLatin1String("assignee_kind"))) {
            if (isArchived(project))
                return StandInHttp::error(res, 409, "Reactivate the project before assigning tasks.");
            if (str(task, "status") == QLatin1String("running"))
                return StandInHttp::error(res, 409, "This task is running; wait until it finishes.");
            const auto assignee = assigneeOf(*body, *p.dir, res);
            if (!assignee)
                return;
            assign(task, *assignee);
            recordEvent(project, QStringLiteral("task_assigned"), QStringLiteral("You"),
                        QStringLiteral("Assigned “%1”").arg(str(task, "text")), assignee->label);
        } else {
            return StandInHttp::error(res, 400, "Send a status or an assignee.");
        }
        *at = task;
        answerTasks(res, 200, project);
    }));

    // --- Activity and spend --------------------------------------------------------------------

    server.route("GET", eventsPattern, withProject(eventsPattern, [](const auto& req, auto& res, const RequestedProject& p) {
        std::optional<qint64> before;
        if (req.has_param("before")) {
            bool ok = false;
            before = QString::fromStdString(req.get_param_value("before")).toLongLong(&ok);
            if (!ok)
                return StandInHttp::error(res, 400, "before must be a whole number.");
        }
        QJsonArray page;
        bool more = false;
        for (const auto& e : p.project->data.events) {
            if (before && e.toObject().value(QLatin1String("id")).toInteger() >= *before)
                continue;
            if (page.size() == eventsPage) {
                more = true;
                break;
            }
            page.append(e);
        }
        QJsonObject reply{{QStringLiteral("events"), page}, {QStringLiteral("has_more"), more}};
        if (more)
            reply.insert(QStringLiteral("next_before"), page.last().toObject().value(QLatin1String("id")));
        StandInHttp::json(res, 200, reply);
    }));

    server.route("GET", usagePattern, withProject(usagePattern, [](const auto&, auto& res, const RequestedProject& p) {
        const double spent = p.project->data.spentUsd;
        const QJsonObject settings = p.project->record.value(QLatin1String("settings")).toObject();
        const double budget = settings.value(QLatin1String("project_budget_usd_month")).toDouble();
        StandInHttp::json(res, 200,
                          {{QStringLiteral("spent_usd"), spent},
                           {QStringLiteral("budget_usd"), budget},
                           {QStringLiteral("exceeded"), budget > 0 && spent >= budget},
                           {QStringLiteral("warn"), budget > 0 && spent >= 0.8 * budget}});
    }));

    // --- Materials -----------------------------------------------------------------------------

    server.route("GET", filesPattern, withProject(filesPattern, [](const auto&, auto& res, const RequestedProject& p) {
        answerFiles(res, 200, *p.project);
    }));

    server.route("POST", filesPattern, withProject(filesPattern, [](const auto& req, auto& res, const RequestedProject& p) {
        if (req.is_multipart_form_data())
            return upload(req, *p.project, res);
        const auto body = StandInHttp::body(req);
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object or a multipart form.");
        addLinks(*body, *p.project, res);
    }));

    server.route("DELETE", filesPattern, withProject(filesPattern, [](const auto& req, auto& res, const RequestedProject& p) {
        const QString id = QString::fromStdString(req.get_param_value("id"));
        if (id.isEmpty())
            return StandInHttp::error(res, 400, "Name the material to remove with id.");
        QJsonArray& files = p.project->data.files;
        const auto at = std::find_if(files.begin(), files.end(),
                                     [&id](const QJsonValue& f) { return str(f.toObject(), "id") == id; });
        if (at == files.end())
            return StandInHttp::error(res, 404, "File not found");
        const QString name = str(at->toObject(), "name");
        files.erase(at);
        recordEvent(*p.project, QStringLiteral("material_removed"), QStringLiteral("You"),
                    QStringLiteral("Removed a material"), name);
        StandInHttp::ok(res);
    }));

    // --- Memory --------------------------------------------------------------------------------

    server.route("GET", memoryPattern, withProject(memoryPattern, [](const auto&, auto& res, const RequestedProject& p) {
        StandInHttp::json(res, 200, memoryOf(*p.project));
    }));

    server.route("PUT", memoryPattern, withProject(memoryPattern, [](const auto& req, auto& res, const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        if (changeMemory(*body, *p.project, res))
            StandInHttp::json(res, 200, memoryOf(*p.project));
    }));

    // --- Knowledge-table rows ------------------------------------------------------------------

    auto tableIdOf = [](const httplib::Request& req) {
        return QString::fromStdString(StandInHttp::capture(req, "/api/v2/projects/[^/]+/tables/([^/]+)/rows.*"));
    };

    server.route("GET", rowsPattern, withProject(rowsPattern, [tableIdOf](const auto& req, auto& res, const RequestedProject& p) {
        const QString tableId = tableIdOf(req);
        const auto table = tableOf(*p.project, tableId);
        if (!table)
            return refuse(res, 404, "table_not_found", QStringLiteral("Table not found"));
        int limit = defaultRowsLimit;
        if (req.has_param("limit")) {
            bool ok = false;
            limit = QString::fromStdString(req.get_param_value("limit")).toInt(&ok);
            if (!ok || limit < 1 || limit > maxRowsLimit)
                return StandInHttp::error(res, 400, "limit must be a whole number from 1 to 200.");
        }
        const std::string order = req.has_param("order") ? req.get_param_value("order") : "asc";
        if (order != "asc" && order != "desc")
            return StandInHttp::error(res, 400, "order is asc or desc.");
        const QJsonArray all = p.project->data.rows.value(tableId).toArray();
        QJsonArray rows;
        for (qsizetype i = 0; i < all.size() && i < limit; ++i)
            rows.append(all.at(order == "desc" ? all.size() - 1 - i : i));
        StandInHttp::json(res, 200,
                          {{QStringLiteral("table"), *table},
                           {QStringLiteral("rows"), rows},
                           {QStringLiteral("total"), all.size()},
                           {QStringLiteral("limit"), limit}});
    }));

    server.route("POST", rowsPattern, withProject(rowsPattern, [tableIdOf](const auto& req, auto& res, const RequestedProject& p) {
        const QString tableId = tableIdOf(req);
        if (!tableOf(*p.project, tableId))
            return refuse(res, 404, "table_not_found", QStringLiteral("Table not found"));
        const auto body = StandInHttp::body(req);
        if (!body || !body->value(QLatin1String("data")).isObject())
            return refuse(res, 400, "invalid_row", QStringLiteral("A row is an object of cells under \"data\"."));
        const QJsonObject cells = body->value(QLatin1String("data")).toObject();
        if (const auto why = cellsRefusal(*tableOf(*p.project, tableId), cells))
            return refuse(res, 400, why->first, why->second);
        const QJsonObject row{{QStringLiteral("id"), QStringLiteral("row_") + newHex(8)}, {QStringLiteral("data"), cells}};
        QJsonArray rows = p.project->data.rows.value(tableId).toArray();
        rows.append(row);
        p.project->data.rows.insert(tableId, rows);
        StandInHttp::json(res, 201, {{QStringLiteral("row"), row}});
    }));

    // "merge" true: the given cells replace theirs and the others stay; false or absent: the
    // row's cells become "data". The cells given are checked as a new row's are.
    server.route("PATCH", rowPattern, withProject(rowPattern, [tableIdOf](const auto& req, auto& res, const RequestedProject& p) {
        const QString tableId = tableIdOf(req);
        const auto table = tableOf(*p.project, tableId);
        if (!table)
            return refuse(res, 404, "table_not_found", QStringLiteral("Table not found"));
        const auto body = StandInHttp::body(req);
        if (!body || !body->value(QLatin1String("data")).isObject())
            return refuse(res, 400, "invalid_row", QStringLiteral("A row is an object of cells under \"data\"."));
        const QJsonValue merge = body->value(QLatin1String("merge"));
        if (!merge.isUndefined() && !merge.isBool())
            return refuse(res, 400, "invalid_row", QStringLiteral("\"merge\" is true or false."));
        const QJsonObject cells = body->value(QLatin1String("data")).toObject();
        if (const auto why = cellsRefusal(*table, cells))
            return refuse(res, 400, why->first, why->second);
        const QString rowId = QString::fromStdString(StandInHttp::capture(req, "/api/v2/projects/[^/]+/tables/[^/]+/rows/([^/]+)"));
        QJsonArray rows = p.project->data.rows.value(tableId).toArray();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QJsonObject row = rows.at(i).toObject();
            if (str(row, "id") != rowId)
                continue;
            QJsonObject data = merge.toBool() ? row.value(QLatin1String("data")).toObject() : QJsonObject();
            for (auto it = cells.begin(); it != cells.end(); ++it)
                data.insert(it.key(), it.value());
            row.insert(QStringLiteral("data"), data);
            rows.replace(i, row);
            p.project->data.rows.insert(tableId, rows);
            return StandInHttp::json(res, 200, {{QStringLiteral("row"), row}});
        }
        refuse(res, 404, "row_not_found", QStringLiteral("Row not found"));
    }));

    server.route("DELETE", rowPattern, withProject(rowPattern, [tableIdOf](const auto& req, auto& res, const RequestedProject& p) {
        const QString tableId = tableIdOf(req);
        if (!tableOf(*p.project, tableId))
            return refuse(res, 404, "table_not_found", QStringLiteral("Table not found"));
        const QString rowId = QString::fromStdString(StandInHttp::capture(req, "/api/v2/projects/[^/]+/tables/[^/]+/rows/([^/]+)"));
        const QJsonArray rows = p.project->data.rows.value(tableId).toArray();
        QJsonArray kept;
        for (const auto& r : rows)
            if (str(r.toObject(), "id") != rowId)
                kept.append(r);
        if (kept.size() == rows.size())
            return refuse(res, 404, "row_not_found", QStringLiteral("Row not found"));
        p.project->data.rows.insert(tableId, kept);
        StandInHttp::ok(res);
    }));
}
