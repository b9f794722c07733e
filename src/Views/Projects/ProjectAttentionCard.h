#pragma once

#include "Views/Projects/ProjectDashboardCard.h"

#include <QList>
#include <QStringList>

class ProjectAttentionRow;
class ProjectDetailModel;

// "Needs your attention" on a project's overview: a row for each goal whose result waits for
// the owner's review and one for the backlog tasks nobody has. A goal row opens the Goals
// tab, the task row the Tasks tab; nothing else happens. The card is gone when nothing waits,
// and is rebuilt whenever the screen's goals or tasks change.
class ProjectAttentionCard : public ProjectDashboardCard {
    Q_OBJECT
public:
    static inline const QString goalCaption = QStringLiteral("GOAL NEEDS YOUR REVIEW");
    static inline const QString taskCaption = QStringLiteral("WAITING FOR AN ASSIGNEE");

    explicit ProjectAttentionCard(ProjectDetailModel& model, QWidget* parent = nullptr);

    const QList<ProjectAttentionRow*>& rows() const { return m_rows; }

private:
    void sync();

    ProjectDetailModel& m_model;
    QList<ProjectAttentionRow*> m_rows;
};
