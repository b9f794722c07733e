// Who will do a goal's work: the staffing card with every offer (the brief editor open) and a
// candidate that is not hireable yet being turned down with a note; and a project goal whose
// staffing is open as the goals tab draws it, read from the stand-in.

#include "App/Shell/GoalsWiring.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "Models/Goals/ProjectGoal.h"
#include "Models/Json/JsonDecode.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Goals/GoalStaffingCard.h"
#include "Views/Goals/ProjectGoalsView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QJsonDocument>
#include <QVBoxLayout>

namespace {

GoalStaffingState state(const char* json)
{
    return GoalStaffingState::fromJson(QJsonDocument::fromJson(json).object());
}

// The raw string ends at the first closing parenthesis followed by a double quote, so that pair
// must not turn up inside the JSON.
const char* const everything = R"({"needs_owner":true,"roster_fit":"Mira",
    "message":"The fair needs someone who has run a stand before; nobody on the project has.",
    "candidate":{"listing_id":"lst_events","name":"Ines Navarro","role":"EVENTS COORDINATOR","ready":true},
    "playbook_offer":{"available":true,"key":"trade_fair_manager","name":"Trade fair manager","catalog":"Events"},
    "build_offer":{"available":true,"brief":"Books stands, ships the samples and follows up every lead from the fair within two days."}})";

// The callback runs after the state is adopted and before the card is built, so the card's
// constructor already finds the model as the picture needs it. The default is an empty
// std::function, which tests false below; calling it would throw std::bad_function_call.
GoalStaffingCard* card(const char* json, const std::function<void(GoalStaffingModel&)>& set = {})
{
    auto* model = new GoalStaffingModel(QStringLiteral("spring-trade-fair"), QStringLiteral("goal_9d02fa"), {},
                                        GoalStaffingService(GalleryStandIn::client()));
    model->adopt(state(json));
    if (set)
        set(*model);
    return new GoalStaffingCard(model, false);
}

// The box has no margins of its own, so the page's margins and spacing alone decide where a block
// sits. Adding the widget to the layout also makes it a child of the box.
QWidget* captioned(const QString& caption, QWidget* shown)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary, box));
    column->addWidget(shown);
    return box;
}

QWidget* staffingCards()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(22);
    column->addWidget(captioned(QStringLiteral("Every offer, writing my own brief"), card(everything, [](GoalStaffingModel& m) {
        // This is a toggle and not a setter: a second call would flip the editor back, so it is
        // called once, on a fresh model, before the text goes in.
        m.toggleBrief();
        m.setBrief(QStringLiteral("Someone who has sold ceramics at a fair before."));
    })));
    column->addWidget(captioned(
        QStringLiteral("Not hireable yet, turned down with a note"),
        card(R"({"candidate":{"listing_id":"lst_booth","name":"Tomas Berg","role":"BOOTH DESIGNER","ready":false}})",
             [](GoalStaffingModel& m) {
                 m.openDismiss();
                 m.setNote(QStringLiteral("Someone who also ships the samples."));
             })));
    // The stretch takes up the height left over, which keeps the cards together at the top.
    column->addStretch(1);
    return page;
}

QWidget* staffingGoal()
{
    auto* model = new ProjectGoalsModel(QStringLiteral("spring-trade-fair"), {}, projectGoalsServices(GalleryStandIn::client()));
    model->setGoals({ProjectGoal::fromJson(Json::parseDocument(QByteArray(R"({"id":"goal_9d02fa",
        "objective":"Book a stand at the spring trade fair and bring back 40 wholesale leads","status":"active",
        "phase":"acting","owner":{"kind":"project","slug":"spring-trade-fair","label":"Spring trade fair"},
        "target":40,"current":6,"unit":"leads","version":2,
        "operational":{"children":{"total":0,"reached":0,"live":0,"paused":0,"failed":0,"awaiting_review":0,"counted":0},
          "failures":{"total":0,"open":0,"owner_required":0,"replacement_running":0,"waived":0,"resolved":0},
          "access":{"blocked_children":0,"blockers":[]},"attention":{"required":true,"kind":"owner","reasons":[]},
          "staffing_open":true}})")))});
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 24, 28, 24);
    column->addWidget(new ProjectGoalsView(model));
    column->addStretch(1);
    return page;
}

// The page function is passed, not its result: this object is built during static initialization,
// when there is no QApplication yet and no widget may be made.
const Gallery::Registration cards{"goal-staffing-card", {620, 900}, staffingCards};
// The goal's cards read from the stand-in before the picture is taken.
const Gallery::Registration goal{"project-goal-staffing", {760, 1000}, staffingGoal, 900};

} // namespace
