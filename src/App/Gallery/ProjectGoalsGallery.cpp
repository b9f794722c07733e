// A project's goals tab: a goal waiting for the owner's answer and one at its ceiling,
// goals in flight with their plan, numbers and an opened subgoal list, and finished goals.

#include "App/Shell/GoalsWiring.h"
#include "Gallery.h"
#include "GalleryClock.h"
#include "GalleryStandIn.h"

#include "Models/Goals/ProjectGoal.h"
#include "Models/Json/JsonDecode.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Goals/ProjectGoalsView.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace {

// Fills a project's goals tab from goals written as JSON text. goals() writes them, with
// operational() supplying a block that three of them share, and this function decodes each one
// into a ProjectGoal. goalsTab() then gives the list to a model, opens one goal, attaches a notice
// to another and builds the view over it. Goals refer to each other, and goalsTab() to them, by id
// strings, so an id changed in one place has to be changed everywhere.
ProjectGoal sample(const QString& json)
{
    return ProjectGoal::fromJson(Json::parseDocument(json.toUtf8()));
}

// Five values fill six places, because arg replaces every occurrence of a marker and %1 stands for
// both "total" and "counted". Called with 3, 1, 1, 1, 0, it gives total 3, reached 1, live 1,
// paused 1, awaiting_review 0 and counted 3.
const char* const children = R"("children":{"total":%1,"reached":%2,"live":%3,"paused":%4,"failed":0,"awaiting_review":%5,"counted":%1})";
// Like children, a run of members without outer braces, to be spliced into an object. The comma
// between the two halves ends the first literal; there is none at the end, since the text around
// it adds one.
const char* const quiet = R"("failures":{"total":0,"open":0,"owner_required":0,"replacement_running":0,"waived":0,"resolved":0},)"
                          R"("access":{"blocked_children":0,"blockers":[]},"staffing_open":false)";

// Returns one "operational" member without enclosing braces or commas, which the goal's own text
// must supply. effect follows directly after the closing brace of "attention", so it has to begin
// with its own comma; left empty, it adds nothing.
QString operational(int total, int reached, int live, int paused, int review, bool attention, const char* effect = "")
{
    // The four strings go in through a single arg call, which replaces all markers in one pass, so
    // a percent sign inside an inserted string is not taken for a marker. The counts are filled
    // into children beforehand, in a chain of their own.
    return QStringLiteral(R"("operational":{%1,%2,"attention":{"required":%3,"kind":"owner","reasons":[]}%4})")
        .arg(QString::fromLatin1(children).arg(total).arg(reached).arg(live).arg(paused).arg(review),
             QString::fromLatin1(quiet), attention ? QStringLiteral("true") : QStringLiteral("false"),
             QString::fromLatin1(effect));
}

