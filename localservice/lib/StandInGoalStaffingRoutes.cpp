// Who does the work of a project goal: the staffing state and the owner's answer.

#include "StandInGoalStaffingRoutes.h"

#include "LocalServer.h"
#include "Models/Goals/ProjectGoalState.h"
#include "StandInProjectDataRoutes.h"
#include "StandInProjectRoutes.h"

#include <QJsonArray>

#include <map>
#include <memory>
#include <regex>
#include <tuple>

using namespace StandInProjects;

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// The slug is the listing id without its first four characters: "lst_booth-designer" gives
// "booth-designer". An id passed here therefore needs a prefix of that length.
QJsonObject candidate(const char* id, const char* name, const char* role, bool ready, double price)
{
    return {{QStringLiteral("listing_id"), QLatin1String(id)},
            {QStringLiteral("slug"), QLatin1String(id).mid(4)},
            {QStringLiteral("name"), QLatin1String(name)},
            {QStringLiteral("service"), QStringLiteral("marketplace")},
            {QStringLiteral("role"), QLatin1String(role)},
            {QStringLiteral("ready"), ready},
            {QStringLiteral("pricing_model"), QStringLiteral("monthly")},
            {QStringLiteral("monthly_price_usd"), price}};
}

// What the stand-in keeps per account, project and goal: the candidates still to propose
// and the offers.
struct Staffing {
    // In the order of proposal: only the first is shown, and only the first can be hired or turned
    // down by name.
    QJsonArray candidates;
    // An empty object here or in build means there is nothing to offer, and stateOf() then leaves
    // the field out.
    QJsonObject playbook;
    QJsonObject build;
};

struct StaffingStore {
    using Key = std::tuple<std::string, QString, QString>;
    std::map<Key, Staffing> goals;
};

// The starting offers for a goal, empty when its staffing is closed. The first candidate can be
// hired at once; the second is not ready, so after the first is turned down, an attempt to hire
// the next ends in candidate_not_ready.
Staffing seeded(const QJsonObject& goal)
{
    Staffing s;
    const bool open = goal.value(QLatin1String("operational")).toObject().value(QLatin1String("staffing_open")).toBool();
    if (!open)
        return s;
    s.candidates = {candidate("lst_events-coordinator", "Ines Navarro", "EVENTS COORDINATOR", true, 49),
                    candidate("lst_booth-designer", "Tomas Berg", "BOOTH DESIGNER", false, 39)};
    s.playbook = {{QStringLiteral("available"), true},
                  {QStringLiteral("key"), QStringLiteral("trade_fair_manager")},
                  {QStringLiteral("name"), QStringLiteral("Trade fair manager")},
                  {QStringLiteral("catalog"), QStringLiteral("Events")},
                  {QStringLiteral("role"), QStringLiteral("events")},
                  {QStringLiteral("needs_owner"), true}};
    s.build = {{QStringLiteral("available"), true},
               {QStringLiteral("brief"), QStringLiteral("Books stands, ships the samples and follows up every lead "
                                                        "from the fair within two days.")},
               {QStringLiteral("needs_owner"), true}};
    return s;
}

// A goal without operational or staffing_open counts as closed, since a missing value reads as
// false.
bool isOpen(const QJsonObject& goal)
{
    return goal.value(QLatin1String("operational")).toObject().value(QLatin1String("staffing_open")).toBool();
}

// Whether staffing is open is read from the goal, not from the offers. A closed goal gets just the
// four fields below with an empty message, even if offers are still stored, as they are after a
// role or a build was chosen.
QJsonObject stateOf(const Staffing& s, const QJsonObject& goal)
{
    const bool open = isOpen(goal);
    QJsonObject state{{QStringLiteral("staffing_mode"), QStringLiteral("approve")},
                      {QStringLiteral("needed"), open},
                      {QStringLiteral("needs_owner"), open},
                      {QStringLiteral("message"), QString()}};
    if (!open)
        return state;
    state.insert(QStringLiteral("message"),
                 QStringLiteral("The fair needs someone who has run a stand before; nobody on the project has."));
    state.insert(QStringLiteral("roster_fit"), QStringLiteral("Mira"));
    state.insert(QStringLiteral("propose_reason"), QStringLiteral("no_roster_fit"));
    if (!s.candidates.isEmpty())
        state.insert(QStringLiteral("candidate"), s.candidates.first());
    if (!s.playbook.isEmpty())
        state.insert(QStringLiteral("playbook_offer"), s.playbook);
    if (!s.build.isEmpty())
        state.insert(QStringLiteral("build_offer"), s.build);
    return state;
}

