/*
 * Decodes plan JSON from raw literals through `decoded`, then checks the texts and counts that
 * plan items derive from their own members. Decoding is forgiving inside the reply: a null kind,
 * an unreadable target or a plan of the wrong type gives a default or an absent value, while the
 * reply itself must be an object. Table tests pair a slot with its `_data` slot, which QtTest runs
 * first to supply the rows.
 */
#include "Decoded.h"
#include "Models/Goals/GoalWorkPlan.h"

#include <QJsonDocument>
#include <QTest>

// The plan of work and its state, read member by member; who does a step, and how many
// steps bring somebody new on board.
class TestGoalWorkPlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemDefaults()
    {
        const auto item = decoded<GoalWorkPlanItem>(QStringLiteral(R"({"objective":"Ship it","assignee_kind":null})"));
        QVERIFY(item);
        QCOMPARE(item->objective, QStringLiteral("Ship it"));
        // A null kind falls back to "agent". The label was not sent and reads as empty, so the
        // line has no name to show and says "someone".
        QCOMPARE(item->assigneeKind, QStringLiteral("agent"));
        QCOMPARE(item->assigneeLabel, QString());
        QCOMPARE(item->assigneeLine(), QStringLiteral("someone"));
    }

    void assigneeLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("paying");
        QTest::newRow("agent") << "agent" << "Mira" << "Mira" << false;
        QTest::newRow("team") << "team" << "Sales" << "team Sales" << false;
        QTest::newRow("hire") << "hire" << "Copywriter" << "hire Copywriter" << true;
        QTest::newRow("playbook") << "playbook" << "Copywriter" << "hire Copywriter from the catalogue" << true;
        // Without a label, "someone" stands in for the name inside the sentence; the rest of the
        // sentence stays.
        QTest::newRow("playbook, no label") << "playbook" << "" << "hire someone from the catalogue" << true;
        QTest::newRow("build") << "build" << "SEO writer" << "build a specialist: SEO writer" << true;
        // Kinds are matched exactly: "Team" is not "team", so the line has no prefix and is the
        // bare label.
        QTest::newRow("letter case counts") << "Team" << "Sales" << "Sales" << false;
        QTest::newRow("unknown kind") << "robot" << "" << "someone" << false;
    }
    void assigneeLine()
    {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        QFETCH(QString, line);
        QFETCH(bool, paying);
        GoalWorkPlanItem item;
        item.assigneeKind = kind;
        item.assigneeLabel = label;
        QCOMPARE(item.assigneeLine(), line);
        QCOMPARE(item.bringsSomebodyNew(), paying);
    }

    void metricTarget_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("target");
        QTest::newRow("text") << R"("12.5")" << true << 12.5;
        QTest::newRow("number") << "3" << true << 3.0;
        QTest::newRow("text with a unit") << R"("12 units")" << false << 0.0;
        QTest::newRow("leading space") << R"(" 12")" << false << 0.0;
        QTest::newRow("a flag") << "true" << false << 0.0;
    }
    void metricTarget()
    {
        QFETCH(QString, value);
        QFETCH(bool, present);
        QFETCH(double, target);
        const auto item = decoded<GoalWorkPlanItem>(QStringLiteral(R"({"metric_target":%1})").arg(value));
        // A target that cannot be read does not fail the item; it decodes with metricTarget
        // absent.
        QVERIFY(item);
        QCOMPARE(item->metricTarget.has_value(), present);
        if (present)
            QCOMPARE(*item->metricTarget, target);
    }

    // One element that is not an object empties the steps; a missing status is "waiting".
    void planReadWhole()
    {
        const auto plan = decoded<GoalWorkPlan>(QStringLiteral(R"({"items":[{"objective":"a"},"b",{"objective":"c"}]})"));
        QVERIFY(plan);
        QCOMPARE(plan->status, QStringLiteral("waiting"));
        QVERIFY(plan->items.isEmpty());
        // An unknown kind such as "x" does not make a step unreadable, so both steps stay.
        const auto kept = decoded<GoalWorkPlan>(
            QStringLiteral(R"({"status":"proposed","items":[{"objective":"a"},{"objective":"b","assignee_kind":"x"}]})"));
        QVERIFY(kept);
        QCOMPARE(kept->items.size(), 2);
        QVERIFY(kept->isOpenProposal());
    }

    void payingItems()
    {
        GoalWorkPlan plan;
        for (const char* kind : {"agent", "hire", "playbook", "build", "team"}) {
            GoalWorkPlanItem item;
            item.assigneeKind = QLatin1String(kind);
            plan.items.append(item);
        }
        // Hire, playbook and build count, agent and team do not: the same split as the paying
        // column of assigneeLine_data.
        QCOMPARE(plan.payingItems(), 3);
    }

    // A plan that is not an object is absent, a cooling that is not a flag is false, and a
    // reply that is not an object fails.
    void state()
    {
        const auto state = decoded<GoalWorkPlanState>(QStringLiteral(R"({"plan":"none","cooling":"yes"})"));
        QVERIFY(state);
        QVERIFY(!state->plan);
        QVERIFY(!state->cooling);
        QVERIFY(!decoded<GoalWorkPlanState>(QStringLiteral(R"([{"cooling":true}])")));
        const auto full = decoded<GoalWorkPlanState>(QStringLiteral(
            R"({"decision_mode":"owner","cooling":true,"plan":{"status":"proposed","items":[{"objective":"a","metric_key":"orders"}]}})"));
        QVERIFY(full);
        // A member set above that operator== compares but toJson leaves out would make the second
        // reading differ from the first.
        QCOMPARE(decoded<GoalWorkPlanState>(QJsonDocument(full->toJson()).toJson()), full);
    }
};

QTEST_GUILESS_MAIN(TestGoalWorkPlan)
#include "tst_GoalWorkPlan.moc"
