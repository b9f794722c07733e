/*
 * Answers the create wizard's requests with scripted replies instead of real generation. A
 * generate request is checked and stored as a job under its session id; later polls walk that job
 * through the scripted states until it is aborted, fails or delivers a result worked out from the
 * script and the brief. Revisions compute their answer at once and either return it or park it in
 * the same job table. Team creation bypasses the jobs and writes employees straight into the
 * account's directory. The handlers hold the state's mutex while they touch jobs or state, and
 * find the signed-in account before anything else under it.
 */
#include "StandInCreationRoutes.h"

#include "LocalServer.h"
#include "StandInState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace {

// Measured on the trimmed brief in UTF-16 units: nine characters between spaces are refused, ten
// pass.
constexpr qsizetype minimumBriefLength = 10;

// One job, made either by a generate request, which fills the brief, round and answers, or by a
// slow revision, which sets only the account, the kind and the ready-made answer. The session id
// is not kept here, as it is the key in the job table.
struct StandInGeneration {
    std::string accountId;
    QString kind; // "employee", "worker" or "team"
    QString description;
    // Only a first round can yield questions; from 2 on the job goes straight to the draft.
    qint64 round = 1;
    bool forceReady = false;
    QJsonArray clarifications;
    // How many scripted states have been handed out, which is also the index of the next one. Only
    // a poll moves it, so a job makes no progress with time alone.
    int polls = 0;
    // Once set it stays set, and every later poll reports it ahead of any scripted state or
    // result.
    bool aborted = false;
    // A revision's answer, delivered when its job completes.
    std::optional<QJsonObject> revised;
};

// Generation jobs by session id, and the scripted questions and drafts; guarded by the
// state's mutex.
struct StandInGenerations {
    // Filled once before the routes are installed and only read afterwards.
    QJsonObject script;
    // Entries are not erased, so a session id stays taken after its job has finished or been
    // aborted. The key is the session id alone, which is why each job also carries its account.
    std::map<QString, StandInGeneration> jobs;
};
using GenerationsPtr = std::shared_ptr<StandInGenerations>;

// Gives an empty string for a missing key and for a value that is not a string, so callers treat
// both as "not given".
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

QJsonObject creationScript(const QJsonObject& seed)
{
    // Any object here wins over the file, even an empty one; the two are not merged.
    if (seed.value(QLatin1String("creation")).isObject())
        return seed.value(QLatin1String("creation")).toObject();
    QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/localservice/seed-creation.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file that cannot be opened or parsed ends as an empty script. Jobs then have no states to
    // walk, no questions and an empty draft, so the first poll already answers "completed".
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool cyrillic(const QString& text)
{
    // Built on the first call and reused. One Cyrillic letter anywhere is enough for a match, so a
    // mostly English brief with a single Russian word counts as Cyrillic.
    static const QRegularExpression re(QStringLiteral("\\p{Cyrillic}"), QRegularExpression::UseUnicodePropertiesOption);
    return re.match(text).hasMatch();
}

// The brief up to its first full stop, at most 240 characters.
QString firstSentence(const QString& brief)
{
    // Line breaks and runs of spaces become single spaces first, so the sentence fits inside a
    // draft's text as one line.
    QString text = brief.simplified();
    const qsizetype stop = text.indexOf(QLatin1Char('.'));
    // A full stop in first place is not taken as an end, since it would leave a sentence of just
    // "."; such a brief is used whole. Any other full stop ends it, so "Sells v2.5 parts" gives
    // "Sells v2.".
    if (stop > 0)
        text = text.left(stop + 1);
    // A text of 300 characters keeps 239 and gains the ellipsis, which makes exactly 240; one of
    // 240 is left as it is.
    return text.size() > 240 ? text.left(239) + QChar(0x2026) : text;
}

// Every "{brief}" in the draft's texts (nested ones too) replaced.
QJsonValue filled(const QJsonValue& value, const QString& sentence)
{
    // Works on a copy, so the script keeps its placeholder for the next job. Only values pass
    // through here; object keys are copied unchanged.
    if (value.isString())
        return value.toString().replace(QStringLiteral("{brief}"), sentence);
    if (value.isArray()) {
        QJsonArray out;
        for (const auto& item : value.toArray())
            out.append(filled(item, sentence));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), filled(it.value(), sentence));
        return out;
    }
    // Numbers, booleans and null go through untouched, and so does the undefined value of a
    // section without a draft, which the caller turns into an empty object.
    return value;
}

