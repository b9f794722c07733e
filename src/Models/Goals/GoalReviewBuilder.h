#pragma once

#include "Models/Goals/GoalListItem.h"
#include "Models/Goals/GoalReviewItem.h"

#include <QDateTime>
#include <QList>

// Picks the goals that wait for the owner's review now and builds one review item for
// each, in list order: status "awaiting_review" (any case), a pending review with a
// run identifier, acceptance status "pending" (any case; absent counts as pending), and
// a review deadline that has not passed (one that does not read as a date never passes).
namespace GoalReviewBuilder {

QList<GoalReviewItem> pending(const QList<GoalListItem>& goals,
                              const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace GoalReviewBuilder
