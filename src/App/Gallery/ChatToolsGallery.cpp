// The composer's tool row and its panels: the row in an employee chat, a team chat and
// the compact form; the goal panel listed, empty and loading, and the goal set-up
// sheet; the loop panel on, off, saving and after a failed load; the
// team coordination and budget panels loaded, and the budget panel after a failed load.

#include "App/Shell/ComposerWiring.h"
#include "App/Shell/GoalsWiring.h"
#include "Gallery.h"
#include "GalleryClock.h"
#include "GallerySamples.h"

#include "App/Shell/TeamsWiring.h"
#include "Core/Foundation/Cancellation.h"
#include "Models/Billing/TeamUsageResponse.h"
#include "Models/Agents/ChatBackend.h"
#include "Models/Chat/TeamChatResponse.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "Views/Composer/ChatLoopToolPanel.h"
#include "Views/Composer/ComposerToolRow.h"
#include "Views/Goals/ChatGoalToolPanel.h"
#include "Views/Goals/GoalComposerSheet.h"
#include "Views/Teams/TeamBudgetPanel.h"
#include "Views/Teams/TeamCoordinationPanel.h"
#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Builds five pages: the tool row, the goal panels, the loop panels, the team panels and the goal
// set-up sheet. Each page function makes a grid or column, prepares a model or plain state for
// each case and adds the view under a caption. Finished states come from JSON replies or goal
// lists handed straight to the models, while unfinished ones come from requests that stay open.
// Models belong to the page, so they last as long as the views that refer to them.
QWidget* captioned(const QString& title, QWidget* body)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(title, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    column->addWidget(body, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    return box;
}

// Only paints the background. The page functions install a layout on it, and that layout makes the
// added widgets its children.
class Page : public QWidget {
public:
    Page() = default;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::surfaceHi.on(this)); }
};

