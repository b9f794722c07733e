#pragma once

#include "Models/Workers/WorkflowRun.h"
#include "Services/Workers/WorkflowRunsService.h"
#include "ViewModels/Settings/AgentRecordsModel.h"

#include <QList>

// The audit page's list: the picked employee's most recent runs (at most `limit` asked for),
// in the service's order, read as AgentRecordsModel says.
class AuditSettingsModel : public AgentRecordsModel {
    Q_OBJECT
public:
    static constexpr int limit = 200;

    struct Services {
        WorkflowRunsService runs;
    };

    explicit AuditSettingsModel(Services services, QObject* parent = nullptr);

    const QList<WorkflowRun>& runs() const { return m_runs; }

protected:
    QCoro::Task<Store> fetch(QString agentId, CancellationToken cancel) override;
    bool listIsEmpty() const override { return m_runs.isEmpty(); }
    void clearList() override { m_runs.clear(); }

private:
    QList<WorkflowRun> m_runs;
    WorkflowRunsService m_svc;
};
