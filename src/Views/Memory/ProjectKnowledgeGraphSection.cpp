/*
 * Builds one card in which a graph and a placeholder take turns, and keeps both in step with the
 * panel model. The constructor makes the widgets, connects changed() and runs sync() once. From
 * then on each signal goes through sync(), which compares the model's nodes and label with what
 * the graph already holds.
 */
#include "Views/Memory/ProjectKnowledgeGraphSection.h"

#include "ViewModels/Memory/ProjectMemoryPanelModel.h"
#include "Views/Memory/MemoryCardFrame.h"
#include "Views/Memory/MemoryPlaceholder.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Memory/MemGraphView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ProjectKnowledgeGraphSection::ProjectKnowledgeGraphSection(ProjectMemoryPanelModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("projectKnowledgeGraph"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The card is as tall as what it holds; the tab's column may be taller.
    auto* card = new MemoryCardFrame(Theme::surface, 14);
    outer->addWidget(card);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        new ThemedLabel(QStringLiteral("Knowledge graph"), AppFonts::inter(13, QFont::Bold), Theme::textPrimary));
    auto* subtitle = new ThemedLabel(QStringLiteral("Shared project facts and knowledge sources linked to this project."),
                                     AppFonts::inter(10.5), Theme::textSecondary);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    header->addWidget(MemGraphView::legendChip(QStringLiteral("memory"), MemGraphView::colorOf(MemGraphNode::Kind::memory)));
    header->addSpacing(6);
    header->addWidget(
        MemGraphView::legendChip(QStringLiteral("knowledge"), MemGraphView::colorOf(MemGraphNode::Kind::knowledge)));
    column->addLayout(header);

    m_graph = new MemGraphView({}, QString());
    m_graph->setFixedHeight(graphHeight);
    column->addWidget(m_graph);
    m_empty = new MemoryPlaceholder(emptyText);
    column->addWidget(m_empty);

    column->addWidget(new ThemedLabel(QStringLiteral("Account facts and participants' private memory are excluded."),
                                      AppFonts::inter(10), Theme::textFaint));

    // sync() dereferences m_graph and m_empty, so it may run only once both exist. The direct call
    // shows what the model already holds, without waiting for a signal.
    connect(&m_model, &ProjectMemoryPanelModel::changed, this, &ProjectKnowledgeGraphSection::sync);
    sync();
}

void ProjectKnowledgeGraphSection::sync()
{
    QList<MemGraphNode> nodes = m_model.graphNodes();
    // Read before the list may be moved into setGraph(); after that its contents can't be relied
    // on.
    const bool none = nodes.isEmpty();
    // changed() serves the other sections too, so it can arrive with the same nodes and label, and
    // the graph is then left alone. A new project label is enough to set it again, even with equal
    // nodes.
    if (nodes != m_graph->nodes() || m_graph->centreName() != m_model.projectLabel())
        m_graph->setGraph(std::move(nodes), m_model.projectLabel());
    m_graph->setVisible(!none);
    m_empty->setVisible(none);
}
