// One employee's memory: its notes and data tables, its skills, its workspace's memory
// profile, the runs of its goals, and the changes the memory panel makes.
//   GET    api/v2/notes?agent_id=&workspace_scope=agent        {"notes": [...]}
//   POST   api/v2/notes                                        the new note (see below)
//   DELETE api/v2/notes/<note>?agent_id=&workspace_scope=agent
//   GET    api/v2/tables?agent_id=&workspace_scope=agent       {"tables": [...]}
//   GET    api/v2/custom-agents/<id>/skills                    {"skills": [...]}
//   GET    api/v2/custom-agents/<id>/memory-profile?workspace_scope=agent
//   PATCH  api/v2/custom-agents/<id>/memory-profile            {"worker_user_facts", "workspace_scope"}
//   GET    api/v2/custom-agents/<id>/goals/<goal>/runs?limit=N {"runs": [...]}
//   DELETE api/v2/custom-agents/<id>/files?url=                takes a file off the shelf
//
// Ada, Milo and the growth team (Nora and Leo, who share one team workspace) come with
// facts, sources and documents; the employee's own facts, links and knowledge-base text live
// on its record (read and changed through "api/v2/custom-agents/<id>"). A new note comes back
// wrapped in "note" for Ada, bare for Milo and as neither ({"ok": true}) for everyone else,
// the three shapes the service has answered with. Otto's record is briefly unavailable: its
// first read answers 503.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include "Models/Artifacts/UserNote.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Goes between facts, never before the first or after the last, so three facts hold two
// separators. seeds() and seededProfile() both join with it, which gives an employee's own facts
// and a workspace's facts the same layout.
const QString factSeparator = QStringLiteral("\n\n---\n");

// Fixed for each employee, not chosen by the request. With "neither" the reply carries no id, so a
// client has to read the list again to learn the id of the note it made.
enum class NoteReply { wrapped, bare, neither };

// What one seeded employee starts with. Own facts, links and knowledge base are written to the
// employee's record in the directory; everything else is copied into MemoryStore. An empty text or
// list among the first three leaves the record without that member.
struct MemorySeed {
    NoteReply noteReply = NoteReply::neither;
    QString ownFacts;    // "user_metadata_md"
    QStringList links;   // "knowledge_urls"
    QString knowledgeBase;
    QList<UserNote> notes;
    QJsonArray tables;
    QJsonArray skills;
    QString workspace; // the memory profile's key: the employee's own, or a team's
};

// Builds a seeded note. Title and body are read as UTF-8, while the id and the time have to stay
// within Latin-1.
UserNote note(const char* id, const char* title, const char* body, const char* updatedAt, bool pinned = false)
{
    UserNote n;
    n.id = QString::fromLatin1(id);
    // An empty title is not assigned, so the note keeps the default title of UserNote, just as a
    // posted note without a title does.
    if (*title)
        n.title = QString::fromUtf8(title);
    n.body = QString::fromUtf8(body);
    n.pinned = pinned;
    n.updatedAt = QString::fromLatin1(updatedAt);
    // A seeded note counts as never edited: both times are equal, as they are for a note fresh
    // from the POST route.
    n.createdAt = n.updatedAt;
    return n;
}

// Each seeded table has the same two text columns and the same time of change; only id, name and
// description differ.
QJsonObject table(const char* id, const char* name, const char* description)
{
    return {{"id", id},
            {"name", name},
            {"description", description},
            {"columns", QJsonArray{QJsonObject{{"name", "Name"}, {"type", "text"}}, QJsonObject{{"name", "Notes"}, {"type", "text"}}}},
            {"updated_at", "2025-03-05T14:10:00Z"}};
}

// The description serves as the content too, so both members of a seeded skill hold the same text.
QJsonObject skill(const char* id, const char* name, const char* description)
{
    return {{"id", id}, {"name", name}, {"description", description}, {"content", description}};
}

