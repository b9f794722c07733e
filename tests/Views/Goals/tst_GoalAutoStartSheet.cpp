// The project goal set-up sheet, driven through its controls: the objective, a question
// whose chips fill the answer, the answered questions, the outcome and what closing does,
// also when a step ends after the sheet has gone.

#include "TestSupport.h"
#include "Views/Goals/GoalAutoStartSheet.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Every step hangs off this path: the objective is posted to it, an answer to /r1/answer, a retry
// to /r1/resume, and cancelling sends DELETE to /r1.
const std::string base = "/api/v2/projects/shop/goals/auto-start";

// The two options become two chips, and step 1 with a total of 3 becomes "Question 1 of 3". The
// later paths are built from the request_id, r1.
const char* const firstQuestion = R"({"status":"clarification_required","request_id":"r1","question":"How do you count an order?",
    "options":["Paid orders in the shop","Orders incl. wholesale"],"step":1,"total_steps":3})";

} // namespace

// Each test owns its sheet as a local, so the sheet is gone before cleanup() takes away the
// fixture whose client its service uses.
class TestGoalAutoStartSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Counts the calls that tell the host about a started goal. A dialogue followed to its end
    // makes two: one when the goal starts and one when the finished sheet is closed.
    int started = 0;

    // The caller owns the sheet that comes back. The model is handed to the sheet, and no test
    // deletes it separately.
    GoalAutoStartSheet* makeSheet()
    {
        auto* model = new GoalAutoStartModel(
            QStringLiteral("shop"),
            [this]() -> QCoro::Task<void> {
                // The callback captures the test object and not the sheet, so it can still run
                // after the sheet has been deleted.
                ++started;
                co_return;
            },
            GoalAutoStartService(*f->client));
        auto* sheet = new GoalAutoStartSheet(model);
        sheet->show();
        return sheet;
    }

    // Looks at visibility within the sheet, so a screen counts as shown even if the sheet's own
    // window is not.
    static bool shown(QWidget* widget, QWidget* sheet) { return widget->isVisibleTo(sheet); }

    // Waits for the model to settle after a button press.
    static void settle(GoalAutoStartSheet* sheet)
    {
        // Safe to call straight after a click, because the press makes the model busy at once: the
        // button reads "Thinking…" before any event is handled. Waiting for busy() to end
        // therefore cannot pass too early.
        QTRY_VERIFY(!sheet->model().busy());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        // Qt Test runs all the tests on one object, so the count would otherwise carry over from
        // the test before.
        started = 0;
    }
    void cleanup() { f.reset(); }

    void walksTheDialogue()
    {
        std::unique_ptr<GoalAutoStartSheet> sheet(makeSheet());
        QCOMPARE(sheet->size(), QSize(470, 480));
        QVERIFY(sheet->isModal());
        QVERIFY(shown(sheet->objectiveScreen(), sheet.get()));
        QCOMPARE(sheet->primaryButton()->text(), QStringLiteral("Continue"));
        // An empty objective cannot be sent; the button comes alive with the typing below.
        QVERIFY(!sheet->primaryButton()->isEnabled());
        QCOMPARE(sheet->closeButton()->text(), QStringLiteral("Cancel"));

        f->server.script("POST", base, {200, firstQuestion});
        QTest::keyClicks(sheet->objectiveField(), QStringLiteral("Reach 40 online orders a month"));
        QVERIFY(sheet->primaryButton()->isEnabled());
        // The default button is the one that Return presses in a dialog.
        QVERIFY(sheet->primaryButton()->isDefault());
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        // Read before the event loop runs again, so the reply cannot have replaced this state yet.
        // The button is disabled meanwhile, which keeps a second click from sending the objective
        // twice.
        QCOMPARE(sheet->primaryButton()->text(), QStringLiteral("Thinking\u2026"));
        QVERIFY(!sheet->primaryButton()->isEnabled());
        settle(sheet.get());

        QVERIFY(shown(sheet->questionScreen(), sheet.get()));
        QVERIFY(!shown(sheet->objectiveScreen(), sheet.get()));
        QCOMPARE(sheet->captionLabel()->text(), QStringLiteral("Question 1 of 3"));
        QCOMPARE(sheet->questionLabel()->text(), QStringLiteral("How do you count an order?"));
        QCOMPARE(sheet->optionChips().size(), 2);
        QCOMPARE(sheet->primaryButton()->text(), QStringLiteral("Answer"));

        // A chip replaces what was typed; it sends nothing.
        QTest::keyClicks(sheet->answerField(), QStringLiteral("typed"));
        // Index 1 is the second option. The field ends up with the chip's text alone, without the
        // "typed" that stood there.
        QTest::mouseClick(sheet->optionChips().at(1), Qt::LeftButton);
        QCOMPARE(sheet->answerField()->toPlainText(), QStringLiteral("Orders incl. wholesale"));
        // The one request is the objective's POST; picking a chip has added none.
        QCOMPARE(f->server.requests().size(), size_t(1));

        // The history in this reply is what the outcome screen lists as answered questions.
        f->server.script("POST", base + "/r1/answer",
                         {200, R"({"status":"started","request_id":"r1",
                                   "history":[{"question":"How do you count an order?","answer":"Orders incl. wholesale"}]})"});
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.get());
        QCOMPARE(started, 1);
        QVERIFY(shown(sheet->outcomeScreen(), sheet.get()));
        QCOMPARE(sheet->outcomeLabel()->text(), QStringLiteral("The goal is running."));
        // The accessor returns a plainer label type, so the cast is needed to reach color(). The
        // expected colour is resolved for this sheet, as a theme colour depends on the widget it
        // is shown on.
        QCOMPARE(static_cast<ThemedLabel*>(sheet->outcomeLabel())->color(), Theme::success.on(sheet.get()));
        QCOMPARE(sheet->shownHistory(), (QList<QPair<QString, QString>>{
                                            {QStringLiteral("How do you count an order?"), QStringLiteral("Orders incl. wholesale")}}));
        // A started goal leaves nothing to send, so the primary button goes and the close button
        // changes from "Cancel" to "Done".
        QVERIFY(!shown(sheet->primaryButton(), sheet.get()));
        QCOMPARE(sheet->closeButton()->text(), QStringLiteral("Done"));

        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet->isVisible());
        // The first call came with the started reply, the second comes from closing the sheet.
        QCOMPARE(started, 2);
        // Closing after the start must not cancel the goal, so no DELETE may have gone out at any
        // point.
        for (const RecordedRequest& request : f->server.requests())
            QVERIFY(request.method != "DELETE");
    }

    // The suggested answers are reached from the keyboard: Tab from the answer field goes to
    // the first chip, which shows its focus, and Space picks it as a click does (it sends
    // nothing).
    void chipsAreReachedByKeyboard()
    {
        std::unique_ptr<GoalAutoStartSheet> sheet(makeSheet());
        // hasFocus() is true only in the active window, so the sheet has to be activated before
        // focus can be tested.
        QApplication::setActiveWindow(sheet.get());
        QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
        f->server.script("POST", base, {200, firstQuestion});
        QTest::keyClicks(sheet->objectiveField(), QStringLiteral("Reach 40 online orders a month"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.get());
        QCOMPARE(sheet->optionChips().size(), 2);

        sheet->answerField()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(sheet->answerField()->hasFocus());
        // Sent to the widget that really has the focus, because the answer field may pass its
        // focus on to an inner editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QAbstractButton* first = sheet->optionChips().at(0);
        QTRY_VERIFY(first->hasFocus());
        QCOMPARE(first->accessibleName(), QStringLiteral("Paid orders in the shop"));
        // The chip is drawn once with the focus and once after the focus has moved to its
        // neighbour. If the two pictures were equal, a keyboard user could not see where they are.
        const QImage focused = first->grab().toImage();
        sheet->optionChips().at(1)->setFocus(Qt::TabFocusReason);
        QVERIFY(first->grab().toImage() != focused); // the focus shows
        // The focus is moved back first, since the comparison above left it on the other chip.
        first->setFocus(Qt::BacktabFocusReason);
        QTest::keyClick(first, Qt::Key_Space);
        QCOMPARE(sheet->answerField()->toPlainText(), QStringLiteral("Paid orders in the shop"));
        QCOMPARE(f->server.requests().size(), size_t(1));
    }

    // What the sheet shows for each reply to "Continue": the screen, the primary button (its
    // label, and whether Return presses it), the close button's label, the caption and the
    // setup hint, and the outcome's colour.
    void screenForEachReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("screen"); // objective, question, working, outcome or none
        QTest::addColumn<QString>("primary"); // empty: no primary button
        QTest::addColumn<bool>("returnPresses");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("caption"); // empty: no caption
        QTest::addColumn<bool>("setupHint");
        QTest::newRow("question") << QByteArray(R"({"status":"clarification_required","request_id":"r1","question":"Q?",
                                                     "step":2,"total_steps":3})")
                                  << "question" << "Answer" << true << "Cancel" << "Question 2 of 3" << false;
        // Without a total the caption cannot say "of how many", so it is left out; a total of 0 is
        // treated the same way.
        QTest::newRow("question without a total")
            << QByteArray(R"({"status":"clarification_required","request_id":"r1","question":"Q?","step":1})") << "question"
            << "Answer" << true << "Cancel" << "" << false;
        QTest::newRow("question with a total of 0")
            << QByteArray(R"({"status":"clarification_required","request_id":"r1","question":"Q?","step":1,"total_steps":0})")
            << "question" << "Answer" << true << "Cancel" << "" << false;
        // A question with no text gives nothing to answer: no screen and no primary button, only
        // "Cancel".
        QTest::newRow("question without its text")
            << QByteArray(R"({"status":"clarification_required","request_id":"r1","question":""})") << "none" << ""
            << false << "Cancel" << "" << false;
        // "Refresh" is offered while the service works, but Return does not press it.
        QTest::newRow("working") << QByteArray(R"({"status":"interpreting","request_id":"r1"})") << "working" << "Refresh"
                                 << false << "Cancel" << "" << false;
        QTest::newRow("setup") << QByteArray(R"({"status":"setup_required","request_id":"r1"})") << "outcome"
                               << "Retry after setup" << true << "Cancel" << "" << true;
        // With no request_id there is no request to resume, so both the retry button and the hint
        // are missing, unlike in the row above.
        QTest::newRow("setup without a request") << QByteArray(R"({"status":"setup_required"})") << "outcome" << ""
                                                 << false << "Cancel" << "" << false;
        QTest::newRow("failed") << QByteArray(R"({"status":"failed","request_id":"r1","error":"No planner."})")
                                << "outcome" << "" << false << "Cancel" << "" << false;
        // A status the sheet does not know shows none of the four screens but still leaves
        // "Cancel", so the user can get out.
        QTest::newRow("unknown status") << QByteArray(R"({"status":"queued","request_id":"r1"})") << "none" << ""
                                        << false << "Cancel" << "" << false;
        QTest::newRow("started") << QByteArray(R"({"status":"started","request_id":"r1"})") << "outcome" << "" << false
                                 << "Done" << "" << false;
    }
    // Sends the same objective for every row, then compares the whole sheet with the row.
    void screenForEachReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, screen);
        QFETCH(QString, primary);
        QFETCH(bool, returnPresses);
        QFETCH(QString, caption);
        QFETCH(bool, setupHint);
        std::unique_ptr<GoalAutoStartSheet> sheet(makeSheet());
        f->server.script("POST", base, {200, reply.toStdString()});
        QTest::keyClicks(sheet->objectiveField(), QStringLiteral("Reach 40 online orders a month"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.get());

        const QMap<QString, QWidget*> screens{{QStringLiteral("objective"), sheet->objectiveScreen()},
                                              {QStringLiteral("question"), sheet->questionScreen()},
                                              {QStringLiteral("working"), sheet->workingScreen()},
                                              {QStringLiteral("outcome"), sheet->outcomeScreen()}};
        // All four screens are checked, so a row also fails when a second screen is left visible.
        // "none" matches no key and so requires all four to be hidden. The key in the message
        // names the screen that was wrong.
        for (auto it = screens.cbegin(); it != screens.cend(); ++it)
            QVERIFY2(shown(it.value(), sheet.get()) == (it.key() == screen), qPrintable(it.key()));
        QCOMPARE(shown(sheet->primaryButton(), sheet.get()), !primary.isEmpty());
        if (!primary.isEmpty()) {
            QCOMPARE(sheet->primaryButton()->text(), primary);
            // For example, "Answer" and "Retry after setup" are default buttons, while "Refresh"
            // is not.
            QCOMPARE(sheet->primaryButton()->isDefault(), returnPresses);
            // "Answer" waits for an answer; the other buttons may be pressed at once.
            QCOMPARE(sheet->primaryButton()->isEnabled(), screen != QLatin1String("question"));
            if (screen == QLatin1String("question")) {
                QTest::keyClicks(sheet->answerField(), QStringLiteral("Paid orders"));
                QVERIFY(sheet->primaryButton()->isEnabled());
            }
        }
        // QTEST reads the expected text from the "close" column itself, which is why that column
        // has no QFETCH above.
        QTEST(sheet->closeButton()->text(), "close");
        QVERIFY(sheet->closeButton()->isEnabled());
        // The caption is compared on question rows only, and the hint and the colour on outcome
        // rows only, as they belong to those screens.
        if (screen == QLatin1String("question")) {
            QCOMPARE(shown(sheet->captionLabel(), sheet.get()), !caption.isEmpty());
            QCOMPARE(sheet->captionLabel()->text(), caption);
        }
        if (screen == QLatin1String("outcome")) {
            QCOMPARE(shown(sheet->setupHintLabel(), sheet.get()), setupHint);
            // Only "started" is drawn in the success colour; the setup and failed outcomes use the
            // secondary text colour.
            const bool started = sheet->model().state()->status == QLatin1String("started");
            QCOMPARE(static_cast<ThemedLabel*>(sheet->outcomeLabel())->color(),
                     (started ? Theme::success : Theme::textSecondary).on(sheet.get()));
        }
    }

    // A setup pause keeps the answers and offers to continue the same setup.
    void setupPause()
    {
        std::unique_ptr<GoalAutoStartSheet> sheet(makeSheet());
        f->server.script("POST", base, {200, R"({"status":"setup_required","request_id":"r1",
                                                 "message":"Connect a payment provider first."})"});
        // The objective is set on the model here. The sheet must follow it, since a click on a
        // button that is still disabled would do nothing.
        sheet->model().setObjective(QStringLiteral("Grow revenue"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.get());
        // The message sent by the service is shown as the outcome's text.
        QCOMPARE(sheet->outcomeLabel()->text(), QStringLiteral("Connect a payment provider first."));
        QVERIFY(shown(sheet->setupHintLabel(), sheet.get()));
        QCOMPARE(sheet->primaryButton()->text(), QStringLiteral("Retry after setup"));
        // The retry goes to the resume path of the same request, not back to the start, so the
        // answers given so far still count. The failing reply shows which path was used: its text
        // must reach the error label.
        f->server.script("POST", base + "/r1/resume", {502, errorBody("The payment provider is not connected yet.")});
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.get());
        QVERIFY(shown(sheet->errorLabel(), sheet.get()));
        QCOMPARE(sheet->errorLabel()->text(), QStringLiteral("The payment provider is not connected yet."));
    }

    // "Cancel" on a question cancels the dialogue on the service, then closes; so does
    // Escape.
    void cancelFromAQuestion()
    {
        std::unique_ptr<GoalAutoStartSheet> sheet(makeSheet());
        f->server.script("POST", base, {200, firstQuestion});
        // Scripted in advance because Escape sends this request before the sheet closes.
        f->server.script("DELETE", base + "/r1", {200, R"({"status":"cancelled"})"});
        sheet->model().setObjective(QStringLiteral("Reach 40 orders"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.get());
        QTest::keyClick(sheet.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->isVisible());
        const auto requests = f->server.requests();
        // The DELETE has to be the last request, and for r1: the dialogue is cancelled on the
        // service and nothing follows it.
        QCOMPARE(requests.back().method, std::string("DELETE"));
        QCOMPARE(requests.back().path, base + "/r1");
        // A cancelled dialogue started no goal, so the host is not told of one.
        QCOMPARE(started, 0);
    }

    // The sheet goes while its answer is on its way: nothing is written to it, and the goal
    // that started still tells the host.
    void stepEndsAfterTheSheetWent()
    {
        // A QPointer and not a unique_ptr, because the test deletes the sheet itself halfway
        // through.
        QPointer<GoalAutoStartSheet> sheet(makeSheet());
        f->server.script("POST", base, {200, firstQuestion});
        sheet->model().setObjective(QStringLiteral("Reach 40 orders"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.data());
        f->server.script("POST", base + "/r1/answer", {200, R"({"status":"started","request_id":"r1"})"});
        sheet->model().setAnswer(QStringLiteral("Paid orders"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        // Deleted right after the click with no settle() in between, so the answer's reply arrives
        // when there is no sheet to write to.
        delete sheet.data();
        // The count reaches 1 through the step that was still running, as the sheet was deleted
        // and not closed with "Done".
        QTRY_COMPARE(started, 1);
    }
};

QTEST_MAIN(TestGoalAutoStartSheet)
#include "tst_GoalAutoStartSheet.moc"
