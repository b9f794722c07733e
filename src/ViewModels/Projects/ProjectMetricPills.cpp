/*
 * Builds the project header's metrics strip from a dashboard summary and the month's usage, if
 * there is one. It keeps no state: the three count pills are laid out first, then a warning and a
 * spending pill are appended when their conditions hold, so the order of the code is the order on
 * screen.
 */
#include "ViewModels/Projects/ProjectMetricPills.h"

#include "Models/Billing/TokenDisplay.h"
#include "Models/Billing/TokenFormat.h"

namespace ProjectMetricPills {

QList<ProjectMetricPill> of(const ProjectDashboardSummary& summary, const std::optional<ProjectUsage>& usage,
                            bool tasksRead, bool goalsRead)
{
    using Tone = ProjectMetricPill::Tone;
    const auto count = [](qint64 n) { return QString::number(n); }; // plain digits, no grouping
    // The singular goes with exactly 1, so 0 reads "0 employees". An unread goal count keeps the
    // plural, even if the summary holds 1.
    QList<ProjectMetricPill> pills{
        {QStringLiteral("person.2"), count(summary.employeeCount),
         summary.employeeCount == 1 ? QStringLiteral("employee") : QStringLiteral("employees"), Tone::Primary},
        {QStringLiteral("checklist"), tasksRead ? count(summary.openTaskCount) : unknownValue,
         QStringLiteral("open tasks"), Tone::Primary},
        {QStringLiteral("scope"), goalsRead ? ProjectDashboardSummary::goalCountLabel(summary.goalCount) : unknownValue,
         goalsRead && summary.goalCount == 1 ? QStringLiteral("goal") : QStringLiteral("goals"), Tone::Primary},
    };
    if (tasksRead && goalsRead && summary.attentionCount >= 1)
        pills.append({QStringLiteral("exclamationmark.circle"), count(summary.attentionCount),
                      QStringLiteral("need attention"), Tone::Warning});
    if (usage) {
        // The usage is kept in dollars and the formatter is given tokens, hence the multiplication
        // by the rate.
        const QString spent = TokenDisplay::format(usage->spentUsd * TokenFormat::tokensPerDollar);
        // A budget of 0 or less drops the "of" part and leaves "this month".
        const QString label = usage->budgetUsd > 0
                                  ? QStringLiteral("of ") + TokenDisplay::format(usage->budgetUsd * TokenFormat::tokensPerDollar)
                                        + QStringLiteral(" this month")
                                  : QStringLiteral("this month");
        // `exceeded` is tested first, so usage with both flags set shows as Danger.
        const Tone tone = usage->exceeded ? Tone::Danger : usage->warn ? Tone::Warning : Tone::Primary;
        pills.append({QString(), spent, label, tone});
    }
    return pills;
}

} // namespace ProjectMetricPills
