#pragma once

#include "Models/Metrics/ProjectMetricProposal.h"

#include <QPointer>
#include <QWidget>

class CardButton;
class ProjectMetricsModel;
class ThemedLabel;

// A metric an employee proposes: what it suggests (or its kind), why, who suggests it, and
// "Dismiss" / "Accept", both disabled while any operation of the tab runs. On the action
// surface, outlined, radius 11.
class MetricProposalRow : public QWidget {
    Q_OBJECT
public:
    MetricProposalRow(ProjectMetricsModel* model, ProjectMetricProposal proposal, QWidget* parent = nullptr);

    const ProjectMetricProposal& proposal() const { return m_proposal; }
    ThemedLabel* titleLabel() const { return m_title; }
    ThemedLabel* rationaleLabel() const { return m_rationale; }
    ThemedLabel* agentLabel() const { return m_agent; }
    CardButton* dismissButton() const { return m_dismiss; }
    CardButton* acceptButton() const { return m_accept; }

    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<ProjectMetricsModel> m_model;
    ProjectMetricProposal m_proposal;
    ThemedLabel* m_title = nullptr;
    ThemedLabel* m_rationale = nullptr;
    ThemedLabel* m_agent = nullptr;
    CardButton* m_dismiss = nullptr;
    CardButton* m_accept = nullptr;
};
