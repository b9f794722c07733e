#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Goals/GoalProposalsModel.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "ViewModels/Memory/ProjectMemoryPanelModel.h"
#include "ViewModels/Projects/ProjectArtifactShelfModel.h"
#include "ViewModels/Projects/ProjectModelStore.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Goals/GoalProposalsCard.h"
#include "Views/Goals/ProjectGoalCard.h"
#include "Views/Goals/ProjectGoalDecisionCard.h"
#include "Views/Goals/ProjectGoalWallRow.h"
#include "Views/Goals/ProjectGoalsView.h"
#include "Views/Market/ProjectCompetitorsSection.h"
#include "Views/Market/ProjectFactsSection.h"
#include "Views/Market/ProjectKnowledgeTab.h"
#include "Views/Market/ProjectKnowledgeWidgets.h"
#include "Views/Market/ProjectNewsSection.h"
#include "Views/Memory/ProjectMemoriesSection.h"
#include "Views/Memory/ProjectMemoryPanel.h"
#include "Views/Projects/ProjectArtifactsPanel.h"
#include "Views/Projects/ProjectBriefCard.h"
#include "Views/Projects/ProjectBriefEditorField.h"
#include "Views/Projects/ProjectFileDropZone.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectMaterialsTab.h"
#include "Views/Projects/ProjectSettingsDetailsCard.h"
#include "Views/Projects/ProjectSettingsLineField.h"
#include "Views/Projects/ProjectSettingsTab.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Projects/ProjectTaskBoardView.h"
#include "Views/Projects/ProjectTaskRow.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The request paths further down, and the owner in walledGoal, spell this slug out again. Changing
// it here alone would open one project and watch the requests of another.
const QString webshop = QStringLiteral("ceramics-webshop");
// Only a place to go to: nothing is written to this project, and its screen must show no error
// line of the webshop's.
const QString other = QStringLiteral("autumn-catalogue");

// A write the owner starts on a tab of the webshop's screen.
enum class Write {
    // A new value needs a case in tabOf, a case in each of the three switches of
    // aWriteRunsToItsEndWhateverIsShown and a pair in its data function. refusedOnTheScreen
    // answers false for it until it is named there.
    addTask,
    dispatchTask,
    addLink,
    addFile,
    saveBrief,
    pauseGoal,
    stopGoal,
    raiseCeiling,
    answerDecision,
    startProposal,
    dismissProposal,
    addFact,
    scanCompetitors,
    refreshNews
};
// How the owner leaves the tab while the write is on its way.
enum class Leave { otherTab, otherProject };

// Clicks the tab's pill and tells whether the screen followed. The answer is read straight after
// the click, with no waiting, so the model must have switched and the tab's view must exist by the
// time the click returns.
bool choose(ProjectDetailView* screen, ProjectTab tab)
{
    // A missing screen gives false, so a caller's QVERIFY fails with its line instead of the test
    // crashing.
    if (!screen)
        return false;
    QTest::mouseClick(screen->tabBar()->pill(tab), Qt::LeftButton);
    return screen->model().tab() == tab && screen->tabView();
}

// Names the tab where a write is started and where its outcome is looked for later. The switch has
// no default, so a compiler that warns about unhandled enumerators can point at a value added
// without a tab.
ProjectTab tabOf(Write write)
{
    switch (write) {
    case Write::addTask:
    case Write::dispatchTask:
        return ProjectTab::Tasks;
    case Write::addLink:
    case Write::addFile:
        return ProjectTab::Materials;
    case Write::saveBrief:
        return ProjectTab::Overview;
    case Write::pauseGoal:
    case Write::stopGoal:
    case Write::raiseCeiling:
    case Write::answerDecision:
    case Write::startProposal:
    case Write::dismissProposal:
        return ProjectTab::Goals;
    case Write::addFact:
    case Write::scanCompetitors:
    case Write::refreshNews:
        return ProjectTab::Knowledge;
    }
    // Reached only for a number that is no enumerator; it gives every path through the function a
    // return value.
    return ProjectTab::Overview;
}

// The write's refusal shows on the screen's own line (not only in its tab).
bool refusedOnTheScreen(Write write)
{
    // The writes not named here report inside their own tab: goals on their card or in the goals
    // model, suggestions through the card's model, knowledge on that tab's own error line. After a
    // refused pause, for example, the Overview tab must show no error line, while after a refused
    // link it must.
    return write == Write::addTask || write == Write::dispatchTask || write == Write::addLink
        || write == Write::addFile || write == Write::saveBrief;
}