// A client on an address nothing answers: its loads fail at once.
QJsonValue json(const char* text)
{
    // Text that does not parse gives an empty object and no error, so a typing mistake in one of
    // the samples shows up as missing values on the page.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Gives the team model its data by hand. Its client gets no answers, so the settings and usage
// adopted here are what the panels have to show.
TeamMenuViewModel* loadedTeam(QObject* owner)
{
    auto* team = new TeamMenuViewModel(QStringLiteral("growth"), QStringLiteral("Growth"),
                                       teamMenuServices(*GallerySamples::unansweredClient(owner)), owner);
    // A spend of 20.4 against a budget of 25 is 81.6 percent, the figure behind the 81% in the
    // budget panel's caption. Change the numbers and that caption together.
    const TeamChatResponse page = TeamChatResponse::fromJson(json(
        "{\"messages\": [], \"handoff_depth\": 16, \"budget_usd_month\": 25, \"month_spend_usd\": 20.4,"
        " \"agents\": [{\"id\": \"a1\", \"name\": \"nora-growth\", \"handle\": \"nora-growth\", \"is_reviewer\": true},"
        " {\"id\": \"a2\", \"name\": \"leo-growth\", \"handle\": \"leo-growth\"}]}"));
    // The member costs add up to the total: 9.12 + 3.8 + 1.2 = 14.12. This is a separate figure
    // from the month's spend above, which is the one measured against the budget.
    const TeamUsageResponse usage = TeamUsageResponse::fromJson(
        json("{\"total\": {\"tokens\": 277500, \"cost_usd\": 14.12}, \"members\": ["
             "{\"handle\": \"nora-growth\", \"cost_usd\": 9.12}, {\"handle\": \"leo-growth\", \"cost_usd\": 3.8},"
             " {\"handle\": \"orchestrator\", \"cost_usd\": 1.2}]}"));
    team->adopt(page.settings(), usage);
    return team;
}

GoalListItem goal(const char* id, const char* objective, const char* status, double target, double current,
                  const char* unit)
{
    GoalListItem g;
    g.id = QString::fromUtf8(id);
    g.objective = QString::fromUtf8(objective);
    g.status = QString::fromUtf8(status);
    // The target decides the kind of goal. With 20 and 7 the goal is measured and keeps its
    // progress and unit; with 0 it becomes recurring, and the current value and unit passed in are
    // ignored.
    if (target > 0) {
        g.target = target;
        g.current = current;
        g.unit = QString::fromUtf8(unit);
    } else {
        g.executionMode = QStringLiteral("recurring");
    }
    return g;
}

// A goal model whose list is always the given goals.
ChatGoalToolModel* goals(GoalScope scope, QList<GoalListItem> listed, QObject* owner)
{
    // The list is captured by value, so the model can ask again after this function has returned
    // and still gets the same goals.
    auto* model = new ChatGoalToolModel(
        std::move(scope),
        [listed](GoalScope, int, CancellationToken) -> QCoro::Task<QList<GoalListItem>> { co_return listed; },
        chatGoalServices(APIClient::shared()), owner);
    auto listing = model->refresh(); // answers without waiting: nothing here suspends
    Q_UNUSED(listing);
    return model;
}

ChatBackend ada()
{
    Agent agent;
    agent.id = QStringLiteral("ada");
    agent.name = QStringLiteral("Ada");
    agent.setAgentType(QStringLiteral("employee"));
    return ChatBackend::agent(agent);
}

// Shows the row through real row models, then two goal pills built directly, since their badge and
// open state are set by hand.
QWidget* rows()
{
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    // The row takes its model by reference, so the model is given the page as its owner. An
    // employee chat has no team model, hence the null pointer.
    auto* employeeRow = new ComposerToolRow(*new ComposerToolRowModel(ada(), nullptr, composerToolServices(APIClient::shared()), page));
    column->addWidget(captioned(QStringLiteral("Employee chat"), employeeRow));
    // The team row gets a team model that already holds its settings and usage, so it does not
    // depend on a request.
    auto* teamModel = new ComposerToolRowModel(
        ChatBackend::team(QStringLiteral("growth"), QStringLiteral("Growth"), std::nullopt), loadedTeam(page), composerToolServices(APIClient::shared()), page);
    column->addWidget(captioned(QStringLiteral("Team chat"), new ComposerToolRow(*teamModel)));
    auto* compact = new ComposerToolRow(*new ComposerToolRowModel(ada(), nullptr, composerToolServices(APIClient::shared()), page));
    compact->setCompact(true);
    column->addWidget(captioned(QStringLiteral("Compact"), compact));
    auto* pills = new QWidget;
    auto* pillRow = new QHBoxLayout(pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(6);
    // The last argument is the compact form: off for this pill, which is marked active, and on for
    // the next. Both carry a badge of 3.
    auto* open = new ComposerLabeledTool(QStringLiteral("target"), QStringLiteral("Goal"), QString(), false);
    open->setActive(true);
    open->setBadge(3);
    auto* counted = new ComposerLabeledTool(QStringLiteral("target"), QStringLiteral("Goal"), QString(), true);
    counted->setBadge(3);
    pillRow->addWidget(open);
    pillRow->addWidget(counted);
    column->addWidget(captioned(QStringLiteral("Goal pill: open with 3 goals, compact with 3"), pills));
    column->addStretch(1);
    return page;
}

QWidget* goalPanels()
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setSpacing(18);
    // Three different shapes: a measured goal under way (7 of 20), a recurring one with a target
    // of 0, and one awaiting review whose current value of 3 days is still above its target of 2.
    const QList<GoalListItem> listed{goal("g1", "Bring 20 qualified leads a month", "running", 20, 7, "leads"),
                                     goal("g2", "Send the weekly customer digest", "active", 0, 0, ""),
                                     goal("g3", "Cut refund time below two days", "awaiting_review", 2, 3, "days")};
    auto* listedPanel = new ChatGoalToolPanel(*goals(GoalScope::agent(QStringLiteral("ada")), listed, page), {});
    grid->addWidget(captioned(QStringLiteral("Employee goals"), listedPanel), 0, 0);
    // The refresh has already finished with an empty list by the time the panel is made, so this
    // is a loaded panel without goals and not a loading one.
    grid->addWidget(captioned(QStringLiteral("No goals (team)"),
                              new ChatGoalToolPanel(*goals(GoalScope::team(QStringLiteral("growth")), {}, page), {})),
                    0, 1);
    // Built without the helper above because that one finishes its refresh at once. Here the list
    // request itself has to stay open.
    auto* pending = new ChatGoalToolModel(
        GoalScope::agent(QStringLiteral("ada")),
        [](GoalScope, int, CancellationToken cancel) -> QCoro::Task<QList<GoalListItem>> {
            auto waiting = cancellableSleep(std::chrono::hours(1), cancel); // an answer that never comes
            co_await waiting;
            co_return {};
        },
        chatGoalServices(APIClient::shared()), page);
    // Comes before the panel is created, so the panel finds a set-up already in progress when it
    // first reads the model.
    pending->startCreate(QStringLiteral("Grow the newsletter"));
    grid->addWidget(captioned(QStringLiteral("Loading, set-up under way"), new ChatGoalToolPanel(*pending, {})), 1, 0);
    return page;
}

// These panels are drawn from a plain state value, with no model or client involved, so each case
// is just a matter of filling in fields. The callbacks are left empty.
QWidget* loopPanels()
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setSpacing(18);
    ChatLoopToolPanel::State on;
    on.config = LoopToolConfig{true, 4, 50000, 1.0, 85, true};
    on.loaded = true;
    on.notice = QStringLiteral("Loop settings saved \u2713");
    grid->addWidget(captioned(QStringLiteral("On, saved"), new ChatLoopToolPanel(on, {}, {})), 0, 0);
    // The configuration is not touched, so the panel shows the defaults of the state type; only
    // the loaded flag is set.
    ChatLoopToolPanel::State off;
    off.loaded = true;
    grid->addWidget(captioned(QStringLiteral("Off (defaults)"), new ChatLoopToolPanel(off, {}, {})), 0, 1);
    // Copied from the finished first state, so it has the same settings. The saved notice is then
    // cleared, because it would contradict a save still in progress.
    ChatLoopToolPanel::State saving = on;
    saving.busy = true;
    saving.notice.reset();
    grid->addWidget(captioned(QStringLiteral("Saving"), new ChatLoopToolPanel(saving, {}, {})), 1, 0);
    // Has an error and nothing else: the loaded flag keeps its default, unlike in the three states
    // before it.
    ChatLoopToolPanel::State failed;
    failed.error = QStringLiteral("Could not connect to the service.");
    grid->addWidget(captioned(QStringLiteral("Load failed"), new ChatLoopToolPanel(failed, {}, {})), 1, 1);
    return page;
}

