// The goals a project proposes, and the owner's start or dismissal of one.

#include "StandInGoalProposalRoutes.h"

#include "LocalServer.h"
#include "StandInProjectDataRoutes.h"
#include "StandInProjectRoutes.h"

#include <QJsonArray>

#include <map>

using namespace StandInProjects;

namespace {

// Lists the goals suggested for a project and takes the owner's answer to one of them. The
// suggestions are seeded per account and project on first use and kept in a map that both routes
// share, so a decision made by POST shows in the next GET. Accepting one creates a goal in the
// project and records an event, while dismissing one only changes the suggestion's status. All
// checks come before the first change, so a refused answer leaves both the suggestion and the
// project untouched.
constexpr qsizetype objectiveLength = 2000;

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// The target counts only together with a metric; without one, no hint is sent at all.
QJsonObject proposal(const QString& id, const char* objective, const char* rationale, const char* kind,
                     const char* status, const char* metric = nullptr, double target = 0)
{
    QJsonObject p{{QStringLiteral("id"), id},
                  {QStringLiteral("objective"), QLatin1String(objective)},
                  {QStringLiteral("rationale"), QLatin1String(rationale)},
                  {QStringLiteral("kind"), QLatin1String(kind)},
                  {QStringLiteral("status"), QLatin1String(status)}};
    if (metric)
        p.insert(QStringLiteral("metric_hint"),
                 QJsonObject{{QStringLiteral("metric_key"), QLatin1String(metric)}, {QStringLiteral("target"), target}});
    return p;
}

// The slug at the start of each id keeps the suggestions of different projects apart. The third
// one starts out dismissed, so answering it gives the 409 for a suggestion already decided.
QJsonArray seeded(const QString& slug)
{
    return {proposal(slug + QStringLiteral("-prop-1"), "Reach 40 paid orders a month",
                     "Orders grew for three months in a row; a number makes the next step clear.", "until_target",
                     "pending", "orders_per_month", 40),
            proposal(slug + QStringLiteral("-prop-2"), "Send a monthly newsletter to past buyers",
                     "214 buyers agreed to hear from the shop and have not been written to since spring.", "recurring",
                     "pending"),
            proposal(slug + QStringLiteral("-prop-3"), "Translate the shop into German",
                     "A fifth of the visitors read German.", "once", "dismissed")};
}

} // namespace

void installGoalProposalRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    static const std::string pattern = "/api/v2/projects/([^/]+)/goals/proposals";
    // The proposals per account and project.
    auto store = std::make_shared<std::map<std::pair<std::string, QString>, QJsonArray>>();
    // The returned reference points into the map, so the POST handler can change the stored list
    // through it. Entries of a std::map stay in place when others are added.
    const auto proposalsOf = [store](const RequestedProject& p) -> QJsonArray& {
        const QString slug = str(p.project->record, "slug");
        // Only a newly added entry is seeded; a later call finds the list with its decisions.
        auto [it, added] = store->try_emplace({p.account->id, slug});
        if (added)
            it->second = seeded(slug);
        return it->second;
    };

    server.route("GET", pattern, projectRoute(statePtr, pattern, [proposalsOf](const auto&, auto& res, const RequestedProject& p) {
        StandInHttp::json(res, 200, {{QStringLiteral("proposals"), proposalsOf(p)},
                                     {QStringLiteral("autonomy"), QStringLiteral("propose")}});
    }));

    server.route("POST", pattern, projectRoute(statePtr, pattern, [proposalsOf](const auto& req, auto& res, const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        if (!body)
            return refuse(res, 400, "invalid_body", QStringLiteral("Expected a JSON object."));
        const QJsonValue id = body->value(QLatin1String("proposal_id"));
        if (!id.isString() || id.toString().isEmpty())
            return refuse(res, 400, "invalid_proposal", QStringLiteral("Name the proposal in \"proposal_id\"."));
        const QString decision = str(*body, "decision");
        if (decision != QLatin1String("accepted") && decision != QLatin1String("dismissed"))
            return refuse(res, 400, "invalid_decision", QStringLiteral("Expected \"accepted\" or \"dismissed\"."));
        const QJsonValue objectiveValue = body->value(QLatin1String("objective"));
        // An absent wording is fine, but an explicit null is refused along with the other types.
        if (!objectiveValue.isUndefined() && !objectiveValue.isString())
            return refuse(res, 400, "invalid_body", QStringLiteral("\"objective\" is a text."));
        // Trimmed before it is measured, so spaces around a text of 2000 characters do not count
        // against it, and a blank wording is treated like none.
        const QString objective = objectiveValue.toString().trimmed();
        if (objective.size() > objectiveLength)
            return refuse(res, 400, "objective_too_long", QStringLiteral("Keep the goal under 2,000 characters."));
        // Must stay a reference, or the decision written at the end would go to a copy and be
        // lost.
        QJsonArray& proposals = proposalsOf(p);
        qsizetype at = -1;
        for (qsizetype i = 0; i < proposals.size(); ++i)
            if (str(proposals.at(i).toObject(), "id") == id.toString())
                at = i;
        if (at < 0)
            return refuse(res, 404, "proposal_not_found", QStringLiteral("This proposal is not on offer."));
        QJsonObject chosen = proposals.at(at).toObject();
        // A decision is final: the second answer to a suggestion is refused, even if it repeats
        // the first, so accepting twice cannot start two goals.
        if (str(chosen, "status") != QLatin1String("pending"))
            return refuse(res, 409, "proposal_already_decided", QStringLiteral("This proposal was already answered."));
        StandInProject& project = *p.project;
        QJsonObject reply{{QStringLiteral("ok"), true}};
        if (decision == QLatin1String("accepted")) {
            // Only accepting is barred in an archived project; dismissing still works. The
            // suggestion stays pending and can be accepted once the project is active again.
            if (str(project.record, "status") == QLatin1String("archived"))
                return refuse(res, 409, "project_archived", QStringLiteral("Reactivate the project before starting goals."));
            // The owner's wording goes into the goal and the event, while the suggestion keeps its
            // own text.
            const QString wording = objective.isEmpty() ? str(chosen, "objective") : objective;
            const QJsonObject goal = newGoal(wording, {{QStringLiteral("kind"), QStringLiteral("project")},
                                                       {QStringLiteral("slug"), str(project.record, "slug")},
                                                       {QStringLiteral("label"), str(project.record, "label")}});
            // New goals go to the front, which moves every other goal one place back; an index
            // found before this line no longer fits.
            project.data.goals.prepend(goal);
            recordEvent(project, QStringLiteral("goal_created"), QStringLiteral("You"),
                        QStringLiteral("Started a suggested goal"), wording);
            reply.insert(QStringLiteral("goal"), goal);
        }
        // The decision doubles as the new status, which holds because only "accepted" and
        // "dismissed" get this far.
        chosen.insert(QStringLiteral("status"), decision);
        // `chosen` is a copy, so the list changes only with this call.
        proposals.replace(at, chosen);
        StandInHttp::json(res, 200, reply);
    }));
}
