#pragma once

#include "Models/Goals/GoalReviewItem.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

// The texts of a goal review card that come from the review itself.
namespace GoalReviewLabels {

// The review's deadline when it is an internet date-time (with or without fractional
// seconds); a date alone or free text is no deadline.
std::optional<QDateTime> deadline(const GoalReviewItem& review);

// "Review by 7 Mar" in `locale` and `zone` (the user's own by default), or
// "Review within 7 days." without a deadline.
QString deadlineLabel(const GoalReviewItem& review, const QLocale& locale = QLocale(),
                      const QTimeZone& zone = QTimeZone::systemTimeZone());

// What happens when nobody decides: only onExpiry "auto_accept", exactly, accepts.
QString expiryLabel(const GoalReviewItem& review, const QLocale& locale = QLocale(),
                    const QTimeZone& zone = QTimeZone::systemTimeZone());

// The sentence under the objective: "the result above" when the card sits right under
// the message that delivered it.
QString instruction(bool anchored);

} // namespace GoalReviewLabels
