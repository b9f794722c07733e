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
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const std::string base = "/api/v2/projects/shop/goals/auto-start";

const char* const firstQuestion = R"({"status":"clarification_required","request_id":"r1","question":"How do you count an order?",
    "options":["Paid orders in the shop","Orders incl. wholesale"],"step":1,"total_steps":3})";

} // namespace

class TestGoalAutoStartSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    int started = 0;

    GoalAutoStartSheet* makeSheet()
    {
        auto* model = new GoalAutoStartModel(
            QStringLiteral("shop"),
            [this]() -> QCoro::Task<void> {
                ++started;
                co_return;
            },
            GoalAutoStartService(*f->client));
        auto* sheet = new GoalAutoStartSheet(model);
        sheet->show();
        return sheet;
    }

    static bool shown(QWidget* widget, QWidget* sheet) { return widget->isVisibleTo(sheet); }

    // Waits for the model to settle after a button press.
    static void settle(GoalAutoStartSheet* sheet)
    {
        QTRY_VERIFY(!sheet->model().busy());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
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
        QVERIFY(!sheet->primaryButton()->isEnabled());
        QCOMPARE(sheet->closeButton()->text(), QStringLiteral("Cancel"));

        f->server.script("POST", base, {200, firstQuestion});
        QTest::keyClicks(sheet->objectiveField(), QStringLiteral("Reach 40 online orders a month"));
        QVERIFY(sheet->primaryButton()->isEnabled());
        QVERIFY(sheet->primaryButton()->isDefault());
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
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
        QTest::mouseClick(sheet->optionChips().at(1), Qt::LeftButton);
        QCOMPARE(sheet->answerField()->toPlainText(), QStringLiteral("Orders incl. wholesale"));
        QCOMPARE(f->server.requests().size(), size_t(1));

        f->server.script("POST", base + "/r1/answer",
                         {200, R"({"status":"started","request_id":"r1",
                                   "history":[{"question":"How do you count an order?","answer":"Orders incl. wholesale"}]})"});
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.get());
        QCOMPARE(started, 1);
        QVERIFY(shown(sheet->outcomeScreen(), sheet.get()));
        QCOMPARE(sheet->outcomeLabel()->text(), QStringLiteral("The goal is running."));
        QCOMPARE(static_cast<ThemedLabel*>(sheet->outcomeLabel())->color(), Theme::success.on(sheet.get()));
        QCOMPARE(sheet->shownHistory(), (QList<QPair<QString, QString>>{
                                            {QStringLiteral("How do you count an order?"), QStringLiteral("Orders incl. wholesale")}}));
        QVERIFY(!shown(sheet->primaryButton(), sheet.get()));
        QCOMPARE(sheet->closeButton()->text(), QStringLiteral("Done"));

        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet->isVisible());
        QCOMPARE(started, 2);
        for (const RecordedRequest& request : f->server.requests())
            QVERIFY(request.method != "DELETE");
    }

    // A setup pause keeps the answers and offers to continue the same setup.
    void setupPause()
    {
        std::unique_ptr<GoalAutoStartSheet> sheet(makeSheet());
        f->server.script("POST", base, {200, R"({"status":"setup_required","request_id":"r1",
                                                 "message":"Connect a payment provider first."})"});
        sheet->model().setObjective(QStringLiteral("Grow revenue"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.get());
        QCOMPARE(sheet->outcomeLabel()->text(), QStringLiteral("Connect a payment provider first."));
        QVERIFY(shown(sheet->setupHintLabel(), sheet.get()));
        QCOMPARE(sheet->primaryButton()->text(), QStringLiteral("Retry after setup"));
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
        f->server.script("DELETE", base + "/r1", {200, R"({"status":"cancelled"})"});
        sheet->model().setObjective(QStringLiteral("Reach 40 orders"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.get());
        QTest::keyClick(sheet.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->isVisible());
        const auto requests = f->server.requests();
        QCOMPARE(requests.back().method, std::string("DELETE"));
        QCOMPARE(requests.back().path, base + "/r1");
        QCOMPARE(started, 0);
    }

    // The sheet goes while its answer is on its way: nothing is written to it, and the goal
    // that started still tells the host.
    void stepEndsAfterTheSheetWent()
    {
        QPointer<GoalAutoStartSheet> sheet(makeSheet());
        f->server.script("POST", base, {200, firstQuestion});
        sheet->model().setObjective(QStringLiteral("Reach 40 orders"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        settle(sheet.data());
        f->server.script("POST", base + "/r1/answer", {200, R"({"status":"started","request_id":"r1"})"});
        sheet->model().setAnswer(QStringLiteral("Paid orders"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        delete sheet.data();
        QTRY_COMPARE(started, 1);
    }
};

QTEST_MAIN(TestGoalAutoStartSheet)
#include "tst_GoalAutoStartSheet.moc"
