// A project goal set up from one sentence, and the failed steps of a project's goals.

#include "StandInGoalSetupRoutes.h"

#include "LocalServer.h"
#include "StandInProjectDataRoutes.h"
#include "StandInProjectRoutes.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <map>
#include <memory>
#include <regex>

using namespace StandInProjects;

namespace {

// What these routes keep per project (account id and slug), under the state's mutex: the
// set-up dialogues by request id, and each goal's failure resolutions by goal id.
struct SetupStore {
    struct Kept {
        QJsonObject goalSetups;
        QJsonObject failures;
    };
    // The account is part of the key, so two accounts with the same project slug keep separate
    // dialogues and resolutions. The map lives in memory only.
    std::map<std::pair<std::string, QString>, Kept> projects;

    // The first call for a project inserts an empty Kept. The reference stays valid when other
    // projects are added, because std::map does not move its nodes. The caller must hold the
    // state's mutex while it uses the reference.
    Kept& of(const RequestedProject& found) { return projects[{found.account->id, str(found.project->record, "slug")}]; }

    static QString str(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }
};

// A missing key and a value that is not a string both give an empty string, so the handlers test
// only for emptiness: {"objective": 5} is refused just like {}.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// The statuses in which a dialogue can no longer be cancelled. Waiting for an answer, waiting for
// payments and interpreting are left out, so DELETE still works there.
const QStringList finishedStatuses{QStringLiteral("started"), QStringLiteral("cancelled"), QStringLiteral("failed"),
                                   QStringLiteral("clarification_exhausted")};

struct Question {
    QString text;
    // Suggestions for the client to show: an answer is taken as free text and not compared with
    // them.
    QStringList options;
};

// Asked in array order. A further entry lengthens the dialogue by itself, since total_steps and
// the test for the last answer both use questionCount.
const Question questions[] = {
    {QStringLiteral("How will you know this worked?"),
     {QStringLiteral("A number of orders a month"), QStringLiteral("Reviews from customers"),
      QStringLiteral("Visits to the shop")}},
    {QStringLiteral("How often should progress be checked?"), {QStringLiteral("Every day"), QStringLiteral("Every week")}},
};
constexpr int questionCount = int(std::size(questions));

// The dialogue as a reply sends it (without the stand-in's own bookkeeping).
QJsonObject reply(const QJsonObject& dialogue)
{
    // A copy, so the stored dialogue keeps both fields: start() may need the objective later, and
    // the start route recognises a repeated request by client_request_id.
    QJsonObject out = dialogue;
    out.remove(QStringLiteral("objective"));
    out.remove(QStringLiteral("client_request_id"));
    return out;
}

// Makes the dialogue wait for an answer. The step counts from 1 and must not exceed questionCount,
// because it indexes the array without a check. insert() overwrites, so a later question replaces
// the earlier text and options.
void ask(QJsonObject& dialogue, int step)
{
    const Question& question = questions[step - 1];
    dialogue.insert(QStringLiteral("status"), QStringLiteral("clarification_required"));
    dialogue.insert(QStringLiteral("question"), question.text);
    dialogue.insert(QStringLiteral("options"), QJsonArray::fromStringList(question.options));
    dialogue.insert(QStringLiteral("step"), step);
    dialogue.insert(QStringLiteral("total_steps"), questionCount);
    // A dialogue in setup_required carries the payment text, which would otherwise still be sent
    // along with the question after a resume.
    dialogue.remove(QStringLiteral("message"));
}

// Moves the dialogue to a status in which no question is pending. The step, history and any
// message stay, so an ended dialogue still shows how far it got.
void settle(QJsonObject& dialogue, const QString& status)
{
    dialogue.insert(QStringLiteral("status"), status);
    dialogue.remove(QStringLiteral("question"));
    dialogue.remove(QStringLiteral("options"));
}

// The goal starts: it joins the project's goals.
void start(StandInProject& project, QJsonObject& dialogue)
{
    // Only the caller's copy of the dialogue changes here, so the caller must pass it to keep()
    // afterwards. Without that, an interpreting dialogue would stay so in the store and the next
    // read would add the goal again.
    settle(dialogue, QStringLiteral("started"));
    const QJsonObject owner{{QStringLiteral("kind"), QStringLiteral("project")},
                            {QStringLiteral("slug"), str(project.record, "slug")},
                            {QStringLiteral("label"), str(project.record, "label")}};
    const QString objective = str(dialogue, "objective");
    project.data.goals.prepend(newGoal(objective, owner));
    recordEvent(project, QStringLiteral("goal_created"), QStringLiteral("You"), QStringLiteral("Started a goal"),
                objective);
}

bool needsPayments(const QString& objective)
{
    // Whole words in any case: "Raise Revenue" and "take a payment" match, "salesperson" does not.
    static const QRegularExpression words(QStringLiteral("\\b(revenue|sales|payments?)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(objective).hasMatch();
}

bool namesNumber(const QString& objective)
{
    // Only digits count: "Get 20 orders" names a number, "Get twenty orders" does not.
    return std::any_of(objective.begin(), objective.end(), [](QChar c) { return c.isDigit(); });
}

// The whole answer has to equal one of these, apart from case: "Not sure" gives up, "not sure yet"
// is an ordinary answer. The caller has already trimmed it.
bool givesUp(const QString& answer)
{
    const QString a = answer.toLower();
    return a == QLatin1String("not sure") || a == QLatin1String("i don't know") || a == QLatin1String("?");
}

// --- Failed steps ----------------------------------------------------------------------------

const char* const stepTitles[] = {"Write to the buyers of the spring fair", "Open a Pinterest shop page",
                                  "Publish a gift guide for the markets", "Photograph the new glaze series"};

QJsonObject counters(const QJsonObject& goal)
{
    return goal.value(QLatin1String("operational")).toObject().value(QLatin1String("failures")).toObject();
}

// The goal's resolutions, made from its counters the first time they are asked for.
QJsonArray resolutionsOf(SetupStore::Kept& kept, const QJsonObject& goal)
{
    const QString id = str(goal, "id");
    // Made once per goal and then kept. Making them anew on each read would draw new ids and lose
    // the waivers stored by the POST route.
    if (!kept.failures.contains(id)) {
        const QJsonObject counted = counters(goal);
        const int open = counted.value(QLatin1String("open")).toInt();
        const int waived = counted.value(QLatin1String("waived")).toInt();
        const int replacing = counted.value(QLatin1String("replacement_running")).toInt();
        // The total is raised if it is smaller than its parts, so that each open or waived step
        // gets an entry: open 2, waived 1 and total 2 give 3 entries.
        const int total = std::max(open + waived, counted.value(QLatin1String("total")).toInt());
        QJsonArray made;
        for (int i = 0; i < total; ++i) {
            const QString child = id + QStringLiteral("_step%1").arg(i + 1);
            // The four titles repeat, so the fifth step takes the first one again.
            const QString title = QString::fromLatin1(stepTitles[i % std::size(stepTitles)]);
            // The position decides the status: open entries come first, then waived, then
            // resolved. With open 2, waived 1 and total 5, indexes 0 and 1 are open, 2 is waived,
            // 3 and 4 are resolved.
            QJsonObject resolution{
                {QStringLiteral("id"), QStringLiteral("fr_") + newHex(6)},
                {QStringLiteral("failed_child_goal_id"), child},
                {QStringLiteral("failed_child"), QJsonObject{{QStringLiteral("id"), child},
                                                             {QStringLiteral("objective"), title},
                                                             {QStringLiteral("status"), QStringLiteral("failed")}}},
                {QStringLiteral("status"), i < open           ? QStringLiteral("open")
                                               : i < open + waived ? QStringLiteral("waived")
                                                                   : QStringLiteral("resolved")},
                {QStringLiteral("reason"), QStringLiteral("The step ran out of attempts.")},
                {QStringLiteral("created_at"), QStringLiteral("2026-03-02T09:15:00Z")}};
            // Replacements are also counted from the front, so they fall on open steps first; a
            // count above the total has no further effect.
            if (i < replacing) {
                const QString replacement = child + QStringLiteral("_r");
                resolution.insert(QStringLiteral("replacement_goal_id"), replacement);
                resolution.insert(QStringLiteral("replacement_goal"),
                                  QJsonObject{{QStringLiteral("id"), replacement},
                                              {QStringLiteral("objective"), title + QStringLiteral(", another way")},
                                              {QStringLiteral("status"), QStringLiteral("active")}});
            }
            made.append(resolution);
        }
        kept.failures.insert(id, made);
    }
    return kept.failures.value(id).toArray();
}

} // namespace

void installGoalSetupRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    static const std::string startPattern = "/api/v2/projects/([^/]+)/goals/auto-start";
    static const std::string dialoguePattern = "/api/v2/projects/([^/]+)/goals/auto-start/([^/]+)";
    static const std::string stepPattern = "/api/v2/projects/([^/]+)/goals/auto-start/([^/]+)/(answer|resume)";
    static const std::string failuresPattern = "/api/v2/projects/([^/]+)/goals/([^/]+)/failures";

    // The signed-in account's project the path names, with the path's captures, under the lock.
    auto store = std::make_shared<SetupStore>();
    // Wraps a handler so that it runs only once the project is found, with the state's mutex held
    // until it returns. The wrapper holds copies of both shared pointers, so state and store live
    // as long as the routes, and all routes here work on the same store.
    auto withProject = [statePtr, store](const std::string& pattern, auto handle) {
        return [statePtr, store, pattern, handle](const httplib::Request& req, httplib::Response& res) {
            StandInState& state = *statePtr;
            std::lock_guard lock(state.mutex);
            const auto found = requestedProject(state, pattern, req, res);
            if (!found)
                return;
            std::smatch match;
            // Fills the captures for the handler: 1 is the slug, 2 the request or goal id, 3 the
            // word answer or resume, as far as the pattern has them. They point into req.path and
            // are good only while the request exists.
            std::regex_match(req.path, match, std::regex(pattern));
            handle(req, res, *found->project, store->of(*found), match);
        };
    };
    // The dialogue the path names, or a 404.
    const auto dialogueOf = [](SetupStore::Kept& kept, const std::smatch& match,
                               httplib::Response& res) -> std::optional<QJsonObject> {
        const QString id = QString::fromStdString(match[2].str());
        if (!kept.goalSetups.contains(id)) {
            refuse(res, 404, "setup_not_found", QStringLiteral("This goal setup does not exist."));
            return std::nullopt;
        }
        // This is a copy, so a refusal later in a handler leaves the stored dialogue untouched;
        // only keep() makes a change last.
        return kept.goalSetups.value(id).toObject();
    };
    // Writes the edited copy back and answers with it. The key is the request_id inside the
    // dialogue, so a handler must leave that field alone; otherwise the old entry would stay and a
    // second one appear.
    const auto keep = [](SetupStore::Kept& kept, const QJsonObject& dialogue, httplib::Response& res) {
        kept.goalSetups.insert(str(dialogue, "request_id"), dialogue);
        StandInHttp::json(res, 200, reply(dialogue));
    };

    server.route("POST", startPattern, withProject(startPattern, [keep](const auto& req, auto& res, StandInProject& project, SetupStore::Kept& kept,
                                                                         const std::smatch&) {
        const auto body = StandInHttp::body(req);
        if (!body)
            return refuse(res, 400, "invalid_body", QStringLiteral("Expected a JSON object."));
        const QString objective = str(*body, "objective").trimmed();
        if (objective.isEmpty())
            return refuse(res, 400, "objective_required", QStringLiteral("Say in one sentence what the goal should achieve."));
        const QString clientRequestId = str(*body, "client_request_id");
        if (clientRequestId.isEmpty())
            return refuse(res, 400, "client_request_id_required", QStringLiteral("Expected a client request id."));
        if (str(project.record, "status") == QLatin1String("archived"))
            return refuse(res, 409, "project_archived", QStringLiteral("Reactivate the project to start goals."));
        // A repeated start gets the dialogue as it stands now, and no second goal arises. The
        // search goes through the values because the object is keyed by request_id, not by the
        // client's id.
        for (const QJsonValue& known : std::as_const(kept.goalSetups)) {
            if (str(known.toObject(), "client_request_id") == clientRequestId)
                return StandInHttp::json(res, 200, reply(known.toObject()));
        }
        QJsonObject dialogue{{QStringLiteral("request_id"), QStringLiteral("gas_") + newHex(8)},
                             {QStringLiteral("client_request_id"), clientRequestId},
                             {QStringLiteral("objective"), objective},
                             {QStringLiteral("history"), QJsonArray()}};
        // Payments are tested before digits, so "Reach 5000 in sales" waits for a provider
        // although it names a number.
        if (needsPayments(objective)) {
            settle(dialogue, QStringLiteral("setup_required"));
            dialogue.insert(QStringLiteral("message"),
                            QStringLiteral("Connect a payment provider under Metrics so that revenue can be counted."));
        } else if (namesNumber(objective)) {
            start(project, dialogue);
        } else {
            ask(dialogue, 1);
        }
        keep(kept, dialogue, res);
    }));

    server.route("GET", dialoguePattern, withProject(dialoguePattern, [dialogueOf, keep](const auto&, auto& res,
                                                                                         StandInProject& project, SetupStore::Kept& kept,
                                                                                         const std::smatch& match) {
        auto dialogue = dialogueOf(kept, match, res);
        if (!dialogue)
            return;
        // The goal appears on the first read after the last answer. keep() then stores the status
        // started, so further reads skip this step and add no more goals.
        if (str(*dialogue, "status") == QLatin1String("interpreting"))
            start(project, *dialogue);
        keep(kept, *dialogue, res);
    }));

    server.route("POST", stepPattern, withProject(stepPattern, [dialogueOf, keep](const auto& req, auto& res,
                                                                                  StandInProject&, SetupStore::Kept& kept,
                                                                                  const std::smatch& match) {
        auto dialogue = dialogueOf(kept, match, res);
        if (!dialogue)
            return;
        // A resume needs a JSON object as well, though none of its fields is read; {} will do.
        const auto body = StandInHttp::body(req);
        if (!body)
            return refuse(res, 400, "invalid_body", QStringLiteral("Expected a JSON object."));
        const QString status = str(*dialogue, "status");
        if (match[3].str() == "resume") {
            // Only a dialogue stopped for payments can be resumed, and it goes on with the first
            // question even if the objective names a number.
            if (status != QLatin1String("setup_required"))
                return refuse(res, 409, "not_waiting_for_setup", QStringLiteral("This setup is not waiting for anything."));
            ask(*dialogue, 1);
            return keep(kept, *dialogue, res);
        }
        const QString answer = str(*body, "answer").trimmed();
        if (answer.isEmpty())
            return refuse(res, 400, "answer_required", QStringLiteral("Write an answer first."));
        // This also refuses another answer after the last one, when the status is interpreting, so
        // the history cannot outgrow the questions asked.
        if (status != QLatin1String("clarification_required"))
            return refuse(res, 409, "not_waiting_for_answer", QStringLiteral("This setup is not waiting for an answer."));
        // The question goes into the history before ask() or settle() replaces or removes it;
        // afterwards its text would be gone from the dialogue.
        QJsonArray history = dialogue->value(QLatin1String("history")).toArray();
        history.append(QJsonObject{{QStringLiteral("question"), str(*dialogue, "question")},
                                   {QStringLiteral("answer"), answer}});
        dialogue->insert(QStringLiteral("history"), history);
        const int step = dialogue->value(QLatin1String("step")).toInt();
        // Tested first, so giving up ends the dialogue at either question. Otherwise an answer at
        // step 1 leads to question 2, while at step 2 the test 2 < 2 fails and the dialogue is
        // left interpreting for the next GET to start.
        if (givesUp(answer))
            settle(*dialogue, QStringLiteral("clarification_exhausted"));
        else if (step < questionCount)
            ask(*dialogue, step + 1);
        else
            settle(*dialogue, QStringLiteral("interpreting"));
        keep(kept, *dialogue, res);
    }));

    server.route("DELETE", dialoguePattern, withProject(dialoguePattern, [dialogueOf, keep](const auto&, auto& res,
                                                                                            StandInProject&, SetupStore::Kept& kept,
                                                                                            const std::smatch& match) {
        auto dialogue = dialogueOf(kept, match, res);
        if (!dialogue)
            return;
        // An interpreting dialogue can still be cancelled, and then no goal is made, since GET
        // starts only interpreting ones. The cancelled dialogue stays stored and readable.
        if (finishedStatuses.contains(str(*dialogue, "status")))
            return refuse(res, 409, "setup_finished", QStringLiteral("This setup has already ended."));
        settle(*dialogue, QStringLiteral("cancelled"));
        keep(kept, *dialogue, res);
    }));

    // The goal the failures path names, or a 404.
    const auto goalOf = [](StandInProject& project, const std::smatch& match, httplib::Response& res) -> qsizetype {
        // With a negative index the 404 is already written, so callers must return at once and not
        // use the index.
        const qsizetype index = goalIndex(project.data.goals, QString::fromStdString(match[2].str()));
        if (index < 0)
            refuse(res, 404, "goal_not_found", QStringLiteral("Goal not found"));
        return index;
    };

    server.route("GET", failuresPattern, withProject(failuresPattern, [goalOf](const auto&, auto& res,
                                                                               StandInProject& project, SetupStore::Kept& kept,
                                                                               const std::smatch& match) {
        const qsizetype index = goalOf(project, match, res);
        if (index < 0)
            return;
        const QJsonArray resolutions = resolutionsOf(kept, project.data.goals.at(index).toObject());
        StandInHttp::json(res, 200, {{QStringLiteral("resolutions"), resolutions}});
    }));

    server.route("POST", failuresPattern, withProject(failuresPattern, [goalOf](const auto& req, auto& res,
                                                                                StandInProject& project, SetupStore::Kept& kept,
                                                                                const std::smatch& match) {
        const qsizetype index = goalOf(project, match, res);
        if (index < 0)
            return;
        const auto body = StandInHttp::body(req);
        if (!body)
            return refuse(res, 400, "invalid_body", QStringLiteral("Expected a JSON object."));
        if (str(*body, "action") != QLatin1String("waive"))
            return refuse(res, 400, "invalid_action", QStringLiteral("Unknown action."));
        const QString reason = str(*body, "reason").trimmed();
        if (reason.isEmpty())
            return refuse(res, 400, "reason_required", QStringLiteral("Say why the step is dropped."));
        QJsonObject goal = project.data.goals.at(index).toObject();
        QJsonArray resolutions = resolutionsOf(kept, goal);
        const QString child = str(*body, "failed_child_goal_id");
        for (qsizetype i = 0; i < resolutions.size(); ++i) {
            QJsonObject resolution = resolutions.at(i).toObject();
            // Entries already waived or resolved are passed over, so dropping the same step twice
            // ends in the 404 below and the counters move only once.
            if (str(resolution, "failed_child_goal_id") != child || str(resolution, "status") != QLatin1String("open"))
                continue;
            resolution.insert(QStringLiteral("status"), QStringLiteral("waived"));
            resolution.insert(QStringLiteral("reason"), reason);
            resolutions.replace(i, resolution);
            // The list and the goal's counters both record the waiver, so they change together
            // under one lock. Updating only one would make them disagree, as the list is not
            // rebuilt from the counters.
            kept.failures.insert(str(goal, "id"), resolutions);
            // JSON values are copied out, so the change is written back from the inside: failures
            // into operational, that into the goal, the goal into the project's list. Open 2 and
            // waived 1 become open 1 and waived 2; the total stays.
            QJsonObject operational = goal.value(QLatin1String("operational")).toObject();
            QJsonObject counted = operational.value(QLatin1String("failures")).toObject();
            counted.insert(QStringLiteral("open"), std::max(0, counted.value(QLatin1String("open")).toInt() - 1));
            counted.insert(QStringLiteral("waived"), counted.value(QLatin1String("waived")).toInt() + 1);
            operational.insert(QStringLiteral("failures"), counted);
            goal.insert(QStringLiteral("operational"), operational);
            project.data.goals.replace(index, goal);
            recordEvent(project, QStringLiteral("goal_step_waived"), QStringLiteral("You"),
                        QStringLiteral("Dropped a failed step"), reason);
            return StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("resolution"), resolution}});
        }
        refuse(res, 404, "resolution_not_found", QStringLiteral("No open failure names this step."));
    }));
}
