/*
 * Tests one goal cycle and the map of cycles by goal. GoalRun is read from JSON with lenient
 * members but a strict id, and its two display lines are derived from plain fields that the tests
 * set directly. GoalRunsResponse takes the opposite course to its lenient members: one unreadable
 * cycle empties the map and clears "readable", so that callers can tell a failure from a goal
 * without cycles. The FETCHED macro reads a table column inside an expression, and its type must
 * be the one given to addColumn().
 */
#include "Decoded.h"
#include "Models/Goals/GoalRun.h"
#include "Models/Goals/GoalRunsResponse.h"

#include <QJsonDocument>
#include <QTest>

// A column of the current row, where a QFETCH would only name it.
#define FETCHED(Type, name) (*static_cast<Type*>(QTest::qData(#name, qMetaTypeId<Type>())))

namespace {

// The members are placed after a fixed id, so a row need not repeat what every cycle must have. If
// the cycle still does not read, the row itself is wrong and qFatal() ends the program instead of
// reporting a misleading mismatch.
GoalRun run(const QString& members)
{
    const auto read = decoded<GoalRun>(QStringLiteral(R"({"id":"r1",%1})").arg(members));
    if (!read)
        qFatal("the cycle does not read: %s", qPrintable(members));
    return *read;
}

// Stands for an absent value in the QString columns, which could not otherwise tell "absent" from
// "empty"; failureLine() needs both.
const QString none = QStringLiteral("<none>");

} // namespace

