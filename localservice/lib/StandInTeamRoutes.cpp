// The teams' route group of the stand-in service:
//   GET   api/v2/orchestrator-chat/<slug>               a page of the team chat ("before", then
//                                                       "limit", 15 by default) with the roster
//                                                       and every team setting
//   POST  api/v2/orchestrator-chat/<slug>               the owner's message; the team lead
//                                                       acknowledges it at once
//   POST  api/v2/orchestrator-chat/<slug>/read          marks the team chat read
//   PATCH api/v2/teams/<slug>                           reviewer, handoff depth, loop limits,
//                                                       monthly budget
//   GET   api/v2/teams/<slug>/usage                     this month's usage per member
//   POST  api/v2/teams/<slug>/members                   hires a teammate generated from a brief,
//                                                       answering after the options' hire delay
//   PATCH api/v2/teams/<slug>/members/<id>              {"action": "remove"} takes a member out
//
// A team is the account's employees whose group label gives its slug; its lead is the
// one marked "is_orchestrator", the others are its members. A team's settings start
// from the account's "teams" entry of the seed ({slug: {"reviewer", "handoff_depth",
// "loop", "budget_usd_month", "team_directive", "reply_language", "approval_gate",
// "team_pinned", "orchestrator_llm", "usage": {agent id: {"tokens", "calls",
// "cost_usd"}}}}) or from defaults, and are kept under the state's mutex. The chats
// themselves live in the chat store (StandInChatStore.h), which also streams them,
// answers for the team and holds the orchestrator's approval requests.

#include "LocalServer.h"
#include "StandInChatStore.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Used when a chat request carries no "limit" parameter.
constexpr qint64 defaultPageSize = 15;
// A larger limit is cut down to this rather than refused: a request for 500 messages gets at most
// 200, and the page then reports 200 as its limit.
constexpr qint64 maxPageSize = 200;
// The refusal text in applyChange spells this number out, so the two have to change together.
constexpr qint64 maxHandoffDepth = 64; // the deepest the coordination panel offers

// A missing key and a value that is not a text both give an empty string. Code that has to tell
// "absent" from "empty" tests isString() on the value first.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Teams are compared by slug and not by label, so labels that differ in spelling but share a slug
// form one team. The blank test comes first so that an employee without a group never belongs to a
// team, whatever slug an empty label would give.
bool inTeam(const QJsonObject& agent, const QString& slug)
{
    const QString group = str(agent, "agent_group");
    return !group.trimmed().isEmpty() && StandInHttp::teamSlugOf(group) == slug;
}

// An employee without the flag counts as an ordinary member.
bool isLead(const QJsonObject& agent)
{
    return agent.value(QLatin1String("is_orchestrator")).toBool();
}

// The group label of the team with that slug; empty when the account has no such team.
QString teamLabel(const StandInDirectory& dir, const QString& slug)
{
    // If labels with the same slug are spelled differently, the first in directory order is the
    // one shown. A team exists only as long as some employee carries its label.
    for (const QJsonObject& a : dir.agents)
        if (inTeam(a, slug))
            return str(a, "agent_group");
    return {};
}

// The pointers refer to elements of dir.agents. Use them before that list is changed and while the
// state's mutex is still held. The lead is left out, which also keeps it out of the roster, the
// usage rows and the choice of reviewer.
std::vector<const QJsonObject*> membersOf(const StandInDirectory& dir, const QString& slug)
{
    std::vector<const QJsonObject*> out;
    for (const QJsonObject& a : dir.agents)
        if (inTeam(a, slug) && !isLead(a))
            out.push_back(&a);
    return out;
}

// With several employees marked as lead the first one counts; a team without a lead gives nullptr,
// which the caller has to check.
const QJsonObject* leadOf(const StandInDirectory& dir, const QString& slug)
{
    for (const QJsonObject& a : dir.agents)
        if (inTeam(a, slug) && isLead(a))
            return &a;
    return nullptr;
}

