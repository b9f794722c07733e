#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Strategy/ProjectStrategyState.h"

#include <QCoroTask>
#include <QString>

class APIClient;

// A project's strategy at the service: reading it, and the owner's answer to the proposal
// that waits. Each call answers with the whole strategy as the service holds it afterwards.
// One request per call; failures are the client's, unchanged.
class ProjectStrategyService {
public:
    explicit ProjectStrategyService(APIClient& api) : m_api(&api) {}

    static constexpr double acceptTimeout = 120;
    static constexpr double dismissTimeout = 60;

    QCoro::Task<ProjectStrategyState> state(QString slug, CancellationToken cancel = {}) const;
    // The proposal's id is sent as given, also when empty.
    QCoro::Task<ProjectStrategyState> accept(QString slug, QString proposalId, CancellationToken cancel = {}) const;
    QCoro::Task<ProjectStrategyState> dismiss(QString slug, QString proposalId, CancellationToken cancel = {}) const;

private:
    QCoro::Task<ProjectStrategyState> answer(QString slug, QString action, QString proposalId, double timeout,
                                             CancellationToken cancel) const;

    APIClient* m_api;
};