// One cycle read member by member, its two derived lines, and the cycles map read as one
// value that says when it could not be read.
class TestGoalRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lenientMembers_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<qint64>("sequence");
        QTest::addColumn<double>("cost");
        QTest::addColumn<QString>("status");
        QTest::newRow("numbers") << R"("sequence":3,"cost_usd":1.5,"status":"succeeded")" << qint64(3) << 1.5
                                 << "succeeded";
        // Numbers sent as text are read as numbers, and members that are not sent stay at 0 and
        // the empty string.
        QTest::newRow("sequence as text") << R"("sequence":"7")" << qint64(7) << 0.0 << "";
        // The fraction is cut, not rounded: 7.9 gives 7.
        QTest::newRow("a fraction is cut") << R"("sequence":7.9)" << qint64(7) << 0.0 << "";
        QTest::newRow("cost as text") << R"("cost_usd":"0.25")" << qint64(0) << 0.25 << "";
        // A boolean is no number, so true gives 0 and not 1.
        QTest::newRow("a cost of true") << R"("cost_usd":true)" << qint64(0) << 0.0 << "";
        QTest::newRow("status null, sequence unreadable") << R"("status":null,"sequence":"seven")" << qint64(0) << 0.0
                                                          << "";
        QTest::newRow("status of another type") << R"("status":4)" << qint64(0) << 0.0 << "";
    }
    void lenientMembers()
    {
        QFETCH(QString, members);
        const GoalRun read = run(members);
        QCOMPARE(read.sequence, FETCHED(qint64, sequence));
        QCOMPARE(read.costUsd, FETCHED(double, cost));
        QCOMPARE(read.status, FETCHED(QString, status));
    }

    // Without a text "id" the cycle does not read; optional texts of another type are absent.
    void identityAndOptionals()
    {
        // The id is not converted as the sequence is: a numeric 7 is refused, because it has to be
        // text.
        QVERIFY(!decoded<GoalRun>(QStringLiteral(R"({"id":7})")));
        QVERIFY(!decoded<GoalRun>(QStringLiteral(R"({"goal_id":"g"})")));
        const GoalRun read = run(QStringLiteral(R"("trigger":5,"phase":null,"error_code":"x_y","goal_id":false)"));
        // Optional members become absent on a wrong type, while goalId, which is not optional,
        // becomes an empty string.
        QVERIFY(!read.trigger);
        QVERIFY(!read.phase);
        QCOMPARE(read.errorCode, std::optional<QString>(QStringLiteral("x_y")));
        QCOMPARE(read.goalId, QString());
        // Writing and reading again must give an equal cycle, including the members that were
        // absent.
        QCOMPARE(decoded<GoalRun>(QJsonDocument(read.toJson()).toJson()), std::optional<GoalRun>(read));
    }

    void actionsLine_data()
    {
        QTest::addColumn<qint64>("actions");
        QTest::addColumn<qint64>("verified");
        QTest::addColumn<QString>("line");
        // Without actions there is no line, even when the verified count says 3.
        QTest::newRow("none") << qint64(0) << qint64(3) << "";
        QTest::newRow("negative") << qint64(-2) << qint64(0) << "";
        QTest::newRow("one, confirmed") << qint64(1) << qint64(1) << "1 actions";
        QTest::newRow("all confirmed") << qint64(5) << qint64(5) << "5 actions";
        // The confirmed part appears when fewer were verified than taken. With 9 verified of 5 it
        // is left out, so the line cannot claim more than was done.
        QTest::newRow("more confirmed than taken") << qint64(5) << qint64(9) << "5 actions";
        QTest::newRow("some confirmed") << qint64(5) << qint64(2) << "5 actions \u00B7 2 confirmed";
        // Zero confirmed is worth saying and is not treated as missing; the count is written
        // without a thousands separator.
        QTest::newRow("none confirmed") << qint64(1200) << qint64(0) << "1200 actions \u00B7 0 confirmed";
    }
    void actionsLine()
    {
        GoalRun cycle;
        cycle.actionCount = FETCHED(qint64, actions);
        cycle.verifiedActionCount = FETCHED(qint64, verified);
        QCOMPARE(cycle.actionsLine(), FETCHED(QString, line));
    }

    void failureLine_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        QTest::newRow("detail, trimmed") << "failed" << " \n The page is gone.\t" << "x" << "The page is gone.";
        // A detail of blanks counts as none and the code takes its place. Each underscore becomes
        // one blank, so two in a row give two.
        QTest::newRow("blank detail: the code") << "failed" << " \n\t " << "Publish_permission__denied"
                                                << "Publish permission  denied";
        // The code is not trimmed as the detail is: " a_b " keeps its outer blanks.
        QTest::newRow("no detail: the code as it is") << "failed" << none << " a_b " << " a b ";
        QTest::newRow("neither") << "failed" << none << none << none;
        // Empty detail and empty code together give no line at all, not an empty one.
        QTest::newRow("empty code") << "failed" << "" << "" << none;
        QTest::newRow("not failed") << "succeeded" << "Broke" << "x_y" << none;
        // The status must be exactly "failed"; "Failed" gives no line although detail and code are
        // there.
        QTest::newRow("letter case counts") << "Failed" << "Broke" << "x_y" << none;
    }
    void failureLine()
    {
        // Turns the marker back into an absent value, for the inputs as well as for the expected
        // line.
        const auto optional = [](const QString& text) {
            return text == none ? std::nullopt : std::optional<QString>(text);
        };
        GoalRun cycle;
        cycle.status = FETCHED(QString, status);
        cycle.errorDetail = optional(FETCHED(QString, detail));
        cycle.errorCode = optional(FETCHED(QString, code));
        QCOMPARE(cycle.failureLine(), optional(FETCHED(QString, line)));
    }

    void response_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("goals");
        QTest::addColumn<bool>("readable");
        // Goal b has an empty list and still counts as an entry, so the size is 2.
        QTest::newRow("two goals") << R"({"runs":{"a":[{"id":"1"},{"id":"2"}],"b":[]}})" << 2 << true;
        QTest::newRow("no runs") << R"({})" << 0 << true;
        // No runs and null runs are valid answers: empty but readable. The rows below are empty as
        // well and differ just in the flag.
        QTest::newRow("runs null") << R"({"runs":null})" << 0 << true;
        // Goal a is in order but is lost with b, since the map is read as one value.
        QTest::newRow("one cycle without id empties all")
            << R"({"runs":{"a":[{"id":"1"}],"b":[{"id":"2"},{"status":"failed"}]}})" << 0 << false;
        QTest::newRow("a goal's cycles not a list") << R"({"runs":{"a":[{"id":"1"}],"b":{"id":"2"}}})" << 0 << false;
        QTest::newRow("runs a list") << R"({"runs":[{"id":"1"}]})" << 0 << false;
    }
    void response()
    {
        const auto read = decoded<GoalRunsResponse>(FETCHED(QString, json));
        // The reply as a whole reads even when its map does not; that failure is reported through
        // "readable".
        QVERIFY(read);
        QCOMPARE(read->runs.size(), FETCHED(int, goals));
        QCOMPARE(read->readable, FETCHED(bool, readable));
    }

    void responseKeepsOrderAndFailsOnlyWithoutObject()
    {
        const auto read = decoded<GoalRunsResponse>(QStringLiteral(R"({"runs":{"a":[{"id":"9"},{"id":"3"}]}})"));
        QVERIFY(read);
        QCOMPARE(read->runs.value(QStringLiteral("a")).size(), 2);
        // "9" comes before "3", so the cycles keep the order of the reply and are not sorted by
        // id.
        QCOMPARE(read->runs.value(QStringLiteral("a")).at(0).id, QStringLiteral("9"));
        // A reply whose outermost value is a list gives no response at all, even though the object
        // inside it would read.
        QVERIFY(!decoded<GoalRunsResponse>(QStringLiteral(R"([{"runs":{}}])")));
    }
};

QTEST_GUILESS_MAIN(TestGoalRun)
#include "tst_GoalRun.moc"