// "lead-writer" from "Lead writer for the blog …": the first two words of the brief.
QString handleFromBrief(const QString& brief, const StandInDirectory& dir, const QString& teamSlug)
{
    // simplified() turns line breaks and runs of blanks into single spaces, so only real words are
    // counted. mid() also copes with a brief of a single word.
    const QStringList words = brief.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2);
    QString handle = StandInHttp::slugOf(words.join(QLatin1Char(' ')));
    // A brief whose first words leave nothing usable for a slug still needs a handle.
    if (handle.isEmpty())
        handle = QStringLiteral("teammate");
    QString candidate = handle;
    // The number is added to the original handle, not to the last candidate, so the series runs
    // "lead-writer", "lead-writer-2", "lead-writer-3". It ends because the account has a finite
    // number of employees.
    for (int n = 2;; ++n) {
        // This is the full name the hire route stores, and both places must build it alike. In
        // team "blog" the handle "lead-writer" is tested as "lead-writer-blog"; if that is taken,
        // "lead-writer-2-blog" comes next. The search covers the whole account, so an employee who
        // has left the team still holds the name.
        const QString name = candidate + QLatin1Char('-') + teamSlug;
        const bool taken = std::any_of(dir.agents.cbegin(), dir.agents.cend(),
                                       [&name](const QJsonObject& a) { return str(a, "name") == name; });
        if (!taken)
            return candidate;
        candidate = handle + QLatin1Char('-') + QString::number(n);
    }
}

// Matches the start of the model name, case-sensitively. An unknown model gives an empty text, and
// the replies then carry an empty provider beside the model.
QString providerOf(const QString& model)
{
    if (model.startsWith(QLatin1String("claude")))
        return QStringLiteral("anthropic");
    if (model.startsWith(QLatin1String("gpt")))
        return QStringLiteral("openai");
    return {};
}

// A whole number in a JSON value (a number without fraction).
std::optional<qint64> wholeNumber(const QJsonValue& v)
{
    // JSON has a single number type, so this lets whole and fractional numbers through and refuses
    // texts such as "4".
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The bound lies just under 2^53 (about 9.007e15), up to which a double holds every whole
    // number exactly, so the cast below neither rounds nor overflows. 2.0 passes as 2, while 2.5
    // is refused.
    if (!std::isfinite(d) || d != std::trunc(d) || std::abs(d) > 9.0e15)
        return std::nullopt;
    return qint64(d);
}

// The initial values here are what a team without a seed entry starts with; seededSettings passes
// several of them on as fallbacks for keys the seed leaves out.
struct TeamSettings {
    QString reviewerId; // the reviewing member's employee id; empty: no reviewer
    qint64 handoffDepth = 1;
    bool loopEnabled = false;
    qint64 loopIterations = 3;
    qint64 loopMaxTokens = 0;
    double loopMaxCostUsd = 0;
    qint64 loopQuality = 0;
    bool loopStopOnNoImprovement = true;
    double budgetUsdMonth = 0;
    QString directive;
    QString replyLanguage = QStringLiteral("en");
    bool approvalGate = false;
    bool pinned = false;
    // Left out of the chat page while it is empty.
    QJsonObject orchestratorLlm;
    // Filled from the seed and only read afterwards, so the usage figures stay the same while the
    // service runs.
    QJsonObject usage; // agent id → {"tokens", "calls", "cost_usd"}
};

// The teams of every account, guarded by the state's mutex.
class TeamStore {
public:
    explicit TeamStore(StandInStatePtr state) : m_state(std::move(state)) {}