// What a finished job delivers: the first round's questions, or the draft.
QJsonObject resultOf(const StandInGeneration& job, const QJsonObject& script)
{
    // An unknown kind or a missing section gives an empty object, and the lookups below then find
    // no questions and no variants.
    const QJsonObject section = script.value(job.kind).toObject();
    const QJsonArray questions = section.value(QLatin1String("questions")).toArray();
    QJsonObject result;
    // All three conditions must hold to ask. With questions scripted, round 1 asks, while round 2,
    // or round 1 with forceReady, goes on to the draft; a section without questions gives its
    // draft in the first round too.
    if (job.round <= 1 && !job.forceReady && !questions.isEmpty()) {
        result.insert(QStringLiteral("mode"), QStringLiteral("clarify"));
        result.insert(QStringLiteral("questions"), questions);
        return result;
    }
    // A variant whose word the brief holds (any letter case) answers instead of the draft.
    QJsonValue draft = section.value(QLatin1String("draft"));
    // Script order decides: the first variant whose word matches is used and the rest are not
    // looked at.
    for (const auto& item : section.value(QLatin1String("variants")).toArray()) {
        const QString word = str(item.toObject(), "when");
        // An empty word is ruled out first because every string contains it, which would make a
        // variant without "when" match all briefs. The test is for a substring, so "lead" also
        // matches "Leading".
        if (!word.isEmpty() && job.description.contains(word, Qt::CaseInsensitive)) {
            draft = item.toObject().value(QLatin1String("draft"));
            break;
        }
    }
    // The mode and language are inserted after filling, so they replace whatever the draft itself
    // says under those keys.
    result = filled(draft, firstSentence(job.description)).toObject();
    result.insert(QStringLiteral("mode"), QStringLiteral("ready"));
    const QString language = cyrillic(job.description) ? QStringLiteral("ru") : QStringLiteral("en");
    result.insert(QStringLiteral("response_language"), language);
    // Each answer becomes one line under the heading, such as "- Which hours? Nine to five". Teams
    // are left out, and without answers the scripted prompt stays as it is.
    if (job.kind != QLatin1String("team") && !job.clarifications.isEmpty()) {
        QString prompt = str(result, "system_prompt") + QStringLiteral("\n\nWhat the owner told us:");
        for (const auto& item : job.clarifications) {
            const QJsonObject answer = item.toObject();
            prompt += QStringLiteral("\n- ") + str(answer, "question") + QLatin1Char(' ') + str(answer, "answer");
        }
        result.insert(QStringLiteral("system_prompt"), prompt);
    }
    return result;
}

