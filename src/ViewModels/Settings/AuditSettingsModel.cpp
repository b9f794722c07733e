/*
 * Fetches the picked employee's runs and returns a closure that stores them, so the held list
 * stays as it is until that closure runs.
 */
#include "ViewModels/Settings/AuditSettingsModel.h"

AuditSettingsModel::AuditSettingsModel(Services services, QObject* parent)
    : AgentRecordsModel(QStringLiteral("audit runs"), parent)
    , m_svc(services.runs)
{
}

QCoro::Task<AgentRecordsModel::Store> AuditSettingsModel::fetch(QString agentId, CancellationToken cancel)
{
    QList<WorkflowRun> runs = co_await m_svc.list(std::move(agentId), limit, std::move(cancel));
    co_return [this, runs = std::move(runs)]() mutable { m_runs = std::move(runs); };
}
