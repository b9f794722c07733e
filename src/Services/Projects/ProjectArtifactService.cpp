#include "Services/Projects/ProjectArtifactService.h"

#include "Models/Projects/ProjectArtifactsResponse.h"
#include "Models/Projects/SiteCollectionsResponse.h"
#include "Services/Projects/ProjectService.h"

QString ProjectArtifactService::artifactsPath(QStringView slug)
{
    return ProjectService::projectPath(slug) + QStringLiteral("/artifacts");
}

QCoro::Task<QList<ProjectArtifact>> ProjectArtifactService::artifacts(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<ProjectArtifactsResponse>(artifactsPath(slug), QueryItems(), std::move(cancel));
    const ProjectArtifactsResponse reply = co_await request;
    co_return reply.artifacts;
}

QCoro::Task<void> ProjectArtifactService::rename(QString slug, QString url, QString title,
                                                 CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("url"), std::move(url)}, {QStringLiteral("title"), std::move(title)}};
    auto request = m_api->patchJSONRaw(artifactsPath(slug), std::move(body), std::move(cancel));
    co_await request;
}

QCoro::Task<void> ProjectArtifactService::hide(QString slug, QString url, CancellationToken cancel) const
{
    auto request = m_api->deleteRaw(artifactsPath(slug), QueryItems{{QStringLiteral("url"), std::move(url)}},
                                    std::move(cancel));
    co_await request;
}

QCoro::Task<ProjectHealth> ProjectArtifactService::health(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<ProjectHealth>(ProjectService::projectPath(slug) + QStringLiteral("/health"),
                                             QueryItems(), std::move(cancel));
    const ProjectHealth reply = co_await request;
    co_return reply;
}

QCoro::Task<QList<SiteCollection>> ProjectArtifactService::siteCollections(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<SiteCollectionsResponse>(ProjectService::projectPath(slug)
                                                           + QStringLiteral("/site-collections"),
                                                       QueryItems(), std::move(cancel));
    const SiteCollectionsResponse reply = co_await request;
    co_return reply.collections;
}