    // The settings of one team, seeded on first use. Call with the state's mutex held.
    TeamSettings& settings(const StandInAccount& account, const StandInDirectory& dir, const QString& slug)
    {
        // The key holds the account as well as the slug, so two accounts with a team of the same
        // name keep separate settings. try_emplace leaves an existing entry alone, and therefore
        // changes made by PATCH are not overwritten by the seed. The returned reference survives
        // later insertions, since a std::map does not move its nodes, but it may only be used
        // under the mutex.
        auto [it, added] = m_settings.try_emplace({account.id, slug});
        if (added)
            it->second = seededSettings(account, dir, slug);
        return it->second;
    }

private:
    TeamSettings seededSettings(const StandInAccount& account, const StandInDirectory& dir, const QString& slug) const
    {
        // Stays empty when the seed has nothing for this account or team. Each lookup below then
        // finds nothing and yields its default, so that case needs no branch of its own.
        QJsonObject entry;
        for (const auto& value : m_state->seed.value(QLatin1String("accounts")).toArray()) {
            const QJsonObject a = value.toObject();
            if (str(a, "id").toStdString() == account.id)
                entry = a.value(QLatin1String("teams")).toObject().value(slug).toObject();
        }
        TeamSettings s;
        // The seed names the reviewer by employee name, while the settings keep the id. A name
        // that matches no member, the lead's included, leaves the team without a reviewer. Unlike
        // in applyChange, upper and lower case matter here.
        const QString reviewer = str(entry, "reviewer");
        for (const QJsonObject* m : membersOf(dir, slug))
            if (!reviewer.isEmpty() && str(*m, "name") == reviewer)
                s.reviewerId = str(*m, "id");
        // toInteger() returns the fallback for a missing key, a value of another type and a number
        // with a fraction. The ranges in applyChange are checked for requests only, so the seed
        // itself has to hold sensible values.
        s.handoffDepth = entry.value(QLatin1String("handoff_depth")).toInteger(s.handoffDepth);
        const QJsonObject loop = entry.value(QLatin1String("loop")).toObject();
        s.loopEnabled = loop.value(QLatin1String("enabled")).toBool(s.loopEnabled);
        s.loopIterations = loop.value(QLatin1String("max_iterations")).toInteger(s.loopIterations);
        s.loopMaxTokens = loop.value(QLatin1String("max_tokens")).toInteger(s.loopMaxTokens);
        s.loopMaxCostUsd = loop.value(QLatin1String("max_cost_usd")).toDouble(s.loopMaxCostUsd);
        s.loopQuality = loop.value(QLatin1String("quality_threshold")).toInteger(s.loopQuality);
        s.loopStopOnNoImprovement = loop.value(QLatin1String("stop_on_no_improvement")).toBool(true);
        s.budgetUsdMonth = entry.value(QLatin1String("budget_usd_month")).toDouble(0);
        s.directive = str(entry, "team_directive");
        // The type is tested so that only a missing or non-text value keeps "en"; an empty text in
        // the seed is taken as given.
        if (entry.value(QLatin1String("reply_language")).isString())
            s.replyLanguage = str(entry, "reply_language");
        s.approvalGate = entry.value(QLatin1String("approval_gate")).toBool();
        s.pinned = entry.value(QLatin1String("team_pinned")).toBool();
        s.orchestratorLlm = entry.value(QLatin1String("orchestrator_llm")).toObject();
        // Without an explicit entry the team uses its lead's own model: one starting with "claude"
        // gives the provider "anthropic" beside the model's name. With no lead, or a lead without
        // a model, the object stays empty.
        if (s.orchestratorLlm.isEmpty())
            if (const QJsonObject* lead = leadOf(dir, slug); lead && lead->value(QLatin1String("llm_model")).isString())
                s.orchestratorLlm = {{QStringLiteral("provider"), providerOf(str(*lead, "llm_model"))},
                                     {QStringLiteral("model"), str(*lead, "llm_model")}};
        s.usage = entry.value(QLatin1String("usage")).toObject();
        return s;
    }

    StandInStatePtr m_state;
    // Filled one team at a time by settings() and held in memory only, so a restart goes back to
    // the seed.
    std::map<std::pair<std::string, QString>, TeamSettings> m_settings;
};

// The signed-in account and its team, or the error reply already written. Call with the
// state's mutex held.
struct TeamAccess {
    // Both pointers lead into the shared state and hold only while the caller keeps the mutex. The
    // directory is not const because the read, hire and remove routes change it through this
    // pointer.
    const StandInAccount* account = nullptr;
    StandInDirectory* dir = nullptr;
    QString slug;
    QString label;
};

std::optional<TeamAccess> team(StandInState& state, const httplib::Request& req, httplib::Response& res,
                               const std::string& pattern)
{
    // The pattern must have the slug as its capture group.
    const QString slug = QString::fromStdString(StandInHttp::capture(req, pattern));
    const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
    if (!account)
        return std::nullopt;
    // Indexing the map creates an empty directory for an account that has none yet; no label is
    // found in it, so the request ends in the 404 below.
    StandInDirectory& dir = state.directory[account->id];
    const QString label = teamLabel(dir, slug);
    // An empty label can only mean "no such team", because inTeam passes over blank labels.
    if (label.isEmpty()) {
        StandInHttp::error(res, 404, "Team not found");
        return std::nullopt;
    }
    return TeamAccess{account, &dir, slug, label};
}