// The figures and states are written to agree by hand; nothing here computes one from another. The
// goal paused for its budget has spent 20 of 20 dollars but used 14 of 40 cycles, so money is the
// limit it reached. The web shop goal names "product_pages" as its current stage, the one plan
// entry marked running, and two later goals name that goal as their parent. Its child counts are
// arguments to operational(), so editing the subgoals does not update them.
QList<ProjectGoal> goals()
{
    // 46 hours, or 165,600 seconds, after the gallery's clock, so the review is still open
    // whenever the page is built.
    const QString deadline = GalleryClock::now().addSecs(46 * 3600).toString(Qt::ISODate);
    // In these raw strings %1 marks where the operational block goes, or the deadline in the goal
    // awaiting review. The commas around it belong to the goal's text: one before it, and one
    // after it just where more members follow. Quotes need no escaping, but a closing parenthesis
    // followed by a quote would end the literal early.
    return {
        sample(QStringLiteral(R"({"id":"goal_3c6b58","objective":"Win back customers who bought last spring",
            "status":"waiting_owner","phase":"waiting_owner","owner":{"kind":"agent","id":"a1","name":"Mira"},"version":3,
            %1,
            "owner_decision":{"kind":"channel","code":"pick_channel","options":[
              {"id":"newsletter","label":"Newsletter to past buyers","reach":214,"hint":"ready","market_fit":true,"chosen":true},
              {"id":"instagram_dm","label":"Instagram messages","hint":"signin","next":"sign_in"},
              {"id":"sms","label":"Text messages","reach":0,"hint":"no_list"}]}})")
                   .arg(operational(0, 0, 0, 0, 0, false))),
        sample(QStringLiteral(R"({"id":"goal_c7c1e0","objective":"Get 30 wholesale inquiries from interior shops",
            "status":"paused","phase":"paused","pause_reason":"budget","owner":{"kind":"team","slug":"growth","label":"Growth team"},
            "target":30,"current":11,"unit":"inquiries","version":2,
            "unblock":{"door":"raise_budget","resume_effective":false,"resume_repeats_action":false,"code":"budget"},
            "usage":{"action_cycles":14,"max_action_cycles":40,"cost_spent_usd":20,"max_cost_usd":20},
            %1})")
                   .arg(operational(0, 0, 0, 0, 0, true))),
        sample(QStringLiteral(R"({"id":"goal_7f3a21","objective":"Reach 40 paid orders a month in the web shop",
            "status":"active","phase":"acting","owner":{"kind":"project","slug":"ceramics-webshop","label":"Ceramics webshop"},
            "target":40,"current":17,"baseline":5,"unit":"orders","version":9,
            "usage":{"action_cycles":3,"max_action_cycles":30,"cost_spent_usd":1.5,"max_cost_usd":10},
            "plan_stage_key":"product_pages",
            "plan_outline":[
              {"key":"product_pages","title":"Rewrite the product pages","wave":0,"why":"Shoppers leave pages that do not say what the glaze looks like in daylight.","source":"planner","state":"running"},
              {"key":"pinterest","title":"Open a Pinterest shop page","wave":1,"why":"Pinterest sends buyers of home goods who are ready to order.","needs_access":"Pinterest business account","source":"planner","state":"pending"},
              {"key":"marketplace","title":"List the mug range on a craft marketplace","wave":1,"why":"","source":"planner","state":"dropped","dropped_reason":"the fees eat the margin"},
              {"key":"fair","title":"Book a stand at the spring trade fair","wave":2,"why":"","source":"planner","state":"pending"}],
            %1})")
                   .arg(operational(3, 1, 1, 1, 0, false, R"(,"effect":{"verdict":"correlated"})"))),
        sample(QStringLiteral(R"({"id":"goal_b41c09","objective":"Publish two blog posts a week","status":"active","phase":"acting",
            "parent_goal_id":"goal_7f3a21","owner":{"kind":"agent","id":"a2","name":"Jonas"},"target":8,"current":6,"unit":"posts",
            "version":2})")),
        sample(QStringLiteral(R"({"id":"goal_e90d44","objective":"Pin the autumn glaze collection","status":"paused",
            "parent_goal_id":"goal_7f3a21","pause_reason":"access_required","owner":{"kind":"agent","id":"a1","name":"Mira"},
            "unblock":{"door":"confirm_access","resume_effective":true,"resume_repeats_action":false,"code":"access_required"}})")),
        sample(QStringLiteral(R"({"id":"goal_4e2a10","objective":"Answer every shop inquiry within a day","status":"awaiting_review",
            "phase":"awaiting_review","owner":{"kind":"agent","id":"a2","name":"Jonas"},"version":1,"definition_of_done":"Every inquiry of the week answered within 24 hours.",
            "pending_review":{"run_id":"run_5d81e2","acceptance_status":"pending","review_deadline":"%1","on_expiry":"accept"}})")
                   .arg(deadline)),
        sample(QStringLiteral(R"({"id":"goal_1a9f73","objective":"Keep the books for the first quarter","status":"reached",
            "owner":{"kind":"agent","id":"a3","name":"Oskar"},"target":3,"current":3,"unit":"months","stop_reason":"target_met",
            "outcome":{"verdict":"achieved","reason":"metric_target_met","proof":[{"kind":"artifacts","count":3}],"gaps":[]},
            "usage":{"action_cycles":9,"cost_spent_usd":0.8}})")),
        sample(QStringLiteral(R"({"id":"goal_90aa01","objective":"Launch a gift-card page before the holidays","status":"stopped",
            "owner":{"kind":"team","slug":"growth","label":"Growth team"},"stop_reason":"owner_stopped",
            "outcome":{"verdict":"not_achieved","reason":"owner_stopped"}})")),
    };
}

QWidget* goalsTab()
{
    auto* model = new ProjectGoalsModel(QStringLiteral("ceramics-webshop"), {}, projectGoalsServices(GalleryStandIn::client()));
    model->setGoals(goals());
    // Comes after setGoals, so the goal is already in the model. This is the goal the two subgoals
    // name as parent, so it is the one with a list to open.
    model->toggle(QStringLiteral("goal_7f3a21"));
    // Attached by id to the reached bookkeeping goal, so the notice appears among the finished
    // ones.
    model->notify(QStringLiteral("goal_1a9f73"), QStringLiteral("Follow-up goal started with your note."));
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 24, 28, 24);
    // Built last, over a model that already holds its goals, the opened one and the notice; adding
    // it to the column makes the page its parent.
    column->addWidget(new ProjectGoalsView(model));
    column->addStretch(1);
    return page;
}

// The cards of each goal's work read from the stand-in before the picture is taken.
const Gallery::Registration tab{"project-goals-tab", {760, 2900}, goalsTab, 900};

} // namespace
