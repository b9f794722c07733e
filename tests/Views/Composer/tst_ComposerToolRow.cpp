// The composer's tool row: popovers above their control, the menu per chat kind with
// its checkable focus switch, the goal badge in both forms, and the launcher and goal
// actions that close their popover before the builder or the set-up sheet opens.

#include "App/Shell/ComposerWiring.h"
#include "App/Shell/TeamsWiring.h"
#include "Services/Foundation/NotificationHub.h"
#include "HeldReply.h"
#include "Services/Foundation/NotificationNames.h"
#include "TestSupport.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "Views/Goals/ChatGoalToolPanel.h"
#include "Views/Tools/ChatToolPanel.h"
#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Composer/ComposerToolRow.h"
#include "Views/Goals/GoalComposerSheet.h"
#include "Views/Composer/GoalToolButton.h"
#include "Views/Composer/MoreToolsButton.h"
#include "Views/Teams/TeamBudgetPanel.h"
#include "Views/Teams/TeamCoordinationPanel.h"
#include "Views/Composer/ChatLoopToolPanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Tools/ToolStatusStrip.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Workers/WorkerLauncherPanel.h"
#include "Views/Workers/WorkflowToolButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

ChatBackend employee(const QString& type)
{
    Agent agent;
    agent.id = QStringLiteral("ada");
    agent.name = QStringLiteral("Ada");
    agent.setAgentType(type);
    return ChatBackend::agent(agent);
}

ChatBackend team()
{
    return ChatBackend::team(QStringLiteral("growth"), QStringLiteral("Growth"), std::nullopt);
}

// The entries as the menu shows them: an ampersand in an entry's text marks a shortcut
// key unless doubled, so the shown text is the one with the marks taken out.
QStringList textsOf(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        texts.append(a->iconText());
    return texts;
}

} // namespace

