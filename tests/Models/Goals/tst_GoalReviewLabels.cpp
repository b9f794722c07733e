/*
 * Checks the two sentences shown with a review: the date to decide by and what happens if nobody
 * does. Each row gives a raw deadline and expiry text, labels() puts them into a GoalReviewItem,
 * and both labels are compared with the full wording. Locale and time zone are arguments of the
 * label functions, so the expected dates hold on any machine.
 */
#include "Models/Goals/GoalReviewLabels.h"

#include <QTest>

// Needed for addColumn() and QFETCH to carry this type; the declaration must come before their
// first use.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestGoalReviewLabels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void labels_data()
    {
        QTest::addColumn<std::optional<QString>>("deadline");
        QTest::addColumn<std::optional<QString>>("onExpiry");
        QTest::addColumn<QString>("deadlineLabel");
        QTest::addColumn<QString>("expiryLabel");
        // The expected sentences are built from a start and an ending, because the deadline
        // decides the first part and the expiry rule the second, independently of each other.
        const QString accepts = QStringLiteral(" \u2014 we accept the result for you.");
        const QString pauses = QStringLiteral(" \u2014 the goal pauses, and resuming starts a new cycle.");
        const QString window = QStringLiteral("No decision within the review window");
        const std::optional<QString> none;
        // A table cell must have exactly the type of its column, so the text is wrapped in an
        // optional here and in the rows below.
        const std::optional<QString> autoAccept = QStringLiteral("auto_accept");

        QTest::newRow("no deadline, accepts") << none << autoAccept << "Review within 7 days." << window + accepts;
        QTest::newRow("no deadline, no expiry") << none << none << "Review within 7 days." << window + pauses;
        QTest::newRow("fractional seconds") << std::optional(QStringLiteral("2026-03-07T09:30:00.250Z")) << autoAccept
                                            << "Review by 7 Mar" << "No decision by 7 Mar" + accepts;
        QTest::newRow("whole seconds, offset") << std::optional(QStringLiteral("2026-03-07T23:30:00-05:00")) << none
                                               << "Review by 8 Mar" << "No decision by 8 Mar" + pauses;
        // Text counts as a deadline when it has a date, a time and a zone. Without the zone the
        // calendar day could not be told for certain, so the label falls back to the general
        // window.
        QTest::newRow("a date alone is no date") << std::optional(QStringLiteral("2026-03-07")) << autoAccept
                                                 << "Review within 7 days." << window + accepts;
        QTest::newRow("a time without its zone is no date")
            << std::optional(QStringLiteral("2026-03-07T09:30:00")) << autoAccept << "Review within 7 days." << window + accepts;
        QTest::newRow("free text is no date") << std::optional(QStringLiteral("next Friday")) << none
                                              << "Review within 7 days." << window + pauses;
        // The rule is compared exactly. Other case, an added blank or an unknown value gives the
        // pausing text, so acceptance is announced for "auto_accept" alone.
        QTest::newRow("capitals pause") << none << std::optional(QStringLiteral("AUTO_ACCEPT")) << "Review within 7 days."
                                        << window + pauses;
        // This optional holds an empty string and differs from "none", which holds nothing; both
        // must pause.
        QTest::newRow("empty expiry pauses") << none << std::optional(QString()) << "Review within 7 days." << window + pauses;
        QTest::newRow("other expiry pauses") << none << std::optional(QStringLiteral("auto_accept ")) << "Review within 7 days."
                                             << window + pauses;
    }

    void labels()
    {
        QFETCH(std::optional<QString>, deadline);
        QFETCH(std::optional<QString>, onExpiry);
        GoalReviewItem review;
        review.runId = QStringLiteral("run-1");
        review.reviewDeadline = deadline;
        review.onExpiry = onExpiry;
        // Day and month in the user's zone: 23:30 at UTC-5 is the next day in UTC.
        const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
        const QTimeZone utc = QTimeZone::utc();
        // QTEST compares the result with the column of the given name in the current row, so these
        // strings must match the names in labels_data().
        QTEST(GoalReviewLabels::deadlineLabel(review, locale, utc), "deadlineLabel");
        QTEST(GoalReviewLabels::expiryLabel(review, locale, utc), "expiryLabel");
    }
};

// No application object is created, which suffices because the labels are computed from their
// arguments.
QTEST_APPLESS_MAIN(TestGoalReviewLabels)
#include "tst_GoalReviewLabels.moc"
