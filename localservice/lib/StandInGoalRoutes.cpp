// The goals of an employee or a team: the list, the owner's review of a goal result,
// and the prompts suggested above a chat's composer.
//
// Every chat has one active goal; a chat seeded with the cards also has a goal whose
// latest run (StandInChatRef::seededRunId, reported by a message of the chat) waits for
// the owner's review. A review is refused with 409 when the goal's version differs from
// the one the owner saw or the run is no longer waiting, and with 404 for a goal or run
// the list does not hold. After a review the employee says so in the chat.
//
// A new goal is set up in a short dialogue ("auto-start"): an objective that names a
// number starts at once; any other gets two clarifying questions (how progress is
// measured, then how often it is checked) before the goal starts and joins the list.
// Answers and resumes name the dialogue by its "request_id"; one the scope does not hold
// gets 404. The suggested answers of the first question come untidy on purpose (padded,
// one blank, five in all) as a service may send them.
//
// A hired employee's first goal is defined in one PUT of ".../goal": a counted objective
// (one result, checked daily, 30 cycles at most); it replaces an earlier first goal and
// leads the list. A body that is not such a goal gets 400; an employee hired from a storefront
// record seeded to refuse its first goal gets 503 with that record's message.
//
// Suggestions follow the goals; the answer carries a hash of what they were made from,
// and a request that already knows that hash gets "unchanged": true instead of the list.
//
// An employee goal about selling (its objective names sales, revenue, orders, clients or
// customers, or selling) is a revenue play: its panel holds the play and the proven steps of
// its deal, newest first. Any other goal, and a goal the list does not hold, answers 404.
// The owner's cash attestation adds a "cash.received" step attested by the owner; it is
// refused with 400 and a "code" for a blank reference ("bank_reference_required"), an
// amount that is not a number above zero ("invalid_amount") or a currency that is not
// three letters ("invalid_currency"), and with 409 "already_attested" for a reference
// already recorded.

#include "LocalServer.h"
#include "StandInChatStore.h"
#include "StandInState.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <map>
#include <tuple>
#include <mutex>

