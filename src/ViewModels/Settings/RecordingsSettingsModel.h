#pragma once

#include "Models/Settings/VoiceCallRecord.h"
#include "Services/Settings/GovernanceService.h"
#include "ViewModels/Settings/AgentRecordsModel.h"

#include <QList>

// The recordings page's list: the picked employee's most recent phone calls (at most `limit`
// asked for), in the service's order, read as AgentRecordsModel says.
class RecordingsSettingsModel : public AgentRecordsModel {
    Q_OBJECT
public:
    static constexpr int limit = 30;

    struct Services {
        GovernanceService gov;
    };

    explicit RecordingsSettingsModel(Services services, QObject* parent = nullptr);

    const QList<VoiceCallRecord>& calls() const { return m_calls; }

protected:
    QCoro::Task<Store> fetch(QString agentId, CancellationToken cancel) override;
    bool listIsEmpty() const override { return m_calls.isEmpty(); }
    void clearList() override { m_calls.clear(); }

private:
    QList<VoiceCallRecord> m_calls;
    GovernanceService m_gov;
};
