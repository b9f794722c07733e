// The goal review card in its states: waiting for a decision right under the result,
// without a deadline or a definition of done, without a deadline on a goal that pauses,
// the accept confirmation while it is sent, and the revision form after a failure.

#include "Gallery.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Goals/GoalReviewCardView.h"
#include "Views/Widgets/Theme.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Builds the review that the cards below vary. `autoAccept` changes two things together: the run
// id, and whether onExpiry is "auto_accept" or left at its default, which stands for the goal that
// pauses.
GoalReviewItem sampleReview(bool autoAccept)
{
    GoalReviewItem review;
    review.goalId = QStringLiteral("goal-gallery");
    review.runId = autoAccept ? QStringLiteral("run-a") : QStringLiteral("run-b");
    review.version = 3;
    review.objective = QStringLiteral("Shortlist three packaging suppliers");
    review.definitionOfDone = QStringLiteral("Three suppliers with prices, delivery times and one reference each");
    review.reviewDeadline = QStringLiteral("2026-12-21T17:00:00Z");
    if (autoAccept)
        review.onExpiry = QStringLiteral("auto_accept");
    return review;
}

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(AppFonts::inter(12, QFont::DemiBold));
    // The colour is read once, when the label is made, and written into the style sheet as a fixed
    // value; a later theme change does not reach it.
    label->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::textSecondary.current().name()));
    return label;
}

QWidget* page()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(10);
    // The cards require a callback for the decision. This one does nothing, so pressing a button
    // on the page changes no goal.
    const auto decide = [](const QString&, const QString&) {};

    column->addWidget(caption(QStringLiteral("Right under the delivered result")));
    column->addWidget(new GoalReviewCardView(sampleReview(true), true, false, std::nullopt, decide));

    column->addWidget(caption(QStringLiteral("No deadline, no definition of done, accepted on expiry")));
    GoalReviewItem open = sampleReview(true);
    // Changed copies get a run id of their own, so they are not taken for the same run as the card
    // above, which shares their goal id.
    open.runId = QStringLiteral("run-c");
    open.reviewDeadline.reset();
    open.definitionOfDone.clear();
    column->addWidget(new GoalReviewCardView(open, false, false, std::nullopt, decide));

    column->addWidget(caption(QStringLiteral("No deadline, the goal pauses on expiry")));
    GoalReviewItem pausing = sampleReview(false);
    pausing.runId = QStringLiteral("run-d");
    pausing.reviewDeadline.reset();
    column->addWidget(new GoalReviewCardView(pausing, true, false, std::nullopt, decide));

    column->addWidget(caption(QStringLiteral("Accepting")));
    auto* accepting = new GoalReviewCardView(sampleReview(false), false, true, std::nullopt, decide);
    // The confirmation is reached by restoring saved view state, not by simulating a click. The
    // list holds the mode as an int and then the typed text, in that order; accepting needs no
    // text, so the string is empty.
    accepting->restoreRowViewState(QVariantList{int(GoalReviewCardView::Mode::accept), QString()});
    column->addWidget(accepting);

    column->addWidget(caption(QStringLiteral("A revision request that failed")));
    auto* revising = new GoalReviewCardView(sampleReview(false), false, false,
                                            QStringLiteral("Could not review the result."), decide);
    // Restoring the typed request next to the error shows that a failure leaves the user's words
    // in the form.
    revising->restoreRowViewState(QVariantList{int(GoalReviewCardView::Mode::needsWork),
                                               QStringLiteral("Add the minimum order for each supplier.")});
    column->addWidget(revising);
    column->addStretch(1);
    return page;
}

const Gallery::Registration goalReview{"goal-review-card", {720, 1480}, page};

} // namespace
