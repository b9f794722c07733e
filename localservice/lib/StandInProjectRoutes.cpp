// The projects' routes: the list, creation and intake analysis, one project's detail and
// changes, and its participants.

#include "StandInProjectRoutes.h"

#include "LocalServer.h"
#include "Models/Projects/ProjectBudget.h"
#include "Models/Projects/ProjectOverviewCodec.h"
#include "StandInProjectDataRoutes.h"
#include "StandInState.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace StandInProjects;

namespace {

// Serves the projects of a signed-in account from memory: listing, creation, the intake that
// drafts an overview, one project's detail and changes, and who works in it. A handler takes the
// state's mutex, finds the account and its project, checks the request and only then changes the
// stored record or members. Participants are stored as bare references and resolved against the
// account's current employees on each answer, so names and counts follow the directory. Seeding
// must run after the accounts exist, and pointers or iterators into a project list hold only under
// the lock and until that list changes.
constexpr qsizetype labelLength = 120;
// Creation cuts a longer brief to this length, while a later change with a longer one is refused
// with 400.
constexpr qsizetype briefLength = 4000;
// A participant's note is cut to this length without telling the caller.
constexpr qsizetype noteLength = 200;
// Compared with the resolved participants, so a reference to an employee who is gone takes no
// place. With 24 shown one more is taken, with 25 the next is refused.
constexpr qsizetype participantLimit = 25;

using ProjectList = std::vector<StandInProject>;

// A missing member and one that isn't text both come back as an empty string, so a caller that
// must tell these apart has to look at the QJsonValue itself.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

} // namespace

namespace StandInProjects {

// {"error": message, "code": code} with the status, and any further members.
void refuse(httplib::Response& res, int status, const char* code, const QString& message, const QJsonObject& extra)
{
    // The extra members go in first, so "error" and "code" win if a caller passes the same names
    // in extra.
    QJsonObject body = extra;
    body.insert(QStringLiteral("error"), message);
    body.insert(QStringLiteral("code"), QLatin1String(code));
    StandInHttp::json(res, status, body);
}

// Draws each digit separately from Qt's global generator; bounded(16) gives 0 to 15, which indexes
// the sixteen digits. Callers put their own prefix in front, such as "pm_" for a participant.
QString newHex(int digits)
{
    QString out;
    for (int i = 0; i < digits; ++i)
        out.append(QLatin1Char("0123456789abcdef"[QRandomGenerator::global()->bounded(16)]));
    return out;
}

// Compares the status in lower case, so "Failed" counts as finished too. A goal without a status,
// or with one outside this set, counts as unfinished. Both spellings of cancelled are listed
// because the match is exact.
bool isFinishedGoal(const QJsonObject& goal)
{
    static const std::set<QString> finished{QStringLiteral("reached"),  QStringLiteral("completed"),
                                            QStringLiteral("stopped"),  QStringLiteral("cancelled"),
                                            QStringLiteral("canceled"), QStringLiteral("failed"),
                                            QStringLiteral("archived")};
    return finished.count(goal.value(QLatin1String("status")).toString().toLower()) > 0;
}

// Strict parsing refuses text that Qt would otherwise repair, such as an address with a space in
// it. The host check is needed because a URL can be valid without having one.
bool isWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// One account that has the key, even with an empty list under it, makes the whole seed list count,
// and the fallback file is then not read. That lets a seed ask for "no projects" explicitly. An
// account without the key is still in the returned list, so callers must cope with its absence.
QJsonArray seededAccounts(const QJsonObject& seed, QLatin1String key, const char* fallbackFile)
{
    const QJsonArray accounts = seed.value(QLatin1String("accounts")).toArray();
    for (const auto& a : accounts)
        if (a.toObject().contains(key))
            return accounts;
    // The source directory is a macro joined to the literal at compile time, so the fallback is
    // read from the source tree whatever the working directory is.
    QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/localservice/") + QLatin1String(fallbackFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Text that doesn't parse gives an empty document and so an empty array, the same result as a
    // file that can't be opened.
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("accounts")).toArray();
}

} // namespace StandInProjects

namespace {

// --- Seed ----------------------------------------------------------------------------------


void seedProjects(StandInState& state)
{
    // Takes the mutex itself, so it must not be called with the lock already held.
    std::lock_guard lock(state.mutex);
    for (const auto& value : seededAccounts(state.seed, QLatin1String("projects"), "seed-directory.json")) {
        const QJsonObject entry = value.toObject();
        // Accounts are looked up by lower-cased email, so the spelling in the seed doesn't matter.
        // An entry whose email has no account is skipped, which is why the accounts must be in the
        // state before this runs.
        const std::string email = StandInState::lower(str(entry, "email").toStdString());
        const auto account = state.accounts.find(email);
        if (account == state.accounts.end())
            continue;
        ProjectList list;
        for (const auto& p : entry.value(QLatin1String("projects")).toArray()) {
            QJsonObject record = p.toObject();
            StandInProject project;
            // Members live beside the record, not in it. The count is dropped as well, since
            // projectRecord works it out again for each answer and a seeded number could disagree
            // with the resolved list.
            project.members = record.value(QLatin1String("members")).toArray();
            record.remove(QLatin1String("members"));
            record.remove(QLatin1String("members_count"));
            // take() reads the flag and removes it in one step, so it never shows up in an answer.
            // A true flag gives one failure: the first detail request gets 503 and the second is
            // served.
            if (record.take(QLatin1String("detail_unavailable_once")).toBool())
                project.detailFailuresLeft = 1;
            project.record = record;
            list.push_back(std::move(project));
        }
        // Assigns the list as a whole, so a second seed entry for the same account replaces the
        // first instead of adding to it.
        state.projects[account->second.id] = std::move(list);
    }
}

// --- Participants as the service lists them ------------------------------------------------

bool inTeam(const QJsonObject& agent, const QString& slug)
{
    // An employee with a blank group belongs to no team, whatever slug is asked for. The group is
    // compared through its slug, so different spellings that give the same slug are one team.
    const QString group = str(agent, "agent_group");
    return !group.trimmed().isEmpty() && StandInHttp::teamSlugOf(group) == slug;
}

} // namespace

namespace StandInProjects {

// Returns a pointer into the directory's own list, or null when no employee has the id. It stays
// usable only while that list is unchanged, so callers use it under the state's lock and don't
// store it.
const QJsonObject* findAgent(const StandInDirectory& dir, const QString& id)
{
    const auto agent = std::find_if(dir.agents.cbegin(), dir.agents.cend(),
                                    [&id](const QJsonObject& a) { return str(a, "id") == id; });
    return agent == dir.agents.cend() ? nullptr : &*agent;
}

// Builds a team from the employees whose group has this slug, since a team has no record of its
// own here. An empty label means no employee belongs to it, so there is no such team; a label with
// no members means the team exists but has nobody active besides a lead. Adding a participant
// depends on that difference.
TeamRoster teamRoster(const StandInDirectory& dir, const QString& slug)
{
    TeamRoster team;
    for (const QJsonObject& a : dir.agents) {
        if (!inTeam(a, slug))
            continue;
        // The label is taken before the filter below, so a team with only a lead or inactive
        // employees still has its name. The first employee in directory order decides the
        // spelling.
        if (team.label.isEmpty())
            team.label = str(a, "agent_group").simplified();
        // The lead and inactive employees belong to the team but aren't listed among its members.
        if (a.value(QLatin1String("is_orchestrator")).toBool() || str(a, "status") != QLatin1String("active"))
            continue;
        QJsonObject m;
        m.insert(QStringLiteral("id"), str(a, "id"));
        m.insert(QStringLiteral("name"), str(a, "name"));
        // Role and avatar are left out, not sent as empty text, when the employee has none.
        if (a.value(QLatin1String("description")).isString())
            m.insert(QStringLiteral("role"), a.value(QLatin1String("description")));
        if (a.value(QLatin1String("avatar_url")).isString())
            m.insert(QStringLiteral("avatar_url"), a.value(QLatin1String("avatar_url")));
        team.members.append(m);
    }
    return team;
}

} // namespace StandInProjects