QWidget* teamPanels()
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setSpacing(18);
    // One model serves both the coordination and the budget panel, so they show the same team
    // figures.
    TeamMenuViewModel* team = loadedTeam(page);
    grid->addWidget(captioned(QStringLiteral("Coordination"), new TeamCoordinationPanel(*team)), 0, 0);
    grid->addWidget(captioned(QStringLiteral("Budget (81% spent)"), new TeamBudgetPanel(*team)), 0, 1);
    // Has the same kind of client as the loaded team but adopts no data, so its panel has nothing
    // to fall back on when the load fails.
    auto* offline = new TeamMenuViewModel(QStringLiteral("growth"), QStringLiteral("Growth"),
                                          teamMenuServices(*GallerySamples::unansweredClient(page)), page);
    grid->addWidget(captioned(QStringLiteral("Budget, load failed"), new TeamBudgetPanel(*offline)), 0, 2);
    return page;
}

// One sheet as a plain widget, for the page.
GoalComposerSheet* sheetOn(ChatGoalToolModel& model)
{
    auto* sheet = new GoalComposerSheet(model, QStringLiteral("Ada"));
    // Replaces the window flags, so the sheet can sit in a grid cell. A widget that keeps a window
    // flag opens as a window of its own.
    sheet->setWindowFlags(Qt::Widget);
    return sheet;
}

GoalAutoStartResponse reply(const char* text)
{
    return GoalAutoStartResponse::fromJson(json(text));
}

// A goal model whose set-up requests never come back, so a step stays on its way.
ChatGoalToolModel* sending(QObject* owner)
{
    // Passes no list function, unlike the other goal models here. What matters is the client,
    // whose requests stay open once sent.
    return new ChatGoalToolModel(GoalScope::agent(QStringLiteral("ada")),
                                 chatGoalServices(*GallerySamples::waitingClient(owner)), owner);
}

// The sheet read a few seconds into its set-up, so that the bar and the chip have moved.
GoalComposerSheet* sheetAfter(ChatGoalToolModel& model, int seconds)
{
    GoalComposerSheet* sheet = sheetOn(model);
    ChatGoalToolModel* read = &model;
    // The sheet's idea of now is the start of the flow plus a fixed number of seconds, so the
    // elapsed time is the same however long the page takes to build. With 72 it is always 1 minute
    // 12 seconds. If no flow has started, the gallery clock stands in for the start. The model is
    // captured as a pointer and must live as long as the sheet.
    sheet->setClock([read, seconds] {
        return read->flowStartedAt().value_or(GalleryClock::now()).addSecs(seconds);
    });
    return sheet;
}

