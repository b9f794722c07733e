/*
 * Turns a review item into the card's sentences. Both label functions go through `deadline`, so
 * they agree on whether a date exists and fall back to undated wording together.
 */
#include "Models/Goals/GoalReviewLabels.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/LocalDay.h"

namespace GoalReviewLabels {

std::optional<QDateTime> deadline(const GoalReviewItem& review)
{
    if (!review.reviewDeadline)
        return std::nullopt;
    return ISOTimestamp::parse(*review.reviewDeadline);
}

QString deadlineLabel(const GoalReviewItem& review, const QLocale& locale, const QTimeZone& zone)
{
    // A deadline that does not parse gives the same text as a missing one.
    const std::optional<QDateTime> date = deadline(review);
    if (!date)
        return QStringLiteral("Review within 7 days.");
    return QStringLiteral("Review by ") + LocalDay::dayAndMonth(*date, locale, zone);
}

QString expiryLabel(const GoalReviewItem& review, const QLocale& locale, const QTimeZone& zone)
{
    // An absent `onExpiry` compares unequal to the text, so it takes the pausing outcome, like any
    // unknown code.
    const bool accepts = review.onExpiry == QStringLiteral("auto_accept");
    // Each outcome starts with its own blank and dash, so it can follow either the dated or the
    // undated opening.
    const QString outcome = accepts ? QStringLiteral(" \u2014 we accept the result for you.")
                                    : QStringLiteral(" \u2014 the goal pauses, and resuming starts a new cycle.");
    const std::optional<QDateTime> date = deadline(review);
    if (!date)
        return QStringLiteral("No decision within the review window") + outcome;
    return QStringLiteral("No decision by ") + LocalDay::dayAndMonth(*date, locale, zone) + outcome;
}

QString instruction(bool anchored)
{
    return anchored ? QStringLiteral("Check the result above against Definition of Done.")
                    : QStringLiteral("Check the delivered result against Definition of Done.");
}

} // namespace GoalReviewLabels