namespace {

// Gives an empty string when the key is missing or holds something other than text, so callers
// handle a missing, null or numeric field the same way as an empty one.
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
        // try_emplace adds an empty list only for a key it has not met, and "added" reports that,
        // so a chat is seeded once and later calls keep the changes made since. The account is
        // part of the key, so two accounts with the same chat key have separate lists.
        auto [it, added] = m_goals.try_emplace({chat.accountId, chat.chatKey});
        if (added)
            seed(it->second, chat);
        // The reference points into the map and may be used only while the lock is held. Growing
        // or reordering the list invalidates iterators to the goals in it.
        return it->second;
    }

    // One goal set-up under way.
    struct Dialogue {
        // Account and chat key of the chat that opened the set-up. dialogue() compares it before
        // giving the set-up out.
        std::pair<std::string, std::string> chat;
        QString objective;
        // Stays empty until the first question is answered; start() then turns it into the goal's
        // "unit".
        QString measure;
        // 1 while the question about measuring is open, 2 while the one about frequency is. The
        // answer at step 2 ends the dialogue, so no higher value is stored.
        int step = 1;
    };

    // Call with the lock held.
    QString open(const StandInChatRef& chat, QString objective)
    {
        // The counter is shared by all chats and only goes up, so an id is not handed out again
        // after its dialogue is closed: the first is "gsr-1", the next "gsr-2", whichever chat
        // asks.
        const QString id = QStringLiteral("gsr-%1").arg(++m_lastDialogue);
        m_dialogues[id] = {{chat.accountId, chat.chatKey}, std::move(objective), {}, 1};
        return id;
    }
    // The dialogue of this chat, or none. Call with the lock held.
    Dialogue* dialogue(const StandInChatRef& chat, const QString& id)
    {
        // Ids are unique across chats, so the lookup needs the id alone; the chat is compared
        // afterwards. An id opened in another chat gives the same null as an unknown one, and the
        // caller answers both alike.
        const auto it = m_dialogues.find(id);
        if (it == m_dialogues.end() || it->second.chat != std::pair{chat.accountId, chat.chatKey})
            return nullptr;
        // Points into the map, where other insertions do not move it. It is valid until close()
        // erases this id, and must be used under the same lock.
        return &it->second;
    }
    // Call with the lock held. An id that is not there is ignored; pointers from dialogue() to the
    // erased entry must not be used afterwards.
    void close(const QString& id) { m_dialogues.erase(id); }

    // The revenue panel of a revenue play, seeded on first read; none for another goal.
    // Call with the lock held.
    QJsonObject* revenueOf(const StandInChatRef& chat, const QJsonObject& goal)
    {
        // Built once and reused. The word boundaries make it match whole words in any letter case:
        // "Raise Sales to 50" is a revenue play, "Keep the supplier list current" is not, and
        // neither is an objective whose nearest word is "resell". None of the seeded objectives
        // matches, so a panel needs a goal added later.
        static const QRegularExpression selling(
            QStringLiteral("\\b(sell|sells|selling|sales?|revenue|orders?|clients?|customers?)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        if (!str(goal, "objective").contains(selling))
            return nullptr;
        // The goal id alone would not do as a key, because ids such as "goal-first" occur in many
        // chats. With account and chat added, each of those goals has its own panel.
        auto [it, added] = m_revenue.try_emplace({chat.accountId, chat.chatKey, str(goal, "id")});
        if (added)
            it->second = seededRevenue();
        // Callers change the stored panel through this pointer, so what they insert is there on
        // the next read. Use it only under the lock.
        return &it->second;
    }

    // Public because the routes take it themselves, often around several calls that must see the
    // same state. The methods do not lock, and must not start to: std::mutex is not recursive, so
    // a second lock on the same thread would hang or worse.
    std::mutex mutex;

private:
    // One proven change of state in a deal. The source is fixed to "connector", which keeps seeded
    // steps apart from the owner's own "owner_attestation" steps when a reference is checked for
    // duplicates. daysAgo is counted back from the moment of seeding.
    static QJsonObject step(const char* object, const char* from, const char* to, const char* proofKind,
                            const char* proofRef, int daysAgo)
    {
        return {{QStringLiteral("object_key"), QLatin1String(object)},
                {QStringLiteral("from_state"), QLatin1String(from)},
                {QStringLiteral("to_state"), QLatin1String(to)},
                {QStringLiteral("source"), QStringLiteral("connector")},
                {QStringLiteral("proof_kind"), QLatin1String(proofKind)},
                {QStringLiteral("proof_ref"), QLatin1String(proofRef)},
                {QStringLiteral("created_at"), QDateTime::currentDateTimeUtc().addDays(-daysAgo).toString(Qt::ISODate)}};
    }

    // The steps are written newest first (1, 3, 5 and 9 days ago), all later than the play itself,
    // made 12 days ago. Keep that order when adding one, since nothing sorts them and the attest
    // route puts new steps in front. The target of 2400 is ten sales at the price of 240.
    static QJsonObject seededRevenue()
    {
        return {{QStringLiteral("play"),
                 QJsonObject{{QStringLiteral("ress_score"), 11},
                             {QStringLiteral("cash_terminal_event"), QStringLiteral("cash.received")},
                             {QStringLiteral("profit_terminal_event"), QStringLiteral("contribution.positive")},
                             {QStringLiteral("collection_method"), QStringLiteral("payment_link_mor")},
                             {QStringLiteral("offer"), QStringLiteral("Brand starter kit")},
                             {QStringLiteral("price"), 240},
                             {QStringLiteral("currency"), QStringLiteral("EUR")},
                             {QStringLiteral("target_cash_received"), 2400},
                             {QStringLiteral("created_at"),
                              QDateTime::currentDateTimeUtc().addDays(-12).toString(Qt::ISODate)}}},
                {QStringLiteral("transitions"),
                 QJsonArray{step("payment-2", "offer.presented", "payment.captured", "payment_link", "pl_4411", 1),
                            step("deal-2", "lead.qualified", "offer.presented", "email", "msg-3391", 3),
                            step("payment-1", "payment.captured", "cash.reversed", "refund", "re_1082", 5),
                            step("deal-1", "prospect.contacted", "lead.qualified", "call", "call-118", 9)}}};
    }

    // Key: account, chat key, goal id. Filled by revenueOf() on first read.
    std::map<std::tuple<std::string, std::string, QString>, QJsonObject> m_revenue;

    // Fills the empty list of a new chat: an active goal first, then, for a chat with cards, one
    // that waits for review. The list keeps this order, so the goal ending in "-2" comes before
    // the one ending in "-1".
    static void seed(std::vector<QJsonObject>& goals, const StandInChatRef& chat)
    {
        // A team key loses its first five characters, an employee key is cut to its first eight.
        // substr(0, 8) accepts a shorter key, but substr(5) throws when the key has fewer than
        // five characters, so team keys must be at least that long.
        const std::string base = chat.isTeam() ? chat.chatKey.substr(5) : chat.chatKey.substr(0, 8);
        const QString prefix = QStringLiteral("goal-") + QString::fromStdString(base);
        // This goal has no "pending_review", so a review of it is refused with 404 whatever run
        // the path names.
        goals.push_back({{QStringLiteral("id"), prefix + QStringLiteral("-2")},
                         {QStringLiteral("objective"), chat.isTeam() ? QStringLiteral("Grow trial sign-ups by 20%")
                                                                     : QStringLiteral("Keep the supplier list current")},
                         {QStringLiteral("status"), QStringLiteral("active")},
                         {QStringLiteral("execution_mode"), QStringLiteral("continuous")},
                         {QStringLiteral("version"), 1}});
        // Without the cards no message reports the run, so there is nothing for the owner to
        // review.
        if (!chat.cards)
            return;
        // Counted from the first use of the chat's goals, not from the start of the server, and
        // fixed from then on.
        const QString deadline = QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODate);
        // The run id must equal the one the chat's message reports, or the review sent from that
        // message would find no waiting run. The version starts at 3, so the first review has to
        // send "expected_goal_version": 3.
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

    // Key: account and chat key. The order of the vector is the order the client gets and the
    // order of the suggestions.
    std::map<std::pair<std::string, std::string>, std::vector<QJsonObject>> m_goals;
    // Set-ups of all chats by request id. An entry leaves when its goal starts.
    std::map<QString, Dialogue> m_dialogues;
    int m_lastDialogue = 0;
};

// The chat of the scope a goal path names: "custom-agents/<id>" or "teams/<slug>".
std::optional<StandInChatRef> scopeChat(StandInState& state, const httplib::Request& req, httplib::Response& res)
{
    const std::string kind = StandInHttp::capture(req, "/api/v2/(custom-agents|teams)/.*");
    // One pattern serves both the single ".../goal" and the ".../goals/..." paths. The scope kind
    // is in a non-capturing group, so the id or slug is the first group captured.
    const std::string key = StandInHttp::capture(req, "/api/v2/(?:custom-agents|teams)/([^/]+)/goals?(?:/.*)?");
    // When there is no such chat the result is empty and the callers return without writing an
    // answer, so the lookup called here has to have filled in the response.
    if (kind == "teams")
        return teamChatRef(state, req, res, QString::fromStdString(key));
    return employeeChatRef(state, req, res, key);
}

// The revenue panel of the chat's goal; answers 404 and gives nothing for a goal the list
// does not hold or one that is no revenue play. Call with the lock held.
QJsonObject* revenuePanel(GoalStore& goals, const StandInChatRef& chat, const QString& goalId, httplib::Response& res)
{
    // Goes through goalsOf(), so a chat whose goals were never listed is seeded here and its goals
    // can be found.
    const auto& list = goals.goalsOf(chat);
    const auto goal = std::find_if(list.begin(), list.end(), [&goalId](const QJsonObject& g) { return str(g, "id") == goalId; });
    if (goal == list.end()) {
        StandInHttp::error(res, 404, "Goal not found");
        return nullptr;
    }
    // The goal exists but its objective may not be about selling; that is also a 404, with its own
    // message.
    QJsonObject* panel = goals.revenueOf(chat, *goal);
    if (!panel)
        StandInHttp::error(res, 404, "This goal has no revenue record");
    // Null means the 404 is already in the response, so the caller must just return.
    return panel;
}

// What the owner might ask next, from the goals.
QJsonArray suggestionsFor(const std::vector<QJsonObject>& goals)
{
    // The order follows the goal list, and a goal in another status, such as "completed", adds
    // nothing. The two fixed prompts at the end mean the list is never empty.
    QJsonArray out;
    for (const QJsonObject& goal : goals) {
        // The objective is lowered to fit inside a sentence: "Keep the supplier list current"
        // becomes "Next step — what is left to keep the supplier list current?".
        const QString objective = str(goal, "objective");
        if (str(goal, "status") == QLatin1String("awaiting_review"))
            out.append(QStringLiteral("Review \u2014 walk me through the result for %1").arg(objective.toLower()));
        else if (str(goal, "status") == QLatin1String("active"))
            out.append(QStringLiteral("Next step \u2014 what is left to %1?").arg(objective.toLower()));
    }
    out.append(QStringLiteral("Show what changed since yesterday"));
    // The run of spaces inside this text is sent as it stands.
    out.append(QStringLiteral("Summarise this week's progress   in three lines"));
    return out;
}

// The reply that asks the dialogue's current question.
QJsonObject questionOf(const QString& requestId, const GoalStore::Dialogue& dialogue)
{
    // Only reads the dialogue, so a resume can ask for the same question repeatedly without moving
    // it on.
    QJsonObject reply{{QStringLiteral("status"), QStringLiteral("clarification_required")},
                      {QStringLiteral("request_id"), requestId},
                      {QStringLiteral("step"), dialogue.step},
                      {QStringLiteral("total_steps"), 3}};
    if (dialogue.step == 1) {
        reply.insert(QStringLiteral("question"), QStringLiteral("How will you know it is working?"));
        // These are suggestions and not a closed choice: the answer route takes any text that is
        // not blank.
        reply.insert(QStringLiteral("options"),
                     QJsonArray{QStringLiteral("  Qualified leads per month "), QStringLiteral("\t"),
                                QStringLiteral("Revenue in dollars"), QStringLiteral("Meetings booked"),
                                QStringLiteral("Replies to outreach"), QStringLiteral("Sign-ups")});
    } else {
        reply.insert(QStringLiteral("question"), QStringLiteral("How often should progress be checked?"));
        reply.insert(QStringLiteral("options"),
                     QJsonArray{QStringLiteral("Every day"), QStringLiteral("Every week"), QStringLiteral("Every month")});
    }
    return reply;
}

// Why a first goal's body is refused, or nothing when it reads.
std::optional<QString> firstGoalProblem(const QJsonObject& body)
{
    // True for a JSON number without a fraction. toInteger() gives 0 for a number that is no
    // integer, so 2.5 is compared with 0 and fails, while 2.0 passes. A missing value or the text
    // "10" fails on isDouble(). Zero and negative numbers pass, hence the separate lower bounds
    // below.
    const auto whole = [](const QJsonValue& v) { return v.isDouble() && v.toDouble() == double(v.toInteger()); };
    // The checks run in order and the first failure is the one reported. Trimming is for this test
    // only; the goal keeps the objective as it was sent.
    if (str(body, "objective").trimmed().isEmpty())
        return QStringLiteral("Say what the goal should achieve.");
    if (!whole(body.value(QLatin1String("target"))) || body.value(QLatin1String("target")).toInteger() < 1)
        return QStringLiteral("Expected a whole \"target\" of at least 1");
    if (str(body, "unit").isEmpty() || str(body, "direction") != QLatin1String("increase"))
        return QStringLiteral("Expected a \"unit\" and \"direction\": \"increase\"");
    // toObject() gives an empty object when "metric" is missing or of another type, so the checks
    // below refuse those cases too.
    const QJsonObject metric = body.value(QLatin1String("metric")).toObject();
    if (str(metric, "kind").isEmpty() || str(metric, "description").trimmed().isEmpty()
        || !metric.value(QLatin1String("config")).isObject())
        return QStringLiteral("Expected a \"metric\" with \"kind\", \"config\" and \"description\"");
    if (!whole(body.value(QLatin1String("cadence_minutes"))) || body.value(QLatin1String("cadence_minutes")).toInteger() < 1)
        return QStringLiteral("Expected whole \"cadence_minutes\"");
    // An empty "limits" object is refused as well, because a missing "max_cycles" is not a number.
    const QJsonValue limits = body.value(QLatin1String("limits"));
    if (!limits.isObject() || !whole(limits.toObject().value(QLatin1String("max_cycles"))))
        return QStringLiteral("Expected \"limits\" with whole \"max_cycles\"");
    return std::nullopt;
}

// Adds the started goal to the list and gives the reply that says so. Call with the lock
// held.
QJsonObject start(GoalStore& goals, const StandInChatRef& chat, const QString& objective, const QString& measure)
{
    // Seeds the list first if this chat has none yet, so the new goal joins the seeded ones and
    // the size used for its id includes them.
    auto& list = goals.goalsOf(chat);
    // A chat with two goals gets "goal-new-3". The id stays unique because each start adds a goal
    // and the list never gets shorter: the first-goal route removes an entry only to put another
    // in its place. Code that deletes goals would need another way to number them.
    QJsonObject goal{{QStringLiteral("id"), QStringLiteral("goal-new-%1").arg(list.size() + 1)},
                     {QStringLiteral("objective"), objective},
                     {QStringLiteral("status"), QStringLiteral("active")},
                     {QStringLiteral("execution_mode"), QStringLiteral("recurring")},
                     {QStringLiteral("version"), 1}};
    // Empty when the objective named a number and no question was asked; the goal then has no
    // "unit" at all instead of an empty one.
    if (!measure.isEmpty())
        goal.insert(QStringLiteral("unit"), measure.toLower());
    // Goes to the end of the list, unlike a first goal, which goes to the front.
    list.push_back(goal);
    return {{QStringLiteral("status"), QStringLiteral("started")}, {QStringLiteral("goal"), goal}};
}

// The hash covers whole goals in list order, so a change of status, version or order gives a new
// value. QJsonObject keeps its keys sorted, so equal goals always give the same bytes. The
// language is mixed in too: asking in another language does not match a hash known from before.
QString contextHash(const std::vector<QJsonObject>& goals, const std::string& language)
{
    QJsonArray all;
    for (const QJsonObject& goal : goals)
        all.append(goal);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QJsonDocument(all).toJson(QJsonDocument::Compact));
    hash.addData(QByteArray::fromStdString(language));
    // The first 16 hex digits, which are 64 bits of the digest; enough to notice a change.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

void installGoalRoutes(LocalServer& server, const StandInStatePtr& statePtr,
                       const std::shared_ptr<StandInChatStore>& store)
{
    // One store for all the routes below. Each handler holds a copy of the shared pointer, so the
    // store lives as long as the handlers do.
    auto goals = std::make_shared<GoalStore>();

    server.route("GET", "/api/v2/(custom-agents|teams)/[^/]+/goals",
                 [statePtr, goals](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = scopeChat(*statePtr, req, res);
                     if (!chat)
                         return;
                     QJsonArray list;
                     {
                         // The goals are copied under the lock and the answer is written after it
                         // is released.
                         std::lock_guard lock(goals->mutex);
                         for (const QJsonObject& goal : goals->goalsOf(*chat))
                             list.append(goal);
                     }
                     StandInHttp::json(res, 200, {{QStringLiteral("goals"), list}});
                 });

    server.route("PUT", "/api/v2/(custom-agents|teams)/[^/]+/goal",
                 [statePtr, goals](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = scopeChat(*statePtr, req, res);
                     if (!chat)
                         return;
                     {
                         // Only for reading the refusals. This lock is released before the goals'
                         // lock is taken, so the two are not held together here.
                         std::lock_guard lock(statePtr->mutex);
                         // The pattern names employees only, so a team path gives an empty id and
                         // skips the refusal.
                         const QString id = QString::fromStdString(
                             StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/goal"));
                         // Checked before the body is read, so an employee seeded to refuse
                         // answers 503 even to a body that would get 400. The message is read
                         // while the lock still protects the map.
                         const auto refusal = statePtr->firstGoalRefusals.find(id);
                         if (!id.isEmpty() && refusal != statePtr->firstGoalRefusals.end())
                             return StandInHttp::error(res, 503, refusal->second.toStdString());
                     }
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     if (const auto problem = firstGoalProblem(*body))
                         return StandInHttp::error(res, 400, problem->toStdString());
                     const QJsonObject metric = body->value(QLatin1String("metric")).toObject();
                     // The fixed id is how a later PUT finds the goal it replaces. A replacement
                     // starts afresh with "current" 0 and "version" 1.
                     QJsonObject goal{{QStringLiteral("id"), QStringLiteral("goal-first")},
                                      {QStringLiteral("objective"), str(*body, "objective")},
                                      {QStringLiteral("status"), QStringLiteral("active")},
                                      {QStringLiteral("target"), body->value(QLatin1String("target"))},
                                      {QStringLiteral("current"), 0},
                                      {QStringLiteral("unit"), str(*body, "unit")},
                                      {QStringLiteral("execution_mode"), QStringLiteral("recurring")},
                                      {QStringLiteral("definition_of_done"), str(metric, "description")},
                                      {QStringLiteral("version"), 1}};
                     {
                         // Removal and insertion share one lock, so another request sees either
                         // the old first goal or the new one, never none or both.
                         std::lock_guard lock(goals->mutex);
                         auto& list = goals->goalsOf(*chat);
                         std::erase_if(list, [](const QJsonObject& g) { return str(g, "id") == QLatin1String("goal-first"); });
                         list.insert(list.begin(), goal);
                     }
                     StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("goal"), goal}});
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
                     // Trimmed before the test below, so feedback made of spaces counts as none.
                     const QString feedback = str(*body, "feedback").trimmed();
                     if (decision != QLatin1String("accept") && decision != QLatin1String("needs_work"))
                         return StandInHttp::error(res, 400, "Expected \"decision\": \"accept\" or \"needs_work\"");
                     // Feedback is required for "needs_work" only, since the chat message repeats
                     // it; with "accept" it may be absent and is not used.
                     if (decision == QLatin1String("needs_work") && feedback.isEmpty())
                         return StandInHttp::error(res, 400, "Say what should change.");

                     // Carries a copy of the goal out of the locked block, so the chat message and
                     // the answer are made without holding the lock.
                     QJsonObject reviewed;
                     {
                         std::lock_guard lock(goals->mutex);
                         auto& list = goals->goalsOf(*chat);
                         const auto goal = std::find_if(list.begin(), list.end(),
                                                        [&goalId](const QJsonObject& g) { return str(g, "id") == goalId; });
                         if (goal == list.end())
                             return StandInHttp::error(res, 404, "Goal not found");
                         // A goal with nothing to review gives an empty object, whose run id is
                         // empty and cannot equal the one in the path, as that has at least one
                         // character. The same check refuses a second review of a run already
                         // decided.
                         const QJsonObject pending = goal->value(QLatin1String("pending_review")).toObject();
                         if (str(pending, "run_id") != runId)
                             return StandInHttp::error(res, 404, "No result of this run waits for review");
                         const qint64 version = goal->value(QLatin1String("version")).toInteger();
                         // A missing or non-numeric version reads as -1, which no goal has, so it
                         // is refused like an outdated one. For the seeded goal 3 passes, and 2
                         // gets 409.
                         if (body->value(QLatin1String("expected_goal_version")).toInteger(-1) != version)
                             return StandInHttp::error(res, 409, "The goal changed since this result was shown");
                         // The goal is changed only after all checks have passed, so a refused
                         // review leaves it as it was.
                         goal->remove(QStringLiteral("pending_review"));
                         goal->insert(QStringLiteral("status"), decision == QLatin1String("accept")
                                                                     ? QStringLiteral("completed")
                                                                     : QStringLiteral("active"));
                         // Version 3 becomes 4. The new version and status also change the context
                         // hash, so the next request for suggestions gets a fresh list.
                         goal->insert(QStringLiteral("version"), version + 1);
                         reviewed = *goal;
                     }
                     const QString objective = str(reviewed, "objective");
                     // Both values go into one arg() call, which replaces the markers in a single
                     // pass. With two chained calls, an objective containing "%2" would be filled
                     // with the feedback.
                     store->append(*chat, QStringLiteral("assistant"),
                                   decision == QLatin1String("accept")
                                       ? QStringLiteral("Thanks! I marked \u201c%1\u201d as done.").arg(objective)
                                       : QStringLiteral("I'll revise \u201c%1\u201d: %2").arg(objective, feedback),
                                   {});
                     StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("goal"), reviewed}});
                 });

    server.route("POST", "/api/v2/(custom-agents|teams)/[^/]+/goals/auto-start",
                 [statePtr, goals](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = scopeChat(*statePtr, req, res);
                     if (!chat)
                         return;
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     const QString objective = str(*body, "objective").trimmed();
                     if (objective.isEmpty())
                         return StandInHttp::error(res, 400, "Say what the goal should achieve.");
                     if (str(*body, "timezone").isEmpty() || str(*body, "client_request_id").isEmpty())
                         return StandInHttp::error(res, 400, "Expected \"timezone\" and \"client_request_id\"");
                     // Held to the end, because start(), open() and dialogue() all need it and
                     // questionOf() reads the stored dialogue.
                     std::lock_guard lock(goals->mutex);
                     // Any digit will do: "Win 10 clients" starts at once, while "Win ten clients"
                     // gets the questions.
                     if (objective.contains(QRegularExpression(QStringLiteral("[0-9]"))))
                         return StandInHttp::json(res, 200, start(*goals, *chat, objective, {}));
                     const QString id = goals->open(*chat, objective);
                     // The pointer is not tested for null because the dialogue was opened just
                     // above for this chat under the same lock.
                     StandInHttp::json(res, 200, questionOf(id, *goals->dialogue(*chat, id)));
                 });

    server.route("POST", "/api/v2/(custom-agents|teams)/[^/]+/goals/auto-start/[^/]+/(answer|resume)",
                 [statePtr, goals](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = scopeChat(*statePtr, req, res);
                     if (!chat)
                         return;
                     const QString id = QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/[^/]+/[^/]+/goals/auto-start/([^/]+)/.*"));
                     // Both actions share the route; the last path segment tells them apart.
                     const bool answering = StandInHttp::capture(req, ".*/(answer|resume)") == "answer";
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     const QString answer = str(*body, "answer").trimmed();
                     // A resume needs no "answer", though its body must still be a JSON object.
                     if (answering && answer.isEmpty())
                         return StandInHttp::error(res, 400, "Expected an \"answer\"");
                     std::lock_guard lock(goals->mutex);
                     GoalStore::Dialogue* dialogue = goals->dialogue(*chat, id);
                     if (!dialogue)
                         return StandInHttp::error(res, 404, "This goal set-up is over; start again.");
                     // Repeats the open question without changing the dialogue, so a client can
                     // pick up a set-up it left.
                     if (!answering)
                         return StandInHttp::json(res, 200, questionOf(id, *dialogue));
                     // Example: for "Grow the newsletter" the answer "Sign-ups" is kept here and
                     // the second question goes out. The next answer, say "Every week", passes
                     // this branch and starts the goal with the unit "sign-ups".
                     if (dialogue->step == 1) {
                         dialogue->measure = answer;
                         dialogue->step = 2;
                         return StandInHttp::json(res, 200, questionOf(id, *dialogue));
                     }
                     // start() takes the objective and the measure by reference from the dialogue,
                     // so it has to finish before close() erases them.
                     const QJsonObject started = start(*goals, *chat, dialogue->objective, dialogue->measure);
                     // Once closed, the same answer sent again gets 404 and does not start a
                     // second goal.
                     goals->close(id);
                     StandInHttp::json(res, 200, started);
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
                         // Suggestions and hash are made under one lock from the same list;
                         // otherwise a change in between could pair old suggestions with a new
                         // hash, and the client would go on being told "unchanged".
                         std::lock_guard lock(goals->mutex);
                         const auto& list = goals->goalsOf(*chat);
                         suggestions = suggestionsFor(list);
                         hash = contextHash(list, req.get_param_value("language"));
                     }
                     // A request without the parameter gives an empty string, which never equals a
                     // 16-digit hash, so it gets the full list.
                     if (QString::fromStdString(req.get_param_value("known_context_hash")) == hash)
                         return StandInHttp::json(res, 200, {{QStringLiteral("unchanged"), true},
                                                             {QStringLiteral("context_hash"), hash}});
                     StandInHttp::json(res, 200, {{QStringLiteral("chat_suggestions"), suggestions},
                                                  {QStringLiteral("context_hash"), hash},
                                                  {QStringLiteral("unchanged"), false}});
                 });

    server.route("GET", "/api/v2/custom-agents/[^/]+/goals/[^/]+/revenue",
                 [statePtr, goals](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = scopeChat(*statePtr, req, res);
                     if (!chat)
                         return;
                     const QString goalId =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/[^/]+/[^/]+/goals/([^/]+)/revenue"));
                     // Held while the answer is written, because the panel is read in place and
                     // another request could be adding a step to it.
                     std::lock_guard lock(goals->mutex);
                     if (const QJsonObject* panel = revenuePanel(*goals, *chat, goalId, res))
                         StandInHttp::json(res, 200, *panel);
                 });

    server.route("POST", "/api/v2/custom-agents/[^/]+/goals/[^/]+/revenue/attest",
                 [statePtr, goals](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = scopeChat(*statePtr, req, res);
                     if (!chat)
                         return;
                     const QString goalId = QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/[^/]+/[^/]+/goals/([^/]+)/revenue/attest"));
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     // Like StandInHttp::error, but with the "code" that tells the client which
                     // field to correct.
                     const auto refuse = [&res](int status, const char* code, const char* message) {
                         StandInHttp::json(res, status, {{QStringLiteral("error"), QLatin1String(message)},
                                                         {QStringLiteral("code"), QLatin1String(code)}});
                     };
                     // Trimmed before it is compared and stored, so " FT-77 " and "FT-77" are the
                     // same reference.
                     const QString reference = str(*body, "bank_transaction_id").trimmed();
                     if (reference.isEmpty())
                         return refuse(400, "bank_reference_required", "A bank transaction reference is required.");
                     // Text such as "240" is refused, as are 0 and -5; 0.01 passes. The value is
                     // kept as the JSON number that was sent.
                     const QJsonValue amount = body->value(QLatin1String("amount"));
                     if (!amount.isDouble() || !(amount.toDouble() > 0))
                         return refuse(400, "invalid_amount", "The amount is a number above zero.");
                     // Capitals only: "EUR" passes, "eur" and "EURO" do not.
                     static const QRegularExpression code(QStringLiteral("^[A-Z]{3}$"));
                     const QString currency = str(*body, "currency");
                     if (!code.match(currency).hasMatch())
                         return refuse(400, "invalid_currency", "The currency is a three-letter code such as EUR.");
                     // The body is checked before the goal is looked up, so a bad amount for an
                     // unknown goal answers 400, not 404. From here the lock covers both the
                     // search for duplicates and the insertion, so two requests with the same
                     // reference cannot both be recorded.
                     std::lock_guard lock(goals->mutex);
                     QJsonObject* panel = revenuePanel(*goals, *chat, goalId, res);
                     if (!panel)
                         return;
                     // A copy of the steps; changes to it reach the store only when it is inserted
                     // into the panel again below.
                     QJsonArray steps = panel->value(QLatin1String("transitions")).toArray();
                     for (const QJsonValue& stepValue : std::as_const(steps)) {
                         const QJsonObject recorded = stepValue.toObject();
                         // Only the owner's own steps count as duplicates. A reference that equals
                         // the proof of a connector step, such as "pl_4411", can still be attested
                         // once.
                         if (str(recorded, "source") == QLatin1String("owner_attestation")
                             && str(recorded, "proof_ref") == reference)
                             return refuse(409, "already_attested", "This bank reference is already recorded.");
                     }
                     // Put in front to keep the newest step first. The reference "FT-77" gives the
                     // object key "cash-FT-77".
                     steps.prepend(QJsonObject{
                         {QStringLiteral("object_key"), QStringLiteral("cash-") + reference},
                         {QStringLiteral("from_state"), QStringLiteral("funds.settled")},
                         {QStringLiteral("to_state"), QStringLiteral("cash.received")},
                         {QStringLiteral("source"), QStringLiteral("owner_attestation")},
                         {QStringLiteral("proof_kind"), QStringLiteral("bank_transfer")},
                         {QStringLiteral("proof_ref"), reference},
                         {QStringLiteral("amount"), amount},
                         {QStringLiteral("currency"), currency},
                         {QStringLiteral("created_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
                     // Replaces the stored array; without this the answer would say "ok" and the
                     // step would be lost.
                     panel->insert(QStringLiteral("transitions"), steps);
                     StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}});
                 });
}