QWidget* goalSheet()
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setSpacing(20);
    // Each call makes a new model with an empty goal list, so a reply applied for one sheet cannot
    // affect another.
    const auto model = [page] { return goals(GoalScope::agent(QStringLiteral("ada")), {}, page); };

    auto* objective = model();
    objective->startCreate(QStringLiteral("Grow the newsletter to 5,000 readers"));
    grid->addWidget(captioned(QStringLiteral("Objective"), sheetOn(*objective)), 0, 0, Qt::AlignTop);

    auto* understanding = sending(page);
    // The objective has to be entered before it is submitted on the next line, since the
    // submission sends what the model holds.
    understanding->startCreate(QStringLiteral("Grow the newsletter to 5,000 readers"));
    // Started but not awaited: the request stays open while this function carries on and builds
    // the sheet around it.
    auto submitting = understanding->submitObjective();
    Q_UNUSED(submitting);
    grid->addWidget(captioned(QStringLiteral("Objective on its way (4 s)"), sheetAfter(*understanding, 4)), 0, 1,
                    Qt::AlignTop);

    auto* question = model();
    // Applies the service's reply directly, so the question appears without any request having
    // been sent.
    question->apply(reply("{\"status\": \"clarification_required\", \"request_id\": \"r1\", \"step\": 1,"
                          " \"question\": \"How will you know it is working?\", \"options\": [\"Qualified leads per "
                          "month\", \"Revenue in dollars\", \"Meetings booked\", \"Replies to outreach\"]}"));
    // Repeats the first suggested answer word for word, so the typed answer and one of the options
    // agree.
    question->setAnswerDraft(QStringLiteral("Qualified leads per month"));
    grid->addWidget(captioned(QStringLiteral("Question with suggested answers"), sheetOn(*question)), 0, 2, Qt::AlignTop);

    auto* answering = sending(page);
    answering->startCreate(QStringLiteral("Grow the newsletter"));
    // Leaves a request open before the next reply is applied. The second question is then shown on
    // a model that is still sending, which applying the reply alone would not give.
    auto answered = answering->submitObjective();
    Q_UNUSED(answered);
    answering->apply(reply("{\"status\": \"clarification_required\", \"request_id\": \"r1\", \"step\": 2,"
                           " \"question\": \"How often should progress be checked?\", \"options\": [\"Daily\", "
                           "\"Weekly\"]}"));
    grid->addWidget(captioned(QStringLiteral("Second question on its way (72 s into the set-up)"),
                              sheetAfter(*answering, 72)),
                    1, 0, Qt::AlignTop);

    auto* failed = model();
    // The order of the two replies matters. The first puts the model at step 2; the second reports
    // a failure and names no step, so the step shown has to come from the first.
    failed->apply(reply("{\"status\": \"setup_required\", \"request_id\": \"r1\", \"step\": 2}"));
    failed->apply(reply("{\"status\": \"failed\", \"error\": \"The planner is busy. Try again in a minute.\"}"));
    grid->addWidget(captioned(QStringLiteral("Question after a failed step"), sheetOn(*failed)), 1, 1, Qt::AlignTop);

    auto* done = model();
    // This reply carries the goal that was started, so the sheet has an objective to show although
    // none was typed into this model.
    done->apply(reply("{\"status\": \"started\", \"goal\": {\"objective\": \"Bring 20 qualified leads a month "
                      "from LinkedIn\"}}"));
    grid->addWidget(captioned(QStringLiteral("Started"), sheetOn(*done)), 1, 2, Qt::AlignTop);
    return page;
}

// As with the registrations that follow, the page function is only called from the lambda, since
// this constant is set up before a QApplication exists.
const Gallery::Registration chatToolRow{QStringLiteral("chat-tool-row"), {520, 360}, [] { return rows(); }};
const Gallery::Registration chatGoalPanels{QStringLiteral("chat-tool-goal-panels"), {820, 620},
                                           [] { return goalPanels(); }};
const Gallery::Registration chatLoopPanels{QStringLiteral("chat-tool-loop-panels"), {820, 760},
                                           [] { return loopPanels(); }};
const Gallery::Registration chatTeamPanels{QStringLiteral("chat-tool-team-panels"), {1200, 640},
                                           [] { return teamPanels(); }, 600};
const Gallery::Registration chatGoalSheet{QStringLiteral("chat-tool-goal-sheet"), {2060, 1000},
                                          [] { return goalSheet(); }};

} // namespace
