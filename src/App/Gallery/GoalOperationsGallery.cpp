// The operation cards of a project goal: the sheet that changes its remaining path, the
// "What happened" section loaded, empty, failed and unreadable, and the plan of work as a
// proposal, with its send-back form, after a failed start, while a start is on its way,
// while the goal cools and once the plan is decided.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "Core/Foundation/APIError.h"
#include "Views/Goals/GoalPlanOutlineSheet.h"
#include "Views/Goals/GoalRunsCard.h"
#include "Views/Goals/GoalWorkPlanCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

namespace {

// Fills one stage of a plan from plain literals. QLatin1String reads one byte per character, so
// the texts passed in have to stay within Latin-1. The source is "planner" for every stage made
// here.
GoalPlanStage stage(const char* key, const char* title, const char* state, const char* why)
{
    GoalPlanStage s;
    s.key = QLatin1String(key);
    s.title = QLatin1String(title);
    s.state = QLatin1String(state);
    s.why = QLatin1String(why);
    s.source = QStringLiteral("planner");
    return s;
}

QWidget* outlineSheet()
{
    // Running and pending stages are mixed, and in both groups there is one without a reason, so
    // the sheet is drawn with and without that line.
    const QList<GoalPlanStage> stages{
        stage("product_pages", "Rewrite the product pages", "running", ""),
        stage("pinterest", "Open a Pinterest shop page", "pending",
              "Pinterest sends buyers of home goods who are ready to order."),
        stage("marketplace", "List the mug range on a craft marketplace", "pending",
              "A second shop front doubles the chances of being found."),
        stage("fair", "Book a stand at the spring trade fair", "pending", ""),
        stage("seo_blog", "Start a glaze-and-kiln blog", "running", ""),
    };
    auto* model = new GoalPlanOutlineModel(QStringLiteral("ceramics-webshop"), QStringLiteral("goal_7f3a21"), stages,
                                           {}, GoalPlanOutlineService(GalleryStandIn::client()));
    // Leaves one edit of each kind unsent: a stage renamed, a stage dropped and a new one typed
    // in. The first two find their stage by key, so the keys must match those in the list above.
    model->setTypedTitle(QStringLiteral("pinterest"), QStringLiteral("Open a Pinterest shop with the autumn glazes"));
    model->toggleDropped(QStringLiteral("marketplace"));
    model->setNewTitle(QStringLiteral("Ask three galleries to stock the mugs"));
    auto* sheet = new GoalPlanOutlineSheet(model);
    // Makes the sheet an ordinary widget, so that it can be shown in place like any other page.
    sheet->setWindowFlags(Qt::Widget);
    return sheet;
}

// Makes one run record of the shared sample goal. An empty summary leaves actionSummary at its
// default, and the error code has no parameter, so a failed run gets it from the caller.
GoalRun cycle(qint64 sequence, const char* status, const char* trigger, const char* summary, qint64 actions,
              qint64 verified, double cost)
{
    GoalRun run;
    run.id = QStringLiteral("run-%1").arg(sequence);
    run.goalId = QStringLiteral("goal_7f3a21");
    run.sequence = sequence;
    run.status = QLatin1String(status);
    run.trigger = QLatin1String(trigger);
    if (*summary)
        run.actionSummary = QLatin1String(summary);
    run.actionCount = actions;
    run.verifiedActionCount = verified;
    run.costUsd = cost;
    return run;
}

// Puts a runs card on a loader that calls `answer` instead of a service. Because the call happens
// inside a coroutine, an exception thrown by `answer` is stored in the task and raised where the
// model awaits it, just as a failed request would be. That lets a page choose success or failure
// with one small function.
GoalRunsCard* runsCard(std::function<GoalRunsResponse()> answer)
{
    auto* model = new GoalRunsModel(QStringLiteral("goal_7f3a21"),
                                    [answer](CancellationToken) -> QCoro::Task<GoalRunsResponse> { co_return answer(); });
    auto* card = new GoalRunsCard(model);
    // The card is built first, so it already holds the model when the section is toggled and its
    // state changes.
    model->toggle();
    return card;
}

ThemedLabel* caption(const QString& text)
{
    return new ThemedLabel(text, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary);
}

QWidget* runsPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 22, 28, 22);
    column->setSpacing(10);
    column->addWidget(caption(QStringLiteral("Loaded")));
    column->addWidget(runsCard([] {
        // Built on its own because it needs an error code. It also has fewer verified actions than
        // actions, 1 of 3, while run 6 has all 5 verified.
        GoalRun failed = cycle(7, "failed", "owner_note", "Tried to publish the new product pages on the shop.", 3, 1, 0.42);
        failed.errorCode = QStringLiteral("publish_permission_denied");
        GoalRunsResponse reply;
        // The reply is keyed by goal, and this key must equal the id that runsCard() gives its
        // model, or the runs would belong to another goal. They are listed newest first: 8, 7, 6.
        reply.runs.insert(QStringLiteral("goal_7f3a21"),
                          {cycle(8, "running", "schedule", "Drafting the Pinterest shop page copy.", 2, 0, 0.18), failed,
                           cycle(6, "succeeded", "schedule",
                                 "Rewrote four product pages, added glaze photos and sent them for review.", 5, 5, 1.26)});
        return reply;
    }));
    column->addWidget(caption(QStringLiteral("No cycles")));
    column->addWidget(runsCard([] { return GoalRunsResponse(); }));
    column->addWidget(caption(QStringLiteral("Failed to load")));
    // The return type has to be spelled out: a lambda that only throws would be deduced as
    // returning void and would not convert to the function type runsCard() takes.
    column->addWidget(runsCard([]() -> GoalRunsResponse { throw APIError::server(503, QStringLiteral("Busy")); }));
    column->addWidget(caption(QStringLiteral("Unreadable reply")));
    // The flag is set by hand, so this state does not depend on the decoder being fed a malformed
    // reply.
    column->addWidget(runsCard([] {
        GoalRunsResponse reply;
        reply.readable = false;
        return reply;
    }));
    column->addStretch(1);
    return page;
}

