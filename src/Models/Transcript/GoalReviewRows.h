#pragma once

#include "Models/Transcript/ChatRowItem.h"
#include "Models/Goals/GoalReviewItem.h"

#include <QList>

// Places the goal reviews waiting for the owner among the transcript rows: each directly
// under the first single-message row whose "goal_run_id" (a non-empty text) is the
// review's run, or at the end when no row reports that run. Rows are only inserted. Of two
// reviews under one message, the later in the list stands directly under it.
namespace GoalReviewRows {

QList<ChatRowItem> attach(const QList<ChatRowItem>& rows, const QList<GoalReviewItem>& reviews);

} // namespace GoalReviewRows
