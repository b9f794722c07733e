#pragma once

#include "Models/Goals/GoalPlanStage.h"

#include <QList>
#include <QWidget>

#include <optional>

class ThemedLabel;

// A goal's plan outline as a numbered list inside its card: a heading that counts the
// stages, then one row per stage in the order the service sent them — its number, title
// (heavier for the stage at work now, struck through when dropped), one line of why,
// what access it needs, and its state (running, dropped, next or its wave). Read-only.
class ProjectGoalStageMap : public QWidget {
    Q_OBJECT
public:
    ProjectGoalStageMap(const QList<GoalPlanStage>& stages, const std::optional<QString>& activeKey,
                        QWidget* parent = nullptr);

    ThemedLabel* heading() const { return m_heading; }
    // One per stage, in order.
    const QList<ThemedLabel*>& titles() const { return m_titles; }
    const QList<ThemedLabel*>& stateLabels() const { return m_states; }

private:
    ThemedLabel* m_heading = nullptr;
    QList<ThemedLabel*> m_titles;
    QList<ThemedLabel*> m_states;
};
