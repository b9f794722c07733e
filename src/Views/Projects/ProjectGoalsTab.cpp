/*
 * Stacks the proposals card above the goals view, each over its own model; both are created
 * without a parent and become the tab's children through the column layout.
 */
#include "Views/Projects/ProjectGoalsTab.h"

#include "Views/Goals/GoalProposalsCard.h"
#include "Views/Goals/ProjectGoalsView.h"

#include <QVBoxLayout>

ProjectGoalsTab::ProjectGoalsTab(ProjectGoalsModel* model, GoalProposalsModel* proposals, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_proposals = new GoalProposalsCard(proposals);
    column->addWidget(m_proposals);
    m_view = new ProjectGoalsView(model);
    column->addWidget(m_view);
}