GoalWorkPlanItem step(const char* objective, const char* rationale, const char* kind, const char* label)
{
    GoalWorkPlanItem item;
    item.objective = QLatin1String(objective);
    item.rationale = QLatin1String(rationale);
    item.assigneeKind = QLatin1String(kind);
    item.assigneeLabel = QLatin1String(label);
    return item;
}

// A proposed plan with one step for each of three assignee kinds: an agent, a playbook and a hire.
// The last step has no rationale. Every call returns a fresh value, so a page can alter one copy
// without touching its other cards.
GoalWorkPlanState proposal()
{
    GoalWorkPlan plan;
    plan.status = QStringLiteral("proposed");
    plan.items = {step("Publish eight glaze-and-kiln posts", "Search traffic for handmade stoneware is steady.", "agent",
                       "Mira"),
                  step("Run a Pinterest catalogue for the mug range", "Pinterest buyers of home goods are ready to order.",
                       "playbook", "Pinterest manager"),
                  step("Answer wholesale enquiries within a day", "", "hire", "Sales assistant")};
    GoalWorkPlanState state;
    state.plan = plan;
    return state;
}

// A card on a state of its own; its answers go to `api` (the gallery's stand-in unless
// given) under `slug`.
GoalWorkPlanCard* planCard(GoalWorkPlanState state, const QString& slug = QStringLiteral("ceramics-webshop"),
                           APIClient* api = nullptr)
{
    // The loader holds its own copy of `state` and returns it on every call, so a reload shows the
    // same plan again, whatever the card has sent in the meantime. Only answers go through the
    // service.
    auto* model = new GoalWorkPlanModel(slug, QStringLiteral("goal_7f3a21"), {},
                                        GoalWorkPlanService(api ? *api : GalleryStandIn::client()),
                                        [state](const QString&, CancellationToken) -> QCoro::Task<GoalWorkPlanState> { co_return state; });
    return new GoalWorkPlanCard(model);
}

QWidget* workPlanPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 22, 28, 22);
    column->setSpacing(10);
    column->addWidget(caption(QStringLiteral("Proposed")));
    GoalWorkPlanCard* proposed = planCard(proposal());
    // Items count from zero, so this rewords the second step, the Pinterest catalogue; the other
    // two keep their proposed text.
    proposed->model().setEdit(1, QStringLiteral("Run a Pinterest catalogue for the autumn glazes"));
    column->addWidget(proposed);

    column->addWidget(caption(QStringLiteral("Sending it back")));
    GoalWorkPlanCard* form = planCard(proposal());
    // The form is opened before its text is set, in the order a user would reach it.
    form->model().openDismissForm();
    form->model().setFeedback(QStringLiteral("Hiring is too costly this month; start with Mira alone."));
    column->addWidget(form);

    column->addWidget(caption(QStringLiteral("A start that failed (the project is gone)")));
    GoalWorkPlanCard* failed = planCard(proposal(), QStringLiteral("no-such-project"));
    auto starting = failed->model().accept(); // runs on by itself
    column->addWidget(failed);

    column->addWidget(caption(QStringLiteral("Starting: the answer on its way")));
    // The page owns this client and the silent server behind it, so the connection stays open for
    // as long as the page is shown and goes with it.
    GoalWorkPlanCard* onItsWay = planCard(proposal(), QStringLiteral("ceramics-webshop"),
                                          GallerySamples::waitingClient(page));
    // The edit is made before accept(), so the card shows a start that carries a reworded first
    // step.
    onItsWay->model().setEdit(0, QStringLiteral("Publish six glaze-and-kiln posts before the fair"));
    auto held = onItsWay->model().accept(); // never answered
    column->addWidget(onItsWay);

    column->addWidget(caption(QStringLiteral("Sent back: the goal cools")));
    // Only the flag is set and `plan` stays empty: a cooling goal has no proposal to show.
    GoalWorkPlanState cooling;
    cooling.cooling = true;
    column->addWidget(planCard(cooling));

    column->addWidget(caption(QStringLiteral("Decided: a plan already started takes no room")));
    GoalWorkPlanState decided = proposal();
    // Going through `plan` without a check is sound here because proposal() always fills it. The
    // steps are kept and only the status changes, so the status alone decides that the card takes
    // no room.
    decided.plan->status = QStringLiteral("accepted");
    column->addWidget(planCard(decided));
    column->addStretch(1);
    return page;
}

// As each entry names its page function, the widgets, and the requests workPlanPage() starts, come
// into being only when that function is called.
const Gallery::Registration outline{"goal-plan-outline-sheet", {480, 520}, outlineSheet};
const Gallery::Registration runs{"goal-runs-card", {460, 760}, runsPage};
const Gallery::Registration workPlan{"goal-work-plan-card", {520, 1640}, workPlanPage, 800};

} // namespace
