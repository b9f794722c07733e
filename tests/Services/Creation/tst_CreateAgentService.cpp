/*
 * Checks how drafts and the user's choices become requests that generate or create employees and
 * teams, and how replies become jobs, drafts, identifiers or errors. Some tests call the static
 * body builders and reply readers directly; the others script a reply on a loopback server, run a
 * service task and look at the recorded request. The tables write absent values as signs, such as
 * "-" or -1 for none and "!" for a failure, and the matching test turns them back. The fixture is
 * rebuilt for each run, so request counts start at zero.
 */
#include "Core/Foundation/JSONValue.h"
#include "Models/Creation/TeamPromptBuilder.h"
#include "Models/Teams/GroupSlug.h"
#include "Services/Creation/CreateAgentService.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

JSONValue json(const QByteArray& text)
{
    return JSONValue::parse(text);
}

// Builds the draft from JSON text, so that a row can leave a key out, set it to null or give it a
// value of the wrong type.
AgentDraft agentDraft(const QByteArray& text)
{
    return AgentDraft::fromJson(Json::parseDocument(text));
}

TeamDraft teamDraft(const QByteArray& text)
{
    return TeamDraft::fromJson(Json::parseDocument(text));
}

// Every key of `expected` is in the body with that value; every key of `absent` is not.
void expectKeys(const JSONObject& body, const QByteArray& expected, const QStringList& absent)
{
    // The expected text has to be a JSON object, since the optional is dereferenced without a
    // check.
    const JSONObject want = *json(expected).objectValue();
    for (auto it = want.begin(); it != want.end(); ++it) {
        // Tested before the value, so that a missing key is reported as missing and not as a wrong
        // value. A failed check leaves only this helper: the test counts as failed, but its caller
        // runs on.
        QVERIFY2(body.contains(it.key()), qPrintable(QStringLiteral("missing \"%1\"").arg(it.key())));
        QVERIFY2(body.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("\"%1\" is %2")
                                .arg(it.key(), QString::fromUtf8(body.value(it.key()).serialize()))));
    }
    for (const QString& key : absent)
        QVERIFY2(!body.contains(key), qPrintable(QStringLiteral("\"%1\" was sent").arg(key)));
}

// Holds no Cyrillic letter, which many rows rely on: a brief with even one would add
// "response_language" to the body.
const QString latinBrief = QStringLiteral("Track competitor prices every week");

// Lets a row compute its JSON, for example a text of 500 repeated letters, instead of spelling it
// out.
QByteArray fields(const JSONObject& object)
{
    return JSONValue(object).serialize();
}

} // namespace