// The goal's staffing closes: somebody was hired or built for it.
void closeStaffing(StandInProject& project, qsizetype index, const QString& who)
{
    // The index must be valid. The goal is a copy, so the nested objects are edited and put back
    // one by one; without the final replace() the change would be lost.
    QJsonObject goal = project.data.goals.at(index).toObject();
    QJsonObject operational = goal.value(QLatin1String("operational")).toObject();
    operational.insert(QStringLiteral("staffing_open"), false);
    goal.insert(QStringLiteral("operational"), operational);
    goal.insert(QStringLiteral("version"), goal.value(QLatin1String("version")).toInteger() + 1);
    project.data.goals.replace(index, goal);
    recordEvent(project, QStringLiteral("goal_staffed"), QStringLiteral("You"), QStringLiteral("Staffed a goal"),
                who + QStringLiteral(" takes on \u201C") + str(goal, "objective") + QStringLiteral("\u201D"));
}

// Checks the owner's answer, carries it out and writes one response. Each refusal returns before
// the common success reply at the end. The general checks run in a fixed order, so an ended goal
// in an archived project reports project_archived.
void answer(Staffing& s, StandInProject& project, qsizetype index, const QJsonObject& body, httplib::Response& res)
{
    const QJsonObject goal = project.data.goals.at(index).toObject();
    const QJsonValue listing = body.value(QLatin1String("listing_id"));
    const QJsonValue playbook = body.value(QLatin1String("playbook_key"));
    const QJsonValue build = body.value(QLatin1String("build"));
    const QJsonValue dismiss = body.value(QLatin1String("dismiss"));
    // Counts the fields that are present, whatever they hold. {} gives 0 and a body with both
    // listing_id and dismiss gives 2, so both are refused here; {"build": false} gives 1 and is
    // refused further down for its value.
    const int answers = int(!listing.isUndefined()) + int(!playbook.isUndefined()) + int(!build.isUndefined())
        + int(!dismiss.isUndefined());
    if (answers != 1)
        return refuse(res, 400, "invalid_action",
                      QStringLiteral("Send one of \"listing_id\", \"playbook_key\", \"build\" or \"dismiss\"."));
    if (str(project.record, "status") == QLatin1String("archived"))
        return refuse(res, 409, "project_archived", QStringLiteral("Reactivate the project to staff its goals."));
    if (ProjectGoalState::isTerminal(str(goal, "status")))
        return refuse(res, 409, "goal_already_terminal", QStringLiteral("This goal has ended."));
    if (!isOpen(goal))
        return refuse(res, 409, "staffing_closed", QStringLiteral("Nobody needs to be hired for this goal."));
    const QJsonObject current = s.candidates.isEmpty() ? QJsonObject() : s.candidates.first().toObject();

    if (!listing.isUndefined()) {
        if (!listing.isString())
            return refuse(res, 400, "invalid_body", QStringLiteral("\"listing_id\" is a text."));
        // Naming the second candidate while the first is still proposed gives this 404, as does an
        // id turned down earlier.
        if (current.isEmpty() || str(current, "listing_id") != listing.toString())
            return refuse(res, 404, "candidate_not_found", QStringLiteral("That candidate is no longer proposed."));
        if (!current.value(QLatin1String("ready")).toBool())
            return refuse(res, 409, "candidate_not_ready", QStringLiteral("This candidate cannot be hired yet."));
        // Clearing the list does not touch current, which is a copy, so the name can still be read
        // for the event.
        s.candidates = {};
        closeStaffing(project, index, str(current, "name"));
    } else if (!playbook.isUndefined()) {
        if (!playbook.isString())
            return refuse(res, 400, "invalid_body", QStringLiteral("\"playbook_key\" is a text."));
        // A role that was turned down leaves an empty object, whose available reads as false, so
        // it cannot be chosen afterwards.
        if (!s.playbook.value(QLatin1String("available")).toBool() || str(s.playbook, "key") != playbook.toString())
            return refuse(res, 404, "playbook_not_found", QStringLiteral("That role is not in the catalogue."));
        closeStaffing(project, index, str(s.playbook, "name"));
    } else if (!build.isUndefined()) {
        const QJsonValue brief = body.value(QLatin1String("brief"));
        // Only the literal true is taken, not 1 or "true". The brief may be left out, but null
        // does not count as left out and is refused.
        if (build != QJsonValue(true) || (!brief.isUndefined() && !brief.isString()))
            return refuse(res, 400, "invalid_body", QStringLiteral("\"build\" is true and \"brief\" a text."));
        if (!s.build.value(QLatin1String("available")).toBool())
            return refuse(res, 409, "build_not_available", QStringLiteral("Nothing can be built for this goal."));
        closeStaffing(project, index, QStringLiteral("A new specialist"));
    } else {
        const QJsonValue note = body.value(QLatin1String("owner_note"));
        if ((!dismiss.isObject() && dismiss != QJsonValue(true)) || (!note.isUndefined() && !note.isString()))
            return refuse(res, 400, "invalid_body", QStringLiteral("\"dismiss\" is true or names what is turned down."));
        // For a plain true this is an empty object, so both names below are undefined and the two
        // named cases are skipped.
        const QJsonObject named = dismiss.toObject();
        const QJsonValue dismissedListing = named.value(QLatin1String("listing_id"));
        const QJsonValue dismissedKey = named.value(QLatin1String("playbook_key"));
        if ((!dismissedListing.isUndefined() && !dismissedListing.isString())
            || (!dismissedKey.isUndefined() && !dismissedKey.isString()))
            return refuse(res, 400, "invalid_body", QStringLiteral("What is turned down is named by text."));
        if (dismissedListing.isString()) {
            if (current.isEmpty() || str(current, "listing_id") != dismissedListing.toString())
                return refuse(res, 404, "candidate_not_found", QStringLiteral("That candidate is no longer proposed."));
            // The check above has shown that the named candidate is the first. The next one, if
            // any, is proposed by the following GET.
            s.candidates.removeFirst();
        }
        if (dismissedKey.isString()) {
            if (str(s.playbook, "key") != dismissedKey.toString())
                return refuse(res, 404, "playbook_not_found", QStringLiteral("That role is not in the catalogue."));
            s.playbook = {};
        }
        // Turns down all candidates and the role at once. The build offer stays and staffing_open
        // is not touched, so the goal still needs somebody and the owner can still answer with
        // build.
        if (dismiss == QJsonValue(true)) {
            s.candidates = {};
            s.playbook = {};
        }
        const QString why = note.toString().trimmed();
        recordEvent(project, QStringLiteral("goal_staffing_dismissed"), QStringLiteral("You"),
                    QStringLiteral("Turned down a candidate"), why);
    }
    StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}});
}

} // namespace

void installGoalStaffingRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // Static, so the lambdas below can use it without a capture and it outlives this call.
    static const std::string pattern = "/api/v2/projects/([^/]+)/goals/([^/]+)/staffing";
    auto store = std::make_shared<StaffingStore>();

    // The goal the path names with what the stand-in keeps for it, under the lock.
    auto withGoal = [statePtr, store](bool needsBody, auto handle) {
        return [statePtr, store, needsBody, handle](const httplib::Request& req, httplib::Response& res) {
            StandInState& state = *statePtr;
            std::lock_guard lock(state.mutex);
            const auto goal = requestedGoal(state, pattern, req, res);
            if (!goal)
                return;
            // The body is read for GET too, but only POST insists on it; without one, GET hands
            // its handler an empty object.
            const auto body = StandInHttp::body(req);
            if (needsBody && !body)
                return refuse(res, 400, "invalid_body", QStringLiteral("Expected a JSON object."));
            StandInProject& project = *goal->found.project;
            const StaffingStore::Key key{goal->found.account->id, QString::fromStdString(goal->match[1].str()),
                                         goal->goalId};
            // try_emplace adds an empty entry only for a new key, and the offers are seeded just
            // then. Seeding on each request would bring back candidates and roles the owner has
            // turned down.
            auto [it, added] = store->goals.try_emplace(key);
            if (added)
                it->second = seeded(project.data.goals.at(goal->index).toObject());
            // The mutex is still held, so the index stays right while the handler replaces the
            // goal. The offers go in by reference, so what answer() removes stays removed for
            // later requests.
            handle(body.value_or(QJsonObject()), it->second, project, goal->index, res);
        };
    };

    server.route("GET", pattern,
                 withGoal(false, [](const QJsonObject&, Staffing& s, StandInProject& project, qsizetype index, auto& res) {
                     StandInHttp::json(res, 200, stateOf(s, project.data.goals.at(index).toObject()));
                 }));
    server.route("POST", pattern,
                 withGoal(true, [](const QJsonObject& body, Staffing& s, StandInProject& project, qsizetype index,
                                   auto& res) { answer(s, project, index, body, res); }));
}
