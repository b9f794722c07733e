#pragma once

#include "Models/Market/ProjectNewsItem.h"

#include <QList>
#include <QWidget>

class CardButton;
class ProjectKnowledgeModel;
class SyncWhenShown;
class ThemedLabel;
namespace ProjectKnowledgeWidgets {
class FailureRow;
class RowColumn;
}

// The market news of the Knowledge tab: which market the service watches, "Refresh", why
// there is nothing, and one row per article with its headline (a link when its address is
// http or https), excerpt, source and date. Why the news could not be read shows above the
// rows, with Retry.
class ProjectNewsSection : public QWidget {
    Q_OBJECT
public:
    explicit ProjectNewsSection(ProjectKnowledgeModel& model, QWidget* parent = nullptr);

    // ---- Widgets (tests drive them) --------------------------------------------------------
    ThemedLabel* watchLine() const { return m_watch; }
    CardButton* refreshButton() const { return m_refresh; }
    ProjectKnowledgeWidgets::FailureRow* failureRow() const { return m_failure; }
    ThemedLabel* emptyLine() const { return m_empty; }
    QList<QWidget*> rows() const;

private:
    void sync();
    void showRows();
    QWidget* articleRow(const ProjectNewsItem& item);

    ProjectKnowledgeModel& m_model;
    ThemedLabel* m_watch = nullptr;
    CardButton* m_refresh = nullptr;
    ProjectKnowledgeWidgets::FailureRow* m_failure = nullptr;
    ThemedLabel* m_empty = nullptr;
    ProjectKnowledgeWidgets::RowColumn* m_rows = nullptr;
    QList<ProjectNewsItem> m_shown;
    SyncWhenShown* m_whenShown = nullptr;
};