namespace {

// A participant resolved against the account's employees now; nothing when the employee
// it names is gone.
std::optional<QJsonObject> resolveMember(const QJsonObject& seeded, const StandInDirectory& dir)
{
    // The id, kind and note come from the stored reference; everything else is looked up now, so a
    // renamed employee appears under the new name without any change to the project.
    QJsonObject member;
    member.insert(QStringLiteral("id"), seeded.value(QLatin1String("id")));
    member.insert(QStringLiteral("member_kind"), seeded.value(QLatin1String("member_kind")));
    member.insert(QStringLiteral("note"), str(seeded, "note"));
    const QString kind = str(seeded, "member_kind");
    if (kind == QLatin1String("agent")) {
        // A reference to an employee who has left stays stored but isn't shown or counted. It
        // shows again if an employee with that id is back in the directory.
        const QJsonObject* agent = findAgent(dir, str(seeded, "agent_id"));
        if (!agent)
            return std::nullopt;
        QJsonObject ref;
        ref.insert(QStringLiteral("id"), str(*agent, "id"));
        ref.insert(QStringLiteral("name"), str(*agent, "name"));
        // Optional texts are copied only when they are texts, so a null avatar is absent from the
        // answer.
        for (const char* key : {"avatar_url", "status"})
            if (agent->value(QLatin1String(key)).isString())
                ref.insert(QLatin1String(key), agent->value(QLatin1String(key)));
        if (agent->value(QLatin1String("description")).isString())
            ref.insert(QStringLiteral("role"), agent->value(QLatin1String("description")));
        member.insert(QStringLiteral("agent"), ref);
        return member;
    }
    if (kind == QLatin1String("team")) {
        const QString slug = str(seeded, "team_slug");
        const TeamRoster roster = teamRoster(dir, slug);
        QJsonObject team;
        team.insert(QStringLiteral("slug"), slug);
        // Unlike an employee, a team that has vanished stays in the list: its slug stands in for
        // the label, its members are empty and "stale" is set below. It therefore still takes one
        // of the project's places.
        team.insert(QStringLiteral("label"), roster.label.isEmpty() ? slug : roster.label);
        team.insert(QStringLiteral("members"), roster.members);
        member.insert(QStringLiteral("team"), team);
        if (roster.label.isEmpty())
            member.insert(QStringLiteral("stale"), true);
        return member;
    }
    // A reference of any other kind resolves to nothing and is left out, like an employee who is
    // gone.
    return std::nullopt;
}

// Keeps the stored order and leaves out what can't be resolved. The result can be shorter than
// project.members, so an index into one must not be used on the other.
QJsonArray resolvedMembers(const StandInProject& project, const StandInDirectory& dir)
{
    QJsonArray out;
    for (const auto& m : project.members)
        if (auto resolved = resolveMember(m.toObject(), dir))
            out.append(*resolved);
    return out;
}

QJsonObject projectRecord(const StandInProject& project, const StandInDirectory& dir)
{
    // Works on a copy, so the computed count never gets into the stored record. A project with
    // references to two employees and one of them gone is sent with a members_count of 1.
    QJsonObject record = project.record;
    record.insert(QStringLiteral("members_count"), resolvedMembers(project, dir).size());
    return record;
}

} // namespace

namespace StandInProjects {

// Returns list.end() when no project has the slug. Erasing from the list or adding to it can
// invalidate the iterator, so it is looked up afresh for each request.
ProjectList::iterator findProject(ProjectList& list, const QString& slug)
{
    return std::find_if(list.begin(), list.end(),
                        [&slug](const StandInProject& p) { return str(p.record, "slug") == slug; });
}

// The common first step of the routes on one project. When it returns nothing the response is
// already filled in, so the handler must simply return. The caller must hold the state's mutex
// before calling and for as long as it uses the result, which points into the state instead of
// copying it.
std::optional<RequestedProject> requestedProject(StandInState& state, const std::string& pattern,
                                                 const httplib::Request& req, httplib::Response& res)
{
    const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
    if (!account)
        return std::nullopt;
    const QString slug = QString::fromStdString(StandInHttp::capture(req, pattern));
    // Indexing creates an empty list for an account that has none yet, so such an account gets the
    // plain 404 below.
    auto& list = state.projects[account->id];
    const auto project = findProject(list, slug);
    if (project == list.end()) {
        StandInHttp::error(res, 404, "Project not found");
        return std::nullopt;
    }
    return RequestedProject{account, &list, project, &state.directory[account->id]};
}

// Returns the first match, or -1 when there is none. Goals without an id read as an empty id.
qsizetype goalIndex(const QJsonArray& goals, const QString& id)
{
    for (qsizetype i = 0; i < goals.size(); ++i)
        if (goals.at(i).toObject().value(QLatin1String("id")).toString() == id)
            return i;
    return -1;
}

// Adds the goal to what requestedProject finds, under the same rules: the mutex is held by the
// caller, and nothing returned means the answer is written. The pattern needs the project's slug
// as its first group and the goal's id as its second. The project is checked first, so an unknown
// project is reported before an unknown goal.
std::optional<PathGoal> requestedGoal(StandInState& state, const std::string& pattern, const httplib::Request& req,
                                           httplib::Response& res)
{
    auto found = requestedProject(state, pattern, req, res);
    if (!found)
        return std::nullopt;
    PathGoal goal{*found, {}, {}, -1};
    // The match keeps positions in req.path, not copies, so the result must not outlive the
    // request. The temporary regex isn't needed once the match is made.
    std::regex_match(req.path, goal.match, std::regex(pattern));
    goal.goalId = QString::fromStdString(goal.match[2].str());
    goal.index = goalIndex(found->project->data.goals, goal.goalId);
    if (goal.index < 0) {
        refuse(res, 404, "goal_not_found", QStringLiteral("Goal not found"));
        return std::nullopt;
    }
    return goal;
}

} // namespace StandInProjects

