/*
 * Checks how a team's usage reply is read: a total and a list of member rows. Structure and counts
 * are strict, so a wrong type there raises DecodeError for the whole reply, but the cost is
 * lenient and an unreadable one is simply absent. The tests go through read() and then ask the
 * total and the rows for costUsd(), and the rows for identity(), which names a row by its agent id
 * or else its handle.
 */
#include "Models/Json/JsonDecode.h"
#include "Models/Billing/TeamUsageResponse.h"

#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<double>)

namespace {
TeamUsageResponse read(const QByteArray& json)
{
    return TeamUsageResponse::fromJson(Json::parseDocument(json));
}
} // namespace

class TestTeamUsageResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void costUsd_data()
    {
        QTest::addColumn<QByteArray>("cost"); // the "cost_usd" member, or empty when missing
        QTest::addColumn<std::optional<double>>("usd");
        QTest::newRow("number") << QByteArray("0.25") << std::optional<double>(0.25);
        QTest::newRow("text") << QByteArray(R"("0.25")") << std::optional<double>(0.25);
        QTest::newRow("text with an exponent") << QByteArray(R"("2.5e-1")") << std::optional<double>(0.25);
        // The whole text must be a number. A blank before it or a unit after it makes the cost
        // absent; no partial value is taken.
        QTest::newRow("text with a blank before it") << QByteArray(R"(" 0.25")") << std::optional<double>();
        QTest::newRow("text with a unit after it") << QByteArray(R"("0.25 USD")") << std::optional<double>();
        // The decimal sign is a dot; the comma is not read as 0.25 or cut to 0.
        QTest::newRow("a decimal comma") << QByteArray(R"("0,25")") << std::optional<double>();
        QTest::newRow("empty text") << QByteArray(R"("")") << std::optional<double>();
        // A cost of the wrong type does not fail the reply, unlike tokens or calls: reading
        // succeeds and only the cost is absent.
        QTest::newRow("a flag") << QByteArray("true") << std::optional<double>();
        QTest::newRow("an object") << QByteArray(R"({"usd": 1})") << std::optional<double>();
        QTest::newRow("null") << QByteArray("null") << std::optional<double>();
        QTest::newRow("missing") << QByteArray() << std::optional<double>();
    }
    void costUsd()
    {
        QFETCH(QByteArray, cost);
        QFETCH(std::optional<double>, usd);
        // Builds the member with its leading comma, so for 0.25 the text is: , "cost_usd": 0.25.
        // It must follow another member, which is why tokens comes first in both objects below. An
        // empty cost leaves the member out altogether.
        const QByteArray member = cost.isEmpty() ? QByteArray() : QByteArray(R"(, "cost_usd": )") + cost;
        // The same member goes into the total and into a row, so both are held to the same rules.
        const auto usage = read(R"({"total": {"tokens": 10)" + member + R"(}, "members": [{"tokens": 4)" + member + "}]}");
        QCOMPARE(usage.total.costUsd(), usd);
        QCOMPARE(usage.members.at(0).costUsd(), usd);
    }

    // Strict: one row that cannot be read fails the whole reply.
    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The first row is fine and the second has its count as text; the good row is not kept.
        QTest::newRow("tokens as text") << QByteArray(R"({"total": {}, "members": [{"agent_id": "a"}, {"tokens": "12"}]})");
        QTest::newRow("calls with a fraction") << QByteArray(R"({"total": {"calls": 1.5}, "members": []})");
        QTest::newRow("a handle as a number") << QByteArray(R"({"total": {}, "members": [{"handle": 3}]})");
        // The total and the members are both required, though each may be empty.
        QTest::newRow("no total") << QByteArray(R"({"members": []})");
        QTest::newRow("no members") << QByteArray(R"({"total": {}})");
        QTest::newRow("a list") << QByteArray("[]");
    }
    void unreadable()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(DecodeError, read(json));
    }

    void rows()
    {
        const auto usage = read(R"({"total": {"tokens": 277500, "calls": 105, "cost_usd": 12.92},
            "members": [{"agent_id": "a1", "handle": "nora-growth", "role": "Research", "status": "active",
                         "tokens": 182400, "calls": 64, "cost_usd": "9.1200"},
                        {"handle": "leo-growth", "tokens": 95100, "calls": 41, "cost_usd": null}]})");
        QCOMPARE(usage.total.tokens, std::optional<qint64>(277500));
        QCOMPARE(usage.members.size(), 2);
        // This cost was sent as the text "9.1200".
        QCOMPARE(usage.members[0].costUsd(), std::optional<double>(9.12));
        // The row has both an agent id and a handle, and the agent id wins.
        QCOMPARE(usage.members[0].identity(), QStringLiteral("a1"));
        // Without an agent id the handle identifies the row.
        QCOMPARE(usage.members[1].identity(), QStringLiteral("leo-growth"));
        QVERIFY(!usage.members[1].costUsd());
    }

    // Rows without an agent id or handle never share an identity, not even with themselves.
    void anonymousRowsAreDistinct()
    {
        const auto usage = read(R"({"total": {}, "members": [{"tokens": 1}, {"tokens": 1}]})");
        // The rows are equal although their identities differ, so equality must not take
        // identity() into account.
        QCOMPARE(usage.members[0], usage.members[1]);
        QSet<QString> seen;
        // Three passes over two rows ask for six identities, and each must be new. For such a row
        // identity() gives another value on every call, so a caller that needs a lasting key has
        // to ask once and keep it.
        for (int i = 0; i < 3; ++i)
            for (const auto& row : usage.members)
                seen.insert(row.identity());
        QCOMPARE(seen.size(), 6);
    }
};

QTEST_GUILESS_MAIN(TestTeamUsageResponse)
#include "tst_TeamUsageResponse.moc"
