// The goals of an employee or a team: the list, the owner's review of a goal result,
// and the prompts suggested above a chat's composer.
//
// Every chat has one active goal; a chat seeded with the cards also has a goal whose
// latest run (StandInChatRef::seededRunId, reported by a message of the chat) waits for
// the owner's review. A review is refused with 409 when the goal's version differs from
// the one the owner saw or the run is no longer waiting, and with 404 for a goal or run
// the list does not hold. After a review the employee says so in the chat.
//
// Suggestions follow the goals; the answer carries a hash of what they were made from,
// and a request that already knows that hash gets "unchanged": true instead of the list.

#include "LocalServer.h"
#include "StandInChatStore.h"
#include "StandInState.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <map>
#include <mutex>

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// The goals of every chat, seeded on first use.
class GoalStore {
public:
    // Call with the lock held.
    std::vector<QJsonObject>& goalsOf(const StandInChatRef& chat)
    {
        auto [it, added] = m_goals.try_emplace({chat.accountId, chat.chatKey});
        if (added)
            seed(it->second, chat);
        return it->second;
    }

    std::mutex mutex;

private:
    static void seed(std::vector<QJsonObject>& goals, const StandInChatRef& chat)
    {
        const std::string base = chat.isTeam() ? chat.chatKey.substr(5) : chat.chatKey.substr(0, 8);
        const QString prefix = QStringLiteral("goal-") + QString::fromStdString(base);
        goals.push_back({{QStringLiteral("id"), prefix + QStringLiteral("-2")},
                         {QStringLiteral("objective"), chat.isTeam() ? QStringLiteral("Grow trial sign-ups by 20%")
                                                                     : QStringLiteral("Keep the supplier list current")},
                         {QStringLiteral("status"), QStringLiteral("active")},
                         {QStringLiteral("execution_mode"), QStringLiteral("continuous")},
                         {QStringLiteral("version"), 1}});
        if (!chat.cards)
            return;
        const QString deadline = QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODate);
        goals.push_back(
            {{QStringLiteral("id"), prefix + QStringLiteral("-1")},
             {QStringLiteral("objective"), chat.isTeam() ? QStringLiteral("Brief on competitors' starter pricing")
                                                         : QStringLiteral("Shortlist three packaging suppliers")},
             {QStringLiteral("definition_of_done"),
              chat.isTeam() ? QStringLiteral("The starter plans of three competitors with price, seats and limits")
                            : QStringLiteral("Three suppliers with prices, delivery times and one reference each")},
             {QStringLiteral("status"), QStringLiteral("awaiting_review")},
             {QStringLiteral("version"), 3},
             {QStringLiteral("pending_review"),
              QJsonObject{{QStringLiteral("run_id"), chat.seededRunId()},
                          {QStringLiteral("acceptance_status"), QStringLiteral("pending")},
                          {QStringLiteral("review_deadline"), deadline},
                          {QStringLiteral("on_expiry"), QStringLiteral("accept")}}}});
    }

    std::map<std::pair<std::string, std::string>, std::vector<QJsonObject>> m_goals;
};

// The chat of the scope a goal path names: "custom-agents/<id>" or "teams/<slug>".
std::optional<StandInChatRef> scopeChat(StandInState& state, const httplib::Request& req, httplib::Response& res)
{
    const std::string kind = StandInHttp::capture(req, "/api/v2/(custom-agents|teams)/.*");
    const std::string key = StandInHttp::capture(req, "/api/v2/(?:custom-agents|teams)/([^/]+)/goals.*");
    if (kind == "teams")
        return teamChatRef(state, req, res, QString::fromStdString(key));
    return employeeChatRef(state, req, res, key);
}

// What the owner might ask next, from the goals.
QJsonArray suggestionsFor(const std::vector<QJsonObject>& goals)
{
    QJsonArray out;
    for (const QJsonObject& goal : goals) {
        const QString objective = str(goal, "objective");
        if (str(goal, "status") == QLatin1String("awaiting_review"))
            out.append(QStringLiteral("Review \u2014 walk me through the result for %1").arg(objective.toLower()));
        else if (str(goal, "status") == QLatin1String("active"))
            out.append(QStringLiteral("Next step \u2014 what is left to %1?").arg(objective.toLower()));
    }
    out.append(QStringLiteral("Show what changed since yesterday"));
    out.append(QStringLiteral("Summarise this week's progress   in three lines"));
    return out;
}