namespace {

// Shared by creation and change, so both answer with the same resolved form of the project and
// differ only in the status.
void answerProject(httplib::Response& res, int status, const StandInProject& project, const StandInDirectory& dir)
{
    QJsonObject reply;
    reply.insert(QStringLiteral("ok"), true);
    reply.insert(QStringLiteral("project"), projectRecord(project, dir));
    StandInHttp::json(res, status, reply);
}

// --- Who works where -------------------------------------------------------------------------

bool namesAgent(const QJsonObject& ref, const QString& agentId)
{
    // The kind is compared along with the id, so an employee and a team that happen to share an
    // identifier aren't confused.
    return str(ref, "member_kind") == QLatin1String("agent") && str(ref, "agent_id") == agentId;
}

bool namesTeam(const QJsonObject& ref, const QString& slug)
{
    return str(ref, "member_kind") == QLatin1String("team") && str(ref, "team_slug") == slug;
}

// Whether the project holds the employee itself, or the team when `team` is set; with
// `throughTeams`, an employee also counts as held when its team is, and a team when one
// of its employees is.
bool holds(const StandInProject& project, const QString& agentId, const QString& agentTeam, const QString& team,
           const StandInDirectory& dir)
{
    // An empty team selects the question about an employee, and agentId is looked at only then; a
    // team that is set selects the question about the team.
    for (const auto& value : project.members) {
        const QJsonObject ref = value.toObject();
        if (team.isEmpty()) {
            // The test for an empty agentTeam is needed because a team reference without a slug
            // reads as an empty one and would match an employee who has no team. With it, such an
            // employee is held only when named directly.
            if (namesAgent(ref, agentId) || (!agentTeam.isEmpty() && namesTeam(ref, agentTeam)))
                return true;
        } else {
            if (namesTeam(ref, team))
                return true;
            // For a team, one of its employees working here alone is enough. The employee's
            // current group decides, so someone who has since changed teams counts for the new
            // one.
            if (str(ref, "member_kind") == QLatin1String("agent")) {
                const QJsonObject* agent = findAgent(dir, str(ref, "agent_id"));
                if (agent && inTeam(*agent, team))
                    return true;
            }
        }
    }
    return false;
}

// Takes the employee (or the team with its employees) out of the project; true when
// anything was taken out.
bool release(StandInProject& project, const QString& agentId, const QString& team, const StandInDirectory& dir)
{
    // Only direct references go when an employee is asked for. One who works here through a team
    // isn't named, so nothing is removed and the result is false. For a team, both its own
    // reference and those of its employees go.
    QJsonArray kept;
    for (const auto& value : project.members) {
        const QJsonObject ref = value.toObject();
        bool drop = false;
        if (team.isEmpty()) {
            drop = namesAgent(ref, agentId);
        } else {
            drop = namesTeam(ref, team);
            if (!drop && str(ref, "member_kind") == QLatin1String("agent")) {
                const QJsonObject* agent = findAgent(dir, str(ref, "agent_id"));
                // An employee who is gone has no group to compare, so that reference is kept.
                drop = agent && inTeam(*agent, team);
            }
        }
        if (!drop)
            kept.append(value);
    }
    // Compared before the assignment below, which would make the two sizes equal.
    const bool changed = kept.size() != project.members.size();
    project.members = kept;
    return changed;
}

// --- Settings --------------------------------------------------------------------------------

enum class SettingType { Number, Flag, Text };

// The settings a project accepts and the JSON type of each; a key outside the map is refused by
// mergedSettings. A new setting needs an entry here, and one in settingRefusal if its values are
// limited.
const std::map<QString, SettingType>& settingTypes()
{
    static const std::map<QString, SettingType> types = {
        {QStringLiteral("project_budget_usd_month"), SettingType::Number},
        {QStringLiteral("project_budget_override"), SettingType::Flag},
        {QStringLiteral("project_logo_url"), SettingType::Text},
        {QStringLiteral("project_language"), SettingType::Text},
        {QStringLiteral("project_owner_language"), SettingType::Text},
        {QStringLiteral("project_country"), SettingType::Text},
        {QStringLiteral("project_timezone"), SettingType::Text},
        {QStringLiteral("project_tone"), SettingType::Text},
        {QStringLiteral("project_visibility"), SettingType::Text},
        {QStringLiteral("project_autonomy"), SettingType::Text},
        {QStringLiteral("staffing_mode"), SettingType::Text},
        {QStringLiteral("decision_mode"), SettingType::Text},
        {QStringLiteral("project_notify_email"), SettingType::Flag},
        {QStringLiteral("public_presentation_url"), SettingType::Text},
    };
    return types;
}

// Why the service refuses a value of the right type for a setting; empty when it takes it.
QString settingRefusal(const QString& key, const QJsonValue& value)
{
    // Settles the value after its type has been checked. Patterns and choices are built once and
    // reused. A country is two capitals, so FR passes while fr and FRA don't; a language is two or
    // three small letters, so fr passes and fr-FR doesn't.
    static const QRegularExpression country(QStringLiteral("^[A-Z]{2}$"));
    static const QRegularExpression language(QStringLiteral("^[a-z]{2,3}$"));
    // Visibility has a single value, so a project is taken back from "link" by sending null, which
    // removes the setting before this check is reached.
    static const std::map<QString, QStringList> choices = {
        {QStringLiteral("project_autonomy"), {QStringLiteral("off"), QStringLiteral("propose"), QStringLiteral("auto")}},
        {QStringLiteral("staffing_mode"), {QStringLiteral("off"), QStringLiteral("approve"), QStringLiteral("auto")}},
        {QStringLiteral("project_visibility"), {QStringLiteral("link")}},
    };
    // Empty for a number or a flag, which is harmless because the checks on text apply to text
    // settings only.
    const QString text = value.toString();
    // The ceiling is worked out in dollars from the token limit, and a budget exactly at the
    // ceiling is accepted.
    if (key == QLatin1String("project_budget_usd_month")
        && value.toDouble() > ProjectBudget::maxTokens / ProjectBudget::tokensPerDollar)
        return QStringLiteral("The monthly budget can be at most $10,000.");
    if (key == QLatin1String("project_country") && !country.match(text).hasMatch())
        return QStringLiteral("A market country is a two-letter code such as FR.");
    if ((key == QLatin1String("project_language") || key == QLatin1String("project_owner_language"))
        && !language.match(text).hasMatch())
        return QStringLiteral("A language is a code such as fr.");
    if (key == QLatin1String("project_timezone") && !QTimeZone::isTimeZoneIdAvailable(text.toUtf8()))
        return QStringLiteral("Unknown time zone: %1.").arg(text);
    // A tone of 40 characters is taken, one of 41 is refused.
    if (key == QLatin1String("project_tone") && text.size() > 40)
        return QStringLiteral("The tone can be 40 characters at most.");
    // For example, an autonomy of "on" is answered with "project_autonomy can be off, propose,
    // auto."
    if (const auto allowed = choices.find(key); allowed != choices.end() && !allowed->second.contains(text))
        return QStringLiteral("%1 can be %2.").arg(key, allowed->second.join(QStringLiteral(", ")));
    return {};
}

// The settings after the change, or the refusal's code and text.
struct SettingsChange {
    QJsonObject settings;
    // Null means the change was accepted; otherwise it points to a string literal, and the
    // settings beside it are empty and must not be stored.
    const char* code = nullptr;
    QString error;
};

// Merges the change into its own copy of the settings, so a refusal halfway leaves the project as
// it was. Keys the change doesn't name keep their values. The first key that fails ends the merge
// and gives the only message.
SettingsChange mergedSettings(QJsonObject settings, const QJsonObject& change, const QString& slug)
{
    for (auto it = change.begin(); it != change.end(); ++it) {
        const auto type = settingTypes().find(it.key());
        // Checked before null is handled, so removing an unknown setting is refused too.
        if (type == settingTypes().end())
            return {{}, "unknown_setting", QStringLiteral("Unknown setting: %1.").arg(it.key())};
        // Null removes the setting, which isn't the same as storing an empty text or zero.
        // Removing one that isn't set changes nothing.
        if (it.value().isNull()) {
            settings.remove(it.key());
            continue;
        }
        // The JSON type must match exactly: a budget sent as the text "50" is refused, not
        // converted.
        const bool fits = (type->second == SettingType::Number && it.value().isDouble())
            || (type->second == SettingType::Flag && it.value().isBool())
            || (type->second == SettingType::Text && it.value().isString());
        if (!fits)
            return {{}, "invalid_setting", QStringLiteral("The value of %1 has the wrong type.").arg(it.key())};
        if (it.key() == QLatin1String("project_budget_usd_month") && it.value().toDouble() < 0)
            return {{}, "invalid_setting", QStringLiteral("The monthly budget can't be negative.")};
        if (const QString refusal = settingRefusal(it.key(), it.value()); !refusal.isEmpty())
            return {{}, "invalid_setting", refusal};
        // The public page's address is accepted as a text here, but the step after the loop
        // replaces or removes it, so a value sent by the caller never stays.
        settings.insert(it.key(), it.value());
    }
    // A project shown to anyone with the link has a public page.
    if (settings.value(QLatin1String("project_visibility")).toString() == QLatin1String("link"))
        settings.insert(QStringLiteral("public_presentation_url"), QStringLiteral("https://varnel.example.com/p/") + slug);
    else
        settings.remove(QStringLiteral("public_presentation_url"));
    return {settings, nullptr, {}};
}

// --- Intake ----------------------------------------------------------------------------------

bool hasCyrillic(const QString& text)
{
    // U+0400 to U+04FF is the Cyrillic block. One such letter anywhere is enough for the intake to
    // answer with "ru" as its language.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4ff; });
}

// The website's address as the analysis reads it: "https://" in front of a bare host.
QString canonicalAddress(const QString& typed)
{
    // Keeps only the scheme and the host, with one slash at the end; a port, path or query is
    // dropped. An empty result means the text can't be read as a website, which includes a host
    // without a dot such as localhost.
    QString text = typed.trimmed();
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!isWebAddress(text) || !url.host().contains(QLatin1Char('.')))
        return {};
    return url.scheme() + QStringLiteral("://") + url.host() + QLatin1Char('/');
}

