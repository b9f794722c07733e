#include "Views/Goals/ProjectGoalCard.h"

#include "Models/Goals/ProjectGoalActionRow.h"
#include "Models/Goals/ProjectGoalState.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Cards/ChatCardFrame.h"
#include "Views/Goals/GoalFailuresCard.h"
#include "Views/Goals/GoalReviewCardView.h"
#include "Views/Goals/GoalRunsCard.h"
#include "Views/Goals/GoalStaffingCard.h"
#include "Views/Goals/GoalWorkPlanCard.h"
#include "Views/Goals/ProjectGoalDecisionCard.h"
#include "Views/Goals/ProjectGoalEmbeddedCards.h"
#include "Views/Goals/ProjectGoalHeaderRow.h"
#include "Views/Goals/ProjectGoalProgressRow.h"
#include "Views/Goals/ProjectGoalRevisionForm.h"
#include "Views/Goals/ProjectGoalStageMap.h"
#include "Views/Goals/ProjectGoalWallRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

CardButton* actionButton(const QString& text, CardButton::Look look, const ThemeColor& tint, const char* name)
{
    auto* button = new CardButton(text, look, tint);
    button->setObjectName(QLatin1String(name));
    button->setFont(AppFonts::inter(11.5, QFont::Medium));
    return button;
}

// The review card's open box, as the tab keeps it and as the card shows it.
GoalReviewCardView::Mode reviewMode(GoalReviewDraft::Box box)
{
    switch (box) {
    case GoalReviewDraft::Box::none:
        break;
    case GoalReviewDraft::Box::accept:
        return GoalReviewCardView::Mode::accept;
    case GoalReviewDraft::Box::revision:
        return GoalReviewCardView::Mode::needsWork;
    }
    return GoalReviewCardView::Mode::idle;
}

GoalReviewDraft::Box reviewBox(GoalReviewCardView::Mode mode)
{
    switch (mode) {
    case GoalReviewCardView::Mode::idle:
        break;
    case GoalReviewCardView::Mode::accept:
        return GoalReviewDraft::Box::accept;
    case GoalReviewCardView::Mode::needsWork:
        return GoalReviewDraft::Box::revision;
    }
    return GoalReviewDraft::Box::none;
}

} // namespace