// The fixture exists for the body tests too, though they send nothing: employeeBody, teamBody and
// the two readers of immediate drafts are static and need no client.
class TestCreateAgentService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // The timeout is in seconds and can be shortened for a single call, which slowRepliesTimeOut
    // uses.
    CreateAgentService service(double timeout = APIClient::defaultTimeout)
    {
        return CreateAgentService(*f->client, timeout);
    }

    // Needs at least one recorded request, because the last one is taken without a check.
    JSONValue lastBody() const
    {
        const auto all = f->server.requests();
        return JSONValue::parse(QByteArray::fromStdString(all.back().body));
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // --- Generation ---------------------------------------------------------------------------

    void generationBodies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withAnswers");
        QTest::addColumn<bool>("withBuilder");
        QTest::addColumn<QByteArray>("expected"); // without "generation_session_id"
        // The blanks around the description are expected in the body, so the text is not trimmed.
        // An empty list of answers is sent as an empty array, while an absent builder adds no
        // keys.
        QTest::newRow("employee without answers or builder")
            << "employee" << false << false
            << QByteArray(R"({"description":"  Find leads  ","agent_type":"worker","round":1,"clarifications":[],
                "forceReady":false})");
        // The second answer has neither key nor question, and both are still sent as empty texts.
        QTest::newRow("employee with answers and a builder")
            << "employee" << true << true
            << QByteArray(R"({"description":"  Find leads  ","agent_type":"worker","round":1,
                "clarifications":[{"key":"tone","question":"Which tone?","answer":"Brief"},
                                  {"key":"","question":"","answer":"Weekly"}],
                "forceReady":false,"llm_provider":"openai","llm_model":"gpt-4o"})");
        // A team request has no "agent_type", and its call takes no builder.
        QTest::newRow("team") << "team" << true << false
                              << QByteArray(R"({"description":"  Find leads  ","round":1,
                "clarifications":[{"key":"tone","question":"Which tone?","answer":"Brief"},
                                  {"key":"","question":"","answer":"Weekly"}],"forceReady":false})");
    }
    void generationBodies()
    {
        QFETCH(QString, kind);
        QFETCH(bool, withAnswers);
        QFETCH(bool, withBuilder);
        QFETCH(QByteArray, expected);
        const QList<ClarificationAnswer> answers =
            withAnswers ? QList<ClarificationAnswer>{{QStringLiteral("tone"), QStringLiteral("Which tone?"),
                                                      QStringLiteral("Brief")},
                                                     {QString(), QString(), QStringLiteral("Weekly")}}
                        : QList<ClarificationAnswer>();
        // Only the second and third texts reach the body, as "llm_provider" and "llm_model"; the
        // combined first one and the display text stay behind.
        const std::optional<BrainModel> builder =
            withBuilder ? std::optional(BrainModel{QStringLiteral("openai/gpt-4o"), QStringLiteral("openai"),
                                                   QStringLiteral("gpt-4o"), QStringLiteral("GPT-4o")})
                        : std::nullopt;
        const std::string path =
            kind == QLatin1String("team") ? "/api/v2/custom-agents/generate-team" : "/api/v2/custom-agents/generate";
        // The reply names no job, so the identifier returned below must come from the client's
        // side.
        f->server.script("POST", path, {202, R"({"mode":"pending"})"});
        QString jobId;
        if (kind == QLatin1String("team"))
            jobId = runTask(service().startGenerateTeam(QStringLiteral("  Find leads  "), 1, answers, false)).jobId;
        else
            jobId = runTask(service().startGenerate(QStringLiteral("  Find leads  "), QStringLiteral("worker"), 1,
                                                    answers, false, builder))
                        .jobId;
        const auto all = f->server.requests();
        QCOMPARE(int(all.size()), 1);
        QCOMPARE(all.front().path, path);
        QCOMPARE(all.front().header("Content-Type"), std::string("application/json"));
        JSONObject body = *lastBody().objectValue();
        // The session is different on each run, so it is taken out and compared with the job
        // first. What is left is compared as a whole, which means that an unexpected extra key
        // fails the test as well.
        QCOMPARE(body.take(QStringLiteral("generation_session_id")), JSONValue(jobId));
        QCOMPARE(JSONValue(body), json(expected));
    }

    // Every call starts a session of its own; the job is the session that call sent.
    void everyRoundHasItsOwnSession()
    {
        // The reply offers a "job_id" of its own, and the checks below show that it is ignored in
        // favour of the session that was sent.
        f->server.script("POST", "/api/v2/custom-agents/generate", {202, R"({"mode":"pending","job_id":"other"})"});
        const auto first = runTask(service().startGenerate(latinBrief, QStringLiteral("employee"), 2, {}, true, {}));
        const JSONValue firstBody = lastBody();
        const auto second = runTask(service().startGenerate(latinBrief, QStringLiteral("employee"), 2, {}, true, {}));
        // The two calls have the same arguments, so the difference cannot come from the input.
        QVERIFY(first.jobId != second.jobId);
        QCOMPARE(firstBody[QStringLiteral("generation_session_id")], std::optional(JSONValue(first.jobId)));
        QCOMPARE(lastBody()[QStringLiteral("generation_session_id")], std::optional(JSONValue(second.jobId)));
        // A UUID in capital letters without braces, in groups of 8, 4, 4, 4 and 12 digits.
        const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        QVERIFY2(uuid.match(first.jobId).hasMatch(), qPrintable(first.jobId));
        QCOMPARE(lastBody()[QStringLiteral("round")], std::optional(JSONValue(2)));
        QCOMPARE(lastBody()[QStringLiteral("forceReady")], std::optional(JSONValue(true)));
    }

    // Whether a generation reply is a draft to use now or a job to poll.
    void immediateDrafts_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("mode"); // empty: no immediate draft
        // The name does not turn a pending reply into a draft; the mode decides.
        QTest::newRow("pending") << QByteArray(R"({"mode":"pending","name":"Ines"})") << "";
        QTest::newRow("no mode, even with a whole draft")
            << QByteArray(R"({"name":"Ines","role":"Researcher","system_prompt":"Go"})") << "";
        // The number 3 stands where an option object belongs. One bad element spoils the whole
        // draft, and the reply then counts as a job to poll, not as a failure.
        QTest::newRow("a draft that fails to decode")
            << QByteArray(R"({"mode":"ready","questions":[{"options":[{"label":"A"},3]}]})") << "";
        QTest::newRow("not JSON") << QByteArray("<html>Accepted</html>") << "";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("an array") << QByteArray("[]") << "";
        QTest::newRow("clarify") << QByteArray(R"({"mode":"clarify","questions":[{"key":"tone"}]})") << "clarify";
        // A ready draft needs nothing more than its mode and what decodes; role and prompt may be
        // missing.
        QTest::newRow("ready") << QByteArray(R"({"mode":"ready","name":"Ines"})") << "ready";
        QTest::newRow("any other mode is the caller's to read") << QByteArray(R"({"mode":"error","error":"No"})")
                                                               << "error";
    }
    void immediateDrafts()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, mode);
        const auto employee = CreateAgentService::immediateDraft(reply);
        const auto team = CreateAgentService::immediateTeamDraft(reply);
        // No draft is compared as an empty text, which is how the table marks it. A draft that is
        // returned always has a mode, so the inner optional can be read directly.
        QCOMPARE(employee ? *employee->mode : QString(), mode);
        QCOMPARE(team ? *team->mode : QString(), mode);
    }

    void aClarifyReplyComesBackAtOnce()
    {
        f->server.script("POST", "/api/v2/custom-agents/generate",
                         {200, R"({"mode":"clarify","questions":[{"key":"tone","options":[{"label":"Brief"}]}]})"});
        // The call is the same as for a pending reply; the scripted answer alone decides that
        // "immediate" is filled.
        const auto start = runTask(service().startGenerate(latinBrief, QStringLiteral("employee"), 1, {}, false, {}));
        QVERIFY(start.immediate);
        // The question was sent without an identifier of its own, and its key serves as one.
        QCOMPARE(start.immediate->questions->first().id(), QStringLiteral("tone"));
    }

    void jobsAreReadUnderTheirEncodedId()
    {
        // Scripted under the decoded path. The slash and the question mark belong to the
        // identifier, so the target must carry them as %2F and %3F, or the rest would be read as
        // another segment and a query.
        f->server.script("GET", "/api/v2/custom-agents/jobs/a/b?c",
                         {200, R"({"status":"completed","result":{"mode":"ready","members":[{"handle":"@a"}]}})"});
        const TeamGenerateJob job = runTask(service().teamJob(QStringLiteral("a/b?c")));
        QCOMPARE(job.phase(), TeamGenerateJob::Phase::Completed);
        QCOMPARE(f->server.requests().back().target, std::string("/api/v2/custom-agents/jobs/a%2Fb%3Fc"));
        // A job without a "status" is a decoding failure, not a job that is still running.
        f->server.script("GET", "/api/v2/custom-agents/jobs/j1", {200, R"({"result":{}})"});
        const auto error = apiErrorOf(service().job(QStringLiteral("j1")));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    // --- Creating an employee -----------------------------------------------------------------

    void minimalEmployeeBody()
    {
        // Everything optional is left out here, to show the least that is sent.
        const JSONObject body = CreateAgentService::employeeBody(QStringLiteral("Ines"), latinBrief, AgentDraft(),
                                                                 QStringLiteral("employee"), QStringLiteral("manual"),
                                                                 std::nullopt, std::nullopt, std::nullopt);
        // Compared as a whole, so no other key may appear. An empty prompt is sent all the same,
        // the status is "active", and the description falls back to the brief because the draft
        // has none.
        JSONObject expected{{QStringLiteral("name"), QStringLiteral("Ines")},
                            {QStringLiteral("system_prompt"), QString()},
                            {QStringLiteral("agent_type"), QStringLiteral("employee")},
                            {QStringLiteral("status"), QStringLiteral("active")},
                            {QStringLiteral("trigger_type"), QStringLiteral("manual")},
                            {QStringLiteral("avatar_url"), GroupSlug::dicebearURL(QStringLiteral("Ines"))},
                            {QStringLiteral("description"), latinBrief}};
        QCOMPARE(JSONValue(body), JSONValue(expected));
    }

    // A row gives the draft as JSON text and names only the keys it is about: "expected" is a part
    // of the body, not all of it.
    void employeeBodies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("brief");
        QTest::addColumn<QByteArray>("draft");
        QTest::addColumn<QString>("agentType");
        QTest::addColumn<QString>("triggerType");
        QTest::addColumn<int>("interval"); // -1: none
        QTest::addColumn<QString>("project"); // "-": none
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("absent");

        const QString name100 = QStringLiteral("n").repeated(100);
        // The name sent has 80 letters while the avatar address is built from all 100, so the
        // address must be made before the cut.
        QTest::newRow("name cut to 80, avatar from all of it")
            << name100 << latinBrief << QByteArray("{}") << "employee" << "manual" << -1 << "-"
            << fields({{QStringLiteral("name"), QStringLiteral("n").repeated(80)},
                       {QStringLiteral("avatar_url"), GroupSlug::dicebearURL(name100)}})
            << QStringList();
        // The accent is a combining mark, a code unit of its own after the "e". The 80th character
        // therefore takes two units, and the name sent is 81 units long; cutting at 80 units would
        // lose the accent.
        QTest::newRow("the cut keeps an accented letter whole")
            << QStringLiteral("a").repeated(79) + QStringLiteral("e\u0301xyz") << latinBrief << QByteArray("{}")
            << "employee" << "manual" << -1 << "-"
            << fields({{QStringLiteral("name"), QStringLiteral("a").repeated(79) + QStringLiteral("e\u0301")}})
            << QStringList();
        // An empty description counts as none. The brief of 600 letters takes its place and is cut
        // to 500 like a description from the draft.
        QTest::newRow("empty description: the brief, cut to 500")
            << "Ines" << QStringLiteral("b").repeated(600) << QByteArray(R"({"description":""})") << "employee"
            << "manual" << -1 << "-" << fields({{QStringLiteral("description"), QStringLiteral("b").repeated(500)}})
            << QStringList();
        QTest::newRow("the draft's description, cut to 500")
            << "Ines" << latinBrief << fields({{QStringLiteral("description"), QStringLiteral("d").repeated(700)}})
            << "employee" << "manual" << -1 << "-"
            << fields({{QStringLiteral("description"), QStringLiteral("d").repeated(500)}}) << QStringList();
        // Only an empty text falls back to the brief; a single blank is sent as it is.
        QTest::newRow("white space is a description")
            << "Ines" << latinBrief << QByteArray(R"({"description":" "})") << "employee" << "manual" << -1 << "-"
            << QByteArray(R"({"description":" "})") << QStringList();
        QTest::newRow("role cut to 200")
            << "Ines" << latinBrief << fields({{QStringLiteral("role"), QStringLiteral("r").repeated(250)}})
            << "employee" << "manual" << -1 << "-" << fields({{QStringLiteral("role"), QStringLiteral("r").repeated(200)}})
            << QStringList();
        // Empty values are dropped and not sent as empty lists or texts. "skills" is the draft's
        // key and is absent here and in the next row, since the body calls them
        // "generated_skills".
        QTest::newRow("empty lists and texts are left out")
            << "Ines" << latinBrief
            << QByteArray(R"({"role":"","constraints":[],"skills":[],"knowledge_base":"","knowledge_urls":[],
                "tools":[],"work_profile":null})")
            << "employee" << "manual" << -1 << "-" << QByteArray("{}")
            << QStringList{"role", "constraints", "generated_skills", "knowledge_base", "knowledge_urls", "tools",
                           "work_profile", "playbook", "response_language", "llm_provider", "llm_model",
                           "schedule_interval_minutes", "project_slug", "skills"};
        // The first skill has empty content and the third has no name, so only "B" is left.
        QTest::newRow("only complete skills are sent")
            << "Ines" << latinBrief
            << QByteArray(R"({"skills":[{"name":"A","description":"a","content":""},{"name":"B","description":"b",
                "content":"do b"},{"description":"c","content":"c"}]})")
            << "employee" << "manual" << -1 << "-"
            << QByteArray(R"({"generated_skills":[{"name":"B","description":"b","content":"do b"}]})")
            << QStringList{"skills"};
        // When the filter leaves nothing, the key goes too; no empty list is sent.
        QTest::newRow("no complete skill: no key")
            << "Ines" << latinBrief << QByteArray(R"({"skills":[{"name":"A","description":"a","content":""}]})")
            << "employee" << "manual" << -1 << "-" << QByteArray("{}") << QStringList{"generated_skills"};
        // Lists are not tidied up: the empty constraint is sent along with the other one. The "\/"
        // is JSON's escaped slash and parses to a plain one.
        QTest::newRow("lists and knowledge as they are")
            << "Ines" << latinBrief
            << QByteArray(R"({"constraints":["No spam",""],"knowledge_base":"KB","knowledge_urls":["https:\/\/a"],
                "tools":["web_search"],"work_profile":{"outcome":"x"}})")
            << "employee" << "manual" << -1 << "-"
            << QByteArray(R"({"constraints":["No spam",""],"knowledge_base":"KB","knowledge_urls":["https:\/\/a"],
                "tools":["web_search"],"work_profile":{"outcome":"x"}})")
            << QStringList();
        // Only an object is accepted as a work profile; a wrong type is dropped quietly, without
        // failing the creation.
        QTest::newRow("a work profile that is a list is not sent")
            << "Ines" << latinBrief << QByteArray(R"({"work_profile":["x"]})") << "employee" << "manual" << -1 << "-"
            << QByteArray("{}") << QStringList{"work_profile"};
        QTest::newRow("a work profile that is a text is not sent")
            << "Ines" << latinBrief << QByteArray(R"({"work_profile":"x"})") << "employee" << "manual" << -1 << "-"
            << QByteArray("{}") << QStringList{"work_profile"};
        // The playbook is the exception among the lists: for a worker an empty one is sent,
        // because it differs from having none.
        QTest::newRow("a worker's empty playbook is sent")
            << "Ines" << latinBrief << QByteArray(R"({"playbook":[]})") << "worker" << "manual" << -1 << "-"
            << QByteArray(R"({"playbook":[],"agent_type":"worker"})") << QStringList();
        // The steps are passed through without being read, so a text, an object and a null all
        // keep their place.
        QTest::newRow("a worker's playbook unchanged")
            << "Ines" << latinBrief << QByteArray(R"({"playbook":["a",{"type":"llm","x":[1]},null]})") << "worker"
            << "manual" << -1 << "-" << QByteArray(R"({"playbook":["a",{"type":"llm","x":[1]},null]})")
            << QStringList();
        QTest::newRow("a worker without playbook") << "Ines" << latinBrief << QByteArray("{}") << "worker" << "manual"
                                                   << -1 << "-" << QByteArray("{}") << QStringList{"playbook"};
        // The playbook depends on the agent type as well as on the draft, so an employee loses
        // even a filled one.
        QTest::newRow("an employee never sends a playbook")
            << "Ines" << latinBrief << QByteArray(R"({"playbook":[{"type":"llm"}]})") << "employee" << "manual" << -1
            << "-" << QByteArray("{}") << QStringList{"playbook"};
        // With a capital letter the type no longer matches "worker", and the playbook is left out.
        QTest::newRow("agent type compares exactly")
            << "Ines" << latinBrief << QByteArray(R"({"playbook":[]})") << "Worker" << "manual" << -1 << "-"
            << QByteArray("{}") << QStringList{"playbook"};
        // The interval is sent only when the trigger is "schedule" and a number is given; the next
        // two rows each take away one of these conditions.
        QTest::newRow("schedule with an interval")
            << "Ines" << latinBrief << QByteArray("{}") << "worker" << "schedule" << 360 << "-"
            << QByteArray(R"({"trigger_type":"schedule","schedule_interval_minutes":360})") << QStringList();
        QTest::newRow("schedule without an interval")
            << "Ines" << latinBrief << QByteArray("{}") << "worker" << "schedule" << -1 << "-"
            << QByteArray(R"({"trigger_type":"schedule"})") << QStringList{"schedule_interval_minutes"};
        QTest::newRow("manual with an interval") << "Ines" << latinBrief << QByteArray("{}") << "worker" << "manual"
                                                 << 60 << "-" << QByteArray("{}")
                                                 << QStringList{"schedule_interval_minutes"};
        // A single Cyrillic letter among Latin words is enough for "ru".
        QTest::newRow("one Cyrillic letter in the brief")
            << "Ines" << QStringLiteral("Track prices in Berlin и Wien") << QByteArray("{}") << "employee" << "manual"
            << -1 << "-" << QByteArray(R"({"response_language":"ru"})") << QStringList();
        // For an employee the language comes from the brief alone. Team members differ: there the
        // draft's own language is looked at first.
        QTest::newRow("a Latin brief sends no language, whatever the draft says")
            << "Ines" << latinBrief << QByteArray(R"({"response_language":"ru"})") << "employee" << "manual" << -1
            << "-" << QByteArray("{}") << QStringList{"response_language"};
        QTest::newRow("a Cyrillic name does not count") << QStringLiteral("Инес") << latinBrief << QByteArray("{}")
                                                        << "employee" << "manual" << -1 << "-" << QByteArray("{}")
                                                        << QStringList{"response_language"};
        // Name and trigger come from the arguments, so what the draft suggested does not override
        // the user's choice, and the interval inside its trigger is not picked up either.
        QTest::newRow("the draft's name, trigger and questions stay home")
            << "Ines" << latinBrief
            << QByteArray(R"({"name":"Draft name","trigger":{"type":"schedule","intervalMinutes":5},
                "questions":[{"key":"x"}],"mode":"ready","error":"e"})")
            << "employee" << "manual" << -1 << "-" << QByteArray(R"({"name":"Ines","trigger_type":"manual"})")
            << QStringList{"trigger", "questions", "mode", "error", "schedule_interval_minutes"};
        QTest::newRow("a project slug") << "Ines" << latinBrief << QByteArray("{}") << "employee" << "manual" << -1
                                        << "ceramics-webshop" << QByteArray(R"({"project_slug":"ceramics-webshop"})")
                                        << QStringList();
        // An empty slug is given but counts as no project, just like an absent one.
        QTest::newRow("an empty project slug") << "Ines" << latinBrief << QByteArray("{}") << "employee" << "manual"
                                               << -1 << "" << QByteArray("{}") << QStringList{"project_slug"};
    }
    void employeeBodies()
    {
        QFETCH(QString, name);
        QFETCH(QString, brief);
        QFETCH(QByteArray, draft);
        QFETCH(QString, agentType);
        QFETCH(QString, triggerType);
        QFETCH(int, interval);
        QFETCH(QString, project);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, absent);
        // The table's signs become optionals again: a negative interval and the project "-" mean
        // none, while an empty project stays a given, empty text so that its row tests that case.
        const JSONObject body = CreateAgentService::employeeBody(
            name, brief, agentDraft(draft), agentType, triggerType,
            interval < 0 ? std::nullopt : std::optional<qint64>(interval), std::nullopt,
            project == QLatin1String("-") ? std::nullopt : std::optional(project));
        expectKeys(body, expected, absent);
    }

    void aBrainModelIsSentAsProviderAndModel()
    {
        // The four texts differ from one another, so the check shows which two are sent: the
        // separate provider and model, not the combined first text.
        const BrainModel brain{QStringLiteral("anthropic/claude"), QStringLiteral("anthropic"),
                               QStringLiteral("claude-3-5-sonnet"), QStringLiteral("Claude")};
        const JSONObject body = CreateAgentService::employeeBody(QStringLiteral("Ines"), latinBrief, AgentDraft(),
                                                                 QStringLiteral("employee"), QStringLiteral("manual"),
                                                                 std::nullopt, brain, std::nullopt);
        expectKeys(body, R"({"llm_provider":"anthropic","llm_model":"claude-3-5-sonnet"})", {});
    }

    // The new employee's identifier: "id", else "agent"."id"; a reply that names none is a
    // failure, never an employee without an identifier.
    void createdIds_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("id"); // "!": fails
        // With both present the top-level identifier wins over the one inside "agent".
        QTest::newRow("top-level id") << QByteArray(R"({"id":"a1","agent":{"id":"a2"}})") << "a1";
        QTest::newRow("the agent's id") << QByteArray(R"({"ok":true,"agent":{"id":"a2"}})") << "a2";
        // Empty and null count as missing, so the search goes on to the agent.
        QTest::newRow("an empty id falls through") << QByteArray(R"({"id":"","agent":{"id":"a3"}})") << "a3";
        QTest::newRow("a null id falls through") << QByteArray(R"({"id":null,"agent":{"id":"a4"}})") << "a4";
        QTest::newRow("a whole number keeps its digits") << QByteArray(R"({"id":42})") << "42";
        // This is 2^53 + 1, the first whole number a double cannot hold; read as a double it would
        // end in 2 instead of 3.
        QTest::newRow("a 64-bit id keeps every digit") << QByteArray(R"({"agent":{"id":9007199254740993}})")
                                                       << "9007199254740993";
        QTest::newRow("a fractional id names nothing") << QByteArray(R"({"id":4.5})") << "!";
        QTest::newRow("no id") << QByteArray(R"({"ok":true})") << "!";
        // The agent's own text is not taken for an identifier; it has to be an object with an
        // "id".
        QTest::newRow("an agent that is not an object") << QByteArray(R"({"agent":"a5"})") << "!";
        QTest::newRow("a flag") << QByteArray(R"({"id":true})") << "!";
        // The object inside the array is not looked into, although it has an "id".
        QTest::newRow("an array") << QByteArray(R"([{"id":"a6"}])") << "!";
        QTest::newRow("not JSON") << QByteArray("Created") << "!";
        QTest::newRow("empty") << QByteArray() << "!";
    }
    void createdIds()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, id);
        // The status is 201 in every row, so a failure can only come from reading the reply.
        f->server.script("POST", "/api/v2/custom-agents", {201, reply.toStdString()});
        auto task = service().create(QStringLiteral("Ines"), latinBrief, AgentDraft(), QStringLiteral("employee"),
                                     QStringLiteral("manual"), std::nullopt, std::nullopt, std::nullopt);
        if (id == QLatin1String("!")) {
            const auto error = apiErrorOf(std::move(task));
            QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
            // Only the fixed beginning is checked, since what follows depends on the reply.
            QVERIFY(error->errorDescription()->startsWith(QLatin1String("Unexpected response: ")));
        } else {
            QCOMPARE(runTask(std::move(task)), id);
        }
    }

    // --- Creating a team ----------------------------------------------------------------------

    void teamBody()
    {
        // The draft is full of near misses. "de" and "EN" are not accepted as languages, the skill
        // "Half" is incomplete, and the second member has an empty role and no handle or prompt,
        // so each has to be dropped or replaced below.
        const TeamDraft team = teamDraft(R"({
            "name": "Growth", "tagline": "More customers", "summary": "Find, then write.",
            "response_language": "de", "team_work_profile": {"outcome": "Leads"}, "tools": ["web_search"],
            "members": [
              {"handle": "@analyst", "role": "Analyst", "out": "A lead list", "boundaries": "Writing",
               "builtin_tools": ["browser"], "response_language": "EN", "knowledge_base": "KB",
               "knowledge_urls": ["https:\/\/a"], "work_profile": {"outcome": "Leads"}, "constraints": ["Cite"],
               "skills": [{"name": "Scan", "description": "When", "content": "How"}, {"name": "Half"}],
               "system_prompt": "You analyse."},
              {"role": "", "response_language": "en"}
            ]})");
        const QString label = QStringLiteral("Growth Team");
        // The label is passed apart from the draft and differs from its name "Growth"; label and
        // slug follow the label. The brief is Cyrillic, to supply the language the draft fails to
        // give.
        const JSONObject body = CreateAgentService::teamBody(label, team, QStringLiteral("Найти клиентов"),
                                                             QStringLiteral("ceramics-webshop"));
        expectKeys(body,
                   R"({"label":"Growth Team","team_work_profile":{"outcome":"Leads"},
                       "project_slug":"ceramics-webshop"})",
                   {});
        // Compared with the builder's own result, so a change in its wording does not break this
        // test.
        QCOMPARE(body.value(QStringLiteral("pipeline_md")), JSONValue(TeamPromptBuilder::buildTeamPipelineMd(team)));
        const JSONValue::Array members = *body.value(QStringLiteral("members")).arrayValue();
        QCOMPARE(members.size(), 2);

        const JSONObject analyst = *members[0].objectValue();
        // The name is the handle without its "@", then "-" and the slug of the label. The
        // description is the team's tagline, and "out" and "boundaries" move into "capabilities".
        // The member's "EN" and the team's "de" are both passed over, which leaves "ru" from the
        // brief.
        expectKeys(analyst, R"({"name":"analyst-growth-team","tools":["browser"],"role":"Analyst",
            "description":"More customers","response_language":"ru","knowledge_base":"KB","knowledge_urls":["https:\/\/a"],
            "work_profile":{"outcome":"Leads"},"constraints":["Cite"],
            "generated_skills":[{"name":"Scan","description":"When","content":"How"}],
            "capabilities":{"member_out":"A lead list","member_boundaries":"Writing"}})",
                   {});
        // The avatar comes from the handle alone, not from the full name with the team's slug.
        QCOMPARE(analyst.value(QStringLiteral("avatar_url")), JSONValue(GroupSlug::dicebearURL(QStringLiteral("analyst"))));
        // A member's own prompt is sent as it is; the second member shows the built one that
        // replaces a missing prompt.
        QCOMPARE(analyst.value(QStringLiteral("system_prompt")), JSONValue(QStringLiteral("You analyse.")));
        QCOMPARE(analyst.value(QStringLiteral("user_metadata_md")),
                 JSONValue(TeamPromptBuilder::buildWorkerMd(team, team.members->at(0))));

        const JSONObject anonymous = *members[1].objectValue();
        // Without a handle the member is called "worker". The team's "web_search" is not handed
        // down, so "tools" is an empty list; it and the two capability texts are sent even when
        // empty, while an empty role is left out.
        expectKeys(anonymous, R"({"name":"worker-growth-team","tools":[],"description":"More customers",
            "response_language":"en","capabilities":{"member_out":"","member_boundaries":""}})",
                   {"role", "generated_skills", "knowledge_base", "knowledge_urls", "work_profile", "constraints"});
        QCOMPARE(anonymous.value(QStringLiteral("avatar_url")), JSONValue(GroupSlug::dicebearURL(QStringLiteral("worker"))));
        QCOMPARE(anonymous.value(QStringLiteral("system_prompt")),
                 JSONValue(TeamPromptBuilder::buildWorkerSystemPrompt(team, team.members->at(1))));
    }

    void teamLanguages_data()
    {
        QTest::addColumn<QString>("teamLanguage"); // "-": none
        QTest::addColumn<QString>("memberLanguage");
        QTest::addColumn<QString>("brief");
        QTest::addColumn<QString>("sent"); // "-": none
        // "mixed" is accepted for a team beside "en" and "ru"; the rows below show the order: the
        // member's language, then the team's, then the brief's.
        QTest::newRow("team language") << "mixed" << "-" << QString(latinBrief) << "mixed";
        QTest::newRow("member's own") << "ru" << "en" << QString(latinBrief) << "en";
        // An unknown language of the member is skipped as if it were missing, and the team's "en"
        // is used.
        QTest::newRow("member's unknown language: the team's") << "en" << "de" << QString(latinBrief) << "en";
        QTest::newRow("comparison is exact") << "ru" << "EN" << QString(latinBrief) << "ru";
        QTest::newRow("unknown team language: the brief's Cyrillic") << "de" << "-" << QStringLiteral("Отдел продаж")
                                                                     << "ru";
        // With no accepted language and no Cyrillic in the brief the key is not sent at all.
        QTest::newRow("nothing to go by") << "de" << "-" << QString(latinBrief) << "-";
        QTest::newRow("no team language, Latin brief") << "-" << "-" << QString(latinBrief) << "-";
    }
    void teamLanguages()
    {
        QFETCH(QString, teamLanguage);
        QFETCH(QString, memberLanguage);
        QFETCH(QString, brief);
        QFETCH(QString, sent);
        TeamDraft team;
        // For "-" the field stays unset, which is not the same as an empty text.
        if (teamLanguage != QLatin1String("-"))
            team.responseLanguage = teamLanguage;
        TeamMemberDraft member;
        if (memberLanguage != QLatin1String("-"))
            member.responseLanguage = memberLanguage;
        team.members = QList<TeamMemberDraft>{member};
        const JSONObject body = CreateAgentService::teamBody(QStringLiteral("Growth"), team, brief, std::nullopt);
        const JSONObject m = *body.value(QStringLiteral("members")).arrayValue()->first().objectValue();
        // A missing language is read as "-", so one comparison covers both the rows that expect a
        // language and those that expect none.
        QCOMPARE(m.value(QStringLiteral("response_language")).stringValue().value_or(QStringLiteral("-")), sent);
    }

    void teamCutsAndHandles()
    {
        TeamDraft team;
        TeamMemberDraft doubled;
        // Only the first "@" is taken off, so "@x" remains in both the name and the avatar.
        doubled.handle = QStringLiteral("@@x");
        doubled.out = QStringLiteral("o").repeated(250);
        // One letter over the limit, to catch a cut that is off by one.
        doubled.boundaries = QStringLiteral("b").repeated(201);
        TeamMemberDraft bare;
        bare.handle = QStringLiteral("plain");
        // A blank role is not empty and is therefore sent, as the last check on this member shows.
        bare.role = QStringLiteral(" ");
        team.members = QList<TeamMemberDraft>{doubled, bare};
        // An empty tagline is set on purpose: it must leave the members without a description.
        team.tagline = QString();
        // A list is no work profile, for a team as for an employee, and its key is left out.
        team.teamWorkProfile = json("[1]");
        const QString label = QStringLiteral("Sales ").repeated(20).trimmed(); // 119 characters
        const JSONObject body = CreateAgentService::teamBody(label, team, latinBrief, QString());
        // The cut falls inside a word and leaves "Sa" at the end; the slug below has to be made
        // from this shortened label, not from the full one.
        QCOMPARE(body.value(QStringLiteral("label")), JSONValue(label.left(80)));
        QVERIFY(!body.contains(QStringLiteral("team_work_profile")));
        QVERIFY(!body.contains(QStringLiteral("project_slug")));
        const JSONValue::Array members = *body.value(QStringLiteral("members")).arrayValue();
        const JSONObject first = *members[0].objectValue();
        // The team slug of the label as sent: its first 80 characters ("Sales " 13 times, "Sa").
        const QString slug = QStringLiteral("sales-").repeated(13) + QStringLiteral("sa");
        QCOMPARE(first.value(QStringLiteral("name")), JSONValue(QStringLiteral("@x-") + slug));
        QCOMPARE(first.value(QStringLiteral("avatar_url")), JSONValue(GroupSlug::dicebearURL(QStringLiteral("@x"))));
        QCOMPARE(first.value(QStringLiteral("capabilities")),
                 JSONValue(JSONObject{{QStringLiteral("member_out"), QStringLiteral("o").repeated(200)},
                                      {QStringLiteral("member_boundaries"), QStringLiteral("b").repeated(200)}}));
        QVERIFY(!first.contains(QStringLiteral("description")));
        const JSONObject second = *members[1].objectValue();
        QCOMPARE(second.value(QStringLiteral("name")), JSONValue(QStringLiteral("plain-") + slug));
        QCOMPARE(second.value(QStringLiteral("role")), JSONValue(QStringLiteral(" ")));

        // A draft without members still sends the key, with an empty list.
        const JSONObject none = CreateAgentService::teamBody(QStringLiteral("Growth"), TeamDraft(), latinBrief, {});
        QCOMPARE(none.value(QStringLiteral("members")), JSONValue(JSONValue::Array()));
    }

    // Every member's name ends in "-" and the slug the directory gives the label, so the
    // directory lists the new team as a team; a reply without a slug falls back to the same.
    void membersAreNamedForTheDirectory_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("slug");
        QTest::newRow("plain") << "Growth Team" << "growth-team";
        QTest::newRow("an accent folds") << "Café Team" << "cafe-team";
        QTest::newRow("accents fold") << "Équipe Été" << "equipe-ete";
        // Nothing in this label can be written in a slug, so the fallback "group" stands in for
        // it.
        QTest::newRow("Cyrillic") << "Отдел продаж" << "group";
        // The Cyrillic word disappears together with its blank, so the slug does not begin with a
        // hyphen.
        QTest::newRow("Cyrillic beside Latin") << "Команда Alpha 2" << "alpha-2";
    }
    void membersAreNamedForTheDirectory()
    {
        QFETCH(QString, label);
        QFETCH(QString, slug);
        TeamMemberDraft lead;
        // The capital letter shows that only the label is turned into a slug; the handle keeps its
        // case and loses just the "@".
        lead.handle = QStringLiteral("@Lead");
        TeamDraft team;
        team.members = QList<TeamMemberDraft>{lead, TeamMemberDraft()};
        const JSONObject body = CreateAgentService::teamBody(label, team, latinBrief, std::nullopt);
        const JSONValue::Array members = *body.value(QStringLiteral("members")).arrayValue();
        QCOMPARE(members[0].objectValue()->value(QStringLiteral("name")), JSONValue(QStringLiteral("Lead-") + slug));
        QCOMPARE(members[1].objectValue()->value(QStringLiteral("name")), JSONValue(QStringLiteral("worker-") + slug));
        // The reply has no slug, so the one returned is worked out from the label and must match
        // the end of the members' names.
        f->server.script("POST", "/api/v2/teams", {201, R"({"ok":true})"});
        QCOMPARE(runTask(service().createTeam(label, team, latinBrief, std::nullopt)), slug);
    }

    // The new team's slug: "group_slug", else the label's; a reply that is not an object
    // is a failure.
    void createdTeamSlugs_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("slug"); // "!": fails
        QTest::newRow("the service's slug") << QByteArray(R"({"group_slug":"growth-2"})") << "growth-2";
        QTest::newRow("no slug: the label's") << QByteArray(R"({"ok":true})") << "growth-team";
        // A number is not turned into text here, unlike the numeric identifier of a new employee.
        QTest::newRow("a numeric slug: the label's") << QByteArray(R"({"group_slug":5})") << "growth-team";
        QTest::newRow("an empty slug: the label's") << QByteArray(R"({"group_slug":""})") << "growth-team";
        // Creating a team is more forgiving than creating an employee: a missing slug has a
        // fallback, and only a reply that is no object fails.
        QTest::newRow("not JSON") << QByteArray("OK") << "!";
        QTest::newRow("an array") << QByteArray("[]") << "!";
    }
    void createdTeamSlugs()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, slug);
        f->server.script("POST", "/api/v2/teams", {201, reply.toStdString()});
        TeamDraft team;
        team.members = QList<TeamMemberDraft>{TeamMemberDraft()};
        auto task = service().createTeam(QStringLiteral("Growth Team"), team, latinBrief, std::nullopt);
        if (slug == QLatin1String("!")) {
            const auto error = apiErrorOf(std::move(task));
            QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
        } else {
            QCOMPARE(runTask(std::move(task)), slug);
        }
        // Checked after both branches, because the request must go to this path whether or not its
        // reply can be read.
        QCOMPARE(f->server.requests().back().path, std::string("/api/v2/teams"));
    }

    // --- Failures -----------------------------------------------------------------------------

    // Error statuses are the client's errors, unchanged, for every request.
    void errorStatuses_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // The kind travels as an int, so the enumeration need not be known to Qt as a column type.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");
        const QStringList operations{"generate", "generate-team", "create", "create-team"};
        // Each of the four requests gets a 401 and a 400 row; the rows after the loop try further
        // statuses on one request each.
        for (const QString& op : operations) {
            QTest::addRow("%s 401", qPrintable(op)) << op << 401 << QByteArray(R"({"error":"Unauthorized"})")
                                                    << int(APIError::Kind::Unauthorized) << "";
            // The service's own words must reach the user as the description. In the other rows an
            // empty description means that the text is not checked.
            QTest::addRow("%s 400", qPrintable(op)) << op << 400 << QByteArray(R"({"error":"Describe it first."})")
                                                    << int(APIError::Kind::Server) << "Describe it first.";
        }
        QTest::newRow("generate 429") << "generate" << 429 << QByteArray(R"({"error":"Slow down"})")
                                      << int(APIError::Kind::RateLimited) << "";
        QTest::newRow("generate 402") << "generate" << 402 << QByteArray(R"({"required_usd":1.5})")
                                      << int(APIError::Kind::PaymentRequired) << "";
        QTest::newRow("create-team 409") << "create-team" << 409 << QByteArray(R"({"error":"Taken"})")
                                         << int(APIError::Kind::Server) << "Taken";
        // A 403 that speaks of a CSRF token gets a kind of its own instead of Server.
        QTest::newRow("create 403 csrf") << "create" << 403 << QByteArray(R"({"error":"CSRF token missing"})")
                                         << int(APIError::Kind::Csrf) << "";
        // An error status without a body is still a Server error and not a decoding failure.
        QTest::newRow("create 500 without a body") << "create" << 500 << QByteArray() << int(APIError::Kind::Server)
                                                   << "";
    }
    void errorStatuses()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, kind);
        QFETCH(QString, description);
        // Operation and path are paired here, and the branches below must follow the same names;
        // the last case of both is "create-team".
        const std::string path = operation == QLatin1String("generate")        ? "/api/v2/custom-agents/generate"
            : operation == QLatin1String("generate-team")                       ? "/api/v2/custom-agents/generate-team"
            : operation == QLatin1String("create")                              ? "/api/v2/custom-agents"
                                                                                : "/api/v2/teams";
        f->server.script("POST", path, {status, reply.toStdString()});
        std::optional<APIError> error;
        if (operation == QLatin1String("generate"))
            error = apiErrorOf(service().startGenerate(latinBrief, QStringLiteral("employee"), 1, {}, false, {}));
        else if (operation == QLatin1String("generate-team"))
            error = apiErrorOf(service().startGenerateTeam(latinBrief, 1, {}, false));
        else if (operation == QLatin1String("create"))
            error = apiErrorOf(service().create(QStringLiteral("Ines"), latinBrief, AgentDraft(),
                                                QStringLiteral("employee"), QStringLiteral("manual"), std::nullopt,
                                                std::nullopt, std::nullopt));
        else
            error = apiErrorOf(service().createTeam(QStringLiteral("Growth"), TeamDraft(), latinBrief, std::nullopt));
        // Has to come before the next lines, which dereference the error.
        QVERIFY2(error, "the request did not fail");
        QCOMPARE(int(error->kind()), kind);
        if (!description.isEmpty())
            QCOMPARE(error->errorDescription(), std::optional(description));
        QCOMPARE(int(f->server.requests().size()), 1); // never retried
    }

    void slowRepliesTimeOut()
    {
        // Without an argument the service waits 60 seconds, the value of the client's default.
        QCOMPARE(CreateAgentService(*f->client).timeout(), 60.0);
        // The reply is held back for 1.5 seconds: longer than the 0.2 the first call allows, well
        // within the 10 of the second.
        f->server.script("POST", "/api/v2/custom-agents", {201, R"({"id":"a1"})", "application/json", {}, 1500ms});
        const auto error = apiErrorOf(service(0.2).create(QStringLiteral("Ines"), latinBrief, AgentDraft(),
                                                          QStringLiteral("employee"), QStringLiteral("manual"),
                                                          std::nullopt, std::nullopt, std::nullopt));
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        QCOMPARE(error->errorDescription(), std::optional(QStringLiteral("The request timed out.")));
        // The same slow reply succeeds with more time, so the failure above came from the limit
        // and not from the reply.
        QCOMPARE(runTask(service(10).create(QStringLiteral("Ines"), latinBrief, AgentDraft(), QStringLiteral("employee"),
                                            QStringLiteral("manual"), std::nullopt, std::nullopt, std::nullopt)),
                 QStringLiteral("a1"));
    }

    // A cancelled request is neither a created employee nor a failure to show.
    void cancellationIsItsOwnOutcome()
    {
        CancellationSource before;
        // Cancelled before the call starts, so no request may go out at all.
        before.cancel();
        auto error = apiErrorOf(service().startGenerate(latinBrief, QStringLiteral("employee"), 1, {}, false, {},
                                                        before.token()));
        QVERIFY(error && error->kind() == APIError::Kind::Cancelled);
        // No description means there is nothing to show the user.
        QVERIFY(!error->errorDescription());
        QVERIFY(f->server.requests().empty());

        // Held back long enough for the cancellation at 100 ms to arrive while the request is
        // still waiting.
        f->server.script("POST", "/api/v2/teams", {201, R"({"group_slug":"growth"})", "application/json", {}, 1500ms});
        CancellationSource during;
        // The timer fires from the event loop that runs while the task is awaited. It refers to a
        // local object, which stays alive because the test waits for the task below.
        QTimer::singleShot(100, [&during] { during.cancel(); });
        error = apiErrorOf(service().createTeam(QStringLiteral("Growth"), TeamDraft(), latinBrief, std::nullopt,
                                                during.token()));
        QVERIFY2(error && error->kind() == APIError::Kind::Cancelled, qPrintable(describe(error)));
    }
};

// A core application without a GUI is enough, and it supplies the event loop that the network and
// the timer need. The moc output is included after it because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_GUILESS_MAIN(TestCreateAgentService)
#include "tst_CreateAgentService.moc"
