#include "Views/Goals/ProjectGoalCard.h"

#include "Models/Goals/ProjectGoalState.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Cards/ChatCardFrame.h"
#include "Views/Goals/GoalReviewCardView.h"
#include "Views/Goals/ProjectGoalDecisionCard.h"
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

#include <QVBoxLayout>

#include <algorithm>

ProjectGoalCard::ProjectGoalCard(ProjectGoalsModel* model, qsizetype index, int depth, QWidget* parent)
    : QWidget(parent)
    , m_goal(model->goals().at(index))
    , m_depth(depth)
{
    setObjectName(QStringLiteral("goalCard"));
    const ProjectGoalTree& tree = model->tree();
    const QString id = m_goal.id;
    const bool busy = model->isBusy(id);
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
    }

    if (const std::optional<QString> line = ProjectGoalState::wallLine(m_goal)) {
        const std::optional<GoalCopy::DoorButton> door = ProjectGoalState::doorControl(m_goal);
        const ProjectGoal goal = m_goal;
        m_wall = new ProjectGoalWallRow(*line, ProjectGoalState::doorHint(m_goal),
                                        door ? std::optional<QString>(door->label) : std::nullopt, busy,
                                        [model, goal] { model->runDoor(goal); });
        column->addWidget(m_wall);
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
            column->addWidget(m_review);
        }
    }

    // The action row: the revision button here; the rest of the goal's actions join it.
    auto* actions = new FlowLayout(8, 8, Qt::AlignLeft);
    if (m_goal.status.toLower() != QLatin1String("archived") && !model->isArchived()) {
        const bool open = model->reviseId() == id;
        const QString label = open ? QStringLiteral("Cancel note")
                                   : (ProjectGoalState::isEnded(m_goal.status) ? QStringLiteral("Order a fix\u2026")
                                                                                : QStringLiteral("Revise\u2026"));
        m_revise = new CardButton(label, CardButton::Look::bordered, Theme::textSecondary);
        m_revise->setObjectName(QStringLiteral("goalRevise"));
        m_revise->setFont(AppFonts::inter(11.5, QFont::Medium));
        m_revise->setEnabled(!busy);
        connect(m_revise, &QAbstractButton::clicked, this, [model, id] { model->toggleRevision(id); });
        actions->addWidget(m_revise);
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
            auto* card = new ProjectGoalCard(model, child, depth + 1);
            subgoals->addWidget(card);
            m_subgoals.append(card);
        }
        column->addLayout(subgoals);
    }
}
