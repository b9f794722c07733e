// The cards around a project's goals: the goals tab's header with every count and the
// creation form open, the proposals card with a reworded objective, and an
// employee goal's revenue card ready, not yet ready, for a goal that is no revenue play and
// after a read that failed.

#include "App/Shell/GoalsWiring.h"
#include "Gallery.h"
#include "GalleryClock.h"
#include "GalleryStandIn.h"

#include "Models/Json/JsonDecode.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Goals/GoalProposalsCard.h"
#include "Views/Goals/GoalRevenueCard.h"
#include "Views/Goals/ProjectGoalsHeaderCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QDateTime>
#include <QGridLayout>
#include <QJsonDocument>
#include <QVBoxLayout>

namespace {

// Puts a caption above a widget. The closing stretch takes any spare height, so the content stays
// directly under its caption when a neighbouring cell is taller.
QWidget* captioned(const QString& caption, QWidget* content)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary, box));
    column->addWidget(content);
    column->addStretch(1);
    return box;
}

// Builds the goals header on fixed counts rather than a loaded summary. Both variants share the
// same counts and assignee options; only `withForm` decides whether the creation form is opened
// and filled in.
QWidget* header(bool withForm)
{
    auto* model = new ProjectGoalsModel(QStringLiteral("ceramics-webshop"), {}, projectGoalsServices(GalleryStandIn::client()));
    // The counts go through the JSON decoder, so the keys here must match the ones
    // ProjectGoalsSummary reads. Each count is above zero, which gives every one of them a reason
    // to show.
    model->setSummary(ProjectGoalsSummary::fromJson(QJsonDocument::fromJson(
        R"({"total":12,"attention_required":2,"awaiting_review":1,"live_children":4,"paused_children":1,"access_blocked":1})")
                                                        .object()));
    ProjectGoalCreateModel& creation = model->creation();
    // The options are set first so that the assignee chosen below, "team:growth", names an entry
    // that is already in the list.
    creation.setOptions({{QStringLiteral("agent:a1"), QStringLiteral("Mira")},
                         {QStringLiteral("team:growth"), QStringLiteral("Growth team (team)")}});
    if (withForm) {
        // This is a toggle, not a setter: it opens the form because the model is new, and a second
        // call would close it again.
        creation.toggleForm();
        creation.setDraft(QStringLiteral("Reach 40 paid orders a month in the web shop"));
        creation.setAssignee(QStringLiteral("team:growth"));
    }
    auto* card = new ProjectGoalsHeaderCard(model);
    // The model is created without a parent, since the card does not exist yet; parenting it here
    // ties its lifetime to the card's.
    model->setParent(card);
    return card;
}

QWidget* headers()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(24);
    column->addWidget(captioned(QStringLiteral("Every count"), header(false)));
    column->addWidget(captioned(QStringLiteral("The creation form"), header(true)));
    column->addStretch(1);
    return page;
}

QWidget* proposals()
{
    auto* model = new GoalProposalsModel(QStringLiteral("ceramics-webshop"), {}, GoalProposalService(GalleryStandIn::client()));
    // The three proposals differ in what they carry: p1 has a long rationale and a metric target,
    // p2 a rationale but no metric, and p3 neither, so the card is shown with optional fields both
    // present and absent.
    model->adopt(GoalProposalsState::fromJson(QJsonDocument::fromJson(R"({"proposals":[
        {"id":"p1","objective":"Reach 40 paid orders a month","rationale":"Orders grew for three months in a row; a number makes the next step clear for everyone working on the shop, from the product pages to the newsletter and the markets.","kind":"until_target","metric_hint":{"metric_key":"orders_per_month","target":40}},
        {"id":"p2","objective":"Send a monthly newsletter to past buyers","rationale":"214 buyers agreed to hear from the shop.","kind":"recurring"},
        {"id":"p3","objective":"List the mug range on a craft marketplace","kind":"once"}]})")
                                                  .object()));
    // The draft comes after adopt(), when p2 is known to the model. It adds "in spring" to the
    // proposed objective, which makes it a rewording and not a copy.
    model->setDraft(QStringLiteral("p2"), QStringLiteral("Send a monthly newsletter to past buyers in spring"));
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 24, 28, 24);
    column->addWidget(new GoalProposalsCard(model, false));
    column->addStretch(1);
    return page;
}

std::optional<GoalRevenueResponse> panel(const QString& json)
{
    return GoalRevenueResponse::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
}

