// A worker's steps to and from its playbook, the tools its pipeline needs, the body it is
// saved with, and the parts of a revision request, as tables over small drafts.

#include "Models/Workers/WorkerBuilderError.h"
#include "Models/Workers/WorkerDraftRules.h"

#include <QTest>

namespace {

JSONValue json(const char* text)
{
    return JSONValue::parse(QByteArray(text));
}

// Dereferences the parsed value without a check, so the text must be a JSON object.
JSONObject object(const char* text)
{
    return *json(text).objectValue();
}

// Expected strings must match this form exactly: no white space between tokens and keys in
// alphabetical order.
QString compact(const JSONValue& value)
{
    return QString::fromUtf8(value.serialize());
}

// The name is read as UTF-8, since badArguments() passes names through toUtf8(). The other fields
// keep their defaults, so a browse step built here has no address and a tool step no arguments of
// its own.
WorkerStepDraft step(const char* type, const char* name)
{
    WorkerStepDraft s;
    s.type = QString::fromLatin1(type);
    s.name = QString::fromUtf8(name);
    return s;
}

} // namespace

class TestWorkerDraftRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A playbook element read as a step and the element the step sends.
    void stepRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("sent");
        // Two fallbacks in one row: "dance" becomes "llm", and the absent name becomes the default
        // for that type. The prompt is sent even when empty.
        QTest::newRow("unknown type, no name: an llm step under the default")
            << QByteArray(R"({"type": "dance"})") << R"({"name":"Reason over results","prompt":"","type":"llm"})";
        QTest::newRow("llm: instructions as the prompt")
            << QByteArray(R"({"type": "llm", "name": "Think", "instructions": "List changes"})")
            << R"({"name":"Think","prompt":"List changes","type":"llm"})";
        // A browse step sends "instructions" under its own key and drops "prompt", while the llm
        // step above turns its instructions into the prompt. The default name differs by type too.
        QTest::newRow("browse") << QByteArray(R"({"type": "browse", "url": "u", "instructions": "read", "prompt": "p"})")
                                << R"({"instructions":"read","name":"Collect source","type":"browse","url":"u"})";
        // A name of blanks counts as no name and gives way to "Deliver result". The arguments pass
        // through the text field argsJSON and come out as an object again, with 1 still a number.
        QTest::newRow("tool with object args")
            << QByteArray(R"({"type": "tool", "name": " ", "tool_id": "send", "args": {"to": 1}})")
            << R"({"args":{"to":1},"name":"Deliver result","tool_id":"send","type":"tool"})";
        // A line break is not a blank here, so the name stays, unlike the " " of the row above.
        // The doubled backslash puts the JSON escape \n into the payload, not a raw line break.
        QTest::newRow("a name of line breaks is sent as it is")
            << QByteArray("{\"type\": \"llm\", \"name\": \"\\n\"}") << "{\"name\":\"\\n\",\"prompt\":\"\",\"type\":\"llm\"}";
        // An array has no keys to read, so the result is the same as for an object with an unknown
        // type and no name.
        QTest::newRow("not an object") << QByteArray("[1]") << R"({"name":"Reason over results","prompt":"","type":"llm"})";
    }
    void stepRoundTrip()
    {
        QFETCH(QByteArray, element);
        QFETCH(QString, sent);
        QCOMPARE(compact(WorkerStepDraft::from(JSONValue::parse(element)).toJSON()), sent);
    }

    // A tool step's arguments must be a JSON object; the failure names the step.
    void badArguments_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("an array") << "[1,2]" << "Send" << QStringLiteral("Step \u201CSend\u201D: args must be a JSON object.");
        // Empty text is not taken as an empty object; it fails like the others. The message uses
        // the default name of the tool type, so even an unnamed step can be found.
        QTest::newRow("empty, unnamed") << "" << "" << QStringLiteral("Step \u201CDeliver result\u201D: args must be a JSON object.");
        QTest::newRow("not JSON") << "{to:" << "Send" << QStringLiteral("Step \u201CSend\u201D: args must be a JSON object.");
    }
    void badArguments()
    {
        QFETCH(QString, args);
        QFETCH(QString, name);
        QFETCH(QString, text);
        // The temporary byte array lives until the end of this statement, and step() has copied
        // the name into a QString by then.
        WorkerStepDraft tool = step("tool", name.toUtf8().constData());
        // Any text can be set here; the check comes in toJSON(), when the step is sent.
        tool.argsJSON = args;
        try {
            (void)tool.toJSON();
            // QFAIL records the failure and leaves the function, so a step that is sent without an
            // exception cannot pass unnoticed.
            QFAIL("the step was sent");
        } catch (const WorkerBuilderError& e) {
            QCOMPARE(e.text(), text);
        }
    }

    void arrayArgumentsAreKeptAsText()
    {
        // Reading accepts what sending refuses: from() keeps the array as text, and toJSON() would
        // throw for it as in badArguments(). The text is serialised anew, so the space after the
        // comma is gone.
        const WorkerStepDraft tool = WorkerStepDraft::from(json(R"({"type": "tool", "args": [1, "a"]})"));
        QCOMPARE(tool.argsJSON, QStringLiteral("[1,\"a\"]"));
    }

    void agentTools_data()
    {
        QTest::addColumn<QByteArray>("playbook");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("no tool step") << QByteArray(R"([{"type": "llm"}])") << QStringList{};
        // The prefix "op_" is followed by the slug "google_calendar" and then "_create"; the tool
        // that is added is called "calendar", not by the slug.
        QTest::newRow("op_ + slug + action") << QByteArray(R"([{"type": "tool", "tool_id": "op_google_calendar_create"}])")
                                             << QStringList{"calendar"};
        // For nango_request the tool id says nothing about the service, so the "connector"
        // argument decides. It must be the hyphenated "google-calendar"; the next row has the
        // underscore form and adds nothing.
        QTest::newRow("nango naming the connector")
            << QByteArray(R"([{"type": "tool", "tool_id": "nango_request", "args": {"connector": "google-calendar"}}])")
            << QStringList{"calendar"};
        QTest::newRow("nango naming the slug is not it")
            << QByteArray(R"([{"type": "tool", "tool_id": "nango_request", "args": {"connector": "google_calendar"}}])")
            << QStringList{};
        // The slug must end where the id ends or at an underscore. Here an "s" follows
        // "google_calendar", so a plain prefix test would wrongly add the calendar.
        QTest::newRow("slug run on into letters") << QByteArray(R"([{"type": "tool", "tool_id": "op_google_calendars"}])")
                                                  << QStringList{};
        // Slack comes first although its step is second, so the order is not that of the playbook.
        // Two steps name stripe, with and without an action, and it is added once.
        QTest::newRow("n8n alone, table order, once")
            << QByteArray(R"([{"type": "tool", "tool_id": "n8n_stripe"}, {"type": "tool", "tool_id": "op_slack_post"},
                             {"type": "tool", "tool_id": "n8n_stripe_refund"}])")
            << QStringList{"slack", "stripe"};
        QTest::newRow("in-app-chat is already there")
            << QByteArray(R"([{"type": "tool", "tool_id": "op_in_app_chat"}])") << QStringList{};
        // The type is checked before the tool id: an llm step that carries "op_slack" adds
        // nothing.
        QTest::newRow("a non-tool step naming a tool") << QByteArray(R"([{"type": "llm", "tool_id": "op_slack"}])")
                                                       << QStringList{};
    }
    void agentTools()
    {
        QFETCH(QByteArray, playbook);
        QFETCH(QStringList, extra);
        // These four are expected for any playbook, even one without a tool step. They come first,
        // and the comparison depends on the order.
        const QStringList base{"web-search", "web-browse", "browser-act", "in-app-chat"};
        QCOMPARE(WorkerDraftRules::agentTools(*JSONValue::parse(playbook).arrayValue()), base + extra);
    }

    void payload_data()
    {
        QTest::addColumn<QByteArray>("draft");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("interval"); // "" when absent
        QTest::newRow("schedule with interval_minutes")
            << QByteArray(R"({"trigger": {"type": "schedule", "interval_minutes": 30}})") << "schedule" << "30";
        // The trigger may also lie flat in the draft, as trigger_type and
        // schedule_interval_minutes, instead of in a "trigger" object.
        QTest::newRow("schedule from the draft's key")
            << QByteArray(R"({"trigger_type": "schedule", "schedule_interval_minutes": 15})") << "schedule" << "15";
        // No default is filled in for a saved worker: the key is left out. A revision request uses
        // 60 minutes in the same case, as revisionTrigger_data() shows.
        QTest::newRow("schedule without an interval") << QByteArray(R"({"trigger": {"type": "schedule"}})") << "schedule"
                                                      << "";
        // The saved body has no event trigger, so the type falls back to manual, while "webhook"
        // passes through.
        QTest::newRow("an event is saved as manual") << QByteArray(R"({"trigger": {"type": "event", "eventKey": "k"}})")
                                                     << "manual" << "";
        QTest::newRow("webhook kept") << QByteArray(R"({"trigger": {"type": "webhook"}})") << "webhook" << "";
        QTest::newRow("nothing") << QByteArray("{}") << "manual" << "";
    }
    void payload()
    {
        QFETCH(QByteArray, draft);
        QFETCH(QString, trigger);
        QFETCH(QString, interval);
        const JSONObject body = WorkerDraftRules::buildPayload(*JSONValue::parse(draft).objectValue(), QStringLiteral("W"),
                                                               {}, QStringLiteral("draft"));
        QCOMPARE(body.value(QStringLiteral("trigger_type")).stringValue(), std::optional<QString>(trigger));
        QCOMPARE(body.contains(QStringLiteral("schedule_interval_minutes")), !interval.isEmpty());
        if (!interval.isEmpty())
            QCOMPARE(compact(body.value(QStringLiteral("schedule_interval_minutes"))), interval);
        // These small drafts give 14 keys, and the interval is the one that comes and goes. The
        // count catches a key that slips into the body unexpectedly.
        QCOMPARE(body.size(), 14 + (interval.isEmpty() ? 0 : 1));
        QVERIFY(body.value(QStringLiteral("knowledge_base")).isNull());
        // The draft's nested trigger is flattened into trigger_type and the interval; the object
        // itself must not be sent as well.
        QVERIFY(!body.contains(QStringLiteral("trigger")));
    }

    void payloadKeepsTheDraftsKeys()
    {
        // "name" is there to lose against the name passed as an argument. "knowledge_urls" is a
        // text, not a list, to show that its value is handed on without a check.
        const JSONObject draft = object(R"({"role": "r", "description": "d", "system_prompt": "s", "knowledge_base": "kb",
            "knowledge_urls": "anything", "constraints": {"c": 1}, "work_profile": {"o": 1}, "skills": [],
            "response_language": "sv", "name": "ignored"})");
        const JSONObject body = WorkerDraftRules::buildPayload(draft, QStringLiteral("Named"), {}, QStringLiteral("active"));
        // The adjacent raw strings join into one line of JSON. "Named" has replaced "ignored", and
        // the empty "skills" list leaves no key behind. A new key in the body has to be added here
        // at its alphabetical place.
        QCOMPARE(compact(body), QStringLiteral(
            R"({"agent_type":"worker","autonomy_level":"supervised","behavior_style":"professional","constraints":{"c":1},)"
            R"("description":"d","knowledge_base":"kb","knowledge_urls":"anything","name":"Named","playbook":[],)"
            R"("response_language":"sv","role":"r","status":"active","system_prompt":"s",)"
            R"("tools":["web-search","web-browse","browser-act","in-app-chat"],"trigger_type":"manual","work_profile":{"o":1}})"));
    }

    void revisionTrigger_data()
    {
        QTest::addColumn<QByteArray>("draft");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("schedule without interval: 60") << QByteArray(R"({"trigger": {"type": "schedule"}})")
                                                      << R"({"intervalMinutes":60,"type":"schedule"})";
        // With both spellings present intervalMinutes wins, so the result is 5 and not 7.
        QTest::newRow("schedule, camel case first")
            << QByteArray(R"({"trigger": {"type": "schedule", "intervalMinutes": 5, "interval_minutes": 7}})")
            << R"({"intervalMinutes":5,"type":"schedule"})";
        // The key turns the webhook into an event. event_key and event_filter are read in snake
        // case but sent as eventKey and eventFilter.
        QTest::newRow("webhook with a key is an event")
            << QByteArray(R"({"trigger": {"type": "webhook", "event_key": "order.paid", "event_filter": {"a": 1}}})")
            << R"({"eventFilter":{"a":1},"eventKey":"order.paid","type":"event"})";
        QTest::newRow("event with the draft's key") << QByteArray(R"({"trigger_type": "event", "event_key": "k"})")
                                                    << R"({"eventKey":"k","type":"event"})";
        // An empty key counts as none, and an event without a key cannot be kept, so the trigger
        // becomes manual.
        QTest::newRow("event without a key") << QByteArray(R"({"trigger": {"type": "event", "eventKey": ""}})")
                                             << R"({"type":"manual"})";
        // A trigger that is a text and not an object has no type to read and ends up as manual.
        QTest::newRow("anything else") << QByteArray(R"({"trigger": "daily"})") << R"({"type":"manual"})";
    }
    void revisionTrigger()
    {
        QFETCH(QByteArray, draft);
        QFETCH(QString, trigger);
        QCOMPARE(compact(WorkerDraftRules::normalizedRevisionTrigger(*JSONValue::parse(draft).objectValue())), trigger);
    }

    void scopedInstruction_data()
    {
        QTest::addColumn<int>("target"); // -1: none
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("label");
        // Starts with a line break, so the sentence stands on its own line after the instruction.
        // It is expected just where one step is the target.
        const QString keep = QStringLiteral(
            "\nKeep every other pipeline step, their order, the trigger, and the worker's creation contract unchanged.");
        QTest::newRow("whole workflow") << -1 << "Check twice a day" << "Entire workflow";
        // The target counts from 0 and the wording from 1, so index 1 is "step 2" in both the
        // instruction and the label.
        QTest::newRow("a named step")
            << 1 << QStringLiteral("Change only pipeline step 2 \u201CCollect source\u201D: Check twice a day") + keep
            << QStringLiteral("Step 2 \u00B7 Collect source");
        // The name " " counts as none: the instruction has no quotation marks, and the label ends
        // after the number without the dot.
        QTest::newRow("an unnamed step") << 0 << QStringLiteral("Change only pipeline step 1: Check twice a day") + keep
                                         << "Step 1";
        // Index 5 lies beyond the two steps and is treated like no target, so the instruction is
        // sent without any limit to one step.
        QTest::newRow("outside the list") << 5 << "Check twice a day" << "Entire workflow";
    }
    void scopedInstruction()
    {
        QFETCH(int, target);
        QFETCH(QString, instruction);
        QFETCH(QString, label);
        const QList<WorkerStepDraft> steps{step("llm", " "), step("browse", "Collect source")};
        // The second branch names the optional type because std::nullopt and a plain int have no
        // common type for the conditional operator.
        const std::optional<qsizetype> chosen = target < 0 ? std::nullopt : std::optional<qsizetype>(target);
        // The blanks and the line break around the text are trimmed in each case, also when the
        // instruction is otherwise sent as it is.
        QCOMPARE(WorkerDraftRules::scopedRevisionInstruction(QStringLiteral("  Check twice a day\n"), chosen, steps),
                 instruction);
        QCOMPARE(WorkerDraftRules::revisionTargetLabel(chosen, steps), label);
    }

    void revisionRequestBody()
    {
        // "extra" is a key with no meaning to the rules and shows that unknown keys survive; the
        // empty "knowledge_base" and the filled "knowledge_urls" show how the two are treated
        // differently.
        const JSONObject draft = object(R"({"name": "old", "extra": 1, "knowledge_base": "", "knowledge_urls": ["u"],
            "trigger": {"type": "schedule"}})");
        const QList<WorkerStepDraft> steps{step("llm", "Think")};
        const JSONObject body = WorkerDraftRules::revisionRequest(draft, QStringLiteral(" New\n"), steps,
                                                                  QStringLiteral("faster"), std::nullopt, std::nullopt,
                                                                  QStringLiteral("S-1"));
        // The name is trimmed and replaces "old", the steps become the playbook, an absent
        // system_prompt is sent empty, and the trigger is normalised to 60 minutes. Knowledge is
        // repeated beside current_spec if it has content: the URLs are, the empty "knowledge_base"
        // is not. Without an agent id there is no agent_id key.
        QCOMPARE(compact(body), QStringLiteral(
            R"({"current_spec":{"extra":1,"knowledge_base":"","knowledge_urls":["u"],"name":"New",)"
            R"("playbook":[{"name":"Think","prompt":"","type":"llm"}],"system_prompt":"",)"
            R"("trigger":{"intervalMinutes":60,"type":"schedule"}},"generation_session_id":"S-1",)"
            R"("knowledge_urls":["u"],"new_instruction":"faster"})"));
        // The fifth argument is the target step, the sixth the id of the worker being edited;
        // giving the id adds agent_id to the request.
        const JSONObject editing = WorkerDraftRules::revisionRequest(draft, QStringLiteral("N"), steps, QStringLiteral("x"),
                                                                     std::nullopt, QStringLiteral("a1"), QStringLiteral("S"));
        QCOMPARE(editing.value(QStringLiteral("agent_id")).stringValue(), std::optional<QString>(QStringLiteral("a1")));
    }
};

// Runs without an application object, so a test added here must not depend on an event loop or on
// anything else that needs QCoreApplication.
QTEST_APPLESS_MAIN(TestWorkerDraftRules)
#include "tst_WorkerDraftRules.moc"