// Describes the website without opening it, with one of three outcomes. No website gives
// "skipped", text that isn't a usable address gives "failed" with a warning, and anything else
// gives "analyzed" with canned pages and facts. The three share the same members except for the
// token, which comes only with an analyzed site.
QJsonObject intakeSource(const QString& label, const QString& website, const QString& description)
{
    QJsonObject source;
    // Blank text is kept apart from an unreadable address, because both leave this empty but lead
    // to different statuses.
    const QString address = website.trimmed().isEmpty() ? QString() : canonicalAddress(website);
    if (website.trimmed().isEmpty()) {
        source.insert(QStringLiteral("status"), QStringLiteral("skipped"));
        source.insert(QStringLiteral("canonical_url"), QString());
        source.insert(QStringLiteral("title"), label);
        source.insert(QStringLiteral("pages"), QJsonArray());
        source.insert(QStringLiteral("facts"), QJsonArray());
        // Without a site to read, the digest is the start of the owner's description, with runs of
        // whitespace collapsed before the cut.
        source.insert(QStringLiteral("digest"), description.simplified().left(280));
        source.insert(QStringLiteral("warning"), QString());
        return source;
    }
    if (address.isEmpty()) {
        source.insert(QStringLiteral("status"), QStringLiteral("failed"));
        source.insert(QStringLiteral("canonical_url"), QString());
        source.insert(QStringLiteral("title"), label);
        source.insert(QStringLiteral("pages"), QJsonArray());
        source.insert(QStringLiteral("facts"), QJsonArray());
        source.insert(QStringLiteral("digest"), description.simplified().left(280));
        source.insert(QStringLiteral("warning"),
                      QStringLiteral("Could not open the website — the questions rely on the description."));
        return source;
    }
    const QString host = QUrl(address).host();
    source.insert(QStringLiteral("status"), QStringLiteral("analyzed"));
    source.insert(QStringLiteral("canonical_url"), address);
    // A label of "Varnel" gives the name, a dash and the host; a blank label gives the host alone.
    source.insert(QStringLiteral("title"), label.trimmed().isEmpty() ? host : label.trimmed() + QStringLiteral(" — ") + host);
    source.insert(QStringLiteral("pages"), QJsonArray{address, address + QStringLiteral("about"), address + QStringLiteral("shop")});
    source.insert(QStringLiteral("facts"),
                  QJsonArray{QStringLiteral("The shop sells online and ships within the EU."),
                             QStringLiteral("Prices are shown in the local currency."),
                             QStringLiteral("The about page tells the maker's story.")});
    // The three texts are filled in by one arg() call, so a percent sign with a digit in a label
    // or description isn't taken for a placeholder. The trim removes the space left at the end
    // when there is no description.
    source.insert(QStringLiteral("digest"),
                  QStringLiteral("%1 runs a small online shop at %2. %3")
                      .arg(label.trimmed().isEmpty() ? host : label.trimmed(), host, description.simplified().left(200))
                      .trimmed());
    source.insert(QStringLiteral("warning"), QString());
    source.insert(QStringLiteral("token"), QStringLiteral("src_") + newHex(16));
    return source;
}

// The keys audience, goal and competitors are the ones intakeOverview looks up, so changing one
// here without the other would lose the answer and list its section as needing input.
QJsonArray intakeQuestions()
{
    auto question = [](const char* key, const char* text, QStringList options, const char* hint) {
        QJsonObject q;
        q.insert(QStringLiteral("key"), QLatin1String(key));
        q.insert(QStringLiteral("question"), QString::fromUtf8(text));
        q.insert(QStringLiteral("options"), QJsonArray::fromStringList(options));
        // A question without a hint has no "hint" member at all.
        if (hint)
            q.insert(QStringLiteral("hint"), QString::fromUtf8(hint));
        return q;
    };
    return QJsonArray{
        question("audience", "Who buys from you today?",
                 {QStringLiteral("Private customers"), QStringLiteral("Businesses"), QStringLiteral("Both")}, nullptr),
        question("goal", "What should the first month achieve?",
                 {QStringLiteral("First sales online"), QStringLiteral("More visitors"),
                  QStringLiteral("Repeat customers")},
                 "Pick the one that matters most; the others can follow."),
        question("competitors", "Who do customers compare you with?",
                 {QStringLiteral("Other small makers"), QStringLiteral("Large chains"),
                  QStringLiteral("Marketplaces")},
                 nullptr),
    };
}

