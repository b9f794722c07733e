#include "Models/Goals/GoalReviewBuilder.h"

#include "Models/Foundation/ISOTimestamp.h"

namespace {

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// Spaces (any space separator) and tabs off both ends; line breaks stay.
QString trimSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text.at(start)))
        ++start;
    while (end > start && isSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

namespace GoalReviewBuilder {

QList<GoalReviewItem> pending(const QList<GoalListItem>& goals, const QDateTime& now)
{
    QList<GoalReviewItem> items;
    for (const GoalListItem& goal : goals) {
        if (!goal.pendingReview || goal.pendingReview->runId.isEmpty())
            continue;
        const GoalPendingReviewRef& review = *goal.pendingReview;
        if (goal.status.value_or(QString()).toLower() != QLatin1String("awaiting_review"))
            continue;
        if (review.acceptanceStatus.value_or(QStringLiteral("pending")).toLower() != QLatin1String("pending"))
            continue;
        if (review.reviewDeadline && !review.reviewDeadline->isEmpty()) {
            const auto deadline = ISOTimestamp::parse(*review.reviewDeadline);
            if (deadline && *deadline <= now)
                continue;
        }
        GoalReviewItem item;
        item.goalId = goal.id;
        item.runId = review.runId;
        item.version = goal.version.value_or(0);
        item.objective = trimSpacesAndTabs(goal.objective.value_or(QString()));
        if (item.objective.isEmpty())
            item.objective = QStringLiteral("this goal");
        item.definitionOfDone = goal.definitionOfDone.value_or(QString()).trimmed();
        item.reviewDeadline = review.reviewDeadline;
        item.onExpiry = review.onExpiry;
        items.append(item);
    }
    return items;
}

} // namespace GoalReviewBuilder
