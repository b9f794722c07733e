/*
 * Checks how a project's health summary is read from JSON and written back. The table feeds one
 * reply at a time through decoded() and compares the four optional parts separately, so a row
 * shows both what a malformed part becomes and that its neighbours are unaffected. Every row then
 * makes a round trip through toJson and fromJson. Malformed values inside a part fall back to a
 * default, while a part of the wrong type is absent altogether.
 */
#include "Decoded.h"
#include "Models/Projects/ProjectHealth.h"

#include <QTest>

using Goals = ProjectHealth::Goals;
using Tasks = ProjectHealth::Tasks;
using Spend = ProjectHealth::Spend;
using LastResult = ProjectHealth::LastResult;

// The table columns hold these optionals, so each type has to be registered for QVariant.
Q_DECLARE_METATYPE(std::optional<Goals>)
Q_DECLARE_METATYPE(std::optional<Tasks>)
Q_DECLARE_METATYPE(std::optional<Spend>)
Q_DECLARE_METATYPE(std::optional<LastResult>)

class TestProjectHealth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each part reads on its own: a malformed one is absent and the others still read.
    void parts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<std::optional<Goals>>("goals");
        QTest::addColumn<std::optional<Tasks>>("tasks");
        QTest::addColumn<std::optional<Spend>>("spend");
        QTest::addColumn<std::optional<LastResult>>("lastResult");
        const std::optional<Goals> noGoals;
        const std::optional<Tasks> noTasks;
        const std::optional<Spend> noSpend;
        const std::optional<LastResult> noResult;
        QTest::newRow("an empty object") << QStringLiteral("{}") << noGoals << noTasks << noSpend << noResult;
        // A count may come as a number or as text, and its fraction is cut: 2.9 and "2.5" both
        // give 2. A negative count is kept as it is.
        QTest::newRow("counts as text, a fraction where a count is wanted")
            << QStringLiteral(R"({"goals":{"active":"3","achieved":2.9},"tasks":{"open":"-1","stuck":"2.5"}})")
            << std::optional(Goals{3, 2}) << std::optional(Tasks{-1, 2}) << noSpend << noResult;
        QTest::newRow("a part that is a number or a list, beside one that reads")
            << QStringLiteral(R"({"goals":4,"tasks":[1,2],"last_result":{"text":"Booked stand C14"}})") << noGoals
            << noTasks << noSpend << std::optional(LastResult{std::nullopt, QStringLiteral("Booked stand C14"), std::nullopt});
        QTest::newRow("null parts") << QStringLiteral(R"({"goals":null,"tasks":null,"spend":null,"last_result":null})")
                                    << noGoals << noTasks << noSpend << noResult;
        // Present but empty differs from absent: each part exists here with its default values,
        // whereas null in the row above gives no part at all.
        QTest::newRow("empty objects are present parts")
            << QStringLiteral(R"({"goals":{},"tasks":{},"spend":{},"last_result":{}})") << std::optional(Goals{})
            << std::optional(Tasks{}) << std::optional(Spend{}) << std::optional(LastResult{});
        // Text that reads as a number is accepted for an amount, while null and "x" give 0. Flags
        // are stricter: the text "true" and the number 1 both stay false, and just the real
        // boolean sets blocked.
        QTest::newRow("amounts as text and null; flags only as booleans")
            << QStringLiteral(R"({"spend":{"spent_usd":"12.50","budget_usd":null,"ratio":"x","warn":"true","exceeded":1,"blocked":true}})")
            << noGoals << noTasks << std::optional(Spend{12.5, 0, 0, false, false, true}) << noResult;
        // The whole text must be a plain number. " 3" and "1,000" become 0, not 3 or 1000, and the
        // flags beside them still read.
        QTest::newRow("amounts that do not read: a leading blank, a comma")
            << QStringLiteral(R"({"spend":{"spent_usd":" 3","budget_usd":"1,000","warn":false,"exceeded":true}})")
            << noGoals << noTasks << std::optional(Spend{0, 0, 0, false, true, false}) << noResult;
        // A count that does not fit becomes 0 and is not held at the largest value.
        QTest::newRow("counts past the 64-bit range read as 0")
            << QStringLiteral(R"({"goals":{"active":1e300,"achieved":"99999999999999999999"}})") << std::optional(Goals{0, 0})
            << noTasks << noSpend << noResult;
        // The numeric task id is not turned into text but left unset, and the missing text becomes
        // an empty string. Neither keeps the delivery time from being read.
        QTest::newRow("a last result with a numeric task id and no text")
            << QStringLiteral(R"({"last_result":{"task_id":17,"delivered_at":"2025-03-12T10:20:00Z"}})") << noGoals << noTasks
            << noSpend << std::optional(LastResult{std::nullopt, QString(), QStringLiteral("2025-03-12T10:20:00Z")});
    }
    void parts()
    {
        QFETCH(QString, reply);
        QFETCH(std::optional<Goals>, goals);
        QFETCH(std::optional<Tasks>, tasks);
        QFETCH(std::optional<Spend>, spend);
        QFETCH(std::optional<LastResult>, lastResult);
        const auto health = decoded<ProjectHealth>(reply);
        // The checks below dereference the result, so a failed decode has to end the case here.
        QVERIFY(health);
        QVERIFY(health->goals == goals);
        QVERIFY(health->tasks == tasks);
        QVERIFY(health->spend == spend);
        QVERIFY(health->lastResult == lastResult);
        // What it writes reads back as the same summary.
        QCOMPARE(ProjectHealth::fromJson(health->toJson()), *health);
    }

    void onlyAnObjectReads()
    {
        // An array is refused even when it wraps a valid object, and so is a bare string; the
        // reader does not look inside for something usable.
        QVERIFY(!decoded<ProjectHealth>(QStringLiteral(R"([{"goals":{"active":1}}])")));
        QVERIFY(!decoded<ProjectHealth>(QStringLiteral(R"("healthy")")));
        // The time stamp is kept as the text received, and an object carrying nothing else is
        // still a valid summary.
        const auto stamped = decoded<ProjectHealth>(QStringLiteral(R"({"as_of":"2025-03-14T08:00:00Z"})"));
        QCOMPARE(stamped->asOf, std::optional<QString>(QStringLiteral("2025-03-14T08:00:00Z")));
    }
};

QTEST_GUILESS_MAIN(TestProjectHealth)
#include "tst_ProjectHealth.moc"
