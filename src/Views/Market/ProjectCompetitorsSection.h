#pragma once

#include "Models/Market/ProjectCompetitor.h"

#include <QList>
#include <QWidget>

class CardButton;
class ProjectKnowledgeModel;
class SymbolButton;
class SyncWhenShown;
class ThemedLabel;
namespace ProjectKnowledgeWidgets {
class Field;
class FailureRow;
class RowColumn;
}

// The competitors of the Knowledge tab: "Find competitors" (a competitor scan), the form
// that adds one by name and website, and one row per competitor with its website, the
// "WATCHED" badge, its positioning and pricing and a remove button. Why the list could not
// be read shows above the rows, with Retry. The controls that change competitors are absent
// in an archived project.
class ProjectCompetitorsSection : public QWidget {
    Q_OBJECT
public:
    explicit ProjectCompetitorsSection(ProjectKnowledgeModel& model, QWidget* parent = nullptr);

    // ---- Widgets (tests drive them) --------------------------------------------------------
    CardButton* findButton() const { return m_find; }
    CardButton* addToggle() const { return m_addToggle; }
    QWidget* addForm() const { return m_form; }
    ProjectKnowledgeWidgets::Field* nameField() const { return m_name; }
    ProjectKnowledgeWidgets::Field* siteField() const { return m_site; }
    CardButton* addButton() const { return m_add; }
    ProjectKnowledgeWidgets::FailureRow* failureRow() const { return m_failure; }
    ThemedLabel* emptyLine() const { return m_empty; }
    QList<QWidget*> rows() const;
    SymbolButton* removeButton(int row) const;

private:
    void sync();
    void showRows();
    QWidget* competitorRow(const ProjectCompetitor& competitor);

    ProjectKnowledgeModel& m_model;
    CardButton* m_find = nullptr;
    CardButton* m_addToggle = nullptr;
    QWidget* m_form = nullptr;
    ProjectKnowledgeWidgets::Field* m_name = nullptr;
    ProjectKnowledgeWidgets::Field* m_site = nullptr;
    CardButton* m_add = nullptr;
    ProjectKnowledgeWidgets::FailureRow* m_failure = nullptr;
    ThemedLabel* m_empty = nullptr;
    ProjectKnowledgeWidgets::RowColumn* m_rows = nullptr;
    QList<ProjectCompetitor> m_shown;
    bool m_shownArchived = false;
    SyncWhenShown* m_whenShown = nullptr;
};
