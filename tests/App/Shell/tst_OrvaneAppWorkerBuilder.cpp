// The worker builder as the owner reaches it, in the application's window signed in against
// the stand-in: an employee's chat, "Workflow" → "+ Create", a brief built through the
// service's pending job, a step edited by hand, "Save & activate"; the sheet closes, the
// launcher says the worker is ready, the sidebar lists it, and its "Edit" opens the saved
// steps. And the review's AI edit: the stand-in's lead qualifier shown in full, step 2
// targeted from its card, an edit applied and seen in the steps, then undone.

#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Composer/ComposerToolRow.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FlowTimerChip.h"
#include "Views/Workers/WorkerAiEditBar.h"
#include "Views/Workers/WorkerBuilderSheet.h"
#include "Views/Workers/WorkerCreationBundleReview.h"
#include "Views/Workers/WorkerReviewStage.h"
#include "Views/Workers/WorkerStepCard.h"
#include "Views/Workers/WorkerTextEditor.h"
#include "Views/Workers/WorkflowToolButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both tests select this id and then need a ChatView as the detail screen, so it has to name an
// agent of the seed with whom one can chat.
const QString adaId = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
// The stand-in's job answers after two polls 2.5 s apart.
constexpr int jobWaitMs = 20000;

// Finds a button anywhere below `root` by its object name, and by its tool tip as well when one is
// given. The first match wins, and hidden buttons count too, so a caller that cares about
// visibility checks that itself. Null means no match, which lets a caller poll until the button
// appears.
QAbstractButton* buttonIn(QWidget* root, const QString& name, const QString& toolTip = {})
{
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>(name))
        if (toolTip.isEmpty() || button->toolTip() == toolTip)
            return button;
    return nullptr;
}

} // namespace

