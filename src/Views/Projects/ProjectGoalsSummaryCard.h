#pragma once

#include "Models/Goals/ProjectGoal.h"
#include "Views/Projects/ProjectDashboardCard.h"

#include <QList>

class CardButton;
class ProjectDetailModel;
class QAbstractButton;
class ThemedLabel;
class SectionFailureRow;
class SymbolLabel;

// The Goals card of a project's overview: how many goals there are and how many need the
// owner, the first five goals with owner, progress, pause and status, and a way to the Goals
// tab ("Set a goal" while there is none, else "View all"; a goal's row leads there too).
// Rebuilt whenever the screen's goals change.
class ProjectGoalsSummaryCard : public ProjectDashboardCard {
    Q_OBJECT
public:
    static constexpr int shownGoals = 5;
    static inline const QString emptyText =
        QStringLiteral("No goals yet \u2014 give the project an outcome and it splits into stages.");

    explicit ProjectGoalsSummaryCard(ProjectDetailModel& model, QWidget* parent = nullptr);

    ThemedLabel* headline() const { return m_headline; }
    CardButton* openButton() const { return m_open; }
    SymbolLabel* emptyLabel() const { return m_empty; }
    // Why the goals could not be read, with Retry, while they never were.
    SectionFailureRow* failureRow() const { return m_failure; }
    const QList<QAbstractButton*>& rows() const { return m_rows; }

private:
    void sync();

    ProjectDetailModel& m_model;
    ThemedLabel* m_headline = nullptr;
    CardButton* m_open = nullptr;
    SymbolLabel* m_empty = nullptr;
    SectionFailureRow* m_failure = nullptr;
    QList<QAbstractButton*> m_rows;
    QList<ProjectGoal> m_shownGoals;
};
