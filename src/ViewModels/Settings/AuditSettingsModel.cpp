#include "ViewModels/Settings/AuditSettingsModel.h"

#include "ViewModels/Account/SessionViewModel.h"

AuditSettingsModel::AuditSettingsModel(WorkflowRunsService svc, QObject* parent)
    : AgentRecordsModel(QStringLiteral("audit runs"), parent)
    , m_svc(svc)
{
}

AuditSettingsModel* AuditSettingsModel::forSession(SessionViewModel& session, QObject* parent)
{
    return new AuditSettingsModel(WorkflowRunsService(session.auth().api()), parent);
}

QCoro::Task<AgentRecordsModel::Store> AuditSettingsModel::fetch(QString agentId, CancellationToken cancel)
{
    QList<WorkflowRun> runs = co_await m_svc.list(std::move(agentId), limit, std::move(cancel));
    co_return [this, runs = std::move(runs)]() mutable { m_runs = std::move(runs); };
}
