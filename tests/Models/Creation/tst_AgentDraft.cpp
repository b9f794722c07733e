/*
 * Feeds JSON texts through Json::parseDocument and AgentDraft::fromJson and checks which fields
 * get filled, which inputs are refused and with what message, and that an encoded draft decodes to
 * an equal one. One helper lets a DecodeError escape, for tests that expect success, and the other
 * turns it into text that can be compared. The full sample is shared by the field test and the
 * round-trip test, so an edit to it reaches both. The last tests cover two types used in a draft's
 * questions: equality and hash of an option, and how a question picks its id.
 */
#include "Models/Creation/AgentDraft.h"
#include "Models/Creation/ClarifyOption.h"

#include <QJsonDocument>
#include <QSet>
#include <QTest>

namespace {

// Has no handler, so a DecodeError leaves the calling test. Use it only where decoding is expected
// to work, and outcome() where it may fail.
AgentDraft decode(const QByteArray& json)
{
    return AgentDraft::fromJson(Json::parseDocument(json));
}

// The draft, or the text it fails with.
QString outcome(const QByteArray& json)
{
    // The decoded draft is thrown away, since only whether decoding throws matters here.
    try {
        decode(json);
    } catch (const DecodeError& e) {
        return e.text();
    }
    // strictness() compares against this exact marker, so the two texts have to change together.
    return QStringLiteral("<decodes>");
}

// A raw string leaves \n and \/ to the JSON parser, which turns them into a line break and a plain
// slash. The odd entries are there on purpose: an empty skill, an empty tool name, a number among
// the deliverables, a null in the playbook and a key the draft does not know.
const QByteArray fullDraft = R"({
  "mode": "ready", "name": "Ines", "role": "Researcher", "description": "Finds prices",
  "system_prompt": "  Keep it short.\n", "response_language": "en", "knowledge_base": "Notes",
  "knowledge_urls": ["https:\/\/example.com/a"],
  "skills": [{"name": "Scan", "description": "When asked", "content": "Do it"}, {}],
  "tools": ["web_search", ""], "constraints": ["No spam"],
  "work_profile": {"outcome": "A weekly picture", "deliverables": ["a", 1]},
  "trigger": {"type": "schedule", "intervalMinutes": 360},
  "playbook": ["free text", {"type": "llm"}, null, 7],
  "questions": [{"key": "tone", "question": "Which tone?", "multiSelect": false,
                 "options": [{"label": "Brief", "value": "brief", "hint": "short"}, {}]}],
  "error": "none",
  "unknown_key": {"anything": true}
})";

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills a table
// first, and the slot of the same name without that ending then runs once for each row.
class TestAgentDraft : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyFieldIsRead()
    {
        const AgentDraft d = decode(fullDraft);
        QCOMPARE(d.mode, std::optional(QStringLiteral("ready")));
        QCOMPARE(d.systemPrompt, std::optional(QStringLiteral("  Keep it short.\n"))); // not trimmed
        QCOMPARE(d.responseLanguage, std::optional(QStringLiteral("en")));
        QCOMPARE(d.knowledgeUrls, std::optional(QStringList{QStringLiteral("https://example.com/a")}));
        QCOMPARE(d.skills->size(), 2);
        QVERIFY(d.skills->at(0).isComplete());
        // An empty object is still a skill and keeps its place in the list; it merely fails
        // isComplete(). Filtering is left to whoever shows the skills.
        QVERIFY(!d.skills->at(1).isComplete());
        // The empty name stays in the list, so the decoder does not drop blank entries.
        QCOMPARE(d.tools, std::optional(QStringList{QStringLiteral("web_search"), QString()}));
        // The work profile is kept as a free JSON value, which is why its deliverables may mix a
        // text and a number while a list such as tools may not.
        QVERIFY(d.workProfile->objectValue());
        QCOMPARE(d.trigger->type, std::optional(QStringLiteral("schedule")));
        QCOMPARE(d.trigger->intervalMinutes, std::optional<qint64>(360));
        QCOMPARE(d.playbook->size(), 4);
        // A null inside the playbook keeps its slot, so the number 7 stays at index 3. This
        // differs from a null given for a whole key, which reads as absent.
        QVERIFY(d.playbook->at(2).isNull());
        QCOMPARE(d.questions->at(0).options->at(0).hint, std::optional(QStringLiteral("short")));
        QCOMPARE(d.questions->at(0).multiSelect, std::optional(false));
        // A text under "error" is plain data and does not make decoding fail.
        QCOMPARE(d.error, std::optional(QStringLiteral("none")));
    }

    void emptyObjectHasNothing()
    {
        const AgentDraft d = decode("{}");
        QCOMPARE(d, AgentDraft());
        QVERIFY(d.displaySteps().isEmpty());
    }

    // Strict decoding: a value of another type anywhere fails the whole draft; missing
    // keys and nulls are absent.
    void strictness_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("nulls everywhere")
            << QByteArray(R"({"mode":null,"name":null,"skills":null,"trigger":null,"playbook":null,"work_profile":null,
                "questions":null,"knowledge_urls":null,"error":null})")
            << true;
        // Decodes because the key is not read at all. What the trigger then holds is checked in
        // aTriggerWithTheWrongKeyHasNeitherField().
        QTest::newRow("trigger with snake_case interval")
            << QByteArray(R"({"trigger":{"interval_minutes":60}})") << true;
        // A number counts as whole by its value, not by how it is written: 60.0 passes as 60,
        // while 1.5 below is refused.
        QTest::newRow("interval as a whole double") << QByteArray(R"({"trigger":{"intervalMinutes":60.0}})") << true;
        QTest::newRow("interval as text") << QByteArray(R"({"trigger":{"intervalMinutes":"60"}})") << false;
        QTest::newRow("fractional interval") << QByteArray(R"({"trigger":{"intervalMinutes":1.5}})") << false;
        // 1e20 is a whole number, but a qint64 ends near 9.22e18, so it has to be refused and not
        // cut down to fit.
        QTest::newRow("interval beyond 64 bits") << QByteArray(R"({"trigger":{"intervalMinutes":1e20}})") << false;
        QTest::newRow("trigger that is a text") << QByteArray(R"({"trigger":"manual"})") << false;
        QTest::newRow("trigger type as a number") << QByteArray(R"({"trigger":{"type":1}})") << false;
        QTest::newRow("skill name as a number") << QByteArray(R"({"skills":[{"name":5}]})") << false;
        QTest::newRow("skill that is a text") << QByteArray(R"({"skills":["Scan"]})") << false;
        // The first option is valid, yet the 3 after it fails the draft: a bad element is not
        // skipped, even two lists deep.
        QTest::newRow("options of an object and a number")
            << QByteArray(R"({"questions":[{"options":[{"label":"A"},3]}]})") << false;
        QTest::newRow("multiSelect as text") << QByteArray(R"({"questions":[{"multiSelect":"yes"}]})") << false;
        QTest::newRow("multiSelect as a number") << QByteArray(R"({"questions":[{"multiSelect":1}]})") << false;
        // The text would be refused if this key were read as the flag, so success shows that the
        // key is ignored.
        QTest::newRow("snake_case multi_select is not read") << QByteArray(R"({"questions":[{"multi_select":"x"}]})")
                                                              << true;
        QTest::newRow("question key as a number") << QByteArray(R"({"questions":[{"key":1}]})") << false;
        QTest::newRow("option hint as a list") << QByteArray(R"({"questions":[{"options":[{"hint":[]}]}]})") << false;
        QTest::newRow("tools with a number") << QByteArray(R"({"tools":["a",2]})") << false;
        QTest::newRow("tools as a text") << QByteArray(R"({"tools":"a"})") << false;
        // Null means absent only as the value of a key. As an element of a string list it is a
        // value of the wrong type.
        QTest::newRow("constraints with null") << QByteArray(R"({"constraints":["a",null]})") << false;
        QTest::newRow("knowledge urls as an object") << QByteArray(R"({"knowledge_urls":{}})") << false;
        QTest::newRow("mode as a number") << QByteArray(R"({"mode":2})") << false;
        QTest::newRow("name as a flag") << QByteArray(R"({"name":true})") << false;
        QTest::newRow("system prompt as an object") << QByteArray(R"({"system_prompt":{}})") << false;
        QTest::newRow("error as a number") << QByteArray(R"({"error":500})") << false;
        // Same method as for multi_select: a number would fail as a system prompt, so decoding
        // works only if the key is not read.
        QTest::newRow("camelCase systemPrompt is not read") << QByteArray(R"({"systemPrompt":5})") << true;
        QTest::newRow("work profile of any kind") << QByteArray(R"({"work_profile":[1,"a"]})") << true;
        // Elements of any JSON kind pass, but the playbook itself has to be an array, as the next
        // row shows.
        QTest::newRow("playbook of any values") << QByteArray(R"({"playbook":[1,"a",{},[],true]})") << true;
        QTest::newRow("playbook that is an object") << QByteArray(R"({"playbook":{}})") << false;
        // The mode has to be a text, but its content is not checked against a list of known modes.
        QTest::newRow("unknown mode") << QByteArray(R"({"mode":"exploded"})") << true;
        QTest::newRow("not an object") << QByteArray("[]") << false;
    }
    void strictness()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        // On a mismatch QVERIFY2 prints this result: the decoder's message if the draft was
        // refused, or the marker if it was wrongly accepted.
        const QString result = outcome(json);
        QVERIFY2((result == QLatin1String("<decodes>")) == decodes, qPrintable(result));
    }

    void aTriggerWithTheWrongKeyHasNeitherField()
    {
        const AgentDraft d = decode(R"({"trigger":{"interval_minutes":60}})");
        QVERIFY(d.trigger);
        // The trigger is present but equal to a default one: the 60 under the unread key leaves no
        // trace.
        QCOMPARE(*d.trigger, AgentTrigger());
    }

    // The texts are compared word for word. A nested failure names the inner record, here the
    // trigger, and not the draft around it, and keys appear as they are spelled in the JSON.
    void failuresNameTheRecordAndKey()
    {
        QCOMPARE(outcome(R"({"trigger":{"intervalMinutes":"60"}})"),
                 QStringLiteral("Expected a whole number for key \"intervalMinutes\" of a trigger."));
        QCOMPARE(outcome(R"({"tools":["a",2]})"),
                 QStringLiteral("Expected an array of strings for key \"tools\" of an employee draft."));
    }

    // Encoding writes what was read: decoding it again gives the same draft.
    void encodingRoundTrips()
    {
        const AgentDraft d = decode(fullDraft);
        const QByteArray encoded = QJsonDocument(d.toJson()).toJson(QJsonDocument::Compact);
        QCOMPARE(decode(encoded), d);
        // The unknown key is lost on reading, so encoding gives back an equal draft but not the
        // original text.
        QVERIFY(!d.toJson().contains(QLatin1String("unknown_key")));
        // Absent fields are left out and not written as null, so a default draft encodes to an
        // object without keys.
        QCOMPARE(AgentDraft().toJson(), QJsonObject());
    }

    // The three fields decide equality and the hash; absent differs from empty.
    void optionsAreIdentities()
    {
        const ClarifyOption a{QStringLiteral("Brief"), QStringLiteral("brief"), std::nullopt};
        const ClarifyOption same{QStringLiteral("Brief"), QStringLiteral("brief"), std::nullopt};
        // The optional holds a string here, though an empty one, so it is not equal to
        // std::nullopt.
        const ClarifyOption emptyHint{QStringLiteral("Brief"), QStringLiteral("brief"), QString()};
        const ClarifyOption otherValue{QStringLiteral("Brief"), QStringLiteral("short"), std::nullopt};
        QCOMPARE(a, same);
        QCOMPARE(qHash(a), qHash(same));
        QVERIFY(!(a == emptyHint));
        QVERIFY(!(a == otherValue));
        const QSet<ClarifyOption> set{a, same, emptyHint, otherValue};
        // Four go in and "same" merges with "a", which leaves three. This needs both the equality
        // and the hash to agree.
        QCOMPARE(set.size(), 3);
    }

    void questionIdentity_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::newRow("key first") << QByteArray(R"({"key":"tone","question":"Which tone?"})") << "tone";
        QTest::newRow("question without key") << QByteArray(R"({"question":"Which tone?"})") << "Which tone?";
        // The question text is used only when the key is absent; a key that is present but empty
        // still gives the id, here "".
        QTest::newRow("an empty key still wins") << QByteArray(R"({"key":"","question":"Which tone?"})") << "";
        QTest::newRow("neither") << QByteArray(R"({"options":[]})") << "";
    }
    void questionIdentity()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QCOMPARE(ClarifyQuestion::fromJson(Json::parseDocument(json)).id(), id);
    }
};

// Creates a QCoreApplication without any GUI. The moc file included below is needed because a
// class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestAgentDraft)
#include "tst_AgentDraft.moc"
