#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Agents/AgentFileItem.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The file shelf of one employee or one team, fetched fresh on every call in the order
// the service sends it. Holds its client and nothing else; failures are the client's,
// unchanged. The identifier goes into the path as one encoded segment.
class ArtifactShelfService {
public:
    explicit ArtifactShelfService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }
    // The service's address, which the shelf's relative file addresses resolve against.
    QUrl baseURL() const { return m_api->baseURL(); }

    // GET "api/v2/custom-agents/<agentID>/files".
    QCoro::Task<QList<AgentFileItem>> agentFiles(QString agentID, CancellationToken cancel = {});
    // GET "api/v2/teams/<groupSlug>/files".
    QCoro::Task<QList<AgentFileItem>> teamFiles(QString groupSlug, CancellationToken cancel = {});

private:
    QCoro::Task<QList<AgentFileItem>> files(QString path, CancellationToken cancel);

    APIClient* m_api;
};