QJsonObject usageRow(const QJsonObject& member, const TeamSettings& s)
{
    // A member without recorded usage yields an empty object and so a row of zeros, which keeps
    // every member in the list. A cost of 0.5 is written as "0.5000".
    const QJsonObject used = s.usage.value(str(member, "id")).toObject();
    return {{QStringLiteral("agent_id"), str(member, "id")},
            {QStringLiteral("handle"), str(member, "name")},
            {QStringLiteral("role"), str(member, "description")},
            {QStringLiteral("status"), str(member, "status")},
            {QStringLiteral("tokens"), used.value(QLatin1String("tokens")).toInteger(0)},
            {QStringLiteral("calls"), used.value(QLatin1String("calls")).toInteger(0)},
            // The service writes amounts as decimal texts.
            {QStringLiteral("cost_usd"), QString::number(used.value(QLatin1String("cost_usd")).toDouble(0), 'f', 4)}};
}

// Adds up the current members only: usage recorded for the lead or for someone who has left the
// team does not count.
double monthSpend(const StandInDirectory& dir, const QString& slug, const TeamSettings& s)
{
    double total = 0;
    for (const QJsonObject* m : membersOf(dir, slug))
        total += s.usage.value(str(*m, "id")).toObject().value(QLatin1String("cost_usd")).toDouble(0);
    // Costs of 1.234 and 2.345 add up to 3.579, which becomes 357.9 cents, then 358, then 3.58.
    // The usage rows show four decimals, so their sum can differ slightly from this total.
    return std::round(total * 100) / 100; // whole cents
}

QJsonObject chatPage(const TeamAccess& t, const TeamSettings& s, const std::vector<QJsonObject>& all,
                     std::optional<qint64> before, qint64 limit)
{
    // The page is the tail of this list, which relies on the messages coming in ascending order of
    // id. "before" is exclusive. With ids 1 to 20, before = 11 and limit = 4, the candidates are 1
    // to 10 and the page holds 7 to 10; asking again with before = 7 continues without a gap or a
    // repeat.
    std::vector<QJsonObject> candidates;
    for (const auto& m : all)
        if (!before || m.value(QLatin1String("id")).toInteger() < *before)
            candidates.push_back(m);
    // Capping by the number of candidates keeps the start iterator below from running past the
    // beginning of the list.
    const qint64 take = std::min<qint64>(limit, qint64(candidates.size()));
    QJsonArray messages;
    for (auto it = candidates.end() - take; it != candidates.end(); ++it)
        messages.append(*it);
    // There is more exactly when older candidates were left off. In the example above, 10
    // candidates against 4 taken gives true.
    QJsonObject page{{QStringLiteral("has_more"), qint64(candidates.size()) > take}, {QStringLiteral("limit"), limit}};
    // An empty page has no first or last message to read, so both ids are left out of the reply.
    if (take > 0) {
        page.insert(QStringLiteral("oldest_id"), messages.first().toObject().value(QLatin1String("id")));
        page.insert(QStringLiteral("newest_id"), messages.last().toObject().value(QLatin1String("id")));
    }

    QJsonArray agents;
    for (const QJsonObject* m : membersOf(*t.dir, t.slug)) {
        const QString name = str(*m, "name");
        // The handle in the roster is the employee's full name, which is also what applyChange
        // expects as "reviewer_handle". The reviewer test first asks whether a reviewer is set;
        // otherwise a member without an id would equal the empty reviewer id and be marked.
        QJsonObject member{{QStringLiteral("id"), str(*m, "id")},
                           {QStringLiteral("slug"), StandInHttp::slugOf(name)},
                           {QStringLiteral("handle"), name},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("role"), str(*m, "description")},
                           {QStringLiteral("status"), str(*m, "status")},
                           {QStringLiteral("is_reviewer"), !s.reviewerId.isEmpty() && str(*m, "id") == s.reviewerId}};
        // Optional fields are left out when they hold no text, rather than sent as null or empty.
        if (m->value(QLatin1String("avatar_url")).isString())
            member.insert(QStringLiteral("avatar_url"), m->value(QLatin1String("avatar_url")));
        if (m->value(QLatin1String("llm_model")).isString()) {
            member.insert(QStringLiteral("llm_model"), str(*m, "llm_model"));
            member.insert(QStringLiteral("llm_provider"), providerOf(str(*m, "llm_model")));
        }
        agents.append(member);
    }

    // "archived" and "team_avatar" are the same for every team. The month's spend is worked out
    // anew for each page, so it follows changes in membership.
    QJsonObject reply{
        {QStringLiteral("messages"), messages},
        {QStringLiteral("page"), page},
        {QStringLiteral("agents"), agents},
        {QStringLiteral("archived"), false},
        {QStringLiteral("group_label"), t.label},
        {QStringLiteral("group_slug"), t.slug},
        {QStringLiteral("team_avatar"), QJsonValue::Null},
        {QStringLiteral("team_directive"), s.directive},
        {QStringLiteral("reply_language"), s.replyLanguage},
        {QStringLiteral("handoff_depth"), s.handoffDepth},
        {QStringLiteral("approval_gate"), s.approvalGate},
        {QStringLiteral("team_pinned"), s.pinned},
        {QStringLiteral("budget_usd_month"), s.budgetUsdMonth},
        {QStringLiteral("month_spend_usd"), monthSpend(*t.dir, t.slug, s)},
        {QStringLiteral("loop"),
         QJsonObject{{QStringLiteral("enabled"), s.loopEnabled},
                     {QStringLiteral("max_iterations"), s.loopIterations},
                     {QStringLiteral("max_tokens"), s.loopMaxTokens},
                     {QStringLiteral("max_cost_usd"), s.loopMaxCostUsd},
                     {QStringLiteral("quality_threshold"), s.loopQuality},
                     {QStringLiteral("stop_on_no_improvement"), s.loopStopOnNoImprovement}}},
    };
    if (!s.orchestratorLlm.isEmpty())
        reply.insert(QStringLiteral("orchestrator_llm"), s.orchestratorLlm);
    return reply;
}

