#pragma once

#include "Models/Market/ProjectKnowledgeItem.h"

#include <QList>
#include <QWidget>

class CardButton;
class ProjectKnowledgeModel;
class QCheckBox;
class QComboBox;
class SyncWhenShown;
class ThemedLabel;
namespace ProjectKnowledgeWidgets {
class Field;
class RowColumn;
}

// The verified facts of the Knowledge tab: the topic filter with each topic's count, the
// dismissed switch, the form that writes a fact down, and one row per fact with how sure
// the service is of it, its topic, source and date, and Dismiss or Restore. The controls
// that change facts are absent in an archived project. The rows are kept by identity: a read
// that changes one fact remakes that fact's row alone.
class ProjectFactsSection : public QWidget {
    Q_OBJECT
public:
    explicit ProjectFactsSection(ProjectKnowledgeModel& model, QWidget* parent = nullptr);

    // ---- Widgets (tests drive them) --------------------------------------------------------
    QComboBox* topicMenu() const { return m_topicMenu; }
    QCheckBox* dismissedSwitch() const { return m_dismissed; }
    CardButton* addToggle() const { return m_addToggle; }
    QWidget* addForm() const { return m_form; }
    ProjectKnowledgeWidgets::Field* draftField() const { return m_draft; }
    QComboBox* formTopicMenu() const { return m_formTopic; }
    ProjectKnowledgeWidgets::Field* sourceField() const { return m_source; }
    CardButton* addButton() const { return m_add; }
    ThemedLabel* emptyLine() const { return m_empty; }
    // The rows of the facts that exist now (near what the page shows), in order.
    QList<QWidget*> rows() const;
    // The Dismiss or Restore button of a row.
    CardButton* rowAction(int row) const;

private:
    void sync();
    void showRows();
    QWidget* factRow(const ProjectKnowledgeItem& fact);

    ProjectKnowledgeModel& m_model;
    QComboBox* m_topicMenu = nullptr;
    QCheckBox* m_dismissed = nullptr;
    CardButton* m_addToggle = nullptr;
    QWidget* m_form = nullptr;
    ProjectKnowledgeWidgets::Field* m_draft = nullptr;
    QComboBox* m_formTopic = nullptr;
    ProjectKnowledgeWidgets::Field* m_source = nullptr;
    CardButton* m_add = nullptr;
    ThemedLabel* m_empty = nullptr;
    ProjectKnowledgeWidgets::RowColumn* m_rows = nullptr;
    QList<ProjectKnowledgeItem> m_shown;
    bool m_shownArchived = false;
    SyncWhenShown* m_whenShown = nullptr;
};
