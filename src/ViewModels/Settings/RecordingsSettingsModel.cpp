#include "ViewModels/Settings/RecordingsSettingsModel.h"

#include "ViewModels/Account/SessionViewModel.h"

RecordingsSettingsModel::RecordingsSettingsModel(GovernanceService gov, QObject* parent)
    : AgentRecordsModel(QStringLiteral("recorded calls"), parent)
    , m_gov(gov)
{
}

RecordingsSettingsModel* RecordingsSettingsModel::forSession(SessionViewModel& session, QObject* parent)
{
    return new RecordingsSettingsModel(GovernanceService(session.auth().api()), parent);
}

QCoro::Task<AgentRecordsModel::Store> RecordingsSettingsModel::fetch(QString agentId, CancellationToken cancel)
{
    QList<VoiceCallRecord> calls = co_await m_gov.calls(std::move(agentId), limit, std::move(cancel));
    co_return [this, calls = std::move(calls)]() mutable { m_calls = std::move(calls); };
}
