/*
 * Weaves goal reviews into finished transcript rows: one pass finds the anchor row of each run,
 * the next sorts the reviews by anchor, and the last copies the rows with their reviews behind
 * them.
 */
#include "Models/Transcript/GoalReviewRows.h"

#include <QHash>

namespace GoalReviewRows {

QList<ChatRowItem> attach(const QList<ChatRowItem>& rows, const QList<GoalReviewItem>& reviews)
{
    if (reviews.isEmpty())
        return rows;
    // The first single row that reports each run.
    QHash<QString, qsizetype> anchors;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ChatMessage* message = rows[i].message();
        // Rows without a single message, such as step groups, can't be anchors.
        if (!message)
            continue;
        if (auto run = message->metadata.goalRunId(); run && !anchors.contains(*run))
            anchors.insert(*run, i);
    }
    // Reviews under each anchor, newest first (a later review is inserted above the earlier).
    QHash<qsizetype, QList<GoalReviewItem>> under;
    QList<GoalReviewItem> trailing;
    // With run A anchored at row 4 and run B nowhere, reviews A1, A2, B1 give A2, A1 under row 4
    // and B1 at the end.
    for (const GoalReviewItem& review : reviews) {
        const auto it = anchors.constFind(review.runId);
        if (it == anchors.constEnd())
            trailing.append(review);
        else
            under[*it].prepend(review);
    }
    // Building a separate list keeps the anchor indices valid while reviews are added.
    QList<ChatRowItem> out;
    out.reserve(rows.size() + reviews.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        out.append(rows[i]);
        if (const auto it = under.constFind(i); it != under.constEnd())
            for (const GoalReviewItem& review : *it)
                out.append(ChatRowItem::goalReview(review));
    }
    for (const GoalReviewItem& review : trailing)
        out.append(ChatRowItem::goalReview(review));
    return out;
}

} // namespace GoalReviewRows