// The button of a question box that reads `text`; null when it has none.
QAbstractButton* buttonOf(AlertBox* box, const QString& text)
{
    // The dialogs are asked for while they may not have opened yet, so a null box counts as having
    // no such button and the caller's QTRY_VERIFY simply asks again.
    if (!box)
        return nullptr;
    // The text must match in full, and the first match wins. A reworded button makes the waiting
    // caller time out.
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Searches the whole widget tree below the tab shown. It gives null while there is no screen, no
// tab view or no brief card in it, so it can be polled while the Overview tab is being built.
ProjectBriefCard* briefOf(ProjectDetailView* screen)
{
    return screen && screen->tabView() ? screen->tabView()->findChild<ProjectBriefCard*>() : nullptr;
}

// A goal of the webshop stopped at its spend ceiling, whose door raises it.
QJsonObject walledGoal()
{
    // Spent and allowed cost are both 20.0, so nothing is left to spend. The status "paused"
    // matters to the last check of raiseCeiling: it must still be there after a refusal and be
    // gone once the ceiling was raised. The test reads the goal's id from this object instead of
    // repeating it.
    return QJsonObject{
        {QStringLiteral("id"), QStringLiteral("goal_ceiling")},
        {QStringLiteral("objective"), QStringLiteral("Sell the seconds at the spring market")},
        {QStringLiteral("status"), QStringLiteral("paused")},
        {QStringLiteral("pause_reason"), QStringLiteral("budget")},
        {QStringLiteral("phase"), QStringLiteral("blocked")},
        {QStringLiteral("version"), 1},
        {QStringLiteral("owner"),
         QJsonObject{{QStringLiteral("kind"), QStringLiteral("project")},
                     {QStringLiteral("slug"), QStringLiteral("ceramics-webshop")},
                     {QStringLiteral("label"), QStringLiteral("Ceramics webshop")}}},
        {QStringLiteral("usage"),
         QJsonObject{{QStringLiteral("cost_spent_usd"), 20.0}, {QStringLiteral("max_cost_usd"), 20.0}}},
        {QStringLiteral("unblock"),
         QJsonObject{{QStringLiteral("door"), QStringLiteral("raise_budget")},
                     {QStringLiteral("resume_effective"), true},
                     {QStringLiteral("resume_repeats_action"), false}}}};
}

// The cast gives null when another tab is shown, so callers can wait for the tab with one
// condition.
ProjectKnowledgeTab* knowledgeOf(ProjectDetailView* screen)
{
    return screen ? qobject_cast<ProjectKnowledgeTab*>(screen->tabView()) : nullptr;
}

// Looks the card up from the screen at each call. A pointer kept from before the leaving could
// belong to a view that has since been destroyed, which is why the test keeps ids and asks for
// widgets anew.
GoalProposalsCard* proposalsOf(ProjectDetailView* screen)
{
    auto* tab = screen ? qobject_cast<ProjectGoalsTab*>(screen->tabView()) : nullptr;
    return tab ? tab->proposalsCard() : nullptr;
}

// The first card of the board that can be dispatched.
ProjectTaskRow* dispatchable(ProjectDetailView* screen)
{
    // The board is a descendant of the tab's view, not the view itself, hence findChild where the
    // other helpers cast.
    auto* board = screen && screen->tabView() ? screen->tabView()->findChild<ProjectTaskBoardView*>() : nullptr;
    if (!board)
        return nullptr;
    // Rows without a dispatch button, or with a disabled one, are passed over. The first hit in
    // board order is returned, so two calls give the same row only while the board stays as it is.
    for (ProjectTaskRow* row : board->rows())
        if (row->dispatchButton() && row->dispatchButton()->isEnabled())
            return row;
    return nullptr;
}

// Null unless the Goals tab is the one shown; both the polling conditions and pausable rely on
// that.
ProjectGoalsView* goalsOf(ProjectDetailView* screen)
{
    auto* tab = screen ? qobject_cast<ProjectGoalsTab*>(screen->tabView()) : nullptr;
    return tab ? tab->goalsView() : nullptr;
}

// The first goal of the tab that can be paused.
ProjectGoalCard* pausable(ProjectGoalsView* view)
{
    // Takes the result of goalsOf as it comes, so the two can be nested in one QTRY_VERIFY before
    // the tab is ready.
    if (!view)
        return nullptr;
    // isVisibleTo(card) asks whether the button is shown within its card, whatever the state of
    // the widgets around the card. isVisible would also depend on every ancestor being shown.
    for (ProjectGoalCard* card : view->cards())
        if (card->pauseButton() && card->pauseButton()->isVisibleTo(card) && card->pauseButton()->isEnabled())
            return card;
    return nullptr;
}

const QString taskText = QStringLiteral("Pack the fair samples");
const QString pressLink = QStringLiteral("https://shop.example/press");
const QString factText = QStringLiteral("Shipping is free above 60 EUR");
const QString briefText = QStringLiteral("Hand-thrown stoneware for coffee shops, sold online and at two fairs a year.");
// Serves both as the name of the file on disk and as the name looked for among the project's files
// after the upload.
const QString fileName = QStringLiteral("fair-price-list.txt");
// The webshop's goal that waits for the owner to choose.
const QString decidingGoal = QStringLiteral("goal_3c6b58");

} // namespace

