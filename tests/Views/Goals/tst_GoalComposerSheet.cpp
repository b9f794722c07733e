// The goal set-up sheet walks the model's dialogue: objective, a question whose chips
// fill the answer, the started goal, and its own close two seconds later; a failed step
// shows its text with "Retry", and closing by hand keeps the step for the next opening.

#include "TestSupport.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Goals/GoalComposerSheet.h"
#include "Views/Tools/ToolStatusStrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const std::string autoStartPath = "/api/v2/custom-agents/ada/goals/auto-start";

} // namespace

class tst_GoalComposerSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<ChatGoalToolModel> model;
    std::unique_ptr<GoalComposerSheet> sheet;

    void open()
    {
        sheet = std::make_unique<GoalComposerSheet>(*model, QStringLiteral("Ada"));
        sheet->show();
    }
    bool visible(QWidget* w) const { return w->isVisibleTo(sheet.get()); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        f->server.script("GET", "/api/v2/custom-agents/ada/goals", {200, "{\"goals\": []}"});
        model = std::make_unique<ChatGoalToolModel>(GoalScope::agent(QStringLiteral("ada")), *f->client);
    }
    void cleanup()
    {
        sheet.reset();
        endAndDrain(model);
        f.reset();
    }

    // "Start with AI" waits for an objective that is more than spaces and tabs; line
    // breaks enable it, though the model sends nothing for them.
    void startNeedsAnObjective_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces and tabs") << " \t " << false;
        QTest::newRow("a line break") << "\n" << true;
        QTest::newRow("words") << "Grow sales" << true;
    }
    void startNeedsAnObjective()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        model->startCreate();
        open();
        sheet->objectiveField()->setPlainText(typed);
        QCOMPARE(model->objectiveDraft(), typed);
        QCOMPARE(sheet->startButton()->isEnabled(), enabled);
        if (enabled)
            QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
        QTRY_VERIFY(!model->busy());
        QCOMPARE(f->server.requests("POST", autoStartPath).size(), size_t(!typed.trimmed().isEmpty()));
    }

    void walksTheDialogue()
    {
        f->server.script("POST", autoStartPath,
                         {200, "{\"status\": \"clarification_required\", \"request_id\": \"r1\", \"step\": 2, "
                               "\"total_steps\": 3, \"question\": \"Which metric?\", \"options\": [\"Leads\", \"Revenue\"]}"});
        f->server.script("POST", autoStartPath + "/r1/answer",
                         {200, "{\"status\": \"started\", \"goal\": {\"objective\": \"Bring 20 leads\"}}"});
        model->startCreate(QStringLiteral("Bring leads"));
        open();
        QVERIFY(visible(sheet->objectiveStep()));
        QVERIFY(!visible(sheet->captionLabel()));
        QCOMPARE(sheet->focusWidget(), sheet->objectiveField());
        QTest::keyClick(sheet->objectiveField(), Qt::Key_Return);
        QTRY_VERIFY(visible(sheet->questionStep()));
        QVERIFY(!visible(sheet->objectiveStep()));
        QCOMPARE(sheet->focusWidget(), sheet->answerField());
        QCOMPARE(sheet->captionLabel()->text(), QStringLiteral("Question 2 of 3"));
        QCOMPARE(sheet->questionLabel()->text(), QStringLiteral("Which metric?"));
        QCOMPARE(sheet->optionChips().size(), 2);
        QVERIFY(!sheet->answerButton()->isEnabled());

        QTest::mouseClick(sheet->optionChips().at(1), Qt::LeftButton);
        QCOMPARE(sheet->answerField()->toPlainText(), QStringLiteral("Revenue"));
        QCOMPARE(model->answerDraft(), QStringLiteral("Revenue"));
        QVERIFY(f->server.requests("POST", autoStartPath + "/r1/answer").empty());
        QTest::mouseClick(sheet->answerButton(), Qt::LeftButton);
        QVERIFY(!sheet->answerButton()->isEnabled());
        QCOMPARE(sheet->answerButton()->text(), QStringLiteral("Thinking\u2026"));

        QTRY_VERIFY(visible(sheet->doneStep()));
        QCOMPARE(sheet->doneObjectiveLabel()->text(), QStringLiteral("Bring 20 leads"));
        QCOMPARE(sheet->captionLabel()->text(), QStringLiteral("Goal started"));
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isVisible(), 5000);
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::List);
        QVERIFY(!model->flowStartedAt());
    }

    // A failed step shows the service's text; "Retry" resumes the dialogue. Closing the
    // sheet keeps the model's step, and a new sheet opens on it.
    void failedStepAndReopen()
    {
        model->apply(GoalAutoStartResponse::fromJson(QJsonObject{
            {QStringLiteral("status"), QStringLiteral("setup_required")}, {QStringLiteral("request_id"), QStringLiteral("r1")}}));
        f->server.script("POST", autoStartPath + "/r1/answer", {503, "{\"error\": \"Planner unavailable\"}"});
        f->server.script("POST", autoStartPath + "/r1/resume",
                         {200, "{\"status\": \"clarification_required\", \"question\": \"Which city?\"}"});
        open();
        QCOMPARE(sheet->questionLabel()->text(), QStringLiteral("Add one more detail to start."));
        QVERIFY(!visible(sheet->errorStrip()));
        sheet->answerField()->setPlainText(QStringLiteral("Berlin"));
        QTest::mouseClick(sheet->answerButton(), Qt::LeftButton);
        QTRY_VERIFY(visible(sheet->errorStrip()));
        QCOMPARE(sheet->errorStrip()->errorLabel()->text(), QStringLiteral("Planner unavailable"));
        QCOMPARE(sheet->answerField()->toPlainText(), QStringLiteral("Berlin"));

        sheet->close();
        open();
        QVERIFY(visible(sheet->questionStep()));
        QCOMPARE(sheet->answerField()->toPlainText(), QStringLiteral("Berlin"));
        QTest::mouseClick(sheet->errorStrip()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(sheet->questionLabel()->text(), QStringLiteral("Which city?"));
        QVERIFY(!visible(sheet->errorStrip()));
        QCOMPARE(sheet->answerField()->toPlainText(), QString());
    }
};

QTEST_MAIN(tst_GoalComposerSheet)
#include "tst_GoalComposerSheet.moc"
