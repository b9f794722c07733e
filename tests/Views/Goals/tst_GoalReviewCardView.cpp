/*
 * Drives a goal review card through its buttons and checks the mode it ends in and the decisions
 * it hands to its callback. The helper struct builds and shows the view and records each callback;
 * no server takes part. Busy state and error text are given at construction, so a test of a later
 * state builds a second card. It carries the open box over by saving the view state of the first
 * card and restoring it in the second before that one is shown.
 */
#include "Views/Goals/GoalReviewCardView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QTest>

namespace {

using Mode = GoalReviewCardView::Mode;

// Tests compare these texts literally, and the objective is also part of the accessible name.
GoalReviewItem sampleReview()
{
    GoalReviewItem review;
    review.goalId = QStringLiteral("goal-1");
    review.runId = QStringLiteral("run-1");
    review.version = 3;
    review.objective = QStringLiteral("Shortlist three packaging suppliers");
    review.definitionOfDone = QStringLiteral("Three suppliers with prices");
    return review;
}

// The decision is "accept" or "needs_work"; the feedback is empty for an acceptance.
struct Decision {
    QString decision;
    QString feedback;
    bool operator==(const Decision&) const = default;
};

// A card and the decisions it handed on.
struct Card {
    // Declared before the view so that it outlives it, since the view's callback appends here.
    QList<Decision> decisions;
    std::unique_ptr<GoalReviewCardView> view;

    // The callback holds the address of this object, so a Card must stay where it was built and
    // not be moved.
    explicit Card(bool busy = false, std::optional<QString> error = std::nullopt, GoalReviewItem review = sampleReview(),
                  const QVariant& state = {})
    {
        view = std::make_unique<GoalReviewCardView>(
            std::move(review), false, busy, std::move(error),
            [this](const QString& decision, const QString& feedback) { decisions.append({decision, feedback}); });
        // An invalid variant, the default, means a fresh card. Restoring comes before the resize,
        // so the height is measured with the restored box open.
        if (state.isValid())
            view->restoreRowViewState(state);
        // heightForWidth gives -1 for a widget whose height does not depend on its width; 400 is
        // used then.
        view->resize(520, view->heightForWidth(520) > 0 ? view->heightForWidth(520) : 400);
        view->show();
    }
    void click(QAbstractButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
};

// The text must match in full, and a label that exists but is hidden, itself or through a parent,
// counts as not shown.
bool shows(const GoalReviewCardView& view, const QString& text)
{
    const auto labels = view.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* l) { return l->isVisible() && l->text() == text; });
}

} // namespace

// Lets Mode be a column of a test table. It has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(Mode)