// Keyed by the name on the employee's record, because the ids are known only from the directory.
// The match is exact, including case: "Ada" finds an entry, "ada" does not.
std::map<QString, MemorySeed> seeds()
{
    std::map<QString, MemorySeed> byName;
    MemorySeed ada;
    ada.noteReply = NoteReply::wrapped;
    ada.ownFacts = QStringList{QStringLiteral("Preference: Maya prefers short summaries with the numbers first."),
                               QStringLiteral("Business: The shop sells linen bags and scarves to boutiques in Europe."),
                               QStringLiteral("Schedule: Supplier calls happen on Tuesday mornings.")}
                       .join(factSeparator);
    ada.links = {QStringLiteral("https://www.linenhouse.example/wholesale"), QStringLiteral("https://docs.example.com/pricing-guide")};
    ada.knowledgeBase = QStringLiteral("Wholesale terms: net 30, minimum order 40 units, free shipping above €600.");
    // Written newest first, 6 March before 4 March. Nothing sorts notes later: installation
    // appends them in this order and the POST route inserts at the front, so a new seed note must
    // be put in its place by hand.
    ada.notes = {note("note_ada_tone", "Tone of voice", "Warm, direct, no exclamation marks.", "2025-03-06T08:30:00Z", true),
                 note("note_ada_margin", "", "Keep the wholesale margin above 52%.", "2025-03-04T17:05:00Z")};
    ada.tables = {table("tbl_ada_suppliers", "Suppliers", "Packaging and fabric suppliers with lead times.")};
    ada.skills = {skill("sk_invoice", "Invoice follow-up", "Chases unpaid invoices politely after 14 days.")};
    // Has to equal one of the keys that seededProfile() compares with. A key that matches none of
    // them would give the employee the profile with empty facts.
    ada.workspace = QStringLiteral("agent:Ada");
    byName[QStringLiteral("Ada")] = ada;

    MemorySeed milo;
    milo.noteReply = NoteReply::bare;
    milo.ownFacts = QStringLiteral("Preference: Weekly reports go out on Friday afternoons.");
    milo.links = {QStringLiteral("https://blog.example.org/retail-trends-2025")};
    milo.notes = {note("note_milo_audience", "Audience", "Independent boutiques, 2 to 10 staff.", "2025-03-02T10:00:00Z")};
    milo.skills = {skill("sk_report", "Weekly report", "Summarises sales, stock and open orders.")};
    milo.workspace = QStringLiteral("agent:Milo");
    byName[QStringLiteral("Milo")] = milo;

    // Both names get the same workspace key, so they read and change one profile. They have no
    // notes, tables or skills of their own, and their note reply stays at the default, "neither".
    for (const char* member : {"nora-growth", "leo-growth"}) {
        MemorySeed teammate;
        teammate.ownFacts = QStringLiteral("Role: Owns the spring campaign's landing pages.");
        teammate.workspace = QStringLiteral("team:growth");
        byName[QString::fromLatin1(member)] = teammate;
    }
    return byName;
}

// Gives only the starting state of a profile. MemoryStore::profile() calls it the first time a
// workspace is asked for and keeps the result, so later changes live in the store. Sections ending
// in "_md" are present only where the workspace has such a text.
QJsonObject seededProfile(const QString& workspace)
{
    const auto facts = [](std::initializer_list<const char*> list) {
        QStringList all;
        for (const char* fact : list)
            all.append(QString::fromUtf8(fact));
        return all.join(factSeparator);
    };
    if (workspace == QLatin1String("team:growth"))
        return {{"workspace_kind", "team"},
                {"worker_user_facts", facts({"Campaign: The spring campaign launches on 14 April.",
                                             "Audience: Trial users come mostly from Germany and the Netherlands."})},
                {"goals_md", "## This quarter\n- 20% more trial sign-ups\n- Two partner newsletters"},
                {"decisions_md", "- Pricing pages stay in euros only (March)."}};
    if (workspace == QLatin1String("agent:Ada"))
        return {{"workspace_kind", "agent"},
                {"worker_user_facts", facts({"Customer: Maison Lune reorders every six weeks.",
                                             "Preference: Invoices go out in English and French."})},
                {"shared_md", "Stockists are invoiced on the first working day of the month."},
                {"decisions_md", "- Free samples only for orders above 40 units."},
                {"glossary_md", "**MOQ**: minimum order quantity."}};
    if (workspace == QLatin1String("agent:Milo"))
        return {{"workspace_kind", "agent"},
                {"worker_user_facts", facts({"Reporting: Sales figures come from the shop's Friday export."})},
                {"routine_md", "Every Friday: pull the export, compare with last week, send the report."},
                {"tools_md", "Read access to the shop's order export."}};
    // Reached by keys such as "agent:<id>", which MemoryStore gives an employee without a seed.
    // The facts are an empty text, not a missing member, so the reply has "worker_user_facts" for
    // every workspace.
    return {{"workspace_kind", "agent"}, {"worker_user_facts", ""}};
}

