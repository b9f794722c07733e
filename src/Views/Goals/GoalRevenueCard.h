#pragma once

#include "Views/Tools/ToolCard.h"

#include <QString>

// The money side of one goal of one employee, unfolded under its row in the goal panel.
// For now it holds the goal it stands for and draws its card; the revenue panel it loads
// and the cash form come with the revenue work.
class GoalRevenueCard : public ToolCard {
    Q_OBJECT
public:
    GoalRevenueCard(QString agentId, QString goalId, bool showsAbsence, QWidget* parent = nullptr);

    const QString& agentId() const { return m_agentId; }
    const QString& goalId() const { return m_goalId; }
    bool showsAbsence() const { return m_showsAbsence; }

    QSize sizeHint() const override { return {300, 40}; }

private:
    QString m_agentId;
    QString m_goalId;
    bool m_showsAbsence;
};
