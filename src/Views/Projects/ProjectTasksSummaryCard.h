#pragma once

#include "Models/Projects/ProjectTask.h"
#include "Views/Projects/ProjectDashboardCard.h"

#include <QList>

class CardButton;
class ProjectDetailModel;
class SectionFailureRow;
class SymbolLabel;
class ThemedLabel;

// The Tasks card of a project's overview: how many tasks are on the board (every status), the
// first four with their status code, text and assignee, and "View all" to the Tasks tab. The
// rows themselves do nothing. Rebuilt whenever the screen's tasks change.
class ProjectTasksSummaryCard : public ProjectDashboardCard {
    Q_OBJECT
public:
    static constexpr int shownTasks = 4;
    static inline const QString emptyText = QStringLiteral("No work on the board yet.");

    explicit ProjectTasksSummaryCard(ProjectDetailModel& model, QWidget* parent = nullptr);

    ThemedLabel* countLabel() const { return m_count; }
    CardButton* openButton() const { return m_open; }
    SymbolLabel* emptyLabel() const { return m_empty; }
    // Why the tasks could not be read, with Retry, while they never were.
    SectionFailureRow* failureRow() const { return m_failure; }
    // Each row's texts: the status, the task and the assignee.
    QList<QStringList> rowTexts() const;

    // "Nobody yet" for a task without an assignee, else its assignee's label.
    static QString assigneeText(const ProjectTask& task);

private:
    void sync();

    ProjectDetailModel& m_model;
    ThemedLabel* m_count = nullptr;
    CardButton* m_open = nullptr;
    SymbolLabel* m_empty = nullptr;
    SectionFailureRow* m_failure = nullptr;
    QList<QWidget*> m_rows;
    QList<QStringList> m_rowTexts;
};
