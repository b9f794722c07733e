/*
 * Feeds JSON summaries to ProjectGoalSummaryChip::of and checks the chips that come back. The
 * table test reduces each chip to its value and label through shown, so one list comparison covers
 * wording, order and which chips are left out. Symbols and tones are checked apart, on a summary
 * that makes every chip appear.
 */
#include "Models/Goals/ProjectGoalSummaryChip.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Goes through the real JSON reader, so a key left out of the text reaches the chips as a missing
// count, not as a zero.
std::optional<ProjectGoalsSummary> summary(const char* json)
{
    return ProjectGoalsSummary::fromJson(QJsonDocument::fromJson(json).object());
}

// "<value> <label>" per chip, in order.
QStringList shown(const QList<ProjectGoalSummaryChip>& chips)
{
    QStringList out;
    for (const ProjectGoalSummaryChip& chip : chips)
        out.append(chip.value + QLatin1Char(' ') + chip.label);
    return out;
}

} // namespace

// Lets an optional summary travel as a table column, including the empty one that stands for no
// summary.
Q_DECLARE_METATYPE(std::optional<ProjectGoalsSummary>)

// Which counts the goals header shows, in which order, and what the total falls back to.
class TestProjectGoalSummaryChip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chips_data()
    {
        QTest::addColumn<std::optional<ProjectGoalsSummary>>("counts");
        QTest::addColumn<int>("goalCount");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("no summary: the goals listed") << std::optional<ProjectGoalsSummary>() << 5 << QStringList{"5 goals"};
        QTest::newRow("no summary, no goals") << std::optional<ProjectGoalsSummary>() << 0 << QStringList{"0 goals"};
        QTest::newRow("the service's total wins") << summary(R"({"total":2})") << 5 << QStringList{"2 goals"};
        // A zero total is still a given total: it is shown, and the 5 listed goals do not replace
        // it. The other counts are hidden at zero.
        QTest::newRow("a total of 0 shows") << summary(R"({"total":0})") << 5 << QStringList{"0 goals"};
        QTest::newRow("no total: the goals listed") << summary(R"({"attention_required":1})") << 3
                                                    << QStringList{"3 goals", "1 need you"};
        // Of the three counts given besides the total, 0 and -2 drop out and only the 1 stays. The
        // label does not change for a single subgoal.
        QTest::newRow("zero, negative and missing hide")
            << summary(R"({"total":4,"attention_required":0,"awaiting_review":-2,"paused_children":1})") << 4
            << QStringList{"4 goals", "1 subgoals paused"};
        // The two counts of 9 have no chip of their own, so a 9 in the result would mean that a
        // wrong key was read. 1200 stays without a thousands separator.
        QTest::newRow("all six, in order, no grouping")
            << summary(R"({"total":1200,"attention_required":1,"awaiting_review":2,"unresolved_failures":9,
                           "owner_required":9,"live_children":3,"paused_children":4,"access_blocked":5})")
            << 3
            << QStringList{"1200 goals",         "1 need you",         "2 awaiting review",
                           "3 subgoals running", "4 subgoals paused", "5 blocked on sign-in"};
    }
    void chips()
    {
        QFETCH(std::optional<ProjectGoalsSummary>, counts);
        QFETCH(int, goalCount);
        QFETCH(QStringList, chips);
        QCOMPARE(shown(ProjectGoalSummaryChip::of(counts, goalCount)), chips);
    }

    void symbolsAndTones()
    {
        // No total is given and no goals are listed, yet the goals chip still leads with 0, so
        // five counts make six chips.
        const auto chips = ProjectGoalSummaryChip::of(
            summary(R"({"attention_required":1,"awaiting_review":1,"live_children":1,"paused_children":1,"access_blocked":1})"),
            0);
        const QList<std::pair<QString, GoalTone>> expected{{"scope", GoalTone::primary},
                                                           {"exclamationmark.circle", GoalTone::warning},
                                                           {"checkmark.seal", GoalTone::warning},
                                                           {"play.circle", GoalTone::primary},
                                                           {"pause.circle", GoalTone::warning},
                                                           {"lock", GoalTone::danger}};
        // Comes before the loop because a failed QCOMPARE leaves the test, which keeps the index
        // inside both lists.
        QCOMPARE(chips.size(), expected.size());
        for (qsizetype i = 0; i < chips.size(); ++i) {
            QCOMPARE(chips[i].symbol, expected[i].first);
            QVERIFY(chips[i].tone == expected[i].second);
        }
    }
};

QTEST_GUILESS_MAIN(TestProjectGoalSummaryChip)
#include "tst_ProjectGoalSummaryChip.moc"
