/*
 * Supplies the fetch step that fills the list of recorded calls.
 */
#include "ViewModels/Settings/RecordingsSettingsModel.h"

RecordingsSettingsModel::RecordingsSettingsModel(Services services, QObject* parent)
    : AgentRecordsModel(QStringLiteral("recorded calls"), parent)
    , m_gov(services.gov)
{
}

QCoro::Task<AgentRecordsModel::Store> RecordingsSettingsModel::fetch(QString agentId, CancellationToken cancel)
{
    QList<VoiceCallRecord> calls = co_await m_gov.calls(std::move(agentId), limit, std::move(cancel));
    // m_calls changes only when the returned function is run, not when the reply arrives.
    co_return [this, calls = std::move(calls)]() mutable { m_calls = std::move(calls); };
}
