// The guardrails model over a loopback service: what a load makes of an employee's record and
// mandate, how a permission rewrites the tool list, the one-at-a-time guards, the quote typed,
// and that only the employee picked last is ever written, by a load or by a write.

#include "HeldReply.h"
#include "TestSupport.h"

#include "ViewModels/Settings/GuardrailsSettingsModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <map>
#include <mutex>

namespace {

// The name is the id in upper case, so a test can tell the listed name from the id.
Agent agent(const QString& id)
{
    Agent a;
    a.id = id;
    a.name = id.toUpper();
    return a;
}

// Looks the group up in the real catalog, so the tests use the same tool ids as the model. An
// unknown id ends the whole run through qFatal, which is why nothing is returned after it.
const PermissionGroup& group(const QString& id)
{
    for (const PermissionGroup& g : PermissionGroup::catalog())
        if (g.id == id)
            return g;
    qFatal("no such group");
}

std::string recordPath(const std::string& id)
{
    return "/api/v2/custom-agents/" + id;
}
std::string mandatePath(const std::string& id)
{
    return "/api/v2/custom-agents/" + id + "/mandate";
}

// Differs from the initial draft in level (4) and quote (250.75, not 500), so a test can tell a
// mandate that was read from one filled in by default.
const char* aMandate = R"({"mandate": {"version": 3, "af_level": 4,
    "financial_authority": {"max_standard_quote_usd": 250.75, "max_discount_pct": 10},
    "communication_authority": {"allowed_channels": ["email", "sms"]}, "stop_conditions": ["policy_violation"]}})";

// Replies by method and path; a gate holds one back until the test lets it go.
struct Gates {
    // Guards the map: httplib runs handlers on its own threads while the test adds gates from the
    // main thread.
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, HeldReply> held;
};

// One service, its gates and one model for a single test. Members are destroyed in reverse order,
// so the model goes before the fixture whose client its services were built on.
struct Bench {
    LoopbackFixture f;
    std::shared_ptr<Gates> gates = std::make_shared<Gates>();
    // Held by pointer so that a test can destroy the model early while the service keeps running.
    std::unique_ptr<GuardrailsSettingsModel> model = std::make_unique<GuardrailsSettingsModel>(
        GuardrailsSettingsModel::Services{AgentService(*f.client), GovernanceService(*f.client)});

