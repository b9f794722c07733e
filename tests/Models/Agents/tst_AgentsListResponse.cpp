/*
 * Checks how a reply listing agents is decoded: the agents themselves, the two maps of unread
 * counts and the activity map. The table in decoding_data() covers which replies are accepted and
 * which maps end up present, while valuesAreKept() looks at the contents of the maps. A failing
 * row has to throw a DecodeError, because one bad element rejects the entire reply.
 */
#include "Models/Agents/AgentsListResponse.h"
#include "Models/Json/JsonDecode.h"

#include <QTest>

class TestAgentsListResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QStringList>("agentIds");
        QTest::addColumn<bool>("hasUnread");
        QTest::addColumn<bool>("hasTeamUnread");
        // Only the agents list is required: it may be empty, but it must be there and be an array,
        // as the next two rows show.
        QTest::newRow("empty list") << QByteArray(R"({"agents":[]})") << true << QStringList{} << false << false;
        QTest::newRow("missing agents fails") << QByteArray(R"({"unread":{}})") << false << QStringList{} << false << false;
        QTest::newRow("agents not a list fails") << QByteArray(R"({"agents":{}})") << false << QStringList{} << false << false;
        // The agents are read all or nothing: no employee is silently left out.
        QTest::newRow("one malformed agent fails the reply")
            << QByteArray(R"({"agents":[{"id":"a","name":"A"},{"id":"b","name":"B","pinned":1},{"id":"c","name":"C"}]})")
            << false << QStringList{} << false << false;
        // The two unread maps use separate keys, and each sets its own presence flag.
        QTest::newRow("counts read")
            << QByteArray(R"({"agents":[{"id":"a","name":"A"}],"unread":{"a":2},"orchestratorUnread":{"growth":3}})")
            << true << QStringList{"a"} << true << true;
        // The key has to be spelled orchestratorUnread. The other spelling is treated as unknown:
        // the reply still decodes and the map stays absent.
        QTest::newRow("snake-case team counts are not read")
            << QByteArray(R"({"agents":[],"orchestrator_unread":{"growth":3}})") << true << QStringList{} << false << false;
        QTest::newRow("null maps are absent")
            << QByteArray(R"({"agents":[],"unread":null,"activity":null})") << true << QStringList{} << false << false;
        QTest::newRow("count as text fails") << QByteArray(R"({"agents":[],"unread":{"a":"2"}})") << false << QStringList{}
                                             << false << false;
        // Counts must be whole: 2.5 is refused instead of being cut to 2.
        QTest::newRow("fractional count fails") << QByteArray(R"({"agents":[],"unread":{"a":2.5}})") << false
                                                << QStringList{} << false << false;
        // The fault sits two levels down, in one entry of the activity map, and still fails the
        // whole reply.
        QTest::newRow("activity with a number fails")
            << QByteArray(R"({"agents":[],"activity":{"a":{"last_message_at":5}}})") << false << QStringList{} << false << false;
    }
    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(QStringList, agentIds);
        QFETCH(bool, hasUnread);
        QFETCH(bool, hasTeamUnread);
        try {
            const auto r = AgentsListResponse::fromJson(Json::parseDocument(json));
            QVERIFY2(decodes, "decoded although it should fail");
            QStringList ids;
            for (const auto& a : r.agents)
                ids << a.id;
            // Comparing the ids as a list checks number and order of the agents together.
            QCOMPARE(ids, agentIds);
            QCOMPARE(r.unread.has_value(), hasUnread);
            QCOMPARE(r.orchestratorUnread.has_value(), hasTeamUnread);
        } catch (const DecodeError& e) {
            QVERIFY2(!decodes, qPrintable(e.text()));
        }
    }

    void valuesAreKept()
    {
        const auto r = AgentsListResponse::fromJson(Json::parseDocument(
            R"({"agents":[{"id":"a","name":"A"}],"unread":{"a":2},"orchestratorUnread":{"growth":3},
                "activity":{"a":{"last_message_at":"2025-03-14T09:41:27Z","next_run_at":null}}})"));
        // The maps are read without a presence check, so the input above has to contain all three.
        // The counts 2 and 3 differ from 0, which value() would return for a missing key.
        QCOMPARE(r.unread->value(QStringLiteral("a")), 2);
        QCOMPARE(r.orchestratorUnread->value(QStringLiteral("growth")), 3);
        const AgentActivity activity = r.activity->value(QStringLiteral("a"));
        QCOMPARE(activity.lastMessageAt, QStringLiteral("2025-03-14T09:41:27Z"));
        // A null next_run_at decodes as absent, while its neighbour last_message_at keeps its text
        // exactly.
        QVERIFY(!activity.nextRunAt);
    }
};

QTEST_GUILESS_MAIN(TestAgentsListResponse)
#include "tst_AgentsListResponse.moc"