// A goal's delivered runs: two for a seeded goal's first cycle, none for a new goal.
QJsonArray runsOf(const QString& goalId, int limit)
{
    QJsonArray runs;
    // Only the form of the id decides. "goal-new-1" begins with "goal-" but is turned away by the
    // second test, although its ending would otherwise make it a first cycle.
    if (!goalId.startsWith(QLatin1String("goal-")) || goalId.startsWith(QLatin1String("goal-new")))
        return runs;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The hyphen is part of the test: "goal-x-1" is a first cycle, while "goal-x-11" is not, since
    // its last two characters are "11".
    const bool first = goalId.endsWith(QLatin1String("-1"));
    // The limit can only shorten the list: 1 gives one run, and 2 or 100 give two. Run 1 is dated
    // three days ago and run 2 six days ago, so the newest comes first. The dates are worked out
    // anew for each request.
    for (int i = 1; i <= 2 && runs.size() < limit; ++i) {
        const QString at = now.addDays(-3 * i).toString(Qt::ISODate);
        runs.append(QJsonObject{{"id", goalId + QStringLiteral("-run-%1").arg(i)},
                                {"sequence", i},
                                {"delivery_kind", first && i == 1 ? "goal_reached" : "progress"},
                                {"delivery_content", first ? QStringLiteral("## Suppliers, round %1\n\n1. Boxwell — 9 days, €0.42 a box\n2. Kraftpak — 12 days, €0.37 a box").arg(i)
                                                           : QStringLiteral("Supplier list checked: %1 prices changed.").arg(3 - i)},
                                {"action_summary", "Compared supplier prices"},
                                {"delivered_at", at},
                                {"created_at", at}});
    }
    return runs;
}

// What the memory routes keep besides the employees' records.
struct MemoryStore {
    // The defaults describe an employee without a seed: empty lists and a note reply of "neither".
    // Only the workspace needs a value that depends on the id, and agent() fills it in.
    struct Agent {
        NoteReply noteReply = NoteReply::neither;
        std::vector<QJsonObject> notes; // newest first
        QJsonArray tables;
        QJsonArray skills;
        QString workspace;
    };
    // Guards all members below. The handlers take the state's mutex first and this one second; a
    // new route has to keep that order, since the reverse could deadlock with them.
    std::mutex mutex;
    std::map<std::string, Agent> agents;      // by employee id; made on first use
    std::map<QString, QJsonObject> profiles;  // by workspace
    // One counter for all employees. It only goes up, so the number of a deleted note is not given
    // out again, and the seeded ids, such as "note_ada_tone", have no number to clash with.
    int lastNote = 0;

    // Call with `mutex` held.
    Agent& agent(const std::string& id)
    {
        // An entry is made for whatever id is passed in, so the handlers call knownAgent() first.
        // The reference stays valid when other employees are added, because a std::map does not
        // move its entries.
        auto [it, added] = agents.try_emplace(id);
        // Only a new entry gets the private key, for example "agent:42" for the id "42". Setting
        // it on every call would undo the workspace that the seed assigned, such as "team:growth".
        if (added)
            it->second.workspace = QStringLiteral("agent:") + QString::fromStdString(id);
        return it->second;
    }
    QJsonObject& profile(const QString& workspace)
    {
        // The seed is used once per workspace. Later calls return the stored object by reference,
        // which lets the PATCH route change it in place and the next read see the change.
        auto [it, added] = profiles.try_emplace(workspace);
        if (added)
            it->second = seededProfile(workspace);
        return it->second;
    }
};
using MemoryStorePtr = std::shared_ptr<MemoryStore>;