ProjectGoalCard::ProjectGoalCard(ProjectGoalsModel* model, ProjectGoalEmbeddedCards& cards, qsizetype index, int depth,
                                 QWidget* parent)
    : QWidget(parent)
    , m_goal(model->goals().at(index))
    , m_depth(depth)
{
    setObjectName(QStringLiteral("goalCard"));
    const ProjectGoalTree& tree = model->tree();
    const QString id = m_goal.id;
    const bool busy = model->isBusy(id);
    const bool live = !ProjectGoalState::isTerminal(m_goal.status);
    const bool ownedByProject = m_goal.owner && m_goal.owner->kind == QLatin1String("project");
    const std::span<const qsizetype> children = tree.children(index);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new ChatCardFrame;
    m_frame->setShape(14);
    if (depth == 0)
        m_frame->setFill(Theme::elev);
    else
        m_frame->setFill(Theme::surface, 0.55);
    m_frame->setOutline(model->needsOwner(m_goal) ? Theme::actionBorder : Theme::border);
    outer->addWidget(m_frame);

    auto* column = new QVBoxLayout(m_frame);
    const int padding = depth == 0 ? 16 : 13;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(11);

    m_header = new ProjectGoalHeaderRow(m_goal, qsizetype(children.size()), model->isExpanded(id), [model, id] {
        model->toggle(id);
    });
    column->addWidget(m_header);
    m_progress = new ProjectGoalProgressRow(m_goal);
    if (m_progress->isEmpty())
        m_progress->hide();
    column->addWidget(m_progress);

    if (m_goal.planOutline && !m_goal.planOutline->isEmpty()) {
        m_stageMap = new ProjectGoalStageMap(*m_goal.planOutline, m_goal.planStageKey);
        column->addWidget(m_stageMap);
        const bool changeable = std::any_of(m_goal.planOutline->cbegin(), m_goal.planOutline->cend(),
                                            [](const GoalPlanStage& stage) { return stage.state == u"pending"; });
        if (live && changeable) {
            m_changePath = new CardButton(QStringLiteral("Change the path"), CardButton::Look::borderless, Theme::link);
            m_changePath->setObjectName(QStringLiteral("goalChangePath"));
            m_changePath->setFont(AppFonts::inter(11, QFont::Medium));
            connect(m_changePath, &QAbstractButton::clicked, this, [model, id] { model->editStages(id); });
            auto* row = new QHBoxLayout;
            row->addWidget(m_changePath);
            row->addStretch(1);
            column->addLayout(row);
        }
    }

    if (const std::optional<QString> line = ProjectGoalState::wallLine(m_goal)) {
        const std::optional<GoalCopy::DoorButton> door = ProjectGoalState::doorControl(m_goal);
        const ProjectGoal goal = m_goal;
        m_wall = new ProjectGoalWallRow(*line, ProjectGoalState::doorHint(m_goal),
                                        door ? std::optional<QString>(door->label) : std::nullopt, busy,
                                        [model, goal] { model->runDoor(goal); });
        column->addWidget(m_wall);
    }

    if (live && ownedByProject) {
        m_workPlan = cards.workPlan(id, m_frame);
        ProjectGoalEmbeddedCards::place(column, m_workPlan);
        if (m_goal.operational && m_goal.operational->failures.open > 0) {
            m_failures = cards.failures(id, m_frame);
            ProjectGoalEmbeddedCards::place(column, m_failures);
        }
    }
    if (live && m_goal.operational && m_goal.operational->staffingOpen) {
        m_staffing = cards.staffing(id, m_frame);
        ProjectGoalEmbeddedCards::place(column, m_staffing);
    }

    if (m_goal.ownerDecision) {
        const ProjectGoal goal = m_goal;
        m_decision = new ProjectGoalDecisionCard(
            *m_goal.ownerDecision, busy, [model, goal](const GoalOwnerDecision::Option& option, bool signedIn) {
                auto answering = model->answerDecision(goal, option.id, signedIn); // runs on by itself
            });
        column->addWidget(m_decision);
    }

    if (model->needsReview(m_goal)) {
        if (const std::optional<GoalReviewItem> item = ProjectGoalState::reviewItem(m_goal, model->now())) {
            const ProjectGoal goal = m_goal;
            m_review = new GoalReviewCardView(*item, false, busy, model->reviewError(m_goal),
                                              [model, goal](const QString& decision, const QString& feedback) {
                                                  auto deciding = model->decide(goal, decision, feedback); // runs on
                                              });
            // The box and the feedback are the tab's: the card is drawn again on every change.
            const GoalReviewDraft draft = model->reviewDraft(id, item->runId);
            m_review->showDraft(reviewMode(draft.box), draft.feedback);
            connect(m_review, &GoalReviewCardView::draftEdited, this, [model, id, run = item->runId, review = m_review] {
                model->setReviewDraft(id, {run, reviewBox(review->mode()), review->feedback()});
            });
            column->addWidget(m_review);
        }
    }

    m_runs = cards.runs(id, m_frame);
    ProjectGoalEmbeddedCards::place(column, m_runs);

    const ProjectGoalActionRow row = ProjectGoalActionRow::of(m_goal, model->isArchived(), model->needsReview(m_goal));
    auto* actions = new FlowLayout(8, 8, Qt::AlignLeft);
    if (row.resume) {
        m_resume = actionButton(*row.resume, CardButton::Look::prominent, Theme::accent, "goalResume");
        m_resume->setEnabled(!busy);
        const ProjectGoal goal = m_goal;
        connect(m_resume, &QAbstractButton::clicked, this,
                [model, goal] { auto resuming = model->transition(goal, QStringLiteral("resume")); });
        actions->addWidget(m_resume);
    }
    if (row.pause) {
        m_pause = actionButton(QStringLiteral("Pause"), CardButton::Look::bordered, Theme::textSecondary, "goalPause");
        m_pause->setEnabled(!busy);
        const ProjectGoal goal = m_goal;
        connect(m_pause, &QAbstractButton::clicked, this,
                [model, goal] { auto pausing = model->transition(goal, QStringLiteral("pause")); });
        actions->addWidget(m_pause);
    }
    if (row.note) {
        m_revise = actionButton(ProjectGoalActionRow::noteLabel(m_goal, model->reviseId() == id),
                                CardButton::Look::bordered, Theme::textSecondary, "goalRevise");
        m_revise->setEnabled(!busy);
        connect(m_revise, &QAbstractButton::clicked, this, [model, id] { model->toggleRevision(id); });
        actions->addWidget(m_revise);
    }
    if (row.stop) {
        m_stop = actionButton(*row.stop, CardButton::Look::bordered, Theme::danger, "goalStop");
        m_stop->setEnabled(!busy);
        const ProjectGoal goal = m_goal;
        connect(m_stop, &QAbstractButton::clicked, this, [model, goal] {
            if (ProjectGoalActionRow::isSubgoal(goal))
                auto cancelling = model->cancelSubgoal(goal); // runs on by itself
            else
                model->askStop(goal.id);
        });
        actions->addWidget(m_stop);
    }
    if (row.openChat) {
        m_openChat = actionButton(QStringLiteral("Open chat"), CardButton::Look::borderless, Theme::link, "goalOpenChat");
        const ProjectGoal goal = m_goal;
        connect(m_openChat, &QAbstractButton::clicked, this, [model, goal] { model->openOwnerChat(goal); });
        actions->addWidget(m_openChat);
    }
    if (busy) {
        m_spinner = new ThemedSpinner(Theme::textSecondary, 12);
        m_spinner->setObjectName(QStringLiteral("goalBusy"));
        actions->addWidget(m_spinner);
    }
    if (actions->count() > 0)
        column->addLayout(actions);
    else
        delete actions;

    if (model->reviseId() == id) {
        m_form = new ProjectGoalRevisionForm(model, m_goal);
        column->addWidget(m_form);
    }

    if (const std::optional<QString> error = model->errorLine(m_goal)) {
        m_error = new ThemedLabel(*error, AppFonts::inter(11.5, QFont::DemiBold), Theme::danger);
        m_error->setObjectName(QStringLiteral("goalError"));
        m_error->setWordWrap(true);
        column->addWidget(m_error);
    }
    if (const std::optional<QString> notice = model->noticeLine(m_goal)) {
        m_notice = new SymbolLabel(QStringLiteral("checkmark.circle.fill"), *notice, AppFonts::inter(11.5),
                                   Theme::success, true);
        m_notice->setObjectName(QStringLiteral("goalNotice"));
        column->addWidget(m_notice);
    }

    if (model->isExpanded(id) && !children.empty()) {
        auto* subgoals = new QVBoxLayout;
        subgoals->setContentsMargins(0, 2, 0, 0);
        subgoals->setSpacing(10);
        subgoals->addWidget(new ThemedLabel(QStringLiteral("SUBGOALS"), AppFonts::mono(9, QFont::Bold), Theme::textFaint));
        for (const qsizetype child : children) {
            auto* card = new ProjectGoalCard(model, cards, child, depth + 1);
            subgoals->addWidget(card);
            m_subgoals.append(card);
        }
        column->addLayout(subgoals);
    }
}