// The answers as key → answer; nothing when one of them is not {"key", "answer"} texts.
std::optional<std::map<QString, QString>> intakeAnswers(const QJsonValue& value)
{
    std::map<QString, QString> out;
    // No answers at all is allowed and gives an empty map, which leaves the sections fed by
    // answers blank. That differs from returning nothing, which makes the caller answer 400.
    if (value.isUndefined() || value.isNull())
        return out;
    if (!value.isArray())
        return std::nullopt;
    for (const auto& item : value.toArray()) {
        // An item that isn't an object reads as an empty one and so fails the check below. One bad
        // item refuses the whole list.
        const QJsonObject a = item.toObject();
        if (!a.value(QLatin1String("key")).isString() || !a.value(QLatin1String("answer")).isString())
            return std::nullopt;
        // A key that appears twice keeps its last answer.
        out[str(a, "key")] = str(a, "answer").trimmed();
    }
    return out;
}

// Turns the description and the answers into the five sections of the overview and adds the names
// of the empty ones to needsInput, in a fixed order. It only appends, so the caller passes an
// empty array.
QJsonObject intakeOverview(const QString& description, const QJsonObject& source,
                           const std::map<QString, QString>& answers, QJsonArray& needsInput)
{
    auto answer = [&answers](const char* key) {
        const auto it = answers.find(QLatin1String(key));
        return it == answers.end() ? QString() : it->second;
    };
    // The owner's own words come first; the source's digest fills in only when there are none, so
    // a website alone still gives a description.
    QString summary = description.simplified();
    if (summary.isEmpty())
        summary = str(source, "digest");
    QJsonObject overview;
    overview.insert(QStringLiteral("description"), summary);
    overview.insert(QStringLiteral("product_audience"), answer("audience"));
    const QString goal = answer("goal");
    // "First sales online" becomes "First sales online within the first month". An unanswered goal
    // stays empty, without the ending, so that it is listed as needing input.
    overview.insert(QStringLiteral("desired_result"),
                    goal.isEmpty() ? QString() : goal + QStringLiteral(" within the first month"));
    overview.insert(QStringLiteral("competitors"), answer("competitors"));
    // No question covers constraints, so this section is empty in each draft and is always listed
    // as needing input.
    overview.insert(QStringLiteral("constraints"), QString());
    for (const char* key : {"description", "product_audience", "desired_result", "competitors", "constraints"})
        if (overview.value(QLatin1String(key)).toString().isEmpty())
            needsInput.append(QLatin1String(key));
    return overview;
}

// --- Creation --------------------------------------------------------------------------------

QString freeSlug(const ProjectList& list, const QString& label)
{
    // A label can leave nothing to build a slug from, and an empty one could not be addressed in a
    // path, hence the fixed fallback below.
    QString base = StandInHttp::slugOf(label).left(labelLength);
    if (base.isEmpty())
        base = QStringLiteral("project");
    // The two words are refused as slugs even when no project has them; "intake" is a path of its
    // own under the projects, used by the route further down.
    auto taken = [&list](const QString& slug) {
        return slug == QLatin1String("intake") || slug == QLatin1String("group")
            || std::any_of(list.cbegin(), list.cend(),
                           [&slug](const StandInProject& p) { return str(p.record, "slug") == slug; });
    };
    // The base is tried first and the numbers start at 2: with "shop" and "shop-2" taken, the loop
    // ends at "shop-3". Slugs are unique within one account's list only.
    QString slug = base;
    for (int n = 2; taken(slug); ++n)
        slug = base + QLatin1Char('-') + QString::number(n);
    return slug;
}

// Creation request id → project slug, per account; guarded by the state's mutex.
using CreationRequests = std::map<std::string, std::map<QString, QString>>;

// The seed's script of the intake and the creation: whether the first stage asks
// anything, and the stages whose first request fails. Guarded by the state's mutex.
struct IntakeScript {
    // True makes the first stage answer with an empty question list.
    bool noQuestions = false;
    // Stage names still waiting to fail; failsNow removes a name when it is used.
    std::set<QString> failOnce;

    explicit IntakeScript(const QJsonObject& seed)
    {
        // A seed without the script reads as an empty object, so questions are asked and nothing
        // fails.
        const QJsonObject script = seed.value(QLatin1String("project_intake")).toObject();
        noQuestions = script.value(QLatin1String("no_questions")).toBool();
        for (const auto& stage : script.value(QLatin1String("fail_once")).toArray())
            failOnce.insert(stage.toString());
    }
    // True the first time the stage is asked for while it is scripted to fail.
    bool failsNow(const QString& stage) { return failOnce.erase(stage) > 0; }
};

// The one answer for a scripted failure, shared by the intake and the creation.
void unavailable(httplib::Response& res)
{
    StandInHttp::error(res, 503, "The service is busy right now \u2014 try again in a moment.");
}

} // namespace