// The two tests share only the scratch settings directory. Each builds its own fixture and
// application, so a worker saved by one is not in the other's service and their order does not
// matter.
class tst_OrvaneAppWorkerBuilder : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private Q_SLOTS:
    // Runs once, before either test constructs an OrvaneApp, so the settings already point at the
    // temporary directory by then. The directory is a member and so outlives both tests.
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_OrvaneAppWorkerBuilder")); }

    void buildSaveAndEditAWorker()
    {
        // Declared before the application, which is built on `*f.client`. Locals die in reverse
        // order, so even when a failed check returns early the application goes first and the
        // client it uses is still there.
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f.signIn();
        auto app = std::make_unique<OrvaneApp>(*f.client);
        app->mainWindow()->resize(1200, 800);
        app->show();
        QTRY_COMPARE(app->rootView()->screen(), RootView::Screen::Main);
        auto* main = qobject_cast<MainView*>(app->rootView()->content());
        QVERIFY(main);
        main->setReduceMotion(true);
        // The agents arrive after the main screen does. Selecting an id before the list is filled
        // would race with that load.
        QTRY_VERIFY(!main->agentsVM().directory().agents().isEmpty());
        main->agentsVM().navigation().setCreatingAgent(false);
        main->agentsVM().navigation().setSelectedId(adaId);
        // The next line reads detailScreen() once, without polling, so the new selection has to be
        // carried over to the detail screen first.
        main->syncDetailNow();
        auto* chat = qobject_cast<ChatView*>(main->detailScreen());
        QVERIFY(chat);
        QTRY_VERIFY(chat->chat().history().historyLoaded());
        ComposerToolRow* tools = chat->composer()->toolRow();

        // Workflow → "+ Create": the popover gives way to the builder's sheet.
        QTest::mouseClick(tools->workflowButton()->pill(), Qt::LeftButton);
        QTRY_VERIFY(tools->workflowButton()->popover());
        QAbstractButton* create = buttonIn(tools->workflowButton()->popover(), QStringLiteral("toolPanelAction"));
        QVERIFY(create);
        QCOMPARE(create->text(), QStringLiteral("+ Create"));
        QTest::mouseClick(create, Qt::LeftButton);
        // The sheet may not exist at the first looks, so the null test has to stand before
        // isVisible().
        QTRY_VERIFY(tools->workerBuilderSheet() && tools->workerBuilderSheet()->isVisible());
        // A QPointer turns null when the sheet is destroyed. The wait after Save relies on that; a
        // plain pointer would dangle there.
        QPointer<WorkerBuilderSheet> sheet = tools->workerBuilderSheet();
        QVERIFY(!tools->workflowButton()->popover());
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Create a worker"));
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);

        // The brief, built through the stand-in's job.
        QTest::keyClicks(sheet->briefField(), QStringLiteral("Watch the shops' prices every six hours."));
        QTest::keyClick(sheet->briefField(), Qt::Key_Return);
        // Checked without polling: the key press itself has to switch the screen. A wait here
        // could miss the building screen altogether.
        QCOMPARE(sheet->currentScreen(), sheet->buildingScreen());
        // QCOMPARE wants one type on both sides, hence the cast. The two polls alone take about 5
        // s, which is already the default limit of QTRY_COMPARE, so the wait has its own, longer
        // one.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->currentScreen(), static_cast<QWidget*>(sheet->reviewStage()), jobWaitMs);
        const QList<WorkerStepCard*> cards = sheet->reviewStage()->cards();
        QCOMPARE(cards.size(), 3);

        // A step edited by hand, then saved.
        QPlainTextEdit* prompt = cards.at(1)->promptEditor()->editor();
        // The typed text has to replace the drafted prompt. Without the selection it would be
        // inserted into the old one, and the exact comparison with the request's playbook would
        // fail.
        prompt->selectAll();
        QTest::keyClicks(prompt, QStringLiteral("Flag every change above 3%."));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        // Waits until the sheet is destroyed, not merely hidden. From here on `cards` and `prompt`
        // point into a sheet that is gone and must not be used.
        QTRY_VERIFY(!sheet);
        const auto created = f.server.requests("POST", "/api/v2/custom-agents");
        // Exactly one request: a click that saved twice would fail here. The check also makes
        // front() valid on the next line.
        QCOMPARE(created.size(), size_t(1));
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(created.front().body)).object();
        // Steps count from 0 in the playbook as in cards(), so at(1) is the second step, the one
        // edited above.
        QCOMPARE(body.value(u"playbook").toArray().at(1).toObject().value(u"prompt").toString(),
                 QStringLiteral("Flag every change above 3%."));

        // The launcher's notice, the sidebar's worker.
        WorkerLauncherModel& launcher = tools->model().launcher();
        // U+2068 and U+2069 are invisible marks that isolate the name's text direction from the
        // sentence around it. They are part of the notice, so a comparison without them fails.
        QCOMPARE(launcher.notice(), std::optional<QString>(QStringLiteral("\u2068Price watcher\u2069 is ready to run.")));
        QVERIFY(!launcher.noticeIsError());
        QTRY_VERIFY(std::any_of(main->agentsVM().directory().agents().cbegin(), main->agentsVM().directory().agents().cend(),
                                [](const Agent& agent) { return agent.name == QLatin1String("Price watcher"); }));
        // The service gives the new worker its id, so it is looked up by name. The wait above has
        // shown that the name is listed, so the id does not stay empty.
        QString workerId;
        for (const Agent& agent : main->agentsVM().directory().agents())
            if (agent.name == QLatin1String("Price watcher"))
                workerId = agent.id;

        // Its "Edit" opens the pipeline: loading, then the saved steps.
        QTest::mouseClick(tools->workflowButton()->pill(), Qt::LeftButton);
        QTRY_VERIFY(tools->workflowButton()->popover());
        auto* notice = tools->workflowButton()->popover()->findChild<QLabel*>(QStringLiteral("launcherNotice"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("\u2068Price watcher\u2069 is ready to run."));
        QAbstractButton* edit = nullptr;
        // Each poll searches again and stores what it found, so `edit` is set once the wait
        // succeeds. The tool tip singles out this worker's button, since the object name alone
        // could match another worker's.
        QTRY_VERIFY((edit = buttonIn(tools->workflowButton()->popover(), QStringLiteral("editWorker"),
                                     QStringLiteral("Edit Price watcher"))));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(tools->workerBuilderSheet() && tools->workerBuilderSheet()->isVisible());
        sheet = tools->workerBuilderSheet();
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Edit pipeline"));
        QCOMPARE(sheet->model().editingId(), std::optional<QString>(workerId));
        // Loading: the building screen without a clock or a Cancel, until the detail comes.
        QCOMPARE(sheet->currentScreen(), sheet->buildingScreen());
        // None of the checks up to the next QTRY_COMPARE turns the event loop, so the reply cannot
        // come in between and replace the loading state while it is examined.
        QCOMPARE(sheet->buildingCopyLabel()->text(), QStringLiteral("Loading the worker\u2026"));
        QVERIFY(!sheet->cancelBuildButton()->isVisible());
        QVERIFY(!sheet->timerChip()->isVisible());
        QTRY_COMPARE(sheet->currentScreen(), static_cast<QWidget*>(sheet->reviewStage()));
        QCOMPARE(sheet->reviewStage()->cards().size(), 3);
        // The prompt typed before saving comes back from the service, which shows that the edit
        // was stored and not just sent.
        QCOMPARE(sheet->reviewStage()->cards().at(1)->promptEditor()->text(), QStringLiteral("Flag every change above 3%."));
        QCOMPARE(sheet->reviewStage()->nameField()->text(), QStringLiteral("Price watcher"));
        sheet->reject();
        QTRY_VERIFY(!tools->workerBuilderSheet());
        QVERIFY(!tools->model().workerBuilder());

        // The application is torn down while the fixture still lives, and the events left over are
        // drained before the fixture goes too.
        app.reset();
        drainEvents();
    }

    // Builds a draft and revises it without ever saving: the sheet is rejected at the end, so the
    // steps exist only in the review.
    void reviseOneStepAndUndo()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f.signIn();
        auto app = std::make_unique<OrvaneApp>(*f.client);
        app->mainWindow()->resize(1200, 800);
        app->show();
        QTRY_COMPARE(app->rootView()->screen(), RootView::Screen::Main);
        auto* main = qobject_cast<MainView*>(app->rootView()->content());
        QVERIFY(main);
        main->setReduceMotion(true);
        QTRY_VERIFY(!main->agentsVM().directory().agents().isEmpty());
        main->agentsVM().navigation().setCreatingAgent(false);
        main->agentsVM().navigation().setSelectedId(adaId);
        main->syncDetailNow();
        auto* chat = qobject_cast<ChatView*>(main->detailScreen());
        QVERIFY(chat);
        QTRY_VERIFY(chat->chat().history().historyLoaded());
        ComposerToolRow* tools = chat->composer()->toolRow();
        QTest::mouseClick(tools->workflowButton()->pill(), Qt::LeftButton);
        QTRY_VERIFY(tools->workflowButton()->popover());
        QAbstractButton* create = buttonIn(tools->workflowButton()->popover(), QStringLiteral("toolPanelAction"));
        QVERIFY(create);
        QTest::mouseClick(create, Qt::LeftButton);
        QTRY_VERIFY(tools->workerBuilderSheet() && tools->workerBuilderSheet()->isVisible());
        QPointer<WorkerBuilderSheet> sheet = tools->workerBuilderSheet();

        QTest::keyClicks(sheet->briefField(), QStringLiteral("Qualify every new lead from the site's forms."));
        QTest::keyClick(sheet->briefField(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(sheet->currentScreen(), static_cast<QWidget*>(sheet->reviewStage()), jobWaitMs);
        WorkerReviewStage* review = sheet->reviewStage();
        auto* name = review->bundleReview()->findChild<QLabel*>(QStringLiteral("workerReviewName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Lead qualifier"));
        QCOMPARE(review->bundleReview()->findChild<QLabel*>(QStringLiteral("runMode"))->text(), QStringLiteral("Event"));
        QCOMPARE(review->cards().size(), 3);
        QCOMPARE(review->cards().at(1)->nameField()->text(), QStringLiteral("Score the lead"));

        // Step 2 from its card, an instruction, "Apply edit".
        QTest::mouseClick(review->cards().at(1)->aiEditButton(), Qt::LeftButton);
        WorkerAiEditBar* bar = review->aiEditBar();
        // The picker counts from 1 and the cards from 0: the card at(1) is "Step 2".
        QCOMPARE(bar->targetPicker()->currentText(), QStringLiteral("Step 2 \u00B7 Score the lead"));
        // The review scrolls until the edit bar is at the top, or as far as it can. With the bar
        // at y 900 and a maximum of 700, the value settles at 700; comparing with y alone would
        // then never succeed.
        QTRY_COMPARE(review->verticalScrollBar()->value(),
                     std::min(bar->y(), review->verticalScrollBar()->maximum()));
        QTest::keyClicks(bar->instruction()->editor(), QStringLiteral("Weigh the start date twice."));
        QTest::mouseClick(bar->applyButton(), Qt::LeftButton);
        // This passes at its first look if the sheet is on the review already, so it is the next
        // line's wait for the revised name that proves the reply was applied.
        QTRY_COMPARE(sheet->currentScreen(), static_cast<QWidget*>(sheet->reviewStage()));
        QTRY_COMPARE(review->cards().at(1)->nameField()->text(), QStringLiteral("Score the lead (revised)"));
        // cards() is asked afresh after the edit, so no check depends on the card widgets
        // surviving it. The instruction is expected as a new last line of the prompt.
        QVERIFY(review->cards().at(1)->promptEditor()->text().endsWith(QStringLiteral("\nWeigh the start date twice.")));
        // The steps on either side keep their names: the edit reached only its target.
        QCOMPARE(review->cards().at(0)->nameField()->text(), QStringLiteral("Read the lead"));
        QCOMPARE(review->cards().at(2)->nameField()->text(), QStringLiteral("Post to sales"));
        QCOMPARE(bar->targetPicker()->currentText(), QStringLiteral("Step 2 \u00B7 Score the lead (revised)"));
        QVERIFY(bar->instruction()->text().isEmpty());
        const auto asked = f.server.requests("POST", "/api/v2/custom-agents/revise-draft");
        QCOMPARE(asked.size(), size_t(1));
        // The target travels inside the instruction's text: the step's number from 1, its name
        // before the revision in curly quotes, then the words typed. The whole reads: Change only
        // pipeline step 2 “Score the lead”: Weigh the start date twice.
        QVERIFY(QJsonDocument::fromJson(QByteArray::fromStdString(asked.front().body))
                    .object()
                    .value(u"new_instruction")
                    .toString()
                    .startsWith(QStringLiteral("Change only pipeline step 2 \u201CScore the lead\u201D: Weigh")));

        // Undo: the steps as they were, and the button gone.
        QVERIFY(bar->undoButton()->isVisible());
        QTest::mouseClick(bar->undoButton(), Qt::LeftButton);
        // Read straight after the click, without polling, so undo has to restore the steps at once
        // and cannot wait for a reply from the service.
        QCOMPARE(review->cards().at(1)->nameField()->text(), QStringLiteral("Score the lead"));
        QVERIFY(!bar->undoButton()->isVisible());
        QCOMPARE(bar->targetPicker()->currentText(), QStringLiteral("Step 2 \u00B7 Score the lead"));
        sheet->reject();
        QTRY_VERIFY(!tools->workerBuilderSheet());

        app.reset();
        drainEvents();
    }
};

// Creates the QApplication that the widgets need, then runs initTestCase() and the test slots in
// the order of their declaration.
QTEST_MAIN(tst_OrvaneAppWorkerBuilder)
#include "tst_OrvaneAppWorkerBuilder.moc"