// Reads a generation request; answers 400 and gives nothing when it is not one.
std::optional<StandInGeneration> generationRequest(const httplib::Request& req, httplib::Response& res, bool team)
{
    const auto body = StandInHttp::body(req);
    if (!body) {
        StandInHttp::error(res, 400, "Expected a JSON object.");
        return std::nullopt;
    }
    StandInGeneration job;
    // Trimmed before the length check, so padding with spaces does not help a short brief through.
    job.description = str(*body, "description").trimmed();
    if (job.description.size() < minimumBriefLength) {
        StandInHttp::error(res, 400, team ? "Describe the team in a sentence or two." :
                                            "Describe the employee in a sentence or two.");
        return std::nullopt;
    }
    // Checked here but not put in the job; the caller reads it from the body again to use it as
    // the key.
    if (str(*body, "generation_session_id").isEmpty()) {
        StandInHttp::error(res, 400, "generation_session_id is required.");
        return std::nullopt;
    }
    // The worker builder never asks clarifying questions: its body has no round.
    const QJsonValue round = body->value(QLatin1String("round"));
    // The builder is recognised by three things together: the worker type, no round at all and
    // forceReady set. If one is missing, the round is required as for everyone else.
    const bool builder = !team && str(*body, "agent_type") == QLatin1String("worker") && round.isUndefined()
        && body->value(QLatin1String("forceReady")).toBool();
    // The integer conversion falls back to 0 for a fraction, so 1.5 compares unequal and is
    // refused, while 2.0 passes as 2. Text such as "2" fails the first test.
    if (!builder && (!round.isDouble() || round.toDouble() < 1 || round.toDouble() != double(round.toInteger()))) {
        StandInHttp::error(res, 400, "round must be a positive whole number.");
        return std::nullopt;
    }
    // The builder's job counts as round 1, and its forceReady is what takes it past the questions.
    job.round = builder ? 1 : round.toInteger();
    const QJsonValue clarifications = body->value(QLatin1String("clarifications"));
    if (!clarifications.isUndefined() && !clarifications.isArray()) {
        StandInHttp::error(res, 400, "clarifications must be a list.");
        return std::nullopt;
    }
    // An absent list becomes an empty array, which later means that no answers are added to the
    // prompt.
    job.clarifications = clarifications.toArray();
    job.forceReady = body->value(QLatin1String("forceReady")).toBool();
    if (team) {
        job.kind = QStringLiteral("team");
    } else {
        job.kind = str(*body, "agent_type");
        if (job.kind != QLatin1String("employee") && job.kind != QLatin1String("worker")) {
            StandInHttp::error(res, 400, "Unknown agent type.");
            return std::nullopt;
        }
    }
    return job;
}

// Registers one generate route. The team flag picks the wording of the error and the job's kind;
// everything else is the same for both paths, and both fill the one job table.
void installGenerate(LocalServer& server, const StandInStatePtr& statePtr, const GenerationsPtr& generations,
                     const std::string& path, bool team)
{
    server.route("POST", path, [statePtr, generations, team](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        // Held to the end of the handler, so the look-up of the session id and the insertion below
        // act as one step and two requests cannot both claim the same id.
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        auto job = generationRequest(req, res, team);
        if (!job)
            return;
        // The body is read a second time; dereferencing it is fine because generationRequest has
        // already refused a request without one.
        const QString sessionId = str(*StandInHttp::body(req), "generation_session_id");
        // Since jobs stay in the table, each round needs a session id of its own. The table is
        // shared by all accounts, so the check covers their ids too.
        if (generations->jobs.count(sessionId))
            return StandInHttp::error(res, 409, "This generation session has already started.");
        job->accountId = account->id;
        // Stored before the reply is chosen, so an answer given at once also uses up its session
        // id.
        generations->jobs[sessionId] = *job;
        // A script that answers at once sends the round's questions or the draft in the reply
        // itself: no job to follow (end-to-end drives need no poll waits).
        if (generations->script.value(QLatin1String("answer_at_once")).toBool())
            return StandInHttp::json(res, 200, resultOf(*job, generations->script));
        QJsonObject reply;
        reply.insert(QStringLiteral("mode"), QStringLiteral("pending"));
        reply.insert(QStringLiteral("generation_session_id"), sessionId);
        StandInHttp::json(res, 202, reply);
    });
}

// The account's employees whose group label gives this slug.
bool teamExists(const StandInDirectory& dir, const QString& slug)
{
    // Compares slugs, not labels, so two differently written labels that give the same slug count
    // as one team. Employees with a blank group belong to no team and are skipped.
    return std::any_of(dir.agents.cbegin(), dir.agents.cend(), [&slug](const QJsonObject& a) {
        const QString group = str(a, "agent_group");
        return !group.trimmed().isEmpty() && StandInHttp::teamSlugOf(group) == slug;
    });
}