// Builds a revenue card of fixed width in one of its states. A value in `shown` gives a play,
// std::nullopt gives no play, and std::nullopt with `failed` gives a read that went wrong.
// `problem` is only tested for being empty: its text is not displayed, but any text makes the card
// submit a payment check.
QWidget* revenueCard(std::optional<GoalRevenueResponse> shown, bool failed = false, const QString& problem = {})
{
    auto* model = new GoalRevenueModel(QStringLiteral("a1"), QStringLiteral("g1"), GoalRevenueService(GalleryStandIn::client()));
    model->adopt(std::move(shown), failed);
    if (!problem.isEmpty()) {
        model->setBankRef(QStringLiteral("TX-4410"));
        model->setAmount(QStringLiteral("1,000.50"));
        // The check is started here and not awaited, so the card is built without waiting for its
        // outcome.
        auto checking = model->submit();
    }
    auto* card = new GoalRevenueCard(model, true, false);
    card->setFixedWidth(340);
    return card;
}

QWidget* revenue()
{
    // Dates count back from the gallery's clock instead of being written out, so the ages on the
    // card stay in step with that clock.
    const auto day = [](int ago) { return GalleryClock::now().addDays(-ago).toString(Qt::ISODate); };
    QString steps;
    // Adds ten steps, from deal-0 dated 12 days back to deal-9 dated 21 days back. Each ends in a
    // comma, so the text can only be inserted where another array element follows.
    for (int i = 0; i < 10; ++i)
        steps += QStringLiteral(R"({"object_key":"deal-%1","from_state":"lead.qualified","to_state":"offer.presented","proof_kind":"email","proof_ref":"msg-%1","created_at":"%2"},)")
                     .arg(i)
                     .arg(day(12 + i));
    // The four values are passed to one arg() call, which replaces them in a single pass without
    // looking for markers inside the inserted text. The result has 14 transitions: three written
    // out, the ten from `steps`, and deal-x, which has no earlier state, proof or date. The
    // overlong proof reference on payment-1 is there to be cut off.
    const QString ready = QStringLiteral(R"({"play":{"ress_score":14,"cash_terminal_event":"cash.received","collection_method":"connector_stripe","offer":"Brand starter kit","price":240,"currency":"EUR"},
        "transitions":[
          {"object_key":"cash-1","from_state":"funds.settled","to_state":"cash.received","source":"owner_attestation","proof_kind":"bank_transfer","proof_ref":"TX-4410","created_at":"%1"},
          {"object_key":"payment-2","from_state":"payment.captured","to_state":"cash.reversed","proof_kind":"refund","proof_ref":"re_1082","created_at":"%2"},
          {"object_key":"payment-1","from_state":"offer.presented","to_state":"payment.captured","proof_kind":"payment_link","proof_ref":"pl_4411_a_very_long_reference_that_is_cut_off","created_at":"%3"},
          %4 {"object_key":"deal-x","to_state":"prospect.identified"}]})")
                              .arg(day(1), day(3), day(5), steps);
    // The opposite extreme: a blank offer, no price, no collection method and no transitions.
    const QString early = QStringLiteral(R"({"play":{"ress_score":5,"offer":" ","currency":"USD"},"transitions":[]})");

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(24);
    grid->addWidget(captioned(QStringLiteral("Ready, with proven steps"), revenueCard(panel(ready))), 0, 0);
    auto* others = new QVBoxLayout;
    others->setSpacing(24);
    others->addWidget(captioned(QStringLiteral("Not ready, a check that failed"),
                                revenueCard(panel(early), false, QStringLiteral("check"))));
    others->addWidget(captioned(QStringLiteral("No revenue play"), revenueCard(std::nullopt)));
    others->addWidget(captioned(QStringLiteral("The read failed"), revenueCard(std::nullopt, true)));
    others->addStretch(1);
    grid->addLayout(others, 0, 1);
    // Row 1 holds nothing and takes the spare height, which keeps the cards in row 0 at the top of
    // the page.
    grid->setRowStretch(1, 1);
    return page;
}

// The page function is registered, not a finished widget, because these objects are built during
// static initialization and a QWidget cannot exist before the application object.
const Gallery::Registration headerCard{"project-goals-header", {760, 560}, headers};
const Gallery::Registration proposalsCard{"goal-proposals-card", {640, 560}, proposals};
const Gallery::Registration revenueCards{"goal-revenue-card", {780, 720}, revenue};

} // namespace
