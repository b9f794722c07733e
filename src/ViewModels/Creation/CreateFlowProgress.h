#pragma once

#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Creation/CreateFlowStage.h"
#include "ViewModels/Creation/CreateFlowStageStatus.h"

#include <QMap>

// The status of every stage of the creation rail, derived from the flow's step, whether a
// hire request runs, and the round. While a hire runs the rail already counts the review
// as done and the ready stage as current; while a later generation round runs the design
// stage is current again.
class CreateFlowProgress {
public:
    CreateFlowProgress(CreateAgentViewModel::Step step, bool creating, int round);

    // Every stage, in the rail's order.
    const QMap<CreateFlowStage, CreateFlowStageStatus>& statuses() const { return m_statuses; }
    CreateFlowStageStatus status(CreateFlowStage stage) const { return m_statuses.value(stage); }

    bool operator==(const CreateFlowProgress&) const = default;

private:
    QMap<CreateFlowStage, CreateFlowStageStatus> m_statuses;
};