// Seeds the projects and then registers the routes. The request ids and the script belong to no
// account record, so the handlers share them through shared pointers, which keep them alive as
// long as the routes. Call it once the accounts are in the state and with the mutex free, since
// seeding locks it.
void installProjectRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    seedProjects(*statePtr);
    auto creations = std::make_shared<CreationRequests>();
    auto script = std::make_shared<IntakeScript>(statePtr->seed);

    // The state holds this function: a plain pointer, since a shared one would keep the
    // state alive forever.
    StandInState* const joined = statePtr.get();
    // Lets other code add a participant without going through the members route, so that route's
    // checks for duplicates, limits and archived projects don't run. It takes no lock, so the
    // caller must hold the mutex. False means the account has no project with that slug.
    statePtr->joinProject = [joined](const std::string& accountId, const QString& slug, QJsonObject member) {
        auto& list = joined->projects[accountId];
        const auto project = findProject(list, slug);
        if (project == list.end())
            return false;
        // The id and the note are always set here and replace any the caller put in the member.
        member.insert(QStringLiteral("id"), QStringLiteral("pm_") + newHex(6));
        member.insert(QStringLiteral("note"), QString());
        project->members.append(member);
        return true;
    };

    server.route("GET", "/api/v2/projects", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        const StandInDirectory& dir = state.directory[account->id];
        QJsonArray list;
        // An account without projects gets an empty array, not an error.
        for (const auto& project : state.projects[account->id])
            list.append(projectRecord(project, dir));
        QJsonObject reply;
        reply.insert(QStringLiteral("projects"), list);
        StandInHttp::json(res, 200, reply);
    });

    server.route("POST", "/api/v2/projects", [statePtr, creations, script](const httplib::Request& req,
                                                                          httplib::Response& res) {
        StandInState& state = *statePtr;
        // The hook runs before the lock is taken, so it can wait or use the state without blocking
        // the other routes or itself.
        if (state.options.beforeProjectCreation)
            state.options.beforeProjectCreation();
        // The body is read outside the lock but judged only after the session, so a caller who
        // isn't signed in gets 401 even with a broken body.
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        // Creation collapses whitespace inside the name too; a later rename only trims the ends.
        const QString label = str(*body, "label").simplified();
        if (label.isEmpty())
            return StandInHttp::error(res, 400, "Project name cannot be empty.");
        if (label.size() > labelLength)
            return StandInHttp::error(res, 400, "Project name is too long (120 characters at most).");
        ProjectList& list = state.projects[account->id];
        const StandInDirectory& dir = state.directory[account->id];
        const QString requestId = str(*body, "creation_request_id");
        // Request ids are kept per account, so two accounts can use the same id without seeing
        // each other's projects.
        auto& seen = (*creations)[account->id];
        if (!requestId.isEmpty()) {
            // A repeated request gets the project made the first time, with 200 instead of 201,
            // and the rest of its body isn't looked at. If that project has been deleted since, a
            // new one is made and the id is pointed at it.
            if (const auto done = seen.find(requestId); done != seen.end()) {
                const auto project = findProject(list, done->second);
                if (project != list.end())
                    return answerProject(res, 200, *project, dir);
            }
        }
        QString brief = str(*body, "brief").trimmed();
        const QJsonValue overviewValue = body->value(QLatin1String("overview"));
        // Absent and null both mean no overview, while any other non-object is refused.
        if (!overviewValue.isUndefined() && !overviewValue.isNull() && !overviewValue.isObject())
            return StandInHttp::error(res, 400, "overview must be an object of texts.");
        const QJsonObject overview = overviewValue.toObject();
        for (auto it = overview.constBegin(); it != overview.constEnd(); ++it)
            if (!it.value().isString())
                return StandInHttp::error(res, 400, "overview must be an object of texts.");
        if (brief.isEmpty())
            brief = str(overview, "description").trimmed();
        // The reviewed sections are kept as the service keeps them: the project's profile
        // document, its shared memory block.
        ProjectOverview profile;
        // Each known section is copied through its member pointer, so a section added to the
        // codec's field list is picked up here. Missing ones become empty and names the codec
        // doesn't know are ignored.
        for (const ProjectOverviewCodec::DocumentField& field : ProjectOverviewCodec::fields())
            profile.*field.path = overview.value(field.wire).toString().trimmed();
        const QString profileDocument = ProjectOverviewCodec::serialize(profile);
        if (profileDocument.size() > ProjectOverviewCodec::documentLimit)
            return StandInHttp::error(res, 400, "The project context is too long (8,000 characters at most).");
        // The address typed by the owner comes first; the one found by the intake is used only
        // when none was typed.
        QString website = str(*body, "website_url").trimmed();
        if (website.isEmpty())
            website = str(body->value(QLatin1String("site_evidence")).toObject(), "canonical_url");

        StandInProject project;
        // Chosen under the same lock as the push_back below, so two creations at once can't get
        // the same slug.
        const QString slug = freeSlug(list, label);
        project.record.insert(QStringLiteral("id"), QStringLiteral("prj_") + newHex(10));
        project.record.insert(QStringLiteral("slug"), slug);
        project.record.insert(QStringLiteral("label"), label);
        project.record.insert(QStringLiteral("brief"), brief.left(briefLength));
        project.record.insert(QStringLiteral("status"), QStringLiteral("active"));
        project.record.insert(QStringLiteral("settings"), QJsonObject());
        // A website that isn't a usable address is left out and the project is still created;
        // changing it later with such a value is refused.
        if (isWebAddress(website))
            project.record.insert(QStringLiteral("website_url"), website);
        // A profile with every section empty leaves no shared block behind, so the project has
        // none rather than an empty document.
        if (profile != ProjectOverview())
            project.data.blocks.insert(QStringLiteral("shared_md"), profileDocument);
        // Recorded before the project is copied into the list; done afterwards it would change
        // only the local copy.
        recordEvent(project, QStringLiteral("project_created"), QStringLiteral("You"), QStringLiteral("Created the project"),
                    label);
        list.push_back(project);
        if (!requestId.isEmpty())
            seen[requestId] = slug;
        // Fails on purpose after the project is stored. The caller sees 503 although the project
        // exists, and a retry with the same request id finds it and gets 200 instead of a
        // duplicate.
        if (script->failsNow(QStringLiteral("create")))
            return unavailable(res);
        answerProject(res, 201, project, dir);
    });

    server.route("POST", "/api/v2/projects/intake", [statePtr, script](const httplib::Request& req,
                                                                      httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        // The two values are read under the lock and used after it. The rest of the handler works
        // only on the request, so it needs no lock, and the intake stores no project.
        bool noQuestions = false;
        bool fails = false;
        {
            std::lock_guard lock(state.mutex);
            if (!StandInHttp::signedInAccount(state, req, res))
                return;
            noQuestions = script->noQuestions;
            // The scripted failure is used up here, before the stage and the texts are checked, so
            // a request that then gets 400 has spent it.
            if (body)
                fails = script->failsNow(str(*body, "stage"));
        }
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        const QString stage = str(*body, "stage");
        if (stage != QLatin1String("questions") && stage != QLatin1String("overview"))
            return StandInHttp::error(res, 400, "Unknown stage.");
        const QString label = str(*body, "label");
        const QString website = str(*body, "website_url");
        const QString description = str(*body, "description");
        // One of the two is enough; with neither there is nothing to base questions or a draft on.
        if (website.trimmed().isEmpty() && description.trimmed().isEmpty())
            return StandInHttp::error(res, 400, "Add a website or a short description.");
        if (fails)
            return unavailable(res);
        // The website isn't looked at, only the name and the description.
        const QString language = hasCyrillic(label + description) ? QStringLiteral("ru") : QStringLiteral("en");

        QJsonObject reply;
        reply.insert(QStringLiteral("ok"), true);
        reply.insert(QStringLiteral("language"), language);
        if (stage == QLatin1String("questions")) {
            reply.insert(QStringLiteral("source"), intakeSource(label, website, description));
            reply.insert(QStringLiteral("questions"), noQuestions ? QJsonArray() : intakeQuestions());
            return StandInHttp::json(res, 200, reply);
        }
        // Only the second stage reads the source and the answers. A null source is refused here,
        // unlike null answers, which count as none.
        const QJsonValue sent = body->value(QLatin1String("source"));
        if (!sent.isUndefined() && !sent.isObject())
            return StandInHttp::error(res, 400, "The source must be an object.");
        const auto answers = intakeAnswers(body->value(QLatin1String("answers")));
        if (!answers)
            return StandInHttp::error(res, 400, "Each answer needs a key and an answer.");
        // The evidence goes back as it came, or afresh when the owner skipped the first stage.
        const QJsonObject source = sent.toObject().isEmpty() ? intakeSource(label, website, description) : sent.toObject();
        QJsonArray needsInput;
        // Fills needsInput as it builds the overview, so it has to run before the list is put in
        // the reply.
        reply.insert(QStringLiteral("overview"), intakeOverview(description, source, *answers, needsInput));
        reply.insert(QStringLiteral("needs_input"), needsInput);
        reply.insert(QStringLiteral("source"), source);
        StandInHttp::json(res, 200, reply);
    });

    // --- One project ---------------------------------------------------------------------------

    static const std::string onePattern = "/api/v2/projects/([^/]+)";
    // These patterns capture the slug, while the ones given to route() only match. They are static
    // so that the handlers can use them without capturing them. A segment can't contain a slash,
    // so the pattern for one project doesn't match its members path.
    static const std::string membersPattern = "/api/v2/projects/([^/]+)/members";
    static const std::string memberPattern = "/api/v2/projects/([^/]+)/members/[^/]+";

    server.route("GET", "/api/v2/projects/[^/]+", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const auto found = requestedProject(state, onePattern, req, res);
        if (!found)
            return;
        // Counts down before answering, so the scripted failure ends by itself. Only this route
        // checks it; a change or the member list works meanwhile.
        if (found->project->detailFailuresLeft > 0) {
            --found->project->detailFailuresLeft;
            return StandInHttp::error(res, 503, "This project is being moved to a new server. Try again in a moment.");
        }
        QJsonObject reply;
        reply.insert(QStringLiteral("project"), projectRecord(*found->project, *found->dir));
        reply.insert(QStringLiteral("members"), resolvedMembers(*found->project, *found->dir));
        StandInHttp::json(res, 200, reply);
    });

    server.route("PATCH", "/api/v2/projects/[^/]+", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(state.mutex);
        const auto found = requestedProject(state, onePattern, req, res);
        if (!found)
            return;
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        // Everything is checked before anything changes.
        QJsonObject record = found->project->record;
        if (body->contains(QLatin1String("label"))) {
            const QJsonValue label = body->value(QLatin1String("label"));
            if (!label.isString() || label.toString().trimmed().isEmpty())
                return refuse(res, 400, "invalid_label", QStringLiteral("Project name cannot be empty."));
            if (label.toString().trimmed().size() > labelLength)
                return refuse(res, 400, "invalid_label",
                              QStringLiteral("Project name is too long (120 characters at most)."));
            // Only the label changes on a rename. The slug stays, so addresses that use it go on
            // working.
            record.insert(QStringLiteral("label"), label.toString().trimmed());
        }
        if (body->contains(QLatin1String("brief"))) {
            const QJsonValue brief = body->value(QLatin1String("brief"));
            if (!brief.isString())
                return refuse(res, 400, "invalid_brief", QStringLiteral("The brief must be text."));
            if (brief.toString().size() > briefLength)
                return refuse(res, 400, "invalid_brief", QStringLiteral("The brief is too long (4,000 characters at most)."));
            // Stored as sent, without trimming, and an empty text is accepted as a way to clear
            // it.
            record.insert(QStringLiteral("brief"), brief.toString());
        }
        if (body->contains(QLatin1String("status"))) {
            // A status that isn't text reads as empty and is refused by the same check.
            const QString status = body->value(QLatin1String("status")).toString();
            if (status != QLatin1String("active") && status != QLatin1String("archived"))
                return refuse(res, 400, "invalid_status", QStringLiteral("A project is either active or archived."));
            record.insert(QStringLiteral("status"), status);
        }
        if (body->contains(QLatin1String("website_url"))) {
            const QJsonValue website = body->value(QLatin1String("website_url"));
            const QString text = website.toString().trimmed();
            // An empty text removes the website, but null is refused because it isn't text.
            if (!website.isString() || (!text.isEmpty() && !isWebAddress(text)))
                return refuse(res, 400, "invalid_website_url",
                              QStringLiteral("Enter the website as an address that starts with http:// or https://."));
            if (text.isEmpty())
                record.remove(QStringLiteral("website_url"));
            else
                record.insert(QStringLiteral("website_url"), text);
        }
        if (body->contains(QLatin1String("settings"))) {
            if (!body->value(QLatin1String("settings")).isObject())
                return refuse(res, 400, "invalid_setting", QStringLiteral("Settings must be an object."));
            // Merged into the copy's settings, with the slug needed to build the public page's
            // address.
            const SettingsChange change = mergedSettings(record.value(QLatin1String("settings")).toObject(),
                                                         body->value(QLatin1String("settings")).toObject(),
                                                         str(record, "slug"));
            if (change.code)
                return refuse(res, 400, change.code, change.error);
            record.insert(QStringLiteral("settings"), change.settings);
        }
        found->project->record = record;
        answerProject(res, 200, *found->project, *found->dir);
    });

    server.route("DELETE", "/api/v2/projects/[^/]+", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const auto found = requestedProject(state, onePattern, req, res);
        if (!found)
            return;
        // Erasing invalidates the iterator in found and can shift the other projects, so nothing
        // from it is used afterwards. The creation request ids stay, which is why creation checks
        // that a remembered slug still exists.
        found->list->erase(found->project);
        StandInHttp::ok(res);
    });

    // --- Participants --------------------------------------------------------------------------

    server.route("GET", "/api/v2/projects/[^/]+/members", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const auto found = requestedProject(state, membersPattern, req, res);
        if (!found)
            return;
        QJsonObject reply;
        reply.insert(QStringLiteral("members"), resolvedMembers(*found->project, *found->dir));
        StandInHttp::json(res, 200, reply);
    });

    server.route("POST", "/api/v2/projects/[^/]+/members", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(state.mutex);
        const auto found = requestedProject(state, membersPattern, req, res);
        if (!found)
            return;
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        // References into the state, valid because the lock is held to the end and no project is
        // added or removed in this handler.
        const StandInDirectory& dir = *found->dir;
        StandInProject& target = *found->project;
        const QString kind = str(*body, "member_kind");
        const bool move = body->value(QLatin1String("move")).toBool();
        QJsonArray warnings;

        // Built up along the checks and appended only when all of them have passed. It stores just
        // the kind and the identifier; the id and the note come last.
        QJsonObject ref;
        ref.insert(QStringLiteral("member_kind"), kind);
        // Exactly one of agentId and team is filled below, and later steps tell the two cases
        // apart by which is empty. agentTeam is set only for an employee who has a group.
        QString agentId;
        QString agentTeam;
        QString team;
        if (kind == QLatin1String("agent")) {
            agentId = str(*body, "agent_id");
            // A model_chat entry is in the directory but is answered as if it weren't, since it
            // can't take part in a project.
            const QJsonObject* agent = findAgent(dir, agentId);
            if (!agent || agent->value(QLatin1String("preset_kind")).toString() == QLatin1String("model_chat"))
                return refuse(res, 404, "not_found", QString()); // the app words it
            // Leads are refused here because the roster leaves them out too; they come along with
            // their team.
            if (agent->value(QLatin1String("is_orchestrator")).toBool())
                return refuse(res, 400, "team_lead", QStringLiteral("A team lead joins a project with its team: add the team instead."));
            if (str(*agent, "status") != QLatin1String("active"))
                return refuse(res, 409, "agent_inactive",
                              QStringLiteral("Activate %1 before adding them to a project.").arg(str(*agent, "name")));
            if (!str(*agent, "agent_group").trimmed().isEmpty())
                agentTeam = StandInHttp::teamSlugOf(str(*agent, "agent_group"));
            ref.insert(QStringLiteral("agent_id"), agentId);
        } else if (kind == QLatin1String("team")) {
            team = str(*body, "team_slug");
            const TeamRoster roster = teamRoster(dir, team);
            // An empty label is how teamRoster says there is no such team. One with a label but no
            // active employees is accepted with a warning.
            if (team.isEmpty() || roster.label.isEmpty())
                return refuse(res, 404, "not_found", QString());
            if (roster.members.isEmpty())
                warnings.append(QStringLiteral("%1 has no active employees yet.").arg(roster.label));
            ref.insert(QStringLiteral("team_slug"), team);
        } else {
            return refuse(res, 400, "invalid_member_kind", QStringLiteral("A participant is an employee or a team."));
        }

        // Comes after the participant's own checks, so an unknown employee is reported as not
        // found even when the project is archived.
        if (str(target.record, "status") == QLatin1String("archived"))
            return refuse(res, 409, "project_archived", QStringLiteral("Reactivate the project before adding people."));
        // An employee counts as here when their team is. For a team only its own reference counts:
        // employees of it who work here alone must not block it, since they are folded into it
        // further down.
        const bool here = team.isEmpty()
            ? holds(target, agentId, agentTeam, team, dir)
            : std::any_of(target.members.begin(), target.members.end(),
                          [&team](const QJsonValue& m) { return namesTeam(m.toObject(), team); });
        if (here)
            return refuse(res, 409, "already_in_project", QStringLiteral("Already works in this project."));
        if (resolvedMembers(target, dir).size() >= participantLimit)
            return refuse(res, 409, "limit",
                          QStringLiteral("This project already has %1 participants.").arg(participantLimit));

        // Where it works now.
        std::vector<StandInProject*> elsewhere;
        // Looks through the account's other projects, archived ones included. The pointers stay
        // valid because the list itself doesn't change here.
        for (StandInProject& other : *found->list)
            if (&other != &target && holds(other, agentId, agentTeam, team, dir))
                elsewhere.push_back(&other);
        if (!elsewhere.empty()) {
            // The refusals name only the first project found, in list order, even when there are
            // several.
            const QJsonObject& current = elsewhere.front()->record;
            QJsonObject project;
            project.insert(QStringLiteral("slug"), str(current, "slug"));
            project.insert(QStringLiteral("label"), str(current, "label"));
            // An employee held through its team moves with the team, not alone.
            const bool throughTeam = !agentId.isEmpty()
                && std::none_of(elsewhere.cbegin(), elsewhere.cend(), [&agentId](const StandInProject* p) {
                       // Looks for a direct reference in any of those projects. If there is none,
                       // the employee is held only through a team, and release would have nothing
                       // to take out.
                       return std::any_of(p->members.begin(), p->members.end(), [&agentId](const QJsonValue& m) {
                           return namesAgent(m.toObject(), agentId);
                       });
                   });
            // Sent with can_move false, and checked before the move flag, so asking for a move
            // doesn't get round it.
            if (throughTeam)
                return refuse(res, 409, "member_in_team_project",
                              QStringLiteral("Works in %1 with its team; move the team instead.").arg(str(current, "label")),
                              {{QStringLiteral("current_project"), project}, {QStringLiteral("can_move"), false}});
            // The caller is told where the participant works and can repeat the request with
            // "move" set to true.
            if (!move)
                return refuse(res, 409, "member_in_other_project",
                              QStringLiteral("Already works in %1.").arg(str(current, "label")),
                              {{QStringLiteral("current_project"), project}, {QStringLiteral("can_move"), true}});
        }

        // An employee of a team joins with the whole team.
        if (!agentTeam.isEmpty() && elsewhere.empty())
            return refuse(res, 409, "member_of_team",
                          QStringLiteral("%1 works in a team; add the team instead.").arg(str(*findAgent(dir, agentId), "name")));

        // Everything is checked by now and changes begin. Either nothing was found elsewhere or a
        // move was asked for. An employee with a team gets this far only when moved from a project
        // that names them directly.
        QJsonArray movedFrom;
        for (StandInProject* other : elsewhere) {
            if (!release(*other, agentId, team, dir))
                continue;
            QJsonObject left;
            left.insert(QStringLiteral("slug"), str(other->record, "slug"));
            left.insert(QStringLiteral("label"), str(other->record, "label"));
            // Lists only projects that really lost a reference; one that holds the employee
            // through a team alone is skipped above.
            movedFrom.append(left);
        }
        // Employees of an added team that worked here on their own now work here through it.
        if (!team.isEmpty() && release(target, QString(), team, dir))
            warnings.append(QStringLiteral("Its employees already in this project now work here as part of the team."));

        ref.insert(QStringLiteral("id"), QStringLiteral("pm_") + newHex(6));
        ref.insert(QStringLiteral("note"), str(*body, "note").trimmed().left(noteLength));
        // Appended after the release above, which drops references to this team and would take the
        // new one out again.
        target.members.append(ref);
        // The employee was found above under the same lock, so the lookup can't return null here.
        const QString joined = team.isEmpty() ? str(*findAgent(dir, agentId), "name") : teamRoster(dir, team).label;
        recordEvent(target, QStringLiteral("member_added"), QStringLiteral("You"), QStringLiteral("Added %1").arg(joined),
                    str(ref, "note"));

        QJsonObject reply;
        reply.insert(QStringLiteral("ok"), true);
        reply.insert(QStringLiteral("members"), resolvedMembers(target, dir));
        // The two lists are sent only when they have something in them.
        if (!warnings.isEmpty())
            reply.insert(QStringLiteral("warnings"), warnings);
        if (!movedFrom.isEmpty())
            reply.insert(QStringLiteral("moved_from"), movedFrom);
        StandInHttp::json(res, 201, reply);
    });

    server.route("DELETE", "/api/v2/projects/[^/]+/members/[^/]+",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     std::lock_guard lock(state.mutex);
                     const auto found = requestedProject(state, memberPattern, req, res);
                     if (!found)
                         return;
                     // The shared pattern captures the slug, so the participant's id needs one
                     // that captures the last segment instead.
                     const QString memberId = QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/projects/[^/]+/members/([^/]+)"));
                     // A participant with a running task of the project stays until it ends.
                     for (const auto& m : found->project->members) {
                         const QJsonObject ref = m.toObject();
                         if (str(ref, "id") != memberId)
                             continue;
                         const QString kind = str(ref, "member_kind");
                         // A task names its assignee by kind and identifier, so the reference is
                         // reduced to the same pair. Only an exact match holds it back: a running
                         // task of one employee doesn't keep their team in the project.
                         const QString held = kind == QLatin1String("team") ? str(ref, "team_slug") : str(ref, "agent_id");
                         for (const auto& t : found->project->data.tasks) {
                             const QJsonObject task = t.toObject();
                             if (str(task, "status") == QLatin1String("running") && str(task, "assignee_kind") == kind
                                 && str(task, "assignee_id") == held)
                                 return refuse(res, 409, "tasks_running", QString()); // the app words it
                         }
                     }
                     QJsonArray kept;
                     QString removed;
                     // Resolves the name while the reference is still at hand, because the event
                     // needs it after the removal. An employee who is gone gives no name but is
                     // removed all the same.
                     for (const auto& m : found->project->members) {
                         if (str(m.toObject(), "id") != memberId) {
                             kept.append(m);
                         } else if (const auto member = resolveMember(m.toObject(), *found->dir)) {
                             removed = member->contains(QLatin1String("agent"))
                                 ? str(member->value(QLatin1String("agent")).toObject(), "name")
                                 : str(member->value(QLatin1String("team")).toObject(), "label");
                         }
                     }
                     // Equal sizes mean no participant had the id. Nothing has been stored at this
                     // point, so a repeated removal gets 404 and leaves the project as it was.
                     if (kept.size() == found->project->members.size())
                         return refuse(res, 404, "not_found",
                                       QStringLiteral("This participant is no longer in the project."));
                     found->project->members = kept;
                     recordEvent(*found->project, QStringLiteral("member_removed"), QStringLiteral("You"),
                                 QStringLiteral("Removed a participant"), removed);
                     QJsonObject reply;
                     reply.insert(QStringLiteral("ok"), true);
                     reply.insert(QStringLiteral("members"), resolvedMembers(*found->project, *found->dir));
                     StandInHttp::json(res, 200, reply);
                 });
}
