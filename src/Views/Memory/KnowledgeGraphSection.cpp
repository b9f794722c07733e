/*
 * Shows the knowledge graph card and keeps it in step with the model. The constructor builds all
 * the widgets once; after that sync() changes only the graph, the empty state's sentence and which
 * of the two is visible. Both of the model's change signals lead to sync(), which reads the nodes
 * and the agent's name afresh. The card widget draws no background itself: paintEvent() of the
 * section paints it underneath, from the card's current geometry.
 */
#include "Views/Memory/KnowledgeGraphSection.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Memory/MemGraphView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QString web = QStringLiteral("\U0001F578\uFE0F");

} // namespace

KnowledgeGraphSection::KnowledgeGraphSection(MemoryPanelModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("knowledgeGraphSection"));
    // The card is as tall as what it holds; the tab's column may be taller.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new QWidget;
    outer->addWidget(m_card);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        new ThemedLabel(QStringLiteral("Knowledge graph"), AppFonts::inter(13, QFont::Bold), Theme::textPrimary));
    auto* subtitle = new ThemedLabel(
        QStringLiteral("What this employee remembers and the sources you've attached, linked to the employee."),
        AppFonts::inter(10.5), Theme::textSecondary);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    column->addLayout(titles);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(10);
    legend->addWidget(MemGraphView::legendChip(QStringLiteral("memory"), MemGraphView::colorOf(MemGraphNode::Kind::memory)));
    legend->addWidget(
        MemGraphView::legendChip(QStringLiteral("knowledge"), MemGraphView::colorOf(MemGraphNode::Kind::knowledge)));
    legend->addStretch(1);
    column->addLayout(legend);

    m_empty = new QWidget;
    m_empty->setObjectName(QStringLiteral("memGraphEmpty"));
    auto* empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(0, 48, 0, 48);
    empty->setSpacing(8);
    QFont emoji = font();
    emoji.setPointSizeF(24);
    auto* icon = new ThemedLabel(web, emoji, Theme::textPrimary);
    icon->setAlignment(Qt::AlignCenter);
    empty->addWidget(icon);
    m_emptyText = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::textSecondary);
    m_emptyText->setWordWrap(true);
    m_emptyText->setAlignment(Qt::AlignCenter);
    empty->addWidget(m_emptyText);
    column->addWidget(m_empty);

    // Starts without nodes or a name; the sync() that ends the constructor fills it in.
    m_graph = new MemGraphView({}, QString());
    m_graph->setFixedHeight(graphHeight);
    column->addWidget(m_graph);

    auto* footnote = new ThemedLabel(web
                                         + QStringLiteral(" Built live from this employee's memory categories and "
                                                          "attached knowledge sources \u2014 it grows as the employee "
                                                          "learns."),
                                     AppFonts::inter(10), Theme::textFaint);
    footnote->setWordWrap(true);
    column->addWidget(footnote);

    // The graph mixes facts and sources, so a change of either has to refresh it.
    connect(&m_model, &MemoryPanelModel::memoriesChanged, this, &KnowledgeGraphSection::sync);
    connect(&m_model, &MemoryPanelModel::knowledgeChanged, this, &KnowledgeGraphSection::sync);
    // Has to come after the graph, the empty state and its label are made, since sync() uses all
    // three without a null check.
    sync();
}

QString KnowledgeGraphSection::emptyText(const QString& agentName)
{
    // Only a real name goes through OutsideName::inText; the fallback is our own text and is
    // joined as it stands.
    return QStringLiteral("The graph fills in as ")
        + (agentName.isEmpty() ? QStringLiteral("your employee") : OutsideName::inText(agentName))
        + QStringLiteral(" learns facts about you and you attach knowledge sources.");
}

void KnowledgeGraphSection::sync()
{
    const QList<MemGraphNode>& nodes = m_model.graphNodes();
    const bool none = nodes.isEmpty();
    // Runs for an empty list too, so the hidden graph does not hold on to nodes that are gone.
    m_graph->setGraph(nodes, m_model.agentName());
    m_graph->setVisible(!none);
    m_emptyText->setText(emptyText(m_model.agentName()));
    m_empty->setVisible(none);
}

void KnowledgeGraphSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The card is a direct child, so its geometry is already in this painter's coordinates. A
    // 1-wide pen is centred on its path, hence the half-pixel inset: for a card from 0 to 300 the
    // path runs from 0.5 to 299.5 and the border stays within the card.
    card.addRoundedRect(QRectF(m_card->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(card, Theme::surface.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(card);
}