// Applies a settings change to `s`, all or nothing; the refusal's text when the body
// holds a value the service does not take.
std::optional<std::string> applyChange(const QJsonObject& body, const StandInDirectory& dir, const QString& slug,
                                       TeamSettings& s)
{
    // All checks write to this copy. A body with a valid handoff depth and a negative budget is
    // refused as a whole, and the depth keeps its old value.
    TeamSettings next = s;
    // Set by each known key, even if its value equals the current one. Unknown keys are ignored
    // beside known ones, but a body with nothing else is refused at the end.
    bool recognised = false;
    if (body.contains(QLatin1String("reviewer_handle"))) {
        recognised = true;
        const QJsonValue v = body.value(QLatin1String("reviewer_handle"));
        // An empty text is a valid value and removes the reviewer; null is refused.
        if (!v.isString())
            return "reviewer_handle must be a text.";
        const QString handle = v.toString().trimmed();
        // Cleared before the search, so that an id still empty afterwards means no member matched.
        next.reviewerId.clear();
        if (!handle.isEmpty()) {
            for (const QJsonObject* m : membersOf(dir, slug))
                if (str(*m, "name").compare(handle, Qt::CaseInsensitive) == 0)
                    next.reviewerId = str(*m, "id");
            if (next.reviewerId.isEmpty())
                return "No teammate with the handle @" + handle.toStdString() + ".";
        }
    }
    if (body.contains(QLatin1String("handoff_depth"))) {
        recognised = true;
        // A missing result covers texts, fractions and numbers too large to be held exactly.
        const auto depth = wholeNumber(body.value(QLatin1String("handoff_depth")));
        if (!depth || *depth < 0 || *depth > maxHandoffDepth)
            return "Handoff depth must be a whole number from 0 to 64.";
        next.handoffDepth = *depth;
    }
    // Returns false only for a key that is present with a bad value. An absent key returns true
    // and leaves the field as it is, which lets a body change a single limit.
    const auto loopNumber = [&](const char* key, qint64 low, qint64 high, qint64& field) -> bool {
        if (!body.contains(QLatin1String(key)))
            return true;
        recognised = true;
        const auto n = wholeNumber(body.value(QLatin1String(key)));
        if (!n || *n < low || *n > high)
            return false;
        field = *n;
        return true;
    };
    // Only a JSON boolean is taken; 1 or "true" is refused.
    const auto loopFlag = [&](const char* key, bool& field) -> bool {
        if (!body.contains(QLatin1String(key)))
            return true;
        recognised = true;
        if (!body.value(QLatin1String(key)).isBool())
            return false;
        field = body.value(QLatin1String(key)).toBool();
        return true;
    };
    // The chain stops at the first bad value, so later keys may go unread. That does no harm,
    // because any failure refuses the whole body before `recognised` is looked at. The request
    // uses flat keys such as "loop_max_iterations", while the seed and the chat page nest them
    // under "loop".
    bool loopValid = loopFlag("loop_mode", next.loopEnabled) && loopFlag("loop_stop_on_no_improvement", next.loopStopOnNoImprovement)
        && loopNumber("loop_max_iterations", 1, 50, next.loopIterations)
        && loopNumber("loop_max_tokens", 0, 100'000'000, next.loopMaxTokens)
        && loopNumber("loop_quality_threshold", 0, 100, next.loopQuality);
    // Handled apart from the other limits because an amount may have a fraction and has no upper
    // bound. A value of the wrong type is written to the copy as 0, but the check below then
    // discards the copy.
    if (body.contains(QLatin1String("loop_max_cost_usd"))) {
        recognised = true;
        const QJsonValue v = body.value(QLatin1String("loop_max_cost_usd"));
        loopValid = loopValid && v.isDouble() && v.toDouble() >= 0;
        next.loopMaxCostUsd = v.toDouble();
    }
    if (!loopValid)
        return "The loop settings are out of range: 1 to 50 rounds, quality 0 to 100, no negative caps.";
    if (body.contains(QLatin1String("budget_usd_month"))) {
        recognised = true;
        const QJsonValue v = body.value(QLatin1String("budget_usd_month"));
        if (!v.isDouble() || v.toDouble() < 0)
            return "The monthly budget must be a number of dollars, 0 or more.";
        next.budgetUsdMonth = v.toDouble();
    }
    if (!recognised)
        return "Nothing to change.";
    // The only line that changes the caller's settings, reached after every check has passed.
    s = std::move(next);
    return std::nullopt;
}

} // namespace

void installTeamRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // The handlers outlive this function, so those that need the settings capture a shared pointer
    // to one common store. A PATCH is therefore visible to the next chat page.
    auto store = std::make_shared<TeamStore>(statePtr);
    // One pattern serves the chat routes with and without "/read". The optional tail is a
    // non-capturing group, so the slug stays the first capture.
    const std::string chatPattern = "/api/v2/orchestrator-chat/([^/]+)(?:/read)?";
    // The tail covers "/usage", "/members" and "/members/<id>": both "/api/v2/teams/blog" and
    // "/api/v2/teams/blog/members/7" give "blog".
    const std::string teamPattern = "/api/v2/teams/([^/]+)(?:/.*)?";

    // --- Team chat ----------------------------------------------------------------------------

    server.route("GET", "/api/v2/orchestrator-chat/[^/]+",
                 [statePtr, store, chatPattern](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     // Held until the reply is written, because the page is built from pointers
                     // and references into the shared state.
                     std::lock_guard lock(state.mutex);
                     const auto t = team(state, req, res, chatPattern);
                     if (!t)
                         return;
                     qint64 limit = defaultPageSize;
                     std::optional<qint64> before;
                     bool valid = true;
                     // A text that is not a number, an empty one, zero and negative values are all
                     // refused. Too high a limit is not an error and is capped further down.
                     if (req.has_param("limit")) {
                         bool ok = false;
                         limit = QString::fromStdString(req.get_param_value("limit")).toLongLong(&ok);
                         valid = ok && limit > 0;
                     }
                     if (req.has_param("before")) {
                         bool ok = false;
                         before = QString::fromStdString(req.get_param_value("before")).toLongLong(&ok);
                         // Combined with the earlier result so that a good "before" can't hide a
                         // bad "limit".
                         valid = valid && ok;
                     }
                     if (!valid)
                         return StandInHttp::error(res, 400, "Invalid paging parameters");
                     // Even this read may create the team's settings, if it is the first request
                     // for the team.
                     const TeamSettings& s = store->settings(*t->account, *t->dir, t->slug);
                     const auto chat = teamChatRefLocked(state, t->account->id, t->slug);
                     StandInHttp::json(res, 200,
                                       chatPage(*t, s, state.chatStore()->messages(*chat), before,
                                                std::min(limit, maxPageSize)));
                 });

    server.route("POST", "/api/v2/orchestrator-chat/[^/]+",
                 [statePtr, store, chatPattern](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     // Parsed before the lock is taken, so a large body does not hold up other
                     // requests. A bad body is reported only after team() has run, so a missing
                     // sign-in or an unknown team is answered first.
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(state.mutex);
                     const auto t = team(state, req, res, chatPattern);
                     if (!t)
                         return;
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     // Text of blanks alone counts as empty, yet a message may consist of
                     // attachments only. An "attachments" value that is not an array reads as
                     // none.
                     const QString text = str(*body, "text").trimmed();
                     const QJsonArray attachments = body->value(QLatin1String("attachments")).toArray();
                     if (text.isEmpty() && attachments.isEmpty())
                         return StandInHttp::error(res, 400, "Message is empty");
                     // Stored with the lead's acknowledgement; the team's work follows over the stream.
                     const auto chat = teamChatRefLocked(state, t->account->id, t->slug);
                     state.chatStore()->send(*chat, text, attachments, QString());
                     StandInHttp::ok(res);
                 });

    server.route("POST", "/api/v2/orchestrator-chat/[^/]+/read",
                 [statePtr, chatPattern](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     std::lock_guard lock(state.mutex);
                     const auto t = team(state, req, res, chatPattern);
                     if (!t)
                         return;
                     // The counter is kept per slug in the account's directory. Marking a chat
                     // read twice gives the same result.
                     t->dir->orchestratorUnread.insert(t->slug, 0);
                     StandInHttp::ok(res);
                 });

    // --- Team settings and usage ----------------------------------------------------------

    server.route("PATCH", "/api/v2/teams/[^/]+",
                 [statePtr, store, teamPattern](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(state.mutex);
                     const auto t = team(state, req, res, teamPattern);
                     if (!t)
                         return;
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     // A reference into the store, not a copy: applyChange edits the kept settings
                     // through it, and nothing has to be written back.
                     TeamSettings& s = store->settings(*t->account, *t->dir, t->slug);
                     if (const auto refused = applyChange(*body, *t->dir, t->slug, s))
                         return StandInHttp::error(res, 400, *refused);
                     // The reply names the team but not its new settings; those are part of the
                     // chat page.
                     StandInHttp::json(res, 200,
                                       {{QStringLiteral("ok"), true},
                                        {QStringLiteral("label"), t->label},
                                        {QStringLiteral("group_slug"), t->slug}});
                 });

    server.route("GET", "/api/v2/teams/[^/]+/usage",
                 [statePtr, store, teamPattern](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     std::lock_guard lock(state.mutex);
                     const auto t = team(state, req, res, teamPattern);
                     if (!t)
                         return;
                     const TeamSettings& s = store->settings(*t->account, *t->dir, t->slug);
                     QJsonArray members;
                     // Tokens and calls are summed from the rows. The cost comes from monthSpend
                     // instead, since the rows hold it as text; it is sent as a number.
                     qint64 tokens = 0;
                     qint64 calls = 0;
                     for (const QJsonObject* m : membersOf(*t->dir, t->slug)) {
                         const QJsonObject row = usageRow(*m, s);
                         tokens += row.value(QLatin1String("tokens")).toInteger();
                         calls += row.value(QLatin1String("calls")).toInteger();
                         members.append(row);
                     }
                     const QJsonObject total{{QStringLiteral("tokens"), tokens},
                                             {QStringLiteral("calls"), calls},
                                             {QStringLiteral("cost_usd"), monthSpend(*t->dir, t->slug, s)}};
                     StandInHttp::json(res, 200, {{QStringLiteral("total"), total}, {QStringLiteral("members"), members}});
                 });

    // --- Team membership --------------------------------------------------------------------

    server.route("POST", "/api/v2/teams/[^/]+/members",
                 [statePtr, teamPattern](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const auto body = StandInHttp::body(req);
                     // A missing or invalid body is treated like an empty brief and gets the same
                     // refusal.
                     const QString brief = body ? str(*body, "brief").trimmed() : QString();
                     {
                         // Checks the request before the delay, so that a bad one fails at once.
                         // The block ends the lock before the thread sleeps; holding it would
                         // stall every other request that needs the state.
                         std::lock_guard lock(state.mutex);
                         if (!team(state, req, res, teamPattern))
                             return;
                         if (brief.isEmpty())
                             return StandInHttp::error(res, 400, "Describe the teammate first.");
                     }
                     // The service generates the teammate before it answers.
                     std::this_thread::sleep_for(state.options.hireDelay);
                     std::lock_guard lock(state.mutex);
                     // Looked up afresh, because pointers into the state may not be kept across
                     // the unlocked wait, and the sign-in or the team may have gone in the
                     // meantime.
                     const auto t = team(state, req, res, teamPattern);
                     if (!t)
                         return;
                     // Choosing the handle and adding the employee happen under the same lock. Two
                     // hires with the same brief therefore can't pick the same name: the second
                     // one finds the first and gets "-2".
                     const QString handle = handleFromBrief(brief, *t->dir, t->slug);
                     QJsonObject agent;
                     agent.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
                     // Must keep the form handleFromBrief tests for, or its check for duplicates
                     // would miss this employee.
                     agent.insert(QStringLiteral("name"), handle + QLatin1Char('-') + t->slug);
                     agent.insert(QStringLiteral("description"), brief);
                     agent.insert(QStringLiteral("agent_type"), QStringLiteral("employee"));
                     agent.insert(QStringLiteral("status"), QStringLiteral("active"));
                     // This label alone makes the employee part of the team. With no
                     // "is_orchestrator" set, the newcomer is a member and not the lead.
                     agent.insert(QStringLiteral("agent_group"), t->label);
                     agent.insert(QStringLiteral("tools"), QJsonArray{});
                     agent.insert(QStringLiteral("chat_empty"), true);
                     // Stores a copy and may move the list's elements, so pointers taken from
                     // membersOf or leadOf earlier must not be used after this.
                     t->dir->agents.push_back(agent);

                     QJsonObject member;
                     member.insert(QStringLiteral("id"), agent.value(QLatin1String("id")));
                     // The short form without the team's suffix: "lead-writer", where the name is
                     // "lead-writer-blog".
                     member.insert(QStringLiteral("handle"), handle);
                     member.insert(QStringLiteral("name"), agent.value(QLatin1String("name")));
                     member.insert(QStringLiteral("role"), brief);
                     member.insert(QStringLiteral("status"), QStringLiteral("active"));
                     StandInHttp::json(res, 201, {{QStringLiteral("ok"), true}, {QStringLiteral("member"), member}});
                 });

    server.route("PATCH", "/api/v2/teams/[^/]+/members/[^/]+",
                 [statePtr, teamPattern](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     // The shared team pattern captures only the slug, so the member's id needs a
                     // pattern of its own.
                     const QString agentId =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/teams/[^/]+/members/([^/]+)"));
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(state.mutex);
                     const auto t = team(state, req, res, teamPattern);
                     if (!t)
                         return;
                     // Both id and team must match, so an employee of another team can't be
                     // removed through this team's address.
                     const auto agent = std::find_if(t->dir->agents.begin(), t->dir->agents.end(),
                                                     [&](const QJsonObject& a) {
                                                         return str(a, "id") == agentId && inTeam(a, t->slug);
                                                     });
                     if (agent == t->dir->agents.end())
                         return StandInHttp::error(res, 404, "Member not found");
                     // Read after the lookup, so an unknown member is answered with 404 whatever
                     // the body says. A missing body gives an empty action and is refused as
                     // unknown.
                     const QString action = body ? str(*body, "action") : QString();
                     if (action != QLatin1String("remove"))
                         return StandInHttp::error(res, 400, "Unknown action.");
                     // Keeps the lead in place, since the team's default model is taken from it
                     // and its label helps to keep the team in existence.
                     if (isLead(*agent))
                         return StandInHttp::error(res, 409, "The team lead can't leave the team.");
                     // Only the membership ends: the employee stays in the account's directory
                     // with its id and name. Repeating the request gives 404, because without the
                     // label the employee no longer matches the team.
                     agent->remove(QStringLiteral("agent_group"));
                     StandInHttp::ok(res);
                 });
}