class tst_ComposerToolRow : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<TeamMenuViewModel> teamMenu;
    std::unique_ptr<ComposerToolRowModel> model;
    std::unique_ptr<QWidget> window;
    ComposerToolRow* row = nullptr;

    void build(const ChatBackend& backend, bool withTeam)
    {
        model = std::make_unique<ComposerToolRowModel>(backend, withTeam ? teamMenu.get() : nullptr, composerToolServices(*f->client, hub.get()));
        window = std::make_unique<QWidget>();
        window->resize(700, 400);
        row = new ComposerToolRow(*model, window.get());
        row->move(20, 340);
        window->show();
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_ComposerToolRow")); }
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        hub = std::make_unique<NotificationHub>();
        teamMenu = std::make_unique<TeamMenuViewModel>(
            QStringLiteral("growth"), QStringLiteral("Growth"),
            teamMenuServices(*f->client, hub.get()));
    }
    void cleanup()
    {
        window.reset();
        drainEvents();
        endAndDrain(model);
        endAndDrain(teamMenu);
        hub.reset();
        f.reset();
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("at");
        const QRect screen(0, 0, 1280, 800);
        QTest::newRow("centred above") << QRect(600, 700, 80, 28) << QSize(340, 200) << screen << QPoint(470, 494);
        QTest::newRow("kept inside on the left") << QRect(10, 700, 80, 28) << QSize(340, 200) << screen << QPoint(0, 494);
        QTest::newRow("kept inside on the right")
            << QRect(1250, 700, 28, 28) << QSize(430, 200) << screen << QPoint(850, 494);
        QTest::newRow("never above the top") << QRect(600, 100, 80, 28) << QSize(340, 300) << screen << QPoint(470, 0);
    }
    void placement()
    {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(QRect, screen);
        QFETCH(QPoint, at);
        QCOMPARE(ToolPopover::placement(anchor, size, screen), at);
    }

    // The goal popover opens above its pill, which shows the accent look while it is
    // open; closing it (a click outside) puts the pill back.
    void popoverAboveItsPill()
    {
        build(employee(QStringLiteral("employee")), false);
        ComposerLabeledTool* pill = row->goalButton()->pill();
        QTest::mouseClick(pill, Qt::LeftButton);
        ToolPopover* popover = row->goalButton()->popover();
        QVERIFY(popover);
        QVERIFY(popover->isVisible());
        QVERIFY(pill->isActive());
        QVERIFY(qobject_cast<ChatGoalToolPanel*>(popover->panel()));
        QVERIFY(popover->geometry().bottom() < pill->mapToGlobal(QPoint(0, 0)).y());
        popover->close();
        drainEvents();
        QVERIFY(!row->goalButton()->isOpen());
        QVERIFY(!pill->isActive());
    }

    void menuPerChatKind_data()
    {
        QTest::addColumn<ChatBackend>("backend");
        QTest::addColumn<bool>("withTeam");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("an ordinary employee") << employee(QStringLiteral("employee")) << false
                                              << QStringList{MoreToolsButton::loopText};
        QTest::newRow("a worker: no menu") << employee(QStringLiteral("worker")) << false << QStringList{};
        QTest::newRow("a team") << team() << true
                                << QStringList{MoreToolsButton::loopText, MoreToolsButton::coordinationText,
                                               MoreToolsButton::budgetText, MoreToolsButton::focusText};
    }
    void menuPerChatKind()
    {
        QFETCH(ChatBackend, backend);
        QFETCH(bool, withTeam);
        QFETCH(QStringList, entries);
        build(backend, withTeam);
        QVERIFY(row->workflowButton());
        QVERIFY(row->goalButton());
        if (entries.isEmpty()) {
            QCOMPARE(row->moreButton(), nullptr);
            return;
        }
        QCOMPARE(textsOf(row->moreButton()->entries()), entries);
        for (QAction* action : row->moreButton()->entries())
            QCOMPARE(action->isCheckable(), action->text() == MoreToolsButton::focusText);
    }

    // Each menu entry opens its own panel above the menu button; focus mode is a ticked
    // entry whose state is stored at once.
    void teamMenuEntries()
    {
        build(team(), true);
        MoreToolsButton* more = row->moreButton();
        const QList<QAction*> entries = more->entries();
        // Choosing from the menu closes whatever popover was open before (a click
        // outside it), then opens the entry's own.
        const auto choose = [&](int index) -> QWidget* {
            if (more->popover())
                more->popover()->close();
            drainEvents();
            entries[index]->trigger();
            ToolPopover* popover = more->popover();
            if (!popover || popover->geometry().bottom() >= more->mapToGlobal(QPoint(0, 0)).y())
                return nullptr; // missing, or not above the button
            return popover->panel();
        };
        QVERIFY(qobject_cast<TeamCoordinationPanel*>(choose(1)));
        QVERIFY(qobject_cast<TeamBudgetPanel*>(choose(2)));
        QVERIFY(qobject_cast<ChatLoopToolPanel*>(choose(0)));
        more->popover()->close();
        drainEvents();

        const bool was = model->teamFocusMode();
        entries[3]->trigger();
        QCOMPARE(model->teamFocusMode(), !was);
        QCOMPARE(entries[3]->isChecked(), !was);
        ComposerToolRowModel again(team(), teamMenu.get(), composerToolServices(*f->client, hub.get()));
        QCOMPARE(again.teamFocusMode(), !was);
        entries[3]->trigger();
    }

    // The chat screen hands a team chat's settings model over once it has one: the row
    // then offers the team's menu.
    void teamMenuHandedOverLater()
    {
        window = std::make_unique<QWidget>();
        auto* own = new ComposerToolRow(team(), nullptr, composerToolServices(*f->client, hub.get()), window.get());
        QCOMPARE(own->moreButton(), nullptr);
        own->setTeamMenu(teamMenu.get());
        QVERIFY(own->moreButton());
        QCOMPARE(own->moreButton()->entries().size(), 4);
        QCOMPARE(own->model().teamMenu(), teamMenu.get());
        QCOMPARE(own->model().backendId(), QStringLiteral("team:growth"));
    }

    // A save goes on after its popover closed; reopening shows its outcome.
    void loopSaveOutlivesItsPopover()
    {
        f->server.script("GET", "/api/v2/custom-agents/ada",
                         {200, "{\"capabilities\": {\"loop_mode\": true, \"loop_max_iterations\": 4}}"});
        HeldReply held;
        f->server.route("PATCH", "/api/v2/custom-agents/ada", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        build(employee(QStringLiteral("employee")), false);
        MoreToolsButton* more = row->moreButton();
        more->entries()[0]->trigger();
        auto* panel = qobject_cast<ChatLoopToolPanel*>(more->popover()->panel());
        QTRY_VERIFY(panel->iterationsPicker()->isEnabled());
        Q_EMIT panel->iterationsPicker()->activated(5); // 7 rounds
        QTRY_COMPARE(f->server.requests("PATCH", "/api/v2/custom-agents/ada").size(), size_t(1));
        QVERIFY(!panel->iterationsPicker()->isEnabled());
        more->popover()->close();
        drainEvents();
        held.release();
        QTRY_VERIFY(!model->loopState().busy);

        more->entries()[0]->trigger();
        panel = qobject_cast<ChatLoopToolPanel*>(more->popover()->panel());
        QCOMPARE(panel->iterationsPicker()->currentText(), QStringLiteral("7 rounds"));
        QCOMPARE(panel->statusStrip()->noticeLabel()->text(), QStringLiteral("Loop settings saved \u2713"));
        QCOMPARE(f->server.requests("GET", "/api/v2/custom-agents/ada").size(), size_t(1));
    }

    // "orvn.openGoalTool" naming this chat opens the set-up sheet with the prefill;
    // naming another chat changes nothing.
    void openGoalToolOpensTheSheet()
    {
        build(employee(QStringLiteral("employee")), false);
        hub->post(NotificationNames::orvnOpenGoalTool,
                  {{NotificationNames::objectKey, QStringLiteral("team:growth")},
                   {NotificationNames::prefillKey, QStringLiteral("Not for Ada")}});
        QVERIFY(!row->goalButton()->sheet());
        hub->post(NotificationNames::orvnOpenGoalTool, {{NotificationNames::objectKey, QStringLiteral("ada")},
                                                        {NotificationNames::prefillKey, QStringLiteral("Weekly digest")}});
        QVERIFY(row->goalButton()->sheet());
        QCOMPARE(row->goalButton()->sheet()->objectiveField()->toPlainText(), QStringLiteral("Weekly digest"));
        QVERIFY(!row->goalButton()->isOpen());
    }

    void pills_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::newRow("full") << false;
        QTest::newRow("compact") << true;
    }
    // Three live goals show 3 on the goal pill in both forms; the compact form drops the
    // label and narrows the padding.
    void pills()
    {
        QFETCH(bool, compact);
        build(employee(QStringLiteral("employee")), false);
        ComposerLabeledTool* goal = row->goalButton()->pill();
        const int fullWidth = goal->sizeHint().width();
        row->setCompact(compact);
        QVERIFY(!goal->showsBadge());
        f->server.script("GET", "/api/v2/custom-agents/ada/goals",
                         {200, "{\"goals\": [{\"id\": \"a\"}, {\"id\": \"b\"}, {\"id\": \"c\"}]}"});
        runTask(model->goal().refresh());
        QVERIFY(goal->showsBadge());
        QCOMPARE(goal->badge(), std::optional<qsizetype>(3));
        QCOMPARE(goal->showsLabel(), !compact);
        QCOMPARE(goal->sidePadding(), compact ? 9 : 11);
        QCOMPARE(goal->height(), 28);
        if (compact)
            QVERIFY(goal->sizeHint().width() < fullWidth);
    }

    // The launcher's create action closes the popover before the builder opens.
    void workflowCreateClosesFirst()
    {
        build(employee(QStringLiteral("employee")), false);
        QSignalSpy builder(row, &ComposerToolRow::workerBuilderRequested);
        bool closedFirst = false;
        connect(row, &ComposerToolRow::workerBuilderRequested, this,
                [&] { closedFirst = !row->workflowButton()->isOpen(); });
        QTest::mouseClick(row->workflowButton()->pill(), Qt::LeftButton);
        ToolPopover* popover = row->workflowButton()->popover();
        QVERIFY(popover);
        auto* frame = popover->panel()->findChild<ChatToolPanel*>();
        QCOMPARE(frame->headerButton()->text(), QStringLiteral("+ Create"));
        frame->headerButton()->click();
        QCOMPARE(builder.size(), 1);
        QVERIFY(closedFirst);
        QCOMPARE(builder[0][0].value<std::optional<QString>>(), std::nullopt);
    }

    // Deleting a worker from the launcher through its real popover: the confirmation asked
    // from a row outlives the popover (which closes when a window-modal box shows, deleting
    // its panel); "Delete worker" deletes the worker, any other answer nothing; afterwards
    // the launcher opens again and shows the outcome.
    void workflowDeleteAsksFirst()
    {
        f->server.script("GET", "/api/v2/custom-agents",
                         {200, R"({"agents": [
                             {"id": "w1", "name": "Ada", "status": "active", "agent_type": "worker",
                              "playbook": [{"name": "One"}]},
                             {"id": "bea", "name": "Bea", "status": "active", "agent_type": "worker",
                              "playbook": [{"name": "One"}]}]})"});
        f->server.script("DELETE", "/api/v2/custom-agents/bea", {500, R"({"error": "Database unavailable"})"});
        build(employee(QStringLiteral("employee")), false);
        WorkflowToolButton* workflow = row->workflowButton();
        const auto deleteButtons = [workflow] {
            QList<QAbstractButton*> shown;
            if (workflow->popover())
                for (auto* b : workflow->popover()->findChildren<QAbstractButton*>(QStringLiteral("deleteWorker")))
                    if (b->isVisible())
                        shown.append(b);
            return shown;
        };
        const auto openBox = []() -> AlertBox* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<AlertBox*>(w); box && box->isVisible())
                    return box;
            return nullptr;
        };
        QTest::mouseClick(workflow->pill(), Qt::LeftButton);
        QTRY_COMPARE(deleteButtons().size(), 2);

        // Escape: nothing is deleted, and the launcher is back.
        deleteButtons().at(1)->click();
        QTRY_VERIFY(openBox());
        QPointer<AlertBox> box = openBox();
        drainEvents();
        QVERIFY(box && box->isVisible()); // the popover's closing took nothing with it
        QVERIFY(!workflow->isOpen());
        QCOMPARE(box->text(), QStringLiteral("Delete \u2068Bea\u2069?"));
        QCOMPARE(box->informativeText(), QStringLiteral("This cannot be undone."));
        QCOMPARE(box->windowTitle(), QStringLiteral("Delete \u2068Bea\u2069?"));
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!box);
        QTRY_VERIFY(workflow->isOpen());
        QVERIFY(f->server.requests("DELETE", "/api/v2/custom-agents/bea").empty());

        // "Delete worker": the worker is deleted; the failure shows in the launcher.
        QTRY_COMPARE(deleteButtons().size(), 2);
        deleteButtons().at(1)->click();
        QTRY_VERIFY(openBox());
        box = openBox();
        drainEvents();
        QVERIFY(box && box->isVisible());
        QAbstractButton* confirm = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Delete worker"))
                confirm = b;
        QVERIFY(confirm);
        QVERIFY(AlertBox::isDestructive(confirm));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_COMPARE(f->server.requests("DELETE", "/api/v2/custom-agents/bea").size(), size_t(1));
        QTRY_VERIFY(workflow->isOpen());
        auto* panel = qobject_cast<WorkerLauncherPanel*>(workflow->popover()->panel());
        QVERIFY(panel);
        QTRY_COMPARE(panel->noticeLabel()->text(), QStringLiteral("Could not delete \u2068Bea\u2069 \u2014 Database unavailable"));
        QVERIFY(panel->noticeLabel()->isVisibleTo(panel));
        workflow->popover()->close();
    }

    // A popover that grows while it is open (the launcher's notice line after a refused
    // run) is placed again: it stays above its pill, centred on it, and on the screen.
    void aGrowingPopoverIsPlacedAgain()
    {
        f->server.script("GET", "/api/v2/custom-agents",
                         {200, R"({"agents": [{"id": "w1", "name": "Ada", "status": "active", "agent_type": "worker",
                                               "playbook": [{"name": "One"}]}]})"});
        f->server.script("POST", "/api/v2/custom-agents/w1/run", {409, R"({"error": "Activate it first."})"});
        build(employee(QStringLiteral("employee")), false);
        const QRect screen = window->screen()->availableGeometry();
        window->move(screen.left(), screen.bottom() - window->frameGeometry().height());
        QTRY_VERIFY(window->geometry().bottom() > screen.center().y());
        WorkflowToolButton* workflow = row->workflowButton();
        QTest::mouseClick(workflow->pill(), Qt::LeftButton);
        ToolPopover* popover = workflow->popover();
        QVERIFY(popover);
        QAbstractButton* run = nullptr;
        QTRY_VERIFY((run = popover->findChild<QAbstractButton*>(QStringLiteral("runWorker"))) && run->isVisible());
        const QRect opened = popover->geometry();
        const QRect pill(workflow->pill()->mapToGlobal(QPoint(0, 0)), workflow->pill()->size());
        QCOMPARE(opened.bottom() + 1 + 6, pill.top());

        run->click();
        QTRY_VERIFY(popover->height() > opened.height());
        const QRect grown = popover->geometry();
        QCOMPARE(grown.bottom() + 1 + 6, pill.top());
        QCOMPARE(grown.center().x(), opened.center().x());
        QVERIFY(screen.contains(grown));
        popover->close();
    }

    // The goal panel's action starts a set-up and opens the sheet, the panel closed.
    void composeOpensTheSheet()
    {
        build(employee(QStringLiteral("employee")), false);
        QTest::mouseClick(row->goalButton()->pill(), Qt::LeftButton);
        auto* frame = row->goalButton()->popover()->panel()->findChild<ChatToolPanel*>();
        frame->headerButton()->click();
        drainEvents();
        QVERIFY(!row->goalButton()->isOpen());
        QVERIFY(row->goalButton()->sheet());
        QVERIFY(row->goalButton()->sheet()->isVisible());
        QCOMPARE(model->goal().mode(), ChatGoalToolModel::Mode::Create);
        row->goalButton()->sheet()->reject();
        drainEvents();
        QVERIFY(!row->goalButton()->sheet());
    }
};

QTEST_MAIN(tst_ComposerToolRow)
#include "tst_ComposerToolRow.moc"