// What the owner starts on a tab of a project runs to its end whatever is chosen meanwhile:
// another tab or another project. The request reaches the service once, its outcome (or the
// service's refusal) lands in the project's screen model, shows on the screen shown when it
// ends, and shows again on the tab when the owner comes back; what the tab was reading is left
// behind.
class TestProjectScreenWrites : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectScreenWrites")); }
    // The sidebar preference is shared by the whole process. Setting it before each test keeps one
    // test's choice from reaching the next, which opens its project through the sidebar.
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    // The windows are locals of the test functions and are gone by the time this runs, so what
    // their destruction left in the event queue is handled here and not in the middle of the next
    // test.
    void cleanup() { drainEvents(); }

    void aWriteRunsToItsEndWhateverIsShown_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<bool>("refused");
        // Fourteen writes with four rows each make 56 runs, named like "adding a link refused,
        // another project". std::pair turns the literals into plain character pointers, which
        // gives the pairs one common type for the list and suits the %s of addRow.
        for (const auto& [name, write] : {std::pair{"adding a task", Write::addTask},
                                          std::pair{"dispatching a task", Write::dispatchTask},
                                          std::pair{"adding a link", Write::addLink},
                                          std::pair{"adding a file", Write::addFile},
                                          std::pair{"saving the brief", Write::saveBrief},
                                          std::pair{"pausing a goal", Write::pauseGoal},
                                          std::pair{"stopping a goal", Write::stopGoal},
                                          std::pair{"raising a goal's ceiling", Write::raiseCeiling},
                                          std::pair{"answering an owner decision", Write::answerDecision},
                                          std::pair{"starting a suggested goal", Write::startProposal},
                                          std::pair{"dismissing a suggested goal", Write::dismissProposal},
                                          std::pair{"adding a fact", Write::addFact},
                                          std::pair{"starting a competitor scan", Write::scanCompetitors},
                                          std::pair{"refreshing the news", Write::refreshNews}}) {
            QTest::addRow("%s, another tab", name) << write << Leave::otherTab << false;
            QTest::addRow("%s, another project", name) << write << Leave::otherProject << false;
            QTest::addRow("%s refused, another tab", name) << write << Leave::otherTab << true;
            QTest::addRow("%s refused, another project", name) << write << Leave::otherProject << true;
        }
    }
    // Each row has a window and a service of its own, so writes of one row cannot be seen by
    // another. The order of the steps is fixed: seed, open the tab, find the request, hold its
    // reply, click, leave, let go, check.
    void aWriteRunsToItsEndWhateverIsShown()
    {
        QFETCH(Write, write);
        QFETCH(Leave, leave);
        QFETCH(bool, refused);
        ProjectWorkspaceWindow w;
        if (write == Write::raiseCeiling) {
            // The goal goes into the service's state before the project is opened, so the first
            // read of the goals already brings it. The state is also used by the service while it
            // answers, hence the lock, which ends with this block.
            StandInState& state = w.f.service.state();
            std::lock_guard lock(state.mutex);
            // The projects are grouped by account, and the slug alone picks the webshop out, so
            // the test need not know whose project it is.
            for (auto& [account, projects] : state.projects)
                for (StandInProject& project : projects)
                    if (project.record.value(QLatin1String("slug")).toString() == webshop)
                        project.data.goals.append(walledGoal());
        }
        // Declared at the level of the function because the directory deletes its files when it is
        // destroyed, and the upload reads the file much later.
        QTemporaryDir files;
        QVERIFY(files.isValid());
        const QString filePath = files.filePath(fileName);
        {
            // The inner block closes the file, and so writes out its buffer, before anything can
            // pick it for the upload.
            QFile file(filePath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Mugs 18 EUR, bowls 24 EUR, plates 30 EUR.\n");
        }
        if (write == Write::dispatchTask) {
            // A card given to a participant, not yet dispatched.
            StandInState& state = w.f.service.state();
            // The same lock as for the goal, again given back before the window is awaited.
            // Holding it further could block the service while the test waits for its answers.
            std::lock_guard lock(state.mutex);
            for (auto& [account, projects] : state.projects)
                for (StandInProject& project : projects)
                    if (project.record.value(QLatin1String("slug")).toString() == webshop)
                        project.data.tasks.append(QJsonObject{
                            {QStringLiteral("id"), QStringLiteral("task-fair-samples")},
                            {QStringLiteral("text"), taskText},
                            {QStringLiteral("status"), QStringLiteral("backlog")},
                            {QStringLiteral("assignee_kind"), QStringLiteral("agent")},
                            {QStringLiteral("assignee_label"), QStringLiteral("Milo")},
                            {QStringLiteral("assignee_id"), QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84")}});
        }
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        QTRY_COMPARE(w.screen()->model().screen(), ProjectDetailModel::Screen::Project);
        const ProjectTab tab = tabOf(write);
        QVERIFY(choose(w.screen(), tab));

        // The service takes (or refuses) the write once the test lets the reply go.
        const std::string base = "/api/v2/projects/ceramics-webshop";
        // Most writes are a POST; the cases that change something existing, such as a task, a goal
        // or the brief, set PATCH themselves.
        std::string method = "POST";
        std::string path;
        QString goalId;
        QString taskId;
        QString proposalId;
        // This has to be settled before any click, because the reply can only be held for a method
        // and path that are known. Several paths contain an id the service hands out, so those
        // cases first wait for the row or card that carries it.
        switch (write) {
        case Write::addTask:
            path = base + "/tasks";
            break;
        case Write::dispatchTask: {
            ProjectTaskRow* row = nullptr;
            // The extra parentheses let the assignment stand inside the macro. Each retry searches
            // again, and row ends up as the one that was found.
            QTRY_VERIFY((row = dispatchable(w.screen())));
            taskId = row->task().id;
            method = "PATCH";
            path = base + "/tasks/" + taskId.toStdString();
            break;
        }
        case Write::answerDecision:
            // Waiting for the decision card, not just for the goal's card, makes sure there is a
            // choice to click in the second switch.
            QTRY_VERIFY(goalsOf(w.screen()) && goalsOf(w.screen())->cardOf(decidingGoal)
                        && goalsOf(w.screen())->cardOf(decidingGoal)->decisionCard());
            goalId = decidingGoal;
            path = base + "/goals/" + goalId.toStdString() + "/decision";
            break;
        case Write::dismissProposal:
            // The null check and the emptiness check come first in the condition, so rows()[0]
            // below is reached only when there is a first suggestion.
            QTRY_VERIFY(proposalsOf(w.screen()) && !proposalsOf(w.screen())->rows().isEmpty());
            proposalId = proposalsOf(w.screen())->rows()[0].id;
            path = base + "/goals/proposals";
            break;
        case Write::addFact:
            // The first read of the knowledge must have ended, so the form is not filled in while
            // the tab is still loading.
            QTRY_VERIFY(knowledgeOf(w.screen()) && !knowledgeOf(w.screen())->model().loading());
            path = base + "/knowledge";
            break;
        case Write::refreshNews:
            QTRY_VERIFY(knowledgeOf(w.screen()) && knowledgeOf(w.screen())->model().canRefreshNews());
            path = base + "/news";
            break;
        case Write::addLink:
        case Write::addFile:
            path = base + "/files";
            break;
        case Write::saveBrief:
            QTRY_VERIFY(briefOf(w.screen()) && briefOf(w.screen())->editButton()->isVisible());
            method = "PATCH";
            path = base;
            break;
        case Write::pauseGoal:
        case Write::stopGoal: {
            ProjectGoalCard* card = nullptr;
            // Stopping uses a goal that can be paused as well: such a goal has not ended yet, so
            // the later check for the status "stopped" sees a real change.
            QTRY_VERIFY((card = pausable(goalsOf(w.screen()))));
            goalId = card->goal().id;
            method = "PATCH";
            path = base + "/goals/" + goalId.toStdString();
            break;
        }
        case Write::raiseCeiling: {
            goalId = walledGoal().value(QLatin1String("id")).toString();
            // The wall row holds the door button that the second switch clicks, so the card alone
            // is not enough to go on.
            QTRY_VERIFY(goalsOf(w.screen()) && goalsOf(w.screen())->cardOf(goalId)
                        && goalsOf(w.screen())->cardOf(goalId)->wallRow());
            method = "PATCH";
            path = base + "/goals/" + goalId.toStdString();
            break;
        }
        case Write::startProposal:
            QTRY_VERIFY(proposalsOf(w.screen()) && !proposalsOf(w.screen())->rows().isEmpty());
            proposalId = proposalsOf(w.screen())->rows()[0].id;
            path = base + "/goals/proposals";
            break;
        case Write::scanCompetitors:
            // The deep read the webshop was seeded with still runs, so a read of its
            // competitors goes instead, the same request in another mode.
            QTRY_VERIFY(knowledgeOf(w.screen()) && knowledgeOf(w.screen())->model().canFindCompetitors());
            path = base + "/research";
            break;
        }
        const QString refusal = QStringLiteral("The service is read-only just now.");
        // What the screen says of it: the service's words, or for a link the screen's own sentence.
        QString refusalShown = refusal;
        if (write == Write::addLink)
            refusalShown = ProjectDetailModel::linkFailedText;
        else if (write == Write::saveBrief)
            refusalShown = ProjectDetailModel::briefFailedText;
        HeldReply held;
        w.holdReplies(method, path, held, refused ? std::optional(refusal) : std::nullopt);

        switch (write) {
        case Write::addTask: {
            auto* board = w.screen()->tabView()->findChild<ProjectTaskBoardView*>();
            QVERIFY(board);
            QTest::keyClicks(board->draftField(), taskText);
            QTest::mouseClick(board->addButton(), Qt::LeftButton);
            break;
        }
        case Write::addLink: {
            auto* materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
            QVERIFY(materials);
            QTest::keyClicks(materials->linkField(), pressLink);
            QTest::mouseClick(materials->addButton(), Qt::LeftButton);
            break;
        }
        case Write::addFile: {
            auto* materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
            QVERIFY(materials);
            // The picker is replaced by one that returns the file at once, since a native file
            // dialog would wait for a person. The address is captured by value, so the function
            // stays usable after this case has ended.
            const QUrl picked = QUrl::fromLocalFile(filePath);
            materials->dropZone()->setFilePicker([picked](QWidget*) { return QList<QUrl>{picked}; });
            QTest::mouseClick(materials->dropZone(), Qt::LeftButton);
            break;
        }
        case Write::saveBrief: {
            ProjectBriefCard* brief = briefOf(w.screen());
            QTest::mouseClick(brief->editButton(), Qt::LeftButton);
            // The editor's fields are used only once the card has switched over to them; the click
            // may take effect a little later.
            QTRY_COMPARE(brief->content(), ProjectBriefCard::Content::editor);
            ComposerField* description = brief->editorFields().at(0)->field();
            // Selecting everything makes the typing replace the stored description. Otherwise the
            // new words would be mixed into the old ones, and the comparison with briefText at the
            // end would fail.
            description->selectAll();
            QTest::keyClicks(description, briefText);
            QTRY_VERIFY(brief->saveButton()->isEnabled());
            QTest::mouseClick(brief->saveButton(), Qt::LeftButton);
            break;
        }
        case Write::pauseGoal:
            QTest::mouseClick(goalsOf(w.screen())->cardOf(goalId)->pauseButton(), Qt::LeftButton);
            break;
        case Write::stopGoal: {
            QTest::mouseClick(goalsOf(w.screen())->cardOf(goalId)->stopButton(), Qt::LeftButton);
            QAbstractButton* stop = nullptr;
            // Stopping goes through a question box. The view is asked for its dialog on each
            // retry, and the box's own button is pressed to confirm.
            QTRY_VERIFY((stop = buttonOf(goalsOf(w.screen())->stopDialog(), QStringLiteral("Stop the goal"))));
            stop->click();
            break;
        }
        case Write::raiseCeiling: {
            QTest::mouseClick(goalsOf(w.screen())->cardOf(goalId)->wallRow()->doorButton(), Qt::LeftButton);
            QAbstractButton* raise = nullptr;
            // No amount is typed, so the ceiling raised is the one the box opens with. The final
            // check therefore looks only at the goal's status and the start of the notice.
            QTRY_VERIFY((raise = buttonOf(goalsOf(w.screen())->ceilingDialog(), QStringLiteral("Raise the ceiling"))));
            raise->click();
            break;
        }
        case Write::startProposal: {
            QAbstractButton* start = proposalsOf(w.screen())->rows()[0].start;
            // A mouse click is aimed at the middle of the button's rectangle, so the button must
            // have been laid out as well as enabled and visible.
            QTRY_VERIFY(start->isEnabled() && start->isVisible() && !start->rect().isEmpty());
            QTest::mouseClick(start, Qt::LeftButton);
            break;
        }
        case Write::scanCompetitors: {
            // The section is chosen through the model; its button is clicked only after it has
            // become visible.
            knowledgeOf(w.screen())->model().setSection(ProjectKnowledgeModel::Section::Competitors);
            CardButton* find = knowledgeOf(w.screen())->competitorsSection()->findButton();
            QTRY_VERIFY(find->isVisible() && find->isEnabled());
            QTest::mouseClick(find, Qt::LeftButton);
            break;
        }
        case Write::dispatchTask:
            // Repeats the search made when the path was built. The path contains that task's id,
            // so the search must find the same row, or the request would go to a path that is not
            // being counted.
            QTest::mouseClick(dispatchable(w.screen())->dispatchButton(), Qt::LeftButton);
            break;
        case Write::answerDecision:
            // Takes the first choice on the card, which the last switch expects to find stored as
            // "newsletter". Reordering the seeded choices would break that comparison.
            goalsOf(w.screen())->cardOf(goalId)->decisionCard()->rows().at(0)->click();
            break;
        case Write::dismissProposal: {
            QAbstractButton* dismiss = proposalsOf(w.screen())->rows()[0].dismiss;
            QTRY_VERIFY(dismiss->isEnabled() && dismiss->isVisible() && !dismiss->rect().isEmpty());
            QTest::mouseClick(dismiss, Qt::LeftButton);
            break;
        }
        case Write::addFact: {
            ProjectFactsSection* facts = knowledgeOf(w.screen())->factsSection();
            // The toggle opens the form first, because key events are meant for a field that is
            // shown.
            QTest::mouseClick(facts->addToggle(), Qt::LeftButton);
            QTest::keyClicks(facts->draftField(), factText);
            QTest::mouseClick(facts->addButton(), Qt::LeftButton);
            break;
        }
        case Write::refreshNews:
            knowledgeOf(w.screen())->model().setSection(ProjectKnowledgeModel::Section::News);
            QTRY_VERIFY(knowledgeOf(w.screen())->newsSection()->isVisible());
            QTest::mouseClick(knowledgeOf(w.screen())->newsSection()->refreshButton(), Qt::LeftButton);
            break;
        }
        // Leaving before the request had arrived would test something else: a write that was never
        // sent. From here on the service has it and is waiting to answer.
        QTRY_COMPARE(w.requests(method, path), size_t(1));
        // Shared ownership lets the test ask the model for the outcome after the screen is gone.
        // Since this pointer alone would keep the model alive, the lookup in projectModels() below
        // is what proves that the program keeps it too.
        const std::shared_ptr<ProjectDetailModel> project = w.screen()->sharedModel();
        QVERIFY(project->hasWorkInFlight());

        // A QPointer turns null when its object is deleted, so it can show that the webshop's
        // screen was really destroyed and not merely hidden.
        const QPointer<ProjectDetailView> left = w.screen();
        if (leave == Leave::otherTab) {
            // Overview is the usual place to go. The brief is written on Overview itself, so in
            // that case the test goes to Tasks; otherwise it would not leave at all.
            QVERIFY(choose(w.screen(), tab == ProjectTab::Overview ? ProjectTab::Tasks : ProjectTab::Overview));
        } else {
            QVERIFY(w.openFromSidebar(other));
            QTRY_VERIFY(!left);
            // The webshop's model is kept, with its write on its way.
            QVERIFY(w.main()->projectModels().find(webshop) == project);
        }
        held.release();
        QTRY_VERIFY(!project->hasWorkInFlight());
        // Handles what the outcome queued before the requests are counted again, so a repeat
        // caused by it would show in the next line.
        drainEvents();
        QCOMPARE(w.requests(method, path), size_t(1));

        // On the screen shown when it ended: the webshop's error line, or nothing of the other
        // project's.
        if (leave == Leave::otherTab) {
            // Visible only when both hold: a refused addTask gives true, while a taken addTask and
            // a refused pauseGoal both give false.
            QCOMPARE(w.screen()->errorLine()->isVisible(), refused && refusedOnTheScreen(write));
            if (refused && refusedOnTheScreen(write))
                QCOMPARE(w.screen()->errorLine()->text(), refusalShown);
        } else {
            QCOMPARE(w.screen()->slug(), other);
            QVERIFY(!w.screen()->errorLine()->isVisible());
            QVERIFY(w.openFromSidebar(webshop));
        }

        // Back on the tab: the outcome shows there.
        QVERIFY(choose(w.screen(), tab));
        // Widgets are looked up afresh in every case, since going to the other project destroyed
        // the earlier ones. The project pointer is still the model that started the write.
        switch (write) {
        case Write::addTask: {
            auto* board = w.screen()->tabView()->findChild<ProjectTaskBoardView*>();
            QVERIFY(board);
            // Presence is compared with the negated refusal, so one line covers both outcomes: a
            // taken task must be listed, and a refused one must not be.
            bool listed = false;
            for (const ProjectTask& task : project->tasks())
                listed = listed || task.text == taskText;
            QCOMPARE(listed, !refused);
            // A refused card keeps what was typed; a taken one empties the field.
            QCOMPARE(board->draftField()->text(), refused ? taskText : QString());
            // For a taken write the text must be empty. For a refused one it is back on the line
            // even when another project's screen was shown in between.
            QCOMPARE(w.screen()->errorLine()->text(), refused ? refusal : QString());
            break;
        }
        case Write::addLink: {
            auto* materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
            QVERIFY(materials);
            bool listed = false;
            // Links are matched by address, because their name is not something the test typed;
            // uploaded files are matched by name below.
            for (const ProjectFile& file : project->files())
                listed = listed || file.url == pressLink;
            QCOMPARE(listed, !refused);
            QCOMPARE(materials->linkField()->text(), refused ? pressLink : QString());
            QCOMPARE(w.screen()->errorLine()->text(), refused ? refusalShown : QString());
            break;
        }
        case Write::addFile: {
            auto* materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
            QVERIFY(materials);
            bool listed = false;
            for (const ProjectFile& file : project->files())
                listed = listed || file.name == fileName;
            QCOMPARE(listed, !refused);
            QVERIFY(!materials->dropZone()->isBusy());
            QCOMPARE(w.screen()->errorLine()->text(), refused ? refusalShown : QString());
            break;
        }
        case Write::saveBrief: {
            ProjectBriefCard* brief = briefOf(w.screen());
            QVERIFY(brief);
            // Compares the stored brief itself. The card is checked separately, because after a
            // refusal it shows the typed text although the project still has the old one.
            QCOMPARE(project->project()->brief == briefText, !refused);
            // A refused brief keeps the editor open on what was typed; a saved one reads as stored.
            QCOMPARE(brief->content(), refused ? ProjectBriefCard::Content::editor : ProjectBriefCard::Content::readOnly);
            if (refused)
                QCOMPARE(brief->editorFields().at(0)->text(), briefText);
            else
                QCOMPARE(brief->descriptionShown(), briefText);
            QCOMPARE(brief->errorText(), refused ? refusalShown : QString());
            QCOMPARE(w.screen()->errorLine()->text(), refused ? refusalShown : QString());
            break;
        }
        case Write::dispatchTask: {
            std::optional<ProjectTask> sent;
            // The task is found by the id kept from before the click, as its place on the board
            // may have changed. Its status was "backlog" and must become "pending" only when the
            // service took the dispatch.
            for (const ProjectTask& task : project->tasks())
                if (task.id == taskId)
                    sent = task;
            QVERIFY(sent);
            QCOMPARE(sent->status == QLatin1String("pending"), !refused);
            QCOMPARE(w.screen()->errorLine()->text(), refused ? refusal : QString());
            break;
        }
        case Write::startProposal:
        case Write::dismissProposal: {
            GoalProposalsCard* card = proposalsOf(w.screen());
            QVERIFY(card);
            QCOMPARE(card->model().isBusy(), false);
            bool pending = false;
            // Starting and dismissing are checked alike, since either one takes the suggestion's
            // id off the list of those still pending.
            for (const GoalProposal& proposal : card->model().pendingOnes())
                pending = pending || proposal.id == proposalId;
            QTRY_COMPARE(card->model().errorText(), refused ? refusal : QString());
            // A taken one leaves the suggestions; a refused one stays offered.
            QCOMPARE(pending, refused);
            break;
        }
        case Write::addFact:
        case Write::scanCompetitors:
        case Write::refreshNews: {
            ProjectKnowledgeTab* knowledge = knowledgeOf(w.screen());
            QVERIFY(knowledge);
            QCOMPARE(knowledge->model().busy(), false);
            QCOMPARE(knowledge->model().error(), refused ? refusal : QString());
            // The model's error and the line drawn from it are both checked, so an error that is
            // kept but not shown would be noticed.
            QCOMPARE(knowledge->errorLine()->text(), refused ? refusal : QString());
            if (write == Write::addFact) {
                // A taken fact shows once the facts are read again after it: asked each time.
                const auto listed = [&] {
                    for (const ProjectKnowledgeItem& fact : knowledge->model().facts())
                        if (fact.text == factText)
                            return true;
                    return false;
                };
                QTRY_COMPARE(listed(), !refused);
                // A refused fact keeps what was typed in its open form.
                QCOMPARE(knowledge->factsSection()->draftField()->text(), refused ? factText : QString());
            }
            // A scan the service took is running; a refused one is not.
            if (write == Write::scanCompetitors) {
                // No research state at all counts as not running, so a refused scan passes either
                // way.
                const std::optional<ProjectResearchState>& research = knowledge->model().research();
                QCOMPARE(research && research->scanInProgress(), !refused);
            }
            break;
        }
        case Write::stopGoal:
        case Write::raiseCeiling: {
            // The goal moves to another section (the finished ones, or those in flight), whose
            // cards are made as the page comes near them: the tab's model says how it stands.
            ProjectGoalsView* view = goalsOf(w.screen());
            QVERIFY(view);
            QCOMPARE(view->model()->busyId(), QString());
            // The position in the tree is used to read the same position in goals(). indexOf gives
            // a negative number for an unknown id, so it is checked before it is used.
            const qsizetype at = view->model()->tree().indexOf(goalId);
            QVERIFY(at >= 0);
            const ProjectGoal goal = view->model()->goals().at(at);
            QCOMPARE(view->model()->errorLine(goal), refused ? std::optional(refusal) : std::nullopt);
            if (write == Write::stopGoal) {
                QCOMPARE(goal.status == QLatin1String("stopped"), !refused);
            } else {
                QCOMPARE(goal.status == QLatin1String("paused"), refused);
                // Without a notice the optional becomes an empty string, which does not begin with
                // the expected words. That is the right result for a refusal.
                QCOMPARE(view->model()->noticeLine(goal).value_or(QString()).startsWith(QLatin1String("Ceiling raised")),
                         !refused);
            }
            break;
        }
        case Write::pauseGoal:
        case Write::answerDecision: {
            ProjectGoalsView* view = goalsOf(w.screen());
            QVERIFY(view);
            ProjectGoalCard* card = nullptr;
            QTRY_VERIFY((card = view->cardOf(goalId)));
            QCOMPARE(view->model()->busyId(), QString());
            if (refused) {
                // The label exists only while there is an error, so its presence is checked before
                // its text, and a taken write expects null.
                QVERIFY(card->errorLabel());
                QCOMPARE(card->errorLabel()->text(), refusal);
            } else {
                QVERIFY(!card->errorLabel());
                if (write == Write::pauseGoal)
                    QCOMPARE(card->goal().status, QStringLiteral("paused"));
                else
                    QCOMPARE(card->goal().ownerDecision->chosenId, std::optional(QStringLiteral("newsletter")));
            }
            break;
        }
        }
    }

    // A fact whose storing is answered with a success that cannot be read is not offered for a
    // second storing: the tab reads the notes again and shows what the service holds; the
    // typed fact goes when the notes hold it and stays, with the failure, when they do not.
    void anUnreadableAnswerToAFactShowsWhatIsStored_data()
    {
        // Tells whether the service really keeps the fact before its answer is spoiled. The client
        // receives the same unreadable success in both rows and can only find out by reading.
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << true;
        QTest::newRow("not stored") << false;
    }
    void anUnreadableAnswerToAFactShowsWhatIsStored()
    {
        QFETCH(bool, stored);
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        QTRY_COMPARE(w.screen()->model().screen(), ProjectDetailModel::Screen::Project);
        QVERIFY(choose(w.screen(), ProjectTab::Memory));
        auto* panel = qobject_cast<ProjectMemoryPanel*>(w.screen()->tabView());
        QVERIFY(panel);
        QTRY_VERIFY(panel->model().memoryLoaded());
        panel->model().setTab(ProjectMemoryPanelModel::Tab::memories);
        ProjectMemoriesSection* memories = panel->memoriesSection();

        const std::string path = "/api/v2/projects/ceramics-webshop/memory";
        LocalServer* server = &w.f.server;
        // When the fact is to be stored, the normal route runs first and its answer is then
        // overwritten. Status and body are set last for that reason; set earlier, they would be
        // replaced by the route's readable answer.
        server->handle("PUT", path, [server, stored](const httplib::Request& req, httplib::Response& res) {
            if (stored)
                server->answerByRoutes(req, res);
            res.status = 200;
            res.set_content("<html>stored</html>", "text/html");
        });
        // The tab has read the notes already, so the count is taken just before the click and one
        // more read is expected after it.
        const size_t reads = w.requests("GET", path);
        const auto holding = [&] {
            // Counts the matching notes instead of stopping at the first, so a fact stored twice
            // would show as 2 and fail.
            qsizetype count = 0;
            for (const ProjectNote& note : w.screen()->model().notes())
                count += note.content == factText;
            return count;
        };
        QCOMPARE(holding(), qsizetype(0));
        QTest::keyClicks(memories->factField(), factText);
        QTRY_VERIFY(memories->rememberButton()->isEnabled());
        QTest::mouseClick(memories->rememberButton(), Qt::LeftButton);
        // The extra read is what settles the matter for the model. Only when it has been made, and
        // the model is no longer busy, do the checks below mean anything.
        QTRY_COMPARE(w.requests("GET", path), reads + 1);
        QTRY_VERIFY(!panel->model().busy());
        drainEvents();

        QCOMPARE(w.requests("PUT", path), size_t(1));
        QCOMPARE(holding(), qsizetype(stored ? 1 : 0));
        // Asked for again because the views may have been made anew since the fact was sent.
        panel = qobject_cast<ProjectMemoryPanel*>(w.screen()->tabView());
        QVERIFY(panel);
        memories = panel->memoriesSection();
        QCOMPARE(memories->factField()->text(), stored ? QString() : factText);
        // The button follows the field: with the text gone there is nothing to remember, and with
        // the text still there the owner can try again.
        QCOMPARE(memories->rememberButton()->isEnabled(), !stored);
        QCOMPARE(panel->model().error().isEmpty(), stored);
    }

    // What a tab reads is left behind with it: the read on its way ends (its late reply changes
    // nothing), and the tab shown again reads afresh.
    void aReadLeftBehindEndsWithItsTab()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        QTRY_COMPARE(w.screen()->model().screen(), ProjectDetailModel::Screen::Project);
        HeldReply held;
        LocalServer* server = &w.f.server;
        const std::string facts = "/api/v2/projects/ceramics-webshop/knowledge";
        // This handler also answers the second read further down. By then the reply has been
        // released, so that read is not held up. The route's real answer is passed on, which means
        // the late reply does contain facts that must be ignored.
        server->handle("GET", facts, [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        QVERIFY(choose(w.screen(), ProjectTab::Knowledge));
        // Kept as a plain address across the change of tab, to show later that the tab which comes
        // back uses this very model.
        ProjectKnowledgeModel* model = &knowledgeOf(w.screen())->model();
        QTRY_COMPARE(w.requests("GET", facts), size_t(1));
        QVERIFY(model->loading());
        QVERIFY(choose(w.screen(), ProjectTab::Overview));
        held.release();
        drainEvents();
        // A dropped reply leaves nothing to wait for, so a fixed pause gives it time to arrive,
        // and the second drain lets it do whatever it would do.
        QTest::qWait(50);
        drainEvents();
        // A read that was cut short must not pass for a finished one that found nothing.
        QVERIFY(!model->showsNoFacts());
        QVERIFY(model->facts().isEmpty()); // the late reply was dropped

        QVERIFY(choose(w.screen(), ProjectTab::Knowledge));
        QCOMPARE(&knowledgeOf(w.screen())->model(), model); // the same model, reading again
        QTRY_COMPARE(w.requests("GET", facts), size_t(2));
        QTRY_VERIFY(!model->loading());
        // The same handler and the same data now fill the list, so it was empty before because the
        // reply was dropped and not because there were no facts.
        QVERIFY(!model->facts().isEmpty());
    }

    // Each tab comes back as it was left, in the same project and after another one: what was
    // typed, the filter chosen, the form opened, and where the page was scrolled.
    void aTabComesBackAsItWasLeft_data()
    {
        QTest::addColumn<Leave>("leave");
        QTest::newRow("another tab") << Leave::otherTab;
        QTest::newRow("another project") << Leave::otherProject;
    }
    void aTabComesBackAsItWasLeft()
    {
        QFETCH(Leave, leave);
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        QTRY_COMPARE(w.screen()->model().screen(), ProjectDetailModel::Screen::Project);

        // The task board: a card being written, for someone.
        QVERIFY(choose(w.screen(), ProjectTab::Tasks));
        // Each tab is given something to remember, and going on to the next tab already leaves it
        // once. After the last leave the tabs are visited again and every draft is compared.
        auto* board = w.screen()->tabView()->findChild<ProjectTaskBoardView*>();
        QVERIFY(board);
        QTest::keyClicks(board->draftField(), taskText);
        // The materials: a pressLink being typed.
        QVERIFY(choose(w.screen(), ProjectTab::Materials));
        auto* materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
        QVERIFY(materials);
        QTest::keyClicks(materials->linkField(), pressLink);
        // The shelf narrowed by a name (its field shows only for a long shelf).
        ProjectArtifactsPanel* shelf = materials->shelf();
        QVERIFY(shelf);
        const QString narrowed = QStringLiteral("mug");
        shelf->model().setFilter(narrowed);
        // The knowledge: the dismissed facts shown, and a fact being written in its open form.
        QVERIFY(choose(w.screen(), ProjectTab::Knowledge));
        QTRY_VERIFY(knowledgeOf(w.screen()) && !knowledgeOf(w.screen())->model().loading());
        ProjectFactsSection* facts = knowledgeOf(w.screen())->factsSection();
        QTest::mouseClick(facts->dismissedSwitch(), Qt::LeftButton);
        // Confirms that the click reached the model, so that a failure after coming back points at
        // the restoring and not at this step.
        QVERIFY(knowledgeOf(w.screen())->model().showDismissed());
        QTest::mouseClick(facts->addToggle(), Qt::LeftButton);
        QTest::keyClicks(facts->draftField(), factText);
        // The memory: the knowledge base narrowed to one kind of source, searched.
        QVERIFY(choose(w.screen(), ProjectTab::Memory));
        auto* memory = qobject_cast<ProjectMemoryPanel*>(w.screen()->tabView());
        QVERIFY(memory);
        memory->model().setFilter(KBRow::RowType::link);
        // The overview: the brief's editor open on a description being rewritten.
        QVERIFY(choose(w.screen(), ProjectTab::Overview));
        ProjectBriefCard* brief = nullptr;
        QTRY_VERIFY((brief = briefOf(w.screen())) && brief->editButton()->isVisible());
        QTest::mouseClick(brief->editButton(), Qt::LeftButton);
        QTRY_COMPARE(brief->content(), ProjectBriefCard::Content::editor);
        ComposerField* description = brief->editorFields().at(0)->field();
        description->selectAll();
        QTest::keyClicks(description, briefText);
        // The settings: a new website typed, not saved.
        QVERIFY(choose(w.screen(), ProjectTab::Settings));
        auto* settings = qobject_cast<ProjectSettingsTab*>(w.screen()->tabView());
        QVERIFY(settings);
        // The typing waits until the settings are loaded, since values arriving later could
        // replace what was typed.
        QTRY_VERIFY(settings->model().loaded());
        ThemedLineEdit* website = settings->detailsCard()->websiteField()->edit();
        website->selectAll();
        QTest::keyClicks(website, pressLink);
        // A changed but unsaved form counts as dirty; the same must hold after coming back, along
        // with the text itself.
        QVERIFY(settings->model().dirty());
        // The goals: the creation form open, scrolled down the page.
        QVERIFY(choose(w.screen(), ProjectTab::Goals));
        ProjectGoalsView* goals = goalsOf(w.screen());
        QVERIFY(goals);
        QTRY_VERIFY(!goals->cards().isEmpty());
        // One goal is expanded through the model, which gives a second thing to find again besides
        // the scroll position.
        goals->model()->toggle(goals->cards().first()->goal().id);
        drainEvents();
        QScrollBar* bar = w.screen()->contentScroll()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Half of the range lies away from both ends: with a maximum of 640 the bar goes to 320. A
        // page that started over would stand at 0 instead.
        const int scrolled = bar->maximum() / 2;
        bar->setValue(scrolled);
        const QString expanded = goals->cards().first()->goal().id;

        if (leave == Leave::otherTab) {
            QVERIFY(choose(w.screen(), ProjectTab::Overview));
        } else {
            // The webshop is opened again at once, with no wait in between, and must already be on
            // the Goals tab when the call returns.
            QVERIFY(w.openFromSidebar(other));
            QVERIFY(w.openFromSidebar(webshop));
            // The project comes back on the tab it was left on.
            QCOMPARE(w.screen()->model().tab(), ProjectTab::Goals);
        }

        QVERIFY(choose(w.screen(), ProjectTab::Goals));
        goals = goalsOf(w.screen());
        QVERIFY(goals);
        QVERIFY(goals->model()->isExpanded(expanded));
        // Retried because a scroll bar limits its value to the current range: until the page is
        // laid out at its full height, the old position does not fit.
        QTRY_COMPARE(w.screen()->contentScroll()->verticalScrollBar()->value(), scrolled);
        QVERIFY(choose(w.screen(), ProjectTab::Materials));
        materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
        QVERIFY(materials);
        QCOMPARE(materials->linkField()->text(), pressLink);
        QCOMPARE(materials->shelf()->model().filter(), narrowed);
        QVERIFY(choose(w.screen(), ProjectTab::Knowledge));
        facts = knowledgeOf(w.screen())->factsSection();
        QVERIFY(facts->dismissedSwitch()->isChecked());
        // Asks whether the form is open within its section, independent of whether the section's
        // own ancestors are on screen at this moment.
        QVERIFY(facts->addForm()->isVisibleTo(facts));
        QCOMPARE(facts->draftField()->text(), factText);
        QVERIFY(choose(w.screen(), ProjectTab::Memory));
        memory = qobject_cast<ProjectMemoryPanel*>(w.screen()->tabView());
        QVERIFY(memory);
        QCOMPARE(memory->model().filter(), std::optional(KBRow::RowType::link));
        QVERIFY(choose(w.screen(), ProjectTab::Overview));
        brief = briefOf(w.screen());
        QVERIFY(brief);
        QCOMPARE(brief->content(), ProjectBriefCard::Content::editor);
        QCOMPARE(brief->editorFields().at(0)->text(), briefText);
        QVERIFY(choose(w.screen(), ProjectTab::Settings));
        settings = qobject_cast<ProjectSettingsTab*>(w.screen()->tabView());
        QVERIFY(settings);
        QCOMPARE(settings->detailsCard()->websiteField()->edit()->text(), pressLink);
        QVERIFY(settings->model().dirty());
        // Saving the brief is a PATCH to this path, so a count of zero shows that leaving the open
        // editor did not save it behind the owner's back.
        QCOMPARE(w.requests("PATCH", "/api/v2/projects/ceramics-webshop"), size_t(0));
        QVERIFY(choose(w.screen(), ProjectTab::Tasks));
        board = w.screen()->tabView()->findChild<ProjectTaskBoardView*>();
        QVERIFY(board);
        QCOMPARE(board->draftField()->text(), taskText);
    }
};

// Supplies main with an application object and runs the slots above. The generated file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestProjectScreenWrites)
#include "tst_ProjectScreenWrites.moc"