    // The employee's record and mandate (no mandate unless given), and writes that succeed.
    void employee(const std::string& id, const std::string& record, const std::string& mandate = R"({"mandate": null})")
    {
        answer("GET", recordPath(id), 200, record);
        answer("GET", mandatePath(id), 200, mandate);
        answer("PATCH", recordPath(id), 200, "{}");
        answer("PUT", mandatePath(id), 200, R"({"mandate": null})");
    }
    void answer(const std::string& method, const std::string& path, int status, std::string body)
    {
        // The handler copies all it needs, the shared pointer to the gates included, so it never
        // refers back to the Bench. The gate is looked up when a request comes in, not here, so
        // hold() works after answer(), and a new answer for the same path still passes the gate
        // set earlier.
        f.server.handle(method, path, [gates = gates, method, path, status, body](const httplib::Request&,
                                                                                 httplib::Response& res) {
            HeldReply gate;
            bool held = false;
            {
                // The lock covers only the copying of the gate. Waiting with it held would block
                // hold() and the handlers of all other paths until the release.
                std::lock_guard lock(gates->mutex);
                if (auto g = gates->held.find({method, path}); g != gates->held.end()) {
                    gate = g->second;
                    held = true;
                }
            }
            if (held)
                gate.wait();
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    // Call this before the request it should stop: a request that has already looked for its gate
    // is not held back. The gate stays in the map after its release, so later requests to the path
    // find it open and pass.
    HeldReply hold(const std::string& method, const std::string& path)
    {
        std::lock_guard lock(gates->mutex);
        // The index operator creates the gate on first use. The copy returned and the one in the
        // map act as one gate, so releasing the test's copy frees the handler.
        return gates->held[{method, path}];
    }
    // The bodies sent by one method to one path, in order.
    QList<QJsonObject> sent(const std::string& method, const std::string& path) const
    {
        QList<QJsonObject> out;
        for (const RecordedRequest& r : f.server.requests(method, path))
            out << QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
        return out;
    }
    // Counts ada's writes only, permission and freeze changes together with mandate saves. Tests
    // about another employee count that employee's paths themselves.
    std::size_t writes() const
    {
        return f.server.requests("PATCH", recordPath("ada")).size() + f.server.requests("PUT", mandatePath("ada")).size();
    }
    // Brings the model to the loaded state that every write needs. A failed QVERIFY in here leaves
    // only this helper, and the test that called it runs on with the failure recorded.
    void loadAda(const std::string& record = R"({"id": "ada", "tools": ["send-email"]})",
                 const std::string& mandate = R"({"mandate": null})")
    {
        employee("ada", record, mandate);
        runTask(model->load(agent(QStringLiteral("ada"))));
        QVERIFY(model->isLoaded());
    }
};

} // namespace

// Each test, and each row of a table, builds its own Bench, so no request count, gate or model
// state carries over to the next.
class TestGuardrailsSettingsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The record's tools, status and the mandate (or the initial draft) after one load.
    void load_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("mandate");
        // Counts the entries of the record's "tools" list as stored, whatever their form. The ids
        // in the next column are those in force, so the two can differ in number.
        QTest::addColumn<int>("rawTools");
        QTest::addColumn<QStringList>("toolIds");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("hasMandate");
        QTest::addColumn<qint64>("afLevel");
        QTest::addColumn<QString>("quote");
        // With no mandate the draft is the initial one: a quote of 500 and level 2, or 3 once a
        // tool in force reaches people outside.
        const QString none = QStringLiteral(R"({"mandate": null})");
        // The stored list still has its one entry, but no tool is in force. The level stays at 2
        // although send-email is in that list, so it follows the ids in force.
        QTest::newRow("an empty runtime list wins over the tools")
            << R"({"runtime_tool_ids": [], "tools": ["send-email"], "status": "active"})" << none << 1 << QStringList()
            << false << false << qint64(2) << "500";
        // Three raw entries give two ids, as 7 names no tool. The call-phone object counts as
        // reaching out, hence level 3.
        QTest::newRow("texts and objects name tools; a number does not; no status runs")
            << R"({"tools": ["deep-research", {"id": "call-phone"}, 7]})" << none << 3
            << QStringList{"deep-research", "call-phone"} << false << false << qint64(3) << "500";
        // The id only contains "send-email", which is enough for level 3. A "tools" value that is
        // not a list counts as no entries.
        QTest::newRow("a send-email id reaches out: AF3")
            << R"({"runtime_tool_ids": ["x-send-email-v2"], "tools": "none"})" << none << 0 << QStringList{"x-send-email-v2"}
            << false << false << qint64(3) << "500";
        QTest::newRow("draft is frozen") << R"({"tools": [], "status": "draft"})" << none << 0 << QStringList() << true
                                         << false << qint64(2) << "500";
        // The comparison is exact: "Active" with a capital is not "active", so the employee shows
        // as frozen.
        QTest::newRow("any status but active is frozen")
            << R"({"status": "Active"})" << none << 0 << QStringList() << true << false << qint64(2) << "500";
        QTest::newRow("a status that is not text runs")
            << R"({"status": 1})" << none << 0 << QStringList() << false << false << qint64(2) << "500";
        // The mandate's own level 4 wins over the 3 that call-phone alone would give.
        QTest::newRow("a mandate: its level and a quote with cents")
            << R"({"tools": ["call-phone"]})" << aMandate << 1 << QStringList{"call-phone"} << false << true << qint64(4)
            << "250.75";
        QTest::newRow("a whole quote has no fraction")
            << "{}"
            << R"({"mandate": {"version": 1, "af_level": 1, "financial_authority": {"max_standard_quote_usd": 1000.0},
                  "communication_authority": {}, "stop_conditions": []}})"
            << 0 << QStringList() << false << true << qint64(1) << "1000";
        // A missing limit is not 0 and does not fall back to 500: the field stays empty, which a
        // later save reads as no limit.
        QTest::newRow("no quote limit: an empty field")
            << "{}"
            << R"({"mandate": {"version": 1, "af_level": 5, "financial_authority": {}, "communication_authority": {},
                  "stop_conditions": []}})"
            << 0 << QStringList() << false << true << qint64(5) << "";
    }
    void load()
    {
        QFETCH(QString, record);
        QFETCH(QString, mandate);
        QFETCH(int, rawTools);
        QFETCH(QStringList, toolIds);
        QFETCH(bool, paused);
        QFETCH(bool, hasMandate);
        QFETCH(qint64, afLevel);
        QFETCH(QString, quote);
        Bench b;
        b.employee("ada", record.toStdString(), mandate.toStdString());
        runTask(b.model->load(agent(QStringLiteral("ada"))));
        QCOMPARE(b.model->error(), std::nullopt);
        QVERIFY(b.model->isLoaded());
        QCOMPARE(b.model->rawTools().size(), rawTools);
        QCOMPARE(b.model->toolIds(), toolIds);
        QCOMPARE(b.model->paused(), paused);
        QCOMPARE(b.model->mandate().has_value(), hasMandate);
        QCOMPARE(b.model->draft().afLevel, afLevel);
        QCOMPARE(b.model->quoteText(), quote);
        if (hasMandate)
            QCOMPARE(*b.model->mandate(), b.model->draft());
        // Loaded once: asked again, nothing is read.
        runTask(b.model->load(agent(QStringLiteral("ada"))));
        QCOMPARE(b.f.server.requests("GET", recordPath("ada")).size(), std::size_t(1));
    }

    // The list a grant or a revoke sends: the group's entries go, in any form; the others
    // stay in place, numbers and entries without an id too; a grant appends fresh objects.
    void rewrite_data()
    {
        QTest::addColumn<QString>("tools");
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<QString>("expected");
        // The text "edit-image" goes and comes back as an object, so the tool is not listed twice.
        // The 7 and the entry with only a name stay first, then all three media tools follow.
        QTest::newRow("grant with one tool already there as text")
            << R"(["edit-image", 7, {"name": "email"}])" << "media" << true
            << R"([7, {"name": "email"}, {"id": "generate-image", "name": "Generate Image", "category": "media"},
                  {"id": "edit-image", "name": "Edit Image", "category": "media"},
                  {"id": "generate-video", "name": "Generate Video", "category": "media"}])";
        QTest::newRow("revoke takes text and object forms alike")
            << R"(["deep-research", "send-email", {"id": "deep-research", "extra": true}, null])" << "research" << false
            << R"(["send-email", null])";
        // Only one of the three media tools is there. Revoking does not require the full set, and
        // code-exec from another group is left alone.
        QTest::newRow("revoke of a group half there removes the half")
            << R"([{"id": "generate-video"}, "code-exec"])" << "media" << false << R"(["code-exec"])";
        // The id 3 is a number, not a text, so that entry matches no group and is kept as it is.
        QTest::newRow("foreign entries keep their order on a grant")
            << R"(["b", 1.5, "a", {"id": 3}])" << "code" << true
            << R"(["b", 1.5, "a", {"id": 3}, {"id": "code-exec", "name": "Code Exec", "category": "data"}])";
    }
    void rewrite()
    {
        QFETCH(QString, tools);
        QFETCH(QString, groupId);
        QFETCH(bool, grant);
        QFETCH(QString, expected);
        // The pointer or optional is used unchecked, so every "tools" text in the table must be a
        // JSON array.
        const JSONValue::Array list = *JSONValue::parse(tools.toUtf8()).arrayValue();
        // Called on the class with plain values, so this table needs neither a service nor a
        // loaded model.
        const JSONValue made(GuardrailsSettingsModel::rewritten(list, group(groupId), grant));
        QCOMPARE(made, JSONValue::parse(expected.toUtf8()));
    }

    // A grant sends the rewritten list (a big whole number keeps every digit) and takes it as
    // the tools in force; a revoke of a group shown on; the notices and a refusal's text.
    void toggleSendsTheList()
    {
        Bench b;
        // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold: passed
        // through one, it would end in 992.
        b.loadAda(R"({"runtime_tool_ids": ["deep-research"], "tools": ["deep-research", 9007199254740993]})");
        runTask(b.model->toggle(group(QStringLiteral("code"))));
        QCOMPARE(b.model->message(), QStringLiteral("\u201CExecute code\u201D granted."));
        QCOMPARE(b.model->toolIds(), (QStringList{"deep-research", "code-exec"}));
        const std::string body = b.f.server.requests("PATCH", recordPath("ada")).back().body;
        // Searched in the raw body, so that no number handling of a JSON parser comes between what
        // was sent and the check.
        QVERIFY2(QByteArray::fromStdString(body).contains("9007199254740993"), body.c_str());
        QVERIFY(b.model->isOn(group(QStringLiteral("code"))));

        b.answer("PATCH", recordPath("ada"), 500, R"({"error": "Tools are locked"})");
        // Research is on, so this toggle is a revoke. After the refusal the list in force must be
        // the one from before, not the one that was sent.
        runTask(b.model->toggle(group(QStringLiteral("research"))));
        QCOMPARE(b.model->error(), std::optional<QString>(QStringLiteral("Could not revoke \u201CRun deep research\u201D — Tools are locked")));
        // The notice of the earlier grant has to be gone, or success and failure would show
        // together.
        QCOMPARE(b.model->message(), QString());
        QVERIFY(b.model->isOn(group(QStringLiteral("research"))));
        QCOMPARE(b.model->busyPermission(), std::nullopt);
    }

    // Before a load nothing writes; one change of a kind at a time.
    void guards()
    {
        Bench b;
        runTask(b.model->toggle(group(QStringLiteral("email"))));
        runTask(b.model->toggleKillSwitch());
        runTask(b.model->saveMandate(false));
        // Counts requests of every method and path: the three calls must end before they reach the
        // network, not merely be refused there.
        QCOMPARE(b.f.server.requests().size(), std::size_t(0));

        b.loadAda();
        const HeldReply held = b.hold("PATCH", recordPath("ada"));
        // The task is kept, not run to its end, because its reply is held. The call itself already
        // runs up to the request, so the busy mark can be read on the next line without an event
        // loop.
        auto media = b.model->toggle(group(QStringLiteral("media")));
        QCOMPARE(b.model->busyPermission(), std::optional<QString>(QStringLiteral("media")));
        // Ends at once without a request, and must not take over or clear the mark that belongs to
        // media.
        runTask(b.model->toggle(group(QStringLiteral("calls"))));
        QCOMPARE(b.model->busyPermission(), std::optional<QString>(QStringLiteral("media")));
        // Freezing is a separate kind of change, so it may start while a permission is on its way.
        // Both go to the same path and wait at the same gate, and one release frees both.
        auto freezing = b.model->toggleKillSwitch();
        runTask(b.model->toggleKillSwitch());
        QVERIFY(b.model->busyKill());
        held.release();
        runTask(std::move(media));
        runTask(std::move(freezing));
        const QList<QJsonObject> patches = b.sent("PATCH", recordPath("ada"));
        QCOMPARE(patches.size(), 2); // the media grant and one freeze
        // The two PATCH requests may arrive in either order, so this looks for the freeze anywhere
        // in the list.
        QVERIFY(patches.contains(QJsonObject{{"status", "draft"}}));
        QVERIFY(b.model->paused());
        QVERIFY(!b.model->busyKill());
    }

    // Freeze and resume send the status; a refused resume keeps the employee frozen.
    void killSwitch()
    {
        Bench b;
        b.loadAda(R"({"status": "active"})");
        runTask(b.model->toggleKillSwitch());
        // Compares the whole body: a freeze sends the status alone, so it cannot overwrite tools
        // changed elsewhere.
        QCOMPARE(b.sent("PATCH", recordPath("ada")).back(), (QJsonObject{{"status", "draft"}}));
        QVERIFY(b.model->paused());
        QCOMPARE(b.model->message(), QStringLiteral("Employee frozen — no new work starts."));
        b.answer("PATCH", recordPath("ada"), 400, R"({"error": "Unknown status."})");
        runTask(b.model->toggleKillSwitch());
        // The request did go out with "active". The model still shows frozen, because the state
        // follows the answer and not the click.
        QCOMPARE(b.sent("PATCH", recordPath("ada")).back(), (QJsonObject{{"status", "active"}}));
        QVERIFY(b.model->paused());
        QCOMPARE(b.model->error(), std::optional<QString>(QStringLiteral("Could not resume — Unknown status.")));
    }

    // The quote field as typed: a number of dollars (trimmed of spaces and tabs) is the limit,
    // empty is none; anything else is refused and nothing is sent.
    void quote_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        // Read only for rows that are sent. In the refused rows the default value just fills the
        // column.
        QTest::addColumn<QJsonValue>("limit");
        QTest::newRow("750 between spaces") << " \t750 " << true << QJsonValue(750);
        // No limit is sent as an explicit null, not as 0 and not by leaving the member out.
        QTest::newRow("empty: no limit") << "" << true << QJsonValue(QJsonValue::Null);
        QTest::newRow("blank: no limit") << "  " << true << QJsonValue(QJsonValue::Null);
        QTest::newRow("an exponent") << "1e3" << true << QJsonValue(1000);
        QTest::newRow("cents") << "99.5" << true << QJsonValue(99.5);
        QTest::newRow("a group separator") << "1,000" << false << QJsonValue();
        QTest::newRow("a currency sign") << "$500" << false << QJsonValue();
        QTest::newRow("a word") << "lots" << false << QJsonValue();
        QTest::newRow("negative") << "-5" << false << QJsonValue();
        // Too large for a double, so there is no finite limit to send and it is refused like a
        // word.
        QTest::newRow("overflow") << "1e999" << false << QJsonValue();
        QTest::newRow("a line break is no blank") << "500\n" << false << QJsonValue();
    }
    void quote()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        QFETCH(QJsonValue, limit);
        Bench b;
        b.loadAda();
        b.model->setQuoteText(typed);
        runTask(b.model->saveMandate(false));
        const QList<QJsonObject> puts = b.sent("PUT", mandatePath("ada"));
        // A refusal must leave everything but the error untouched: no mandate is held, and the
        // draft keeps its 500 instead of a half-read value.
        if (!sent) {
            QCOMPARE(puts.size(), 0);
            QCOMPARE(b.model->error(), std::optional<QString>(GuardrailsSettingsModel::quoteRefusal));
            QCOMPARE(b.model->message(), QString());
            QCOMPARE(b.model->mandate(), std::nullopt);
            QCOMPARE(b.model->draft().financial.maxStandardQuoteUsd, std::optional<double>(500));
            return;
        }
        QCOMPARE(puts.size(), 1);
        const QJsonValue saved =
            puts.first().value("mandate").toObject().value("financial_authority").toObject().value("max_standard_quote_usd");
        QCOMPARE(saved, limit);
        QCOMPARE(b.model->message(), QStringLiteral("Mandate saved."));
        // Answered with no mandate: the one held is the draft sent.
        QCOMPARE(b.model->mandate(), std::optional<AgentMandate>(b.model->draft()));
        // The field is not rewritten after a save: " \t750 " keeps its blanks although 750 was
        // sent as the limit.
        QCOMPARE(b.model->quoteText(), typed);
    }

    // Removing sends no mandate and holds none, whatever comes back; the draft stays.
    void clearing()
    {
        Bench b;
        b.loadAda("{}", aMandate);
        const AgentMandate draft = b.model->draft();
        // The service answers the removal with a full mandate on purpose. A model that took over
        // the reply would hold one again and fail the check below.
        b.answer("PUT", mandatePath("ada"), 200, aMandate);
        runTask(b.model->saveMandate(true));
        QCOMPARE(b.sent("PUT", mandatePath("ada")).back(), (QJsonObject{{"mandate", QJsonValue::Null}}));
        QCOMPARE(b.model->mandate(), std::nullopt);
        // The draft and the quote text survive, so the cleared limits can be saved again without
        // typing them anew.
        QCOMPARE(b.model->draft(), draft);
        QCOMPARE(b.model->quoteText(), QStringLiteral("250.75"));
        QCOMPARE(b.model->message(), QStringLiteral("Mandate cleared — no limits enforced."));
    }

    // While another employee loads, and after its load failed, nothing of the one before
    // shows, and no write goes out; "Try again" reads it once more.
    void anotherEmployeeStartsFromNothing()
    {
        Bench b;
        b.loadAda(R"({"tools": ["send-email"], "status": "draft"})", aMandate);
        b.answer("GET", recordPath("bo"), 200, R"({"tools": ["code-exec"]})");
        // The record can be read and only the mandate fails. That is enough to fail the whole
        // load, since writes need both parts.
        b.answer("GET", mandatePath("bo"), 503, R"({"error": "Mandates are briefly unavailable"})");
        // Holding the record keeps the load open, so the checks before the release see the state
        // between the two employees.
        const HeldReply held = b.hold("GET", recordPath("bo"));
        auto loading = b.model->load(agent(QStringLiteral("bo")));
        QVERIFY(b.model->isLoading());
        QCOMPARE(b.model->toolIds(), QStringList());
        QVERIFY(!b.model->paused());
        QCOMPARE(b.model->mandate(), std::nullopt);
        QCOMPARE(b.model->draft(), GuardrailsSettingsModel::initialDraft());
        // The field is blank while loading although the initial draft beside it has a limit of
        // 500.
        QCOMPARE(b.model->quoteText(), QString());
        QVERIFY(!b.model->isLoaded());
        held.release();
        runTask(std::move(loading));
        QCOMPARE(b.model->error(), std::optional<QString>(QStringLiteral("Mandates are briefly unavailable")));
        QVERIFY(b.model->loadFailed());
        runTask(b.model->toggle(group(QStringLiteral("code"))));
        runTask(b.model->toggleKillSwitch());
        runTask(b.model->saveMandate(false));
        QCOMPARE(b.f.server.requests("PATCH", recordPath("bo")).size(), std::size_t(0));
        QCOMPARE(b.f.server.requests("PUT", mandatePath("bo")).size(), std::size_t(0));
        // This counts ada's paths: the refused writes must not have gone to the employee shown
        // before either.
        QCOMPARE(b.writes(), std::size_t(0));

        // The gate on bo's record was released above and stays open, so the retry is not held
        // back.
        b.answer("GET", mandatePath("bo"), 200, R"({"mandate": null})");
        runTask(b.model->retry());
        QVERIFY(b.model->isLoaded());
        QVERIFY(!b.model->loadFailed());
        QCOMPARE(b.model->error(), std::nullopt);
        QCOMPARE(b.model->toolIds(), QStringList{"code-exec"});
        // One read from the failed load and one from the retry, which reads the record again as
        // well as the mandate.
        QCOMPARE(b.f.server.requests("GET", recordPath("bo")).size(), std::size_t(2));
    }

    // A's load and A's writes answering after B was picked write nothing of B's; the writes
    // still reached the service for A.
    void lateRepliesForTheEmployeeBefore()
    {
        Bench b;
        b.loadAda(R"({"tools": ["send-email"]})");
        b.employee("bo", R"({"tools": ["code-exec"], "status": "draft"})");
        const HeldReply patch = b.hold("PATCH", recordPath("ada"));
        const HeldReply save = b.hold("PUT", mandatePath("ada"));
        auto granting = b.model->toggle(group(QStringLiteral("research")));
        auto saving = b.model->saveMandate(false);
        // Waits until both writes have reached the service. Switching earlier would not prove that
        // they were under way for ada when bo was picked.
        QTRY_COMPARE(b.writes(), std::size_t(2));
        // Only ada's write paths are held, so bo loads completely while both replies are still
        // missing.
        runTask(b.model->load(agent(QStringLiteral("bo"))));
        const QStringList boTools = b.model->toolIds();
        patch.release();
        save.release();
        runTask(std::move(granting));
        runTask(std::move(saving));
        QCOMPARE(b.model->toolIds(), boTools);
        QCOMPARE(b.model->mandate(), std::nullopt);
        // Bo's own "draft" status, still in place after ada's replies have come in.
        QVERIFY(b.model->paused());
        QCOMPARE(b.model->message(), QString());
        QCOMPARE(b.model->error(), std::nullopt);
        QCOMPARE(b.model->busyPermission(), std::nullopt);
        QVERIFY(!b.model->savingMandate());
        // B's own change starts from B's list.
        runTask(b.model->toggle(group(QStringLiteral("code"))));
        // Bo has code-exec, so this toggle revokes it and leaves an empty list. Had ada's tools
        // leaked in, send-email would be in the body.
        QCOMPARE(b.sent("PATCH", recordPath("bo")).back(), (QJsonObject{{"tools", QJsonArray{}}}));
    }

    // A superseded load of A answering after B's: B stays.
    void aLoadAnsweringLateIsDropped()
    {
        Bench b;
        b.employee("ada", R"({"tools": ["send-email"]})");
        b.employee("bo", R"({"tools": ["code-exec"]})");
        const HeldReply held = b.hold("GET", recordPath("ada"));
        auto loadingAda = b.model->load(agent(QStringLiteral("ada")));
        // Makes sure ada's read is really under way, so that its reply comes after bo's load and
        // is not merely never asked for.
        QTRY_COMPARE(b.f.server.requests("GET", recordPath("ada")).size(), std::size_t(1));
        runTask(b.model->load(agent(QStringLiteral("bo"))));
        held.release();
        runTask(std::move(loadingAda));
        QCOMPARE(b.model->toolIds(), QStringList{"code-exec"});
        QCOMPARE(b.model->loadedAgentId(), std::optional<QString>(QStringLiteral("bo")));
        // The late end of ada's load must not bring the loading mark back, nor leave it set.
        QVERIFY(!b.model->isLoading());
    }

    // The model goes while a save is on its way: the save still reaches the service, and its
    // reply touches nothing.
    void aWriteOutlivesTheModel()
    {
        Bench b;
        b.loadAda();
        const HeldReply held = b.hold("PUT", mandatePath("ada"));
        auto saving = b.model->saveMandate(false);
        QTRY_COMPARE(b.writes(), std::size_t(1));
        // The save is suspended at this point, waiting for its reply. From here on the task may
        // use only what it holds itself, not the model's members.
        b.model.reset();
        held.release();
        // The task has to be run to its end: this is where the reply is handled with the model
        // gone.
        runTask(std::move(saving));
        QCOMPARE(b.f.server.requests("PUT", mandatePath("ada")).size(), std::size_t(1));
    }
};

// Starts a QCoreApplication without a GUI, which gives the tasks and the QTRY checks an event loop
// and needs no display.
QTEST_GUILESS_MAIN(TestGuardrailsSettingsModel)
#include "tst_GuardrailsSettingsModel.moc"
