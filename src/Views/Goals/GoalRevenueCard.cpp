#include "Views/Goals/GoalRevenueCard.h"

GoalRevenueCard::GoalRevenueCard(QString agentId, QString goalId, bool showsAbsence, QWidget* parent)
    : ToolCard(10, Style::Filled, parent)
    , m_agentId(std::move(agentId))
    , m_goalId(std::move(goalId))
    , m_showsAbsence(showsAbsence)
{
    setObjectName(QStringLiteral("goalRevenueCard"));
    setMinimumHeight(40);
}
