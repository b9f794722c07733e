#pragma once

#include <QWidget>

class MemGraphView;
class MemoryPanelModel;
class QLabel;

// The memory panel's third tab, one card: the title and its line, the legend, the graph of
// the employee's fact categories and source kinds (from the model's groups and all its
// knowledge-base rows, searches and filters aside) or, with nothing to draw, the empty
// state, and the footnote. It follows the model as it changes.
class KnowledgeGraphSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int graphHeight = 340;

    explicit KnowledgeGraphSection(MemoryPanelModel& model, QWidget* parent = nullptr);

    // "The graph fills in as " the name (or "your employee") " learns facts about you and
    // you attach knowledge sources."
    static QString emptyText(const QString& agentName);

    MemGraphView* graph() const { return m_graph; }
    QWidget* emptyState() const { return m_empty; }
    QLabel* emptyLabel() const { return m_emptyText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();

    MemoryPanelModel& m_model;
    QWidget* m_card = nullptr;
    MemGraphView* m_graph = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyText = nullptr;
};
