// The goal set-up sheet walks the model's dialogue: objective, a question whose chips
// fill the answer, the started goal, and its own close two seconds later; a failed step
// shows its text with "Retry", and closing by hand keeps the step for the next opening.

#include "App/Shell/GoalsWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/FlowProgressBar.h"
#include "Views/Widgets/FlowTimerChip.h"
#include "Views/Goals/GoalComposerSheet.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Goals/GoalErrorStrip.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

const std::string autoStartPath = "/api/v2/custom-agents/ada/goals/auto-start";

GoalAutoStartResponse reply(const char* json)
{
    return GoalAutoStartResponse::fromJson(QJsonDocument::fromJson(json).object());
}

const char* const started = R"({"status": "started", "goal": {"objective": "Bring 20 leads"}})";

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
    // The pending automatic close, if one runs.
    QTimer* doneClose() const { return model->findChild<QTimer*>(GoalComposerSheet::doneCloseTimerName); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        f->server.script("GET", "/api/v2/custom-agents/ada/goals", {200, "{\"goals\": []}"});
        model = std::make_unique<ChatGoalToolModel>(GoalScope::agent(QStringLiteral("ada")), chatGoalServices(*f->client));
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
        QVERIFY(!visible(sheet->progressBar()));
        QCOMPARE(sheet->focusWidget(), sheet->objectiveField());
        QTest::keyClick(sheet->objectiveField(), Qt::Key_Return);
        QTRY_VERIFY(visible(sheet->questionStep()));
        QVERIFY(!visible(sheet->objectiveStep()));
        QCOMPARE(sheet->focusWidget(), sheet->answerField());
        QCOMPARE(sheet->progressBar()->caption(), QStringLiteral("Question 2 of 3"));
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
        QCOMPARE(sheet->progressBar()->caption(), QStringLiteral("Goal started"));
        QVERIFY(sheet->progressBar()->isDone());
        QCOMPARE(sheet->progressBar()->percentText(), QStringLiteral("100%"));
        QVERIFY(!visible(sheet->timerChip()));
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isVisible(), 5000);
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::List);
        QVERIFY(!model->flowStartedAt());
    }

    // The caption, where the bar rests and what it creeps toward, by step: the objective
    // fills a quarter, each of three questions one more; a total of 0 or less counts as 1
    // in the fractions while the caption prints it unchanged.
    void progressByStep_data()
    {
        QTest::addColumn<QByteArray>("state"); // a reply applied, or "create" / "list"
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("target");
        QTest::addColumn<bool>("shown");
        QTest::newRow("list") << QByteArray("list") << "Understanding the goal" << 0.0 << 0.25 << false;
        QTest::newRow("create, idle") << QByteArray("create") << "Understanding the goal" << 0.0 << 0.25 << false;
        QTest::newRow("first question, no numbers sent")
            << QByteArray(R"({"status":"clarification_required","request_id":"r1"})") << "Question 1 of 3" << 0.25 << 0.5
            << true;
        QTest::newRow("second of three")
            << QByteArray(R"({"status":"setup_required","step":2,"total_steps":3})") << "Question 2 of 3" << 0.5 << 0.75
            << true;
        QTest::newRow("total of zero")
            << QByteArray(R"({"status":"clarification_exhausted","step":1,"total_steps":0})") << "Question 1 of 0" << 0.5
            << 1.0 << true;
        QTest::newRow("negative total")
            << QByteArray(R"({"status":"clarification_required","step":1,"total_steps":-2})") << "Question 1 of -2" << 0.5
            << 1.0 << true;
        QTest::newRow("started") << QByteArray(started) << "Goal started" << 1.0 << 1.0 << true;
    }
    void progressByStep()
    {
        QFETCH(QByteArray, state);
        if (state == "create")
            model->startCreate();
        else if (state != "list")
            model->apply(reply(state.constData()));
        open();
        QTEST(GoalComposerSheet::stepCaption(*model), "caption");
        QTEST(GoalComposerSheet::progressBase(*model), "base");
        QTEST(GoalComposerSheet::targetFraction(*model), "target");
        QTEST(visible(sheet->progressBar()), "shown");
        QTEST(sheet->progressBar()->caption(), "caption");
        // Between requests the bar rests at its base (a started goal shows full).
        QTEST(sheet->progressBar()->currentFraction(), "base");
    }

    // While the objective is sent the bar shows, creeps from 0 toward a quarter with
    // "thinking…", and the header counts from the first submission.
    void progressWhileSending()
    {
        HeldReply held;
        f->server.handle("POST", autoStartPath, [held](const auto&, auto& res) {
            held.wait();
            res.set_content(R"({"status":"clarification_required","request_id":"r1"})", "application/json");
        });
        model->startCreate(QStringLiteral("Grow sales"));
        open();
        QVERIFY(!visible(sheet->timerChip()));
        QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
        QVERIFY(model->busy());
        QVERIFY(visible(sheet->progressBar()));
        QCOMPARE(sheet->progressBar()->since(), model->busyStartedAt());
        QVERIFY(sheet->progressBar()->isAnimating());
        QVERIFY(sheet->progressBar()->currentFraction() <= 0.25 - FlowProgressBar::targetGap);
        QVERIFY(visible(sheet->timerChip()));
        QCOMPARE(sheet->timerChip()->since(), *model->flowStartedAt());
        held.release();
        QTRY_VERIFY(!model->busy());
        QVERIFY(!sheet->progressBar()->since());
        QCOMPARE(sheet->progressBar()->currentFraction(), 0.25);
        QVERIFY(visible(sheet->timerChip())); // the dialogue goes on
    }

    // Two seconds after the goal started the model goes back to its list, but only when
    // it is still on the started goal; the sheet closes in any case, also after the owner
    // closed it by hand.
    void closesAfterTheStart_data()
    {
        QTest::addColumn<bool>("closedByHand");
        QTest::addColumn<bool>("movedOn");
        QTest::newRow("left open") << false << false;
        QTest::newRow("closed by hand") << true << false;
        QTest::newRow("moved on meanwhile") << false << true;
        QTest::newRow("closed, then moved on") << true << true;
    }
    void closesAfterTheStart()
    {
        QFETCH(bool, closedByHand);
        QFETCH(bool, movedOn);
        model->startCreate(QStringLiteral("Bring leads"));
        open();
        QVERIFY(!doneClose());
        model->apply(reply(started));
        QTimer* timer = doneClose();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), GoalComposerSheet::doneShownMs);
        if (closedByHand) {
            QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("closeSheet")), Qt::LeftButton);
            QVERIFY(!sheet->isVisible());
            QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Done); // closing alone changes nothing
        }
        if (movedOn)
            model->startCreate(QStringLiteral("Another goal"));
        int accepted = 0;
        connect(sheet.get(), &QDialog::accepted, this, [&accepted] { ++accepted; });
        timer->start(0); // the two seconds are up
        QTRY_VERIFY(!doneClose());
        QCOMPARE(model->mode(), movedOn ? ChatGoalToolModel::Mode::Create : ChatGoalToolModel::Mode::List);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(accepted, closedByHand ? 0 : 1); // a closed sheet is not closed twice
    }

    // A goal that starts while the sheet is closed waits on the done step: the sheet opened
    // again shows it and does not close itself.
    void startedWhileClosedStays_data()
    {
        QTest::addColumn<bool>("sameSheet");
        QTest::newRow("the same sheet shown again") << true;
        QTest::newRow("a new sheet") << false;
    }
    void startedWhileClosedStays()
    {
        QFETCH(bool, sameSheet);
        model->startCreate(QStringLiteral("Bring leads"));
        open();
        sheet->close();
        model->apply(reply(started));
        QVERIFY(!doneClose());
        if (sameSheet)
            sheet->show();
        else
            open();
        QVERIFY(visible(sheet->doneStep()));
        QVERIFY(!doneClose());
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Done);
    }

    // The field of the shown step has the keyboard when the sheet comes on screen and
    // after each new step, a new question included.
    void focusFollowsTheStep()
    {
        model->apply(reply(R"({"status":"clarification_required","request_id":"r1","question":"Which metric?"})"));
        open();
        QApplication::setActiveWindow(sheet.get());
        QCOMPARE(sheet->focusWidget(), sheet->answerField());
        sheet->answerField()->clearFocus();
        QVERIFY(sheet->focusWidget() != sheet->answerField());
        model->apply(reply(R"({"status":"clarification_required","step":2,"question":"How often?"})"));
        QCOMPARE(sheet->focusWidget(), sheet->answerField());
        sheet->close();
        model->startCreate();
        sheet->show();
        QCOMPARE(sheet->focusWidget(), sheet->objectiveField());
    }

    // The field grows with its lines from one to four, then scrolls; Shift+Return breaks
    // the line and Return sends. Its box is outlined in the accent only while it has the
    // keyboard.
    void theFieldGrowsAndShowsItsFocus()
    {
        model->startCreate();
        open();
        QApplication::setActiveWindow(sheet.get());
        ComposerField* field = sheet->objectiveField();
        QCOMPARE(field->height(), field->heightForLines(1));
        QTest::keyClicks(field, QStringLiteral("Bring leads"));
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(field, QStringLiteral("from LinkedIn"));
        QCOMPARE(field->toPlainText(), QStringLiteral("Bring leads\nfrom LinkedIn"));
        QCOMPARE(field->height(), field->heightForLines(2));
        field->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        QCOMPARE(field->height(), field->heightForLines(4));
        QVERIFY(f->server.requests("POST", autoStartPath).empty());

        QVERIFY(field->hasFocus());
        QCOMPARE(sheet->objectiveBox()->outlineColor(), Theme::accent.on(sheet.get()));
        sheet->startButton()->setFocus();
        QCOMPARE(sheet->objectiveBox()->outlineColor(), Theme::borderSoft.on(sheet.get()));

        f->server.script("POST", autoStartPath, {200, started});
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(visible(sheet->doneStep()));
        QCOMPARE(f->server.requests("POST", autoStartPath).size(), size_t(1));
    }

    // The started goal's objective takes at most three lines, the last one cut.
    void theDoneObjectiveIsCutAfterThreeLines()
    {
        const QString longObjective = QStringLiteral("Bring twenty qualified leads a month from LinkedIn ").repeated(12);
        model->apply(GoalAutoStartResponse::fromJson(
            QJsonObject{{QStringLiteral("status"), QStringLiteral("started")},
                        {QStringLiteral("goal"), QJsonObject{{QStringLiteral("objective"), longObjective}}}}));
        open();
        QVERIFY(visible(sheet->doneStep()));
        const QStringList lines = sheet->doneObjectiveLabel()->shownLines();
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        // The sheet's height follows its content at its width: nothing is squeezed.
        QCOMPARE(sheet->doneObjectiveLabel()->height(), 3 * sheet->doneObjectiveLabel()->fontMetrics().lineSpacing());
        QCOMPARE(sheet->height(), sheet->heightForWidth(sheet->width()));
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
        QCOMPARE(sheet->errorStrip()->errorLabel()->textFormat(), Qt::PlainText);
        QVERIFY(sheet->errorStrip()->errorLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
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