// "Change only pipeline step <n>[ “name”]: <what>\nKeep …": the step's index and what to do.
std::optional<std::pair<qsizetype, QString>> scopedStep(const QString& instruction)
{
    // The text after the colon may span lines, and the capture runs up to the last line break
    // followed by "Keep ". For "Change only pipeline step 3 “Send”: be brief\nKeep the rest" the
    // result is index 2 and "be brief".
    static const QRegularExpression scoped(QStringLiteral("^Change only pipeline step (\\d+)[^:]*: (.*)\\nKeep "),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = scoped.match(instruction);
    if (!match.hasMatch())
        return std::nullopt;
    // Steps are counted from 1 in the instruction and from 0 in the playbook. Step 0 gives -1, and
    // so does a number too large to convert, because the conversion then returns 0; the caller has
    // to check the range.
    return std::pair<qsizetype, QString>(match.captured(1).toLongLong() - 1, match.captured(2));
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// The handlers hold shared pointers to the state and the job table, so both live as long as the
// routes do.
void installCreationRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto generations = std::make_shared<StandInGenerations>();
    // Read once at installation; a later change of the seed does not reach these routes.
    generations->script = creationScript(statePtr->seed);

    installGenerate(server, statePtr, generations, "/api/v2/custom-agents/generate", false);
    installGenerate(server, statePtr, generations, "/api/v2/custom-agents/generate-team", true);

    server.route("GET", "/api/v2/custom-agents/jobs/[^/]+",
                 [statePtr, generations](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString id =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/custom-agents/jobs/([^/]+)"));
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     const auto found = generations->jobs.find(id);
                     // Another account's job gets the same answer as an unknown id, so the reply
                     // does not tell the two apart.
                     if (found == generations->jobs.end() || found->second.accountId != account->id)
                         return StandInHttp::error(res, 404, "Generation job not found");
                     StandInGeneration& job = found->second;
                     const QJsonArray states = generations->script.value(QLatin1String("job_states")).toArray();
                     QJsonObject reply;
                     // The order of these branches sets the priority: an abort beats the remaining
                     // states, the states beat a scripted failure, and a failure beats the result.
                     if (job.aborted) {
                         reply.insert(QStringLiteral("status"), QStringLiteral("aborted"));
                     } else if (job.polls < states.size()) {
                         // With the states "queued" and "running", the first poll answers
                         // "queued", the second "running", and the third finds the count at 2 and
                         // moves on to the ending.
                         reply.insert(QStringLiteral("status"), states.at(job.polls).toString());
                         ++job.polls;
                     } else if (const QJsonValue failure = generations->script.value(QLatin1String("failure"));
                                failure.isObject()) {
                         // The failure applies to every job, revisions included. An empty object
                         // is enough to trigger it; the reply then carries the status without an
                         // error text.
                         reply.insert(QStringLiteral("status"), QStringLiteral("failed"));
                         if (failure.toObject().value(QLatin1String("error")).isString())
                             reply.insert(QStringLiteral("error"), failure.toObject().value(QLatin1String("error")));
                     } else {
                         const QString finished = str(generations->script, "finished_status");
                         reply.insert(QStringLiteral("status"),
                                      finished.isEmpty() ? QStringLiteral("completed") : finished);
                         // The count no longer moves here, so polling again repeats the same
                         // result. A revision brings its own answer, while a generated one is
                         // worked out anew from the script on each poll.
                         reply.insert(QStringLiteral("result"), job.revised ? *job.revised : resultOf(job, generations->script));
                     }
                     StandInHttp::json(res, 200, reply);
                 });

    server.route("POST", "/api/v2/custom-agents/jobs/[^/]+/abort",
                 [statePtr, generations](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString id = QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/custom-agents/jobs/([^/]+)/abort"));
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     const auto found = generations->jobs.find(id);
                     if (found == generations->jobs.end() || found->second.accountId != account->id)
                         return StandInHttp::error(res, 404, "Generation job not found");
                     // Only marks the job; the entry stays, and the next poll reports the abort.
                     // Aborting twice, or after the result was delivered, is accepted as well.
                     found->second.aborted = true;
                     StandInHttp::ok(res);
                 });

    // A worker's revision: the worker it was asked on, changed by the instruction. "rename"
    // answers a name alone (no playbook), "shorter" drops the last step, an instruction
    // scoped to one step marks that step's name " (revised)" and adds the instruction to its
    // prompt or instructions (422 for a step the pipeline does not have), anything else
    // rewrites the system prompt; "slowly" answers through a job under the session id.
    server.route("POST", "/api/v2/custom-agents/revise-draft",
                 [statePtr, generations](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     // Parsed before the lock is taken, as it needs only the request.
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     if (!body || !body->value(QLatin1String("current_spec")).isObject()
                         || !body->value(QLatin1String("new_instruction")).isString())
                         return StandInHttp::error(res, 400, "current_spec and new_instruction are required.");
                     const QString instruction = str(*body, "new_instruction");
                     const QJsonObject spec = body->value(QLatin1String("current_spec")).toObject();
                     QJsonObject revised;
                     // The words are looked for anywhere in the instruction, in lower case only,
                     // and the first match decides: "rename it and make it shorter" only renames.
                     if (instruction.contains(QLatin1String("rename"))) {
                         revised.insert(QStringLiteral("name"), QStringLiteral("Renamed worker"));
                     } else if (instruction.contains(QLatin1String("shorter"))) {
                         revised = spec;
                         QJsonArray playbook = spec.value(QLatin1String("playbook")).toArray();
                         if (!playbook.isEmpty())
                             playbook.removeLast();
                         // Inserted even when there was nothing to remove, so a spec without a
                         // playbook comes back with an empty one.
                         revised.insert(QStringLiteral("playbook"), playbook);
                     } else if (const auto scoped = scopedStep(instruction)) {
                         // One step named: only that step changes, the rest as asked on.
                         revised = spec;
                         QJsonArray playbook = spec.value(QLatin1String("playbook")).toArray();
                         // Covers both ends: step 0 arrives as -1, and step 4 of a three-step
                         // playbook arrives as 3, equal to the size.
                         if (scoped->first < 0 || scoped->first >= playbook.size())
                             return StandInHttp::error(res, 422, "That pipeline step does not exist.");
                         QJsonObject step = playbook.at(scoped->first).toObject();
                         // The mark is added to whatever the name is now, so revising the same
                         // step twice leaves it there twice.
                         step.insert(QStringLiteral("name"), str(step, "name") + QStringLiteral(" (revised)"));
                         // Says which text of the step takes the instruction: browse steps keep
                         // theirs in "instructions", tool steps get none and only have their name
                         // marked, and every other type uses "prompt".
                         const char* field = str(step, "type") == QLatin1String("browse") ? "instructions"
                             : str(step, "type") == QLatin1String("tool")                 ? nullptr
                                                                                          : "prompt";
                         if (field)
                             step.insert(QLatin1String(field), str(step, field) + QStringLiteral("\n") + scoped->second);
                         // The JSON values here are copies, so the changed step has to go back
                         // into the playbook and the playbook back into the spec, or the change
                         // would be lost.
                         playbook.replace(scoped->first, step);
                         revised.insert(QStringLiteral("playbook"), playbook);
                     } else {
                         revised = spec;
                         revised.insert(QStringLiteral("system_prompt"), str(spec, "system_prompt")
                                                                             + QStringLiteral("\n") + instruction);
                     }
                     // Tested after the change has been made, so it combines with each kind of
                     // revision: "rename slowly" renames through a job. A step out of range is
                     // refused before this point.
                     if (!instruction.contains(QLatin1String("slowly"))) {
                         revised.insert(QStringLiteral("mode"), QStringLiteral("ready"));
                         return StandInHttp::json(res, 200, revised);
                     }
                     // The session id is required only on this path; a direct answer does not need
                     // one.
                     const QString sessionId = str(*body, "generation_session_id");
                     if (sessionId.isEmpty())
                         return StandInHttp::error(res, 400, "generation_session_id is required.");
                     StandInGeneration job;
                     job.accountId = account->id;
                     job.kind = QStringLiteral("worker");
                     job.revised = revised;
                     // Unlike a generate request, a repeated session id is not refused: the new
                     // job takes the old one's place and its polls start from the first state.
                     generations->jobs[sessionId] = job;
                     StandInHttp::json(res, 202, {{QStringLiteral("mode"), QStringLiteral("pending")}});
                 });

    server.route("POST", "/api/v2/teams", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        // Inner runs of spaces shrink to one and outer ones go, so a label of spaces alone counts
        // as missing and the stored group name is tidy.
        const QString label = str(*body, "label").simplified();
        if (label.isEmpty())
            return StandInHttp::error(res, 400, "A team name is required.");
        const QJsonArray members = body->value(QLatin1String("members")).toArray();
        if (members.isEmpty())
            return StandInHttp::error(res, 400, "A team needs at least one member.");
        // Every member is checked before anything is stored, so one bad entry leaves no half-made
        // team. An entry that is not an object reads as nameless and is refused too.
        for (const auto& m : members)
            if (str(m.toObject(), "name").trimmed().isEmpty())
                return StandInHttp::error(res, 400, "Every member needs a name.");
        // The slug the directory gives the team's group label.
        const QString slug = StandInHttp::teamSlugOf(label);
        StandInDirectory& dir = state.directory[account->id];
        if (teamExists(dir, slug))
            return StandInHttp::error(res, 409, "A team with this name already exists.");
        const QString projectSlug = str(*body, "project_slug");
        if (!projectSlug.isEmpty()) {
            QJsonObject member;
            member.insert(QStringLiteral("member_kind"), QStringLiteral("team"));
            member.insert(QStringLiteral("team_slug"), slug);
            // The last check that can fail, placed ahead of the first employee so that an unknown
            // project leaves the directory unchanged. The project gets one entry for the whole
            // team, by slug, not one per member.
            if (!state.joinProject || !state.joinProject(account->id, projectSlug, member))
                return StandInHttp::error(res, 404, "Project not found");
        }

        QJsonObject lead;
        lead.insert(QStringLiteral("id"), newId());
        lead.insert(QStringLiteral("name"), label + QStringLiteral(" Lead"));
        lead.insert(QStringLiteral("description"), QStringLiteral("Leads the %1 team: hands work to the members and "
                                                                  "collects the results.")
                                                       .arg(label));
        lead.insert(QStringLiteral("agent_type"), QStringLiteral("employee"));
        lead.insert(QStringLiteral("is_orchestrator"), true);
        lead.insert(QStringLiteral("status"), QStringLiteral("active"));
        // The label is what ties lead and members together; teamExists derives the slug from it
        // again when the next team is created.
        lead.insert(QStringLiteral("agent_group"), label);
        lead.insert(QStringLiteral("pipeline_md"), str(*body, "pipeline_md"));
        if (body->value(QLatin1String("team_work_profile")).isObject())
            lead.insert(QStringLiteral("team_work_profile"), body->value(QLatin1String("team_work_profile")));
        lead.insert(QStringLiteral("chat_empty"), true); // the new team's chat starts empty
        dir.agents.push_back(lead);

        QJsonArray created;
        for (const auto& m : members) {
            // Starts from all the client sent and then overwrites the keys below, so an id, status
            // or group in the request does not survive, while other keys are kept as they came.
            QJsonObject agent = m.toObject();
            agent.insert(QStringLiteral("id"), newId());
            agent.insert(QStringLiteral("agent_type"), QStringLiteral("employee"));
            agent.insert(QStringLiteral("status"), QStringLiteral("active"));
            agent.insert(QStringLiteral("agent_group"), label);
            agent.insert(QStringLiteral("chat_empty"), true);
            // The roster shows an employee's description as its role.
            if (agent.value(QLatin1String("role")).isString())
                agent.insert(QStringLiteral("description"), agent.value(QLatin1String("role")));
            dir.agents.push_back(agent);
            // The reply lists only the members with their new ids; the lead is created but not
            // listed.
            QJsonObject ref;
            ref.insert(QStringLiteral("id"), agent.value(QLatin1String("id")));
            ref.insert(QStringLiteral("name"), agent.value(QLatin1String("name")));
            created.append(ref);
        }
        QJsonObject reply;
        reply.insert(QStringLiteral("ok"), true);
        reply.insert(QStringLiteral("group_slug"), slug);
        reply.insert(QStringLiteral("members"), created);
        StandInHttp::json(res, 201, reply);
    });
}
