/*
 * Checks how a listed goal is read from JSON, what it is called and how it is written back.
 * Whether a goal is dropped shows only in the list around it, so those rows go through
 * GoalListResponse, while the label rows call GoalListItem directly. In the rows here a null
 * optional member counts as missing, but one of the wrong type costs the whole goal.
 */
#include "Models/Goals/GoalListItem.h"
#include "Models/Goals/GoalListResponse.h"
#include "Models/Json/JsonDecode.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that does not parse gives an empty object and no error, so a typo in a row shows up as
// missing goals or an empty label.
QJsonObject object(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

// A listed goal: which goals a list keeps, and the title the memory panel gives them.
class TestGoalListItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One goal between two readable ones: the list keeps it or drops only it.
    void listKeepsOrDrops_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<bool>("kept");
        // QTest turns a plain literal into a QString when it is streamed, so it fits the QString
        // column.
        QTest::newRow("missing id") << R"({"objective":"Grow"})" << false;
        QTest::newRow("null id") << R"({"id":null})" << false;
        QTest::newRow("string target") << R"({"id":"m","target":"10"})" << false;
        QTest::newRow("fractional version") << R"({"id":"m","version":1.5})" << false;
        // A pending review that is present needs a string run_id. Without one the failure reaches
        // the goal around it, instead of leaving just the review unset.
        QTest::newRow("pending review without run id") << R"({"id":"m","pending_review":{"acceptance_status":"pending"}})"
                                                       << false;
        QTest::newRow("pending review with a numeric run id") << R"({"id":"m","pending_review":{"run_id":7}})" << false;
        QTest::newRow("null pending review") << R"({"id":"m","pending_review":null})" << true;
        QTest::newRow("null members") << R"({"id":"m","title":null,"target":null,"version":null})" << true;
        // JSON has a single number type, so 2.0 is the whole number 2 and passes, while 1.5 above
        // does not.
        QTest::newRow("whole version as 2.0") << R"({"id":"m","version":2.0})" << true;
    }
    void listKeepsOrDrops()
    {
        QFETCH(QString, goal);
        QFETCH(bool, kept);
        const auto reply = GoalListResponse::fromJson(object(R"({"goals":[{"id":"a"},)" + goal + R"(,{"id":"z"}]})"));
        QStringList ids;
        for (const GoalListItem& g : reply.goals)
            ids << g.id;
        // Finding z after a dropped goal shows that reading goes on past it.
        QCOMPARE(ids, kept ? QStringList({"a", "m", "z"}) : QStringList({"a", "z"}));
        // QCOMPARE returns on a mismatch, so index 1 exists here and is m.
        if (kept)
            QVERIFY(!reply.goals[1].pendingReview);
    }

    // What the goal is called: the first of title, objective, summary and name that is
    // more than spaces and tabs.
    void label_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("label");
        QTest::newRow("blank title, padded objective")
            << R"({"id":"g","title":"   ","objective":"  Grow sales  "})" << "Grow sales";
        QTest::newRow("title first") << R"({"id":"g","title":"Sales","objective":"Grow sales"})" << "Sales";
        // The doubled backslashes leave the escapes to the JSON parser, which makes the real
        // characters of them. The title is then blank, and the summary loses its tab and no-break
        // space at the ends.
        QTest::newRow("tabs and no-break spaces are blank")
            << "{\"id\":\"g\",\"title\":\"\\t\\u00a0\\u2003\",\"summary\":\"\\tWeekly digest\\u00a0\"}" << "Weekly digest";
        QTest::newRow("name last") << R"({"id":"g","objective":"","summary":" ","name":"Outreach"})" << "Outreach";
        // Trimming takes the spaces but not the line break, so the title becomes "\n", is not
        // empty, and wins over "Grow".
        QTest::newRow("a line break counts as text") << R"({"id":"g","title":" \n ","objective":"Grow"})" << "\n";
        QTest::newRow("line breaks inside stay") << R"({"id":"g","objective":"\nGrow\n"})" << "\nGrow\n";
        QTest::newRow("nothing") << R"({"id":"g"})" << "";
        QTest::newRow("all blank") << R"({"id":"g","title":"","objective":" ","summary":"\t","name":"  "})" << "";
    }
    void label()
    {
        QFETCH(QString, goal);
        QTEST(GoalListItem::fromJson(object(goal)).label(), "label");
    }

    // Written back, a goal reads as the same goal, with only its present members.
    void writesWhatItRead()
    {
        const QJsonObject sent = object(R"({"id":"g","objective":"Grow","status":"awaiting_review","target":10,
            "current":2.5,"unit":"leads","execution_mode":"recurring","title":"T","summary":"S","name":"N","version":4,
            "definition_of_done":"Ten leads","pending_review":{"run_id":"r1","on_expiry":"auto_accept"}})");
        const GoalListItem goal = GoalListItem::fromJson(sent);
        // Compares whole objects: a member lost, added or changed on the way fails, while key
        // order does not matter.
        QCOMPARE(goal.toJson(), sent);
        // Members that were not sent must be left out, not written as null or zero.
        QCOMPARE(GoalListItem::fromJson(object(R"({"id":"g"})")).toJson(), object(R"({"id":"g"})"));
        const GoalListResponse list{{goal}};
        QCOMPARE(GoalListResponse::fromJson(list.toJson()).goals, list.goals);
    }
};

// Runs without an application object, which is enough as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestGoalListItem)
#include "tst_GoalListItem.moc"
