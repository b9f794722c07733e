#pragma once

#include <QWidget>

class MemGraphView;
class MemoryPlaceholder;
class ProjectMemoryPanelModel;

// The project memory's third tab, one card: the title and its line with the legend beside
// them, the graph of the project's fact categories and source kinds around the project's
// name (from every source: the knowledge base's search and filter take no part) or, with
// nothing to draw, the placeholder, and the footnote. It follows the model as it changes.
class ProjectKnowledgeGraphSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int graphHeight = 340;
    static inline const QString emptyText = QStringLiteral(
        "\U0001F578\uFE0F The graph grows when the project receives shared facts, files, links, notes or tables.");

    explicit ProjectKnowledgeGraphSection(ProjectMemoryPanelModel& model, QWidget* parent = nullptr);

    MemGraphView* graph() const { return m_graph; }
    MemoryPlaceholder* placeholder() const { return m_empty; }

private:
    void sync();

    ProjectMemoryPanelModel& m_model;
    MemGraphView* m_graph = nullptr;
    MemoryPlaceholder* m_empty = nullptr;
};