QString contextHash(const std::vector<QJsonObject>& goals, const std::string& language)
{
    QJsonArray all;
    for (const QJsonObject& goal : goals)
        all.append(goal);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QJsonDocument(all).toJson(QJsonDocument::Compact));
    hash.addData(QByteArray::fromStdString(language));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

void installGoalRoutes(LocalServer& server, const StandInStatePtr& statePtr,
                       const std::shared_ptr<StandInChatStore>& store)
{
    auto goals = std::make_shared<GoalStore>();

    server.route("GET", "/api/v2/(custom-agents|teams)/[^/]+/goals",
                 [statePtr, goals](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = scopeChat(*statePtr, req, res);
                     if (!chat)
                         return;
                     QJsonArray list;
                     {
                         std::lock_guard lock(goals->mutex);
                         for (const QJsonObject& goal : goals->goalsOf(*chat))
                             list.append(goal);
                     }
                     StandInHttp::json(res, 200, {{QStringLiteral("goals"), list}});
                 });

    server.route("POST", "/api/v2/(custom-agents|teams)/[^/]+/goals/[^/]+/runs/[^/]+/review",
                 [statePtr, goals, store](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = scopeChat(*statePtr, req, res);
                     if (!chat)
                         return;
                     const QString goalId = QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/[^/]+/[^/]+/goals/([^/]+)/runs/[^/]+/review"));
                     const QString runId = QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/[^/]+/[^/]+/goals/[^/]+/runs/([^/]+)/review"));
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     const QString decision = str(*body, "decision");
                     const QString feedback = str(*body, "feedback").trimmed();
                     if (decision != QLatin1String("accept") && decision != QLatin1String("needs_work"))
                         return StandInHttp::error(res, 400, "Expected \"decision\": \"accept\" or \"needs_work\"");
                     if (decision == QLatin1String("needs_work") && feedback.isEmpty())
                         return StandInHttp::error(res, 400, "Say what should change.");

                     QJsonObject reviewed;
                     {
                         std::lock_guard lock(goals->mutex);
                         auto& list = goals->goalsOf(*chat);
                         const auto goal = std::find_if(list.begin(), list.end(),
                                                        [&goalId](const QJsonObject& g) { return str(g, "id") == goalId; });
                         if (goal == list.end())
                             return StandInHttp::error(res, 404, "Goal not found");
                         const QJsonObject pending = goal->value(QLatin1String("pending_review")).toObject();
                         if (str(pending, "run_id") != runId)
                             return StandInHttp::error(res, 404, "No result of this run waits for review");
                         const qint64 version = goal->value(QLatin1String("version")).toInteger();
                         if (body->value(QLatin1String("expected_goal_version")).toInteger(-1) != version)
                             return StandInHttp::error(res, 409, "The goal changed since this result was shown");
                         goal->remove(QStringLiteral("pending_review"));
                         goal->insert(QStringLiteral("status"), decision == QLatin1String("accept")
                                                                     ? QStringLiteral("completed")
                                                                     : QStringLiteral("active"));
                         goal->insert(QStringLiteral("version"), version + 1);
                         reviewed = *goal;
                     }
                     const QString objective = str(reviewed, "objective");
                     store->append(*chat, QStringLiteral("assistant"),
                                   decision == QLatin1String("accept")
                                       ? QStringLiteral("Thanks! I marked \u201c%1\u201d as done.").arg(objective)
                                       : QStringLiteral("I'll revise \u201c%1\u201d: %2").arg(objective, feedback),
                                   {});
                     StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("goal"), reviewed}});
                 });

    server.route("GET", "/api/v2/(custom-agents|teams)/[^/]+/goals/suggestions",
                 [statePtr, goals](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = scopeChat(*statePtr, req, res);
                     if (!chat)
                         return;
                     if (req.get_param_value("mode") != "chat")
                         return StandInHttp::error(res, 400, "Unknown mode");
                     QJsonArray suggestions;
                     QString hash;
                     {
                         std::lock_guard lock(goals->mutex);
                         const auto& list = goals->goalsOf(*chat);
                         suggestions = suggestionsFor(list);
                         hash = contextHash(list, req.get_param_value("language"));
                     }
                     if (QString::fromStdString(req.get_param_value("known_context_hash")) == hash)
                         return StandInHttp::json(res, 200, {{QStringLiteral("unchanged"), true},
                                                             {QStringLiteral("context_hash"), hash}});
                     StandInHttp::json(res, 200, {{QStringLiteral("chat_suggestions"), suggestions},
                                                  {QStringLiteral("context_hash"), hash},
                                                  {QStringLiteral("unchanged"), false}});
                 });
}
