/*
 * Filters the listed goals through a chain of early exits, then copies the survivors into review
 * items. Goal fields supply the texts and version, the pending review supplies the run and
 * deadline.
 */
#include "Models/Goals/GoalReviewBuilder.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Text/TextTrim.h"

namespace GoalReviewBuilder {

QList<GoalReviewItem> pending(const QList<GoalListItem>& goals, const QDateTime& now)
{
    QList<GoalReviewItem> items;
    for (const GoalListItem& goal : goals) {
        // Must stay ahead of the dereference below. The run identifier is the item's identity, so
        // an empty one cannot make an item.
        if (!goal.pendingReview || goal.pendingReview->runId.isEmpty())
            continue;
        const GoalPendingReviewRef& review = *goal.pendingReview;
        if (goal.status.value_or(QString()).toLower() != QLatin1String("awaiting_review"))
            continue;
        if (review.acceptanceStatus.value_or(QStringLiteral("pending")).toLower() != QLatin1String("pending"))
            continue;
        if (review.reviewDeadline && !review.reviewDeadline->isEmpty()) {
            const auto deadline = ISOTimestamp::parse(*review.reviewDeadline);
            // A deadline equal to `now` has already passed.
            if (deadline && *deadline <= now)
                continue;
        }
        GoalReviewItem item;
        item.goalId = goal.id;
        item.runId = review.runId;
        item.version = goal.version.value_or(0);
        item.objective = TextTrim::spacesAndTabs(goal.objective.value_or(QString()));
        if (item.objective.isEmpty())
            item.objective = QStringLiteral("this goal");
        item.definitionOfDone = goal.definitionOfDone.value_or(QString()).trimmed();
        // Passed on as text, even when it did not parse.
        item.reviewDeadline = review.reviewDeadline;
        item.onExpiry = review.onExpiry;
        items.append(item);
    }
    return items;
}

} // namespace GoalReviewBuilder
