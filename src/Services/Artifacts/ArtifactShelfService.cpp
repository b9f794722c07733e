#include "Services/Artifacts/ArtifactShelfService.h"

#include "Models/Artifacts/ArtifactShelfResponse.h"
#include "Net/Http/PathSegment.h"

QCoro::Task<QList<AgentFileItem>> ArtifactShelfService::agentFiles(QString agentID, CancellationToken cancel)
{
    auto loading = files(QStringLiteral("api/v2/custom-agents/") + pathSegment(agentID) + QStringLiteral("/files"),
                         std::move(cancel));
    QList<AgentFileItem> out = co_await loading;
    co_return out;
}

QCoro::Task<QList<AgentFileItem>> ArtifactShelfService::teamFiles(QString groupSlug, CancellationToken cancel)
{
    auto loading = files(QStringLiteral("api/v2/teams/") + pathSegment(groupSlug) + QStringLiteral("/files"),
                         std::move(cancel));
    QList<AgentFileItem> out = co_await loading;
    co_return out;
}

QCoro::Task<QList<AgentFileItem>> ArtifactShelfService::files(QString path, CancellationToken cancel)
{
    auto loading = m_api->get<ArtifactShelfResponse>(std::move(path), {}, std::move(cancel));
    ArtifactShelfResponse response = co_await loading;
    QList<AgentFileItem> out = response.files;
    co_return out;
}