class TestGoalReviewCardView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each step is a button by name; the card ends in `mode` having handed on `decisions`.
    void transitions_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QStringList>("decisions"); // "decision|feedback"
        QTest::newRow("accept opens the confirmation") << QStringList{"accept"} << Mode::accept << QStringList{};
        QTest::newRow("cancel closes it") << QStringList{"accept", "cancelAccept"} << Mode::idle << QStringList{};
        // The mode stays at accept after confirming: the card hands the decision on and does not
        // close its own box.
        QTest::newRow("confirming hands on accept") << QStringList{"accept", "confirm"} << Mode::accept
                                                    << QStringList{"accept|"};
        QTest::newRow("needs work opens the form") << QStringList{"needsWork"} << Mode::needsWork << QStringList{};
        // The text after "type:" arrives with its leading spaces and line break, so nothing may be
        // trimmed on the way.
        QTest::newRow("feedback goes as typed") << QStringList{"needsWork", "type:  Add the prices \n", "send"}
                                                << Mode::needsWork << QStringList{"needs_work|  Add the prices \n"};
        QTest::newRow("an empty form still sends") << QStringList{"needsWork", "send"} << Mode::needsWork
                                                   << QStringList{"needs_work|"};
        // Reopening and sending is what proves the discard: had "abc" survived, the decision would
        // read "needs_work|abc".
        QTest::newRow("cancel discards the text") << QStringList{"needsWork", "type:abc", "cancelRevision", "needsWork", "send"}
                                                  << Mode::needsWork << QStringList{"needs_work|"};
    }

    void transitions()
    {
        QFETCH(QStringList, steps);
        Card card;
        GoalReviewCardView& v = *card.view;
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("type:"))) {
                // Skips the five characters of "type:" and replaces the whole text, without
                // needing focus.
                v.feedbackEditor()->setPlainText(step.mid(5));
                continue;
            }
            QAbstractButton* button = step == "accept"           ? v.acceptButton()
                                : step == "needsWork"        ? v.needsWorkButton()
                                : step == "confirm"          ? v.confirmButton()
                                : step == "cancelAccept"     ? v.cancelAcceptButton()
                                : step == "send"             ? v.sendButton()
                                : step == "cancelRevision"   ? v.cancelRevisionButton()
                                                             : nullptr;
            // A misspelt step gives a null button and fails with its name. The visibility check
            // also refuses a step whose box is not open, such as "confirm" without "accept" before
            // it.
            QVERIFY2(button && button->isVisible(), qPrintable(step));
            card.click(button);
        }
        QTEST(v.mode(), "mode");
        // Flattened to strings so that a failure prints readable values.
        QStringList handed;
        for (const Decision& d : card.decisions)
            handed.append(d.decision + QLatin1Char('|') + d.feedback);
        QTEST(handed, "decisions");
    }

    void busyDisablesOnlyTheOpenBox()
    {
        {
            // Busy with no box open: both opening buttons must still work.
            Card idle(true);
            QVERIFY(idle.view->acceptButton()->isEnabled());
            QVERIFY(idle.view->needsWorkButton()->isEnabled());
        }
        QVariant state;
        {
            // The box is opened on a card that is not busy, and only its saved state leaves this
            // scope.
            Card opened;
            opened.click(opened.view->acceptButton());
            state = opened.view->rowViewState();
        }
        Card accepting(true, std::nullopt, sampleReview(), state);
        QCOMPARE(accepting.view->confirmButton()->text(), QStringLiteral("Accepting\u2026"));
        QVERIFY(!accepting.view->confirmButton()->isEnabled());
        QVERIFY(!accepting.view->cancelAcceptButton()->isEnabled());
        // A click on a disabled button does nothing, so no second decision may be handed on.
        accepting.click(accepting.view->confirmButton());
        QVERIFY(accepting.decisions.isEmpty());

        {
            Card opened;
            opened.click(opened.view->needsWorkButton());
            state = opened.view->rowViewState();
        }
        Card sending(true, std::nullopt, sampleReview(), state);
        QCOMPARE(sending.view->sendButton()->text(), QStringLiteral("Sending\u2026"));
        QVERIFY(!sending.view->sendButton()->isEnabled());
        QVERIFY(!sending.view->cancelRevisionButton()->isEnabled());
    }

    // The card is rebuilt while a decision is sent or when it scrolls back into view: the
    // open form and its text come back with it.
    void theOpenFormSurvivesARebuild()
    {
        QVariant state;
        {
            Card first;
            QVERIFY(!first.view->rowViewState().isValid()); // untouched: nothing to keep
            first.click(first.view->needsWorkButton());
            QTest::keyClicks(first.view->feedbackEditor(), QStringLiteral("Add delivery times"));
            state = first.view->rowViewState();
        }
        // The state after a failed send: no longer busy, an error given, and the form as the owner
        // left it.
        Card again(false, QStringLiteral("Could not review the result."), sampleReview(), state);
        QCOMPARE(again.view->mode(), Mode::needsWork);
        QVERIFY(again.view->sendButton()->isVisible());
        QCOMPARE(again.view->feedbackEditor()->toPlainText(), QStringLiteral("Add delivery times"));
        // Checked first because the label is null when there is no error to show; QVERIFY leaves
        // the test before the next line would use it.
        QVERIFY(again.view->errorLabel());
        QCOMPARE(again.view->errorLabel()->text(), QStringLiteral("Could not review the result."));
    }

    void optionalParts()
    {
        GoalReviewItem bare = sampleReview();
        bare.definitionOfDone.clear();
        // An empty QString still fills the optional, unlike the std::nullopt of the default.
        Card withoutDefinition(false, QString(), bare);
        QVERIFY(!shows(*withoutDefinition.view, QStringLiteral("DEFINITION OF DONE")));
        QVERIFY(!withoutDefinition.view->errorLabel()); // present but empty: no line
        // Without a definition of its own, the review still gets this general sentence.
        QVERIFY(shows(*withoutDefinition.view, QStringLiteral("Check the delivered result against Definition of Done.")));
        QCOMPARE(withoutDefinition.view->accessibleName(),
                 QStringLiteral("Goal result ready for your review: Shortlist three packaging suppliers"));

        Card full;
        QVERIFY(shows(*full.view, QStringLiteral("DEFINITION OF DONE")));
        QVERIFY(shows(*full.view, QStringLiteral("Three suppliers with prices")));
    }
};

// Supplies main with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestGoalReviewCardView)
#include "tst_GoalReviewCardView.moc"
