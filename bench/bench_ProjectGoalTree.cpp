// Sorting a project's goals into the goals tab's tree and sections, which happens on every
// change the tab draws: 5,000 goals must take well under a frame (16 ms). The yardstick is
// the least any such pass does: one hash of every goal's id in the same list.
#include "Models/Goals/ProjectGoalTree.h"
#include "RatioReporter.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int goalCount = 5000;
const QDateTime fixedNow = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);

// A believable list: a third top-level, the rest subgoals of earlier goals, a few rings of
// parents, a tenth waiting for review, questions and finished goals spread through it.
QList<ProjectGoal> sampleGoals()
{
    QList<ProjectGoal> goals;
    goals.reserve(goalCount);
    const char* statuses[] = {"active", "paused", "completed", "awaiting_review", "failed", "planning"};
    for (int i = 0; i < goalCount; ++i) {
        ProjectGoal g;
        g.id = QStringLiteral("goal_%1").arg(i, 6, 16, QLatin1Char('0'));
        g.objective = QStringLiteral("Reach 40 paid orders a month");
        g.status = QLatin1String(statuses[i % 6]);
        if (i % 3 != 0)
            g.parentGoalId = QStringLiteral("goal_%1").arg((i * 7919) % std::max(1, i), 6, 16, QLatin1Char('0'));
        if (i % 250 == 1) // a ring: the goal names one after it
            g.parentGoalId = QStringLiteral("goal_%1").arg(i + 1, 6, 16, QLatin1Char('0'));
        if (g.status == QLatin1String("awaiting_review")) {
            GoalPendingReviewRef review;
            review.runId = QStringLiteral("run");
            review.reviewDeadline = QStringLiteral("2025-03-0%1T12:00:00Z").arg(1 + i % 3);
            g.pendingReview = review;
        }
        if (i % 17 == 0)
            g.ownerDecision = GoalOwnerDecision{QStringLiteral("channel"), QStringLiteral("pick"), {}, {}};
        goals.append(g);
    }
    return goals;
}

void BM_GoalTreeAndSections(benchmark::State& state)
{
    const QList<ProjectGoal> goals = sampleGoals();
    for (auto _ : state) {
        ProjectGoalTree tree(goals, fixedNow);
        benchmark::DoNotOptimize(tree.section(ProjectGoalTree::Section::inFlight).size());
    }
}
BENCHMARK(BM_GoalTreeAndSections)->Unit(benchmark::kMillisecond);

void BM_HashGoalIds(benchmark::State& state)
{
    const QList<ProjectGoal> goals = sampleGoals();
    for (auto _ : state) {
        QHash<QString, qsizetype> ids;
        ids.reserve(goals.size());
        for (qsizetype i = goals.size() - 1; i >= 0; --i)
            ids.insert(goals[i].id, i);
        benchmark::DoNotOptimize(ids.size());
    }
}
BENCHMARK(BM_HashGoalIds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (const auto times = reporter.pair("BM_GoalTreeAndSections", "BM_HashGoalIds")) {
        std::printf("\ntree and sections of %d goals: %.3f ms, hashing their ids %.3f ms (%.1fx); the budget is 16 ms\n",
                    goalCount, times->ours, times->yardstick, times->ratio());
    }
    return 0;
}