// Whether the signed-in account has the employee `agentId`; otherwise the error reply is
// written. Call with the state's mutex held.
bool knownAgent(StandInState& state, const httplib::Request& req, httplib::Response& res, const std::string& agentId)
{
    // The session is checked before the id, and the id is then looked up with the signed-in
    // account's own id. The steps return at the first failure, so no second reply is written over
    // the first.
    const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
    if (!account)
        return false;
    if (agentId.empty()) {
        StandInHttp::error(res, 400, "agent_id is required");
        return false;
    }
    if (!state.agentOf(account->id, agentId)) {
        StandInHttp::error(res, 404, "Agent not found");
        return false;
    }
    return true;
}

// Accepts the exact text "agent" and writes a 400 for anything else. A query without the parameter
// yields an empty text and is refused as well. Handlers call it behind knownAgent() with ||, so it
// runs only when no error has been written yet.
bool ownWorkspace(const std::string& scope, httplib::Response& res)
{
    if (scope == "agent")
        return true;
    StandInHttp::error(res, 400, "workspace_scope must be \"agent\"");
    return false;
}

QJsonArray array(const std::vector<QJsonObject>& items)
{
    QJsonArray out;
    for (const QJsonObject& item : items)
        out.append(item);
    return out;
}

} // namespace

// Seeds the memory and then registers the routes. The directory must already hold the employees,
// because the names are matched only once, here; one who joins later starts with an empty memory
// on first use. The handlers share ownership of the store, so it lives on after this function
// returns.
void installMemoryRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto store = std::make_shared<MemoryStore>();
    {
        // The seeded employees' memory, on their records and in the store.
        StandInState& state = *statePtr;
        // Only the state's mutex is taken in this block. No route has a copy of the store yet, so
        // the store's own mutex is not needed for the calls to agent() below.
        std::lock_guard lock(state.mutex);
        const std::map<QString, MemorySeed> byName = seeds();
        for (auto& [accountId, dir] : state.directory) {
            for (QJsonObject& record : dir.agents) {
                const QString name = record.value(QLatin1String("name")).toString();
                const std::string id = record.value(QLatin1String("id")).toString().toStdString();
                // Stands before the lookup because seeds() has no entry for this name, and the
                // "continue" below would skip it. The 1 stands for one failing read.
                if (name == QLatin1String("otto-content"))
                    state.agentReadFailures[id] = 1;
                const auto seed = byName.find(name);
                if (seed == byName.end())
                    continue;
                const MemorySeed& m = seed->second;
                // A member the record already has wins over the seed, even when its value is
                // empty, because the test asks for presence and not for content. The two members
                // below follow the same rule.
                if (!m.ownFacts.isEmpty() && !record.contains(QLatin1String("user_metadata_md")))
                    record.insert(QStringLiteral("user_metadata_md"), m.ownFacts);
                if (!m.links.isEmpty() && !record.contains(QLatin1String("knowledge_urls")))
                    record.insert(QStringLiteral("knowledge_urls"), QJsonArray::fromStringList(m.links));
                if (!m.knowledgeBase.isEmpty() && !record.contains(QLatin1String("knowledge_base")))
                    record.insert(QStringLiteral("knowledge_base"), m.knowledgeBase);
                MemoryStore::Agent& agent = store->agent(id);
                agent.noteReply = m.noteReply;
                // Notes are kept as JSON, the form the replies send, so reading the list needs no
                // conversion of each note.
                for (const UserNote& n : m.notes)
                    agent.notes.push_back(n.toJson());
                agent.tables = m.tables;
                agent.skills = m.skills;
                // Replaces the "agent:<id>" key that agent() gave the new entry a few lines above.
                agent.workspace = m.workspace;
            }
        }
    }

    server.route("GET", "/api/v2/notes", [statePtr, store](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        const std::string agentId = req.get_param_value("agent_id");
        if (!knownAgent(*statePtr, req, res, agentId) || !ownWorkspace(req.get_param_value("workspace_scope"), res))
            return;
        std::lock_guard memory(store->mutex);
        // For an employee without a seed this makes the entry, and the reply is an empty list, not
        // an error.
        StandInHttp::json(res, 200, {{"notes", array(store->agent(agentId).notes)}});
    });

    server.route("POST", "/api/v2/notes", [statePtr, store](const httplib::Request& req, httplib::Response& res) {
        // The employee's id is in the body, so the body has to be read before knownAgent() can
        // run. As a result, a malformed body gets 400 even without a session.
        const auto body = StandInHttp::body(req);
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        std::lock_guard lock(statePtr->mutex);
        const std::string agentId = StandInHttp::text(*body, "agent_id");
        if (!knownAgent(*statePtr, req, res, agentId) || !ownWorkspace(StandInHttp::text(*body, "workspace_scope"), res))
            return;
        // Trimming is only for the test: a body of nothing but spaces is refused, but an accepted
        // one is stored with its outer spaces and line breaks.
        const QJsonValue text = body->value(QLatin1String("body"));
        if (!text.isString() || text.toString().trimmed().isEmpty())
            return StandInHttp::error(res, 400, "A note needs a body.");
        // A missing title is fine and an empty text too, but an explicit null is neither undefined
        // nor a string and gets 400.
        const QJsonValue title = body->value(QLatin1String("title"));
        if (!title.isUndefined() && !title.isString())
            return StandInHttp::error(res, 400, "A note's title must be text.");
        // Counts UTF-16 units, not bytes or visible characters: exactly 400000 pass, and an emoji
        // outside the basic plane counts as two. Only the body is limited, not the title.
        if (text.toString().size() > 400000)
            return StandInHttp::error(res, 413, "The note is too long.");
        std::lock_guard memory(store->mutex);
        MemoryStore::Agent& agent = store->agent(agentId);
        UserNote created;
        // The counter is raised first, so the first posted note is "note_1". All checks are done
        // by now, so a refused request uses up no number.
        created.id = QStringLiteral("note_%1").arg(++store->lastNote);
        if (title.isString())
            created.title = title.toString();
        created.body = text.toString();
        created.pinned = false;
        // UTC in ISO form with whole seconds and a final Z, the same form as the seeded times.
        created.createdAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        created.updatedAt = created.createdAt;
        const QJsonObject json = created.toJson();
        // Inserting at the front keeps the list newest first. The note is stored before the reply
        // is chosen, so it exists whichever of the three shapes the client gets.
        agent.notes.insert(agent.notes.begin(), json);
        switch (agent.noteReply) {
        case NoteReply::wrapped:
            return StandInHttp::json(res, 201, {{"note", json}});
        case NoteReply::bare:
            return StandInHttp::json(res, 201, json);
        case NoteReply::neither:
            return StandInHttp::json(res, 201, {{"ok", true}});
        }
    });

    server.route("DELETE", "/api/v2/notes/[^/]+", [statePtr, store](const httplib::Request& req, httplib::Response& res) {
        const QString noteId = QString::fromStdString(StandInHttp::capture(req, "/api/v2/notes/([^/]+)"));
        std::lock_guard lock(statePtr->mutex);
        const std::string agentId = req.get_param_value("agent_id");
        if (!knownAgent(*statePtr, req, res, agentId) || !ownWorkspace(req.get_param_value("workspace_scope"), res))
            return;
        std::lock_guard memory(store->mutex);
        // Only the notes of the employee named in the query are searched. The id of another
        // employee's note gives 404, and so does deleting the same note twice.
        auto& notes = store->agent(agentId).notes;
        const auto found = std::find_if(notes.begin(), notes.end(), [&](const QJsonObject& n) {
            return n.value(QLatin1String("id")).toString() == noteId;
        });
        if (found == notes.end())
            return StandInHttp::error(res, 404, "Note not found");
        notes.erase(found);
        StandInHttp::ok(res);
    });

    // Tables are set during seeding and no route here changes them, so an employee without a seed
    // always gets an empty list.
    server.route("GET", "/api/v2/tables", [statePtr, store](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        const std::string agentId = req.get_param_value("agent_id");
        if (!knownAgent(*statePtr, req, res, agentId) || !ownWorkspace(req.get_param_value("workspace_scope"), res))
            return;
        std::lock_guard memory(store->mutex);
        StandInHttp::json(res, 200, {{"tables", store->agent(agentId).tables}});
    });

    // Unlike the notes and tables routes, this one takes the employee from the path and asks for
    // no workspace_scope.
    server.route("GET", "/api/v2/custom-agents/[^/]+/skills",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/skills");
                     std::lock_guard lock(statePtr->mutex);
                     if (!knownAgent(*statePtr, req, res, agentId))
                         return;
                     std::lock_guard memory(store->mutex);
                     StandInHttp::json(res, 200, {{"skills", store->agent(agentId).skills}});
                 });

    server.route("GET", "/api/v2/custom-agents/[^/]+/memory-profile",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/memory-profile");
                     std::lock_guard lock(statePtr->mutex);
                     if (!knownAgent(*statePtr, req, res, agentId)
                         || !ownWorkspace(req.get_param_value("workspace_scope"), res))
                         return;
                     std::lock_guard memory(store->mutex);
                     // Two lookups: the employee's id gives the workspace key, and the key gives
                     // the profile. That is how "nora-growth" and "leo-growth" arrive at the same
                     // object.
                     StandInHttp::json(res, 200, store->profile(store->agent(agentId).workspace));
                 });

    server.route("PATCH", "/api/v2/custom-agents/[^/]+/memory-profile",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/memory-profile");
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object.");
                     std::lock_guard lock(statePtr->mutex);
                     if (!knownAgent(*statePtr, req, res, agentId)
                         || !ownWorkspace(StandInHttp::text(*body, "workspace_scope"), res))
                         return;
                     // Only this member is taken from the body; others are ignored, so the "_md"
                     // sections cannot be changed here. An empty text is accepted and clears the
                     // facts, while a missing member gets 400.
                     const QJsonValue facts = body->value(QLatin1String("worker_user_facts"));
                     if (!facts.isString())
                         return StandInHttp::error(res, 400, "worker_user_facts must be text.");
                     std::lock_guard memory(store->mutex);
                     // A reference, so the insert below changes the stored profile itself, for all
                     // employees with this workspace key. The reply is the whole profile, not only
                     // the changed member.
                     QJsonObject& profile = store->profile(store->agent(agentId).workspace);
                     profile.insert(QStringLiteral("worker_user_facts"), facts);
                     StandInHttp::json(res, 200, profile);
                 });

    // Needs no store, since runsOf() works the runs out from the goal's id. The goal is not looked
    // up: an id without the "goal-" prefix gives an empty list, not 404.
    server.route("GET", "/api/v2/custom-agents/[^/]+/goals/[^/]+/runs",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/goals/[^/]+/runs");
                     const QString goalId =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/custom-agents/[^/]+/goals/([^/]+)/runs"));
                     std::lock_guard lock(statePtr->mutex);
                     if (!knownAgent(*statePtr, req, res, agentId))
                         return;
                     bool ok = false;
                     // A missing limit, "ten", "5x" or a number too large for an int all leave ok
                     // false and get 400. The lower bound of 1 means a seeded goal always shows at
                     // least one run.
                     const int limit = QString::fromStdString(req.get_param_value("limit")).toInt(&ok);
                     if (!ok || limit < 1 || limit > 100)
                         return StandInHttp::error(res, 400, "limit must be a number from 1 to 100");
                     StandInHttp::json(res, 200, {{"runs", runsOf(goalId, limit)}});
                 });

    server.route("DELETE", "/api/v2/custom-agents/[^/]+/files",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/files");
                     std::lock_guard lock(statePtr->mutex);
                     if (!knownAgent(*statePtr, req, res, agentId))
                         return;
                     const std::string url = req.get_param_value("url");
                     if (url.empty())
                         return StandInHttp::error(res, 400, "url is required");
                     // Only notes the address as removed for this employee. Nothing checks that
                     // such a file exists, so an unknown address is answered with success too.
                     statePtr->removedShelfFiles[agentId].insert(QString::fromStdString(url));
                     StandInHttp::ok(res);
                 });
}
