/*
 * Checks decoding of Agent, PlaybookStep and AgentsListResponse, the label a playbook step gets,
 * and how agents compare and change. The data-driven slots feed JSON through parse() into
 * fromJson() and compare the result, or expect a DecodeError. The last test decodes several agents
 * in one reply and then changes one through its setters, to show that storage shared between
 * agents never becomes visible to callers. Each slot builds its own input, so their order does not
 * matter.
 */
#include "Models/Agents/Agent.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Models/Json/JsonDecode.h"

#include <QTest>

namespace {
QJsonValue parse(const QByteArray& json)
{
    return Json::parseDocument(json);
}

// Repeats a unit that may span several code units, as the accent rows need: "e" plus a combining
// accent repeated 97 times gives 194 code units but 97 characters. A count of zero or less gives
// an empty string.
QString repeat(const QString& unit, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}
} // namespace

class TestAgent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        // Besides the known keys, this text holds tools of mixed kinds (an object, a number and
        // null) and an extra key, system_prompt; neither may stop the decoding. Playbook elements
        // are held to stricter rules, as the last two rows show.
        const QByteArray full = R"({"id":"a1","name":"Ada","description":"Support","avatar_url":"/x.png",
            "agent_type":"employee","is_employer":true,"is_orchestrator":false,"preset_kind":"model_chat",
            "status":"active","pinned":true,"agent_group":"Growth","response_language":"en","behavior_style":"warm",
            "voice_id":"v","openai_voice":"alloy","llm_model":"gpt","resolved_llm_model":"gpt-1",
            "playbook":["a",{"title":"b"}],"tools":[{"name":"email"},3,null],"system_prompt":"ignored"})";
        QTest::newRow("every member") << full << true;
        QTest::newRow("only id and name") << QByteArray(R"({"id":"a1","name":"Ada"})") << true;
        // Null on an optional member has to decode like a missing key, for a text as well as for a
        // list.
        QTest::newRow("null members are absent") << QByteArray(R"({"id":"a1","name":"Ada","status":null,"playbook":null})") << true;
        QTest::newRow("id as number fails") << QByteArray(R"({"id":1,"name":"Ada"})") << false;
        QTest::newRow("missing name fails") << QByteArray(R"({"id":"a1"})") << false;
        // The number 1 is not taken as true, and the next row shows the same for the text "true":
        // flags are not converted from other kinds.
        QTest::newRow("pinned as number fails") << QByteArray(R"({"id":"a1","name":"Ada","pinned":1})") << false;
        QTest::newRow("flag as string fails") << QByteArray(R"({"id":"a1","name":"Ada","is_orchestrator":"true"})") << false;
        QTest::newRow("text as number fails") << QByteArray(R"({"id":"a1","name":"Ada","llm_model":4})") << false;
        QTest::newRow("tools as object fails") << QByteArray(R"({"id":"a1","name":"Ada","tools":{"a":1}})") << false;
        // A name of the wrong kind must fail the agent; it is not skipped in favour of title or
        // the other label keys.
        QTest::newRow("playbook step name as number fails")
            << QByteArray(R"({"id":"a1","name":"Ada","playbook":[{"name":5}]})") << false;
        QTest::newRow("playbook step as number fails") << QByteArray(R"({"id":"a1","name":"Ada","playbook":[3]})") << false;
    }
    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        try {
            const Agent a = Agent::fromJson(parse(json));
            QVERIFY2(decodes, "decoded although it should fail");
            // Only the id is checked, since this test is about which inputs decode;
            // everyKeyIsRead() compares the other members.
            QCOMPARE(a.id, QStringLiteral("a1"));
        } catch (const DecodeError& e) {
            QVERIFY2(!decodes, qPrintable(e.text()));
        }
    }

    void everyKeyIsRead()
    {
        // The texts all differ from one another, so a getter that returned another key's text
        // would be noticed.
        const Agent a = Agent::fromJson(parse(R"({"id":"a1","name":"Ada","description":"d","avatar_url":"u",
            "agent_type":"worker","is_employer":false,"is_orchestrator":true,"preset_kind":"p","status":"s",
            "pinned":false,"agent_group":"g","response_language":"l","behavior_style":"b","voice_id":"v",
            "openai_voice":"o","llm_model":"m","resolved_llm_model":"r","playbook":[],"tools":[]})"));
        QCOMPARE(a.description, QStringLiteral("d"));
        QCOMPARE(a.avatarUrl, QStringLiteral("u"));
        QCOMPARE(a.agentType(), QStringLiteral("worker"));
        QCOMPARE(a.isEmployer(), false);
        QCOMPARE(a.isOrchestrator(), true);
        QCOMPARE(a.presetKind(), QStringLiteral("p"));
        QCOMPARE(a.status(), QStringLiteral("s"));
        QCOMPARE(a.pinned(), false);
        QCOMPARE(a.agentGroup(), QStringLiteral("g"));
        QCOMPARE(a.responseLanguage(), QStringLiteral("l"));
        QCOMPARE(a.behaviorStyle(), QStringLiteral("b"));
        QCOMPARE(a.voiceId(), QStringLiteral("v"));
        QCOMPARE(a.openaiVoice(), QStringLiteral("o"));
        QCOMPARE(a.llmModel(), QStringLiteral("m"));
        QCOMPARE(a.resolvedLlmModel(), QStringLiteral("r"));
        // An empty list must stay present instead of turning into an absent one. The presence test
        // comes first because && then keeps the optional from being read while empty.
        QVERIFY(a.playbook() && a.playbook()->isEmpty());
        QVERIFY(a.tools() && a.tools()->isEmpty());
    }

    void playbookLabels_data()
    {
        QTest::addColumn<QString>("step"); // one JSON element
        QTest::addColumn<QString>("label"); // "<none>" when absent
        // The two lengths sit on either side of the limit: 96 characters still fit, 97 do not.
        const QString p96 = repeat(QStringLiteral("a"), 96);
        const QString p97 = repeat(QStringLiteral("a"), 97);
        // "e" + combining acute: one user-perceived character, two code units.
        const QString e = QStringLiteral("e\u0301");
        // The step is itself JSON text, so a string element keeps its inner quotes; without them
        // the parser would not see a string.
        QTest::newRow("string element") << R"("Collect sources")" << "Collect sources";
        // Empty text counts as no label, so the name stays absent instead of becoming an empty
        // string.
        QTest::newRow("empty string element") << R"("")" << "<none>";
        // Here the first key is present but empty, and the search goes on to the next: name "" is
        // passed over and title gives "Review".
        QTest::newRow("empty name falls to title") << R"({"name":"","title":"Review"})" << "Review";
        QTest::newRow("name wins over title") << R"({"name":"N","title":"T"})" << "N";
        QTest::newRow("only type") << R"({"type":"email"})" << "email";
        QTest::newRow("empty object") << "{}" << "<none>";
        QTest::newRow("prompt of 96 stays whole") << QStringLiteral(R"({"prompt":"%1"})").arg(p96) << p96;
        // The cut keeps 96 characters and adds an ellipsis (U+2026), so the 97-character prompt
        // yields a label that is again 97 characters long.
        QTest::newRow("prompt of 97 is cut") << QStringLiteral(R"({"prompt":"%1"})").arg(p97) << p96 + QChar(0x2026);
        // The input has 97 characters in 194 code units. The label keeps 96 whole characters, 192
        // code units, plus the ellipsis; a cut at 96 code units would leave only 48 characters.
        QTest::newRow("cut counts characters, not code units")
            << QStringLiteral(R"({"prompt":"%1"})").arg(repeat(e, 97)) << repeat(e, 96) + QChar(0x2026);
        // These 192 code units are only 96 characters, so nothing is cut. A limit on code units
        // would fail this row.
        QTest::newRow("96 combined characters stay whole")
            << QStringLiteral(R"({"prompt":"%1"})").arg(repeat(e, 96)) << repeat(e, 96);
        // The limit belongs to prompt alone: the same 97 characters under title come back whole.
        QTest::newRow("long title is never cut") << QStringLiteral(R"({"title":"%1"})").arg(p97) << p97;
    }
    void playbookLabels()
    {
        QFETCH(QString, step);
        QFETCH(QString, label);
        // Each step is parsed as a document of its own, so the parser has to accept a bare string
        // at the top level too.
        const PlaybookStep s = PlaybookStep::fromJson(parse(step.toUtf8()));
        QCOMPARE(s.name.value_or(QStringLiteral("<none>")), label);
    }

    void equality_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("identical") << QByteArray(R"({"id":"1","name":"Ada"})") << QByteArray(R"({"id":"1","name":"Ada"})") << true;
        // The same visible name in two spellings: C3 A9 is one code point, while 65 CC 81 is "e"
        // followed by a combining accent. Plain literals are used because a raw string would not
        // turn \x into bytes. Comparing QStrings with == would call the two different.
        QTest::newRow("canonically equivalent names")
            << QByteArray("{\"id\":\"1\",\"name\":\"Ren\xC3\xA9\"}") << QByteArray("{\"id\":\"1\",\"name\":\"Rene\xCC\x81\"}") << true;
        QTest::newRow("absent flag against false")
            << QByteArray(R"({"id":"1","name":"Ada"})") << QByteArray(R"({"id":"1","name":"Ada","pinned":false})") << false;
        QTest::newRow("tools in another order")
            << QByteArray(R"({"id":"1","name":"Ada","tools":[1,2]})") << QByteArray(R"({"id":"1","name":"Ada","tools":[2,1]})") << false;
        // Both prompts have 99 characters and differ only in the last three. Each is cut to 96
        // times "a" plus the ellipsis, so the steps, and with them the agents, compare equal.
        QTest::newRow("prompts that cut to the same label")
            << QByteArray("{\"id\":\"1\",\"name\":\"A\",\"playbook\":[{\"prompt\":\"" + QByteArray(96, 'a') + "xyz\"}]}")
            << QByteArray("{\"id\":\"1\",\"name\":\"A\",\"playbook\":[{\"prompt\":\"" + QByteArray(96, 'a') + "qrs\"}]}") << true;
        // An absent list and an empty one are different states, just as an absent flag differs
        // from false above.
        QTest::newRow("absent playbook against empty")
            << QByteArray(R"({"id":"1","name":"Ada"})") << QByteArray(R"({"id":"1","name":"Ada","playbook":[]})") << false;
    }
    void equality()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        QCOMPARE(Agent::fromJson(parse(a)) == Agent::fromJson(parse(b)), equal);
    }

    // Agents of one reply that hold the same profile share one record; each still reads
    // exactly what was sent (a text spelled another way is not traded for one that merely
    // reads alike), and a change to one agent leaves every other as it was.
    void alikeAgentsStayTheirOwn()
    {
        // The four agents differ in chosen ways: a and b have the same profile, c only spells the
        // accent with a combining mark, and d adds a playbook. Matching that is too loose would
        // show up as c reading a's spelling or as a reading d's playbook.
        const QByteArray json = "{\"agents\": ["
                                "{\"id\":\"a\",\"name\":\"Ann\",\"agent_type\":\"employee\",\"status\":\"active\","
                                "\"agent_group\":\"Caf\xC3\xA9\"},"
                                "{\"id\":\"b\",\"name\":\"Bob\",\"agent_type\":\"employee\",\"status\":\"active\","
                                "\"agent_group\":\"Caf\xC3\xA9\"},"
                                "{\"id\":\"c\",\"name\":\"Cem\",\"agent_type\":\"employee\",\"status\":\"active\","
                                "\"agent_group\":\"Cafe\xCC\x81\"},"
                                "{\"id\":\"d\",\"name\":\"Dan\",\"agent_type\":\"employee\",\"status\":\"active\","
                                "\"agent_group\":\"Caf\xC3\xA9\",\"playbook\":[\"Greet\"]}]}";
        AgentsListResponse reply = AgentsListResponse::fromJson(parse(json));
        QCOMPARE(reply.agents.size(), 4);
        // QString compares code units, so these two are unequal (4 against 5 units), although both
        // read the same on screen. That is what lets the checks below detect a swapped spelling.
        const QString composed = QString::fromUtf8("Caf\xC3\xA9");
        const QString decomposed = QString::fromUtf8("Cafe\xCC\x81");
        QCOMPARE(reply.agents[0].agentGroup(), std::optional(composed));
        QCOMPARE(reply.agents[1].agentGroup(), std::optional(composed));
        QCOMPARE(reply.agents[2].agentGroup(), std::optional(decomposed));
        QCOMPARE(reply.agents[3].playbook()->size(), 1);
        QVERIFY(!reply.agents[0].playbook());

        // A reference, so the setters work on the agent inside the list; a copy would leave the
        // reply untouched and prove nothing about its neighbours.
        Agent& bob = reply.agents[1];
        bob.setStatus(QStringLiteral("archived"));
        bob.setAgentGroup(QStringLiteral("Sales"));
        QCOMPARE(bob.status(), std::optional<QString>(QStringLiteral("archived")));
        QCOMPARE(bob.agentGroup(), std::optional<QString>(QStringLiteral("Sales")));
        // Agent 0 had the same profile as the changed one, so it is the first to show a write that
        // went into shared storage. Agents 2 and 3 cover profiles that match only in part.
        for (const int other : {0, 2, 3}) {
            QCOMPARE(reply.agents[other].status(), std::optional<QString>(QStringLiteral("active")));
            QCOMPARE(reply.agents[other].agentType(), std::optional<QString>(QStringLiteral("employee")));
        }
        QCOMPARE(reply.agents[0].agentGroup(), std::optional(composed));

        // A copy changed later is its own too.
        Agent copy = reply.agents[0];
        // The source never had a pinned value, so a write that leaked through the copy would make
        // the flag present there.
        copy.setPinned(true);
        QCOMPARE(copy.pinned(), std::optional(true));
        QVERIFY(!reply.agents[0].pinned());
        QVERIFY(!(copy == reply.agents[0]));
    }
};

// The main() made here runs without a display, and the moc include below supplies the meta-object
// of the class declared above.
QTEST_GUILESS_MAIN(TestAgent)
#include "tst_Agent.moc"
