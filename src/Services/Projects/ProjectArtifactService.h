#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Projects/ProjectArtifact.h"
#include "Models/Projects/ProjectHealth.h"
#include "Models/Projects/SiteCollection.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// What the service computes about a project as a whole: the shelf of what its employees
// delivered, what its sites' forms collect and its health summary. Holds its client and nothing else; every operation is one
// request under "api/v2/projects/<slug>" (the slug as one encoded segment), with the client's
// time-out, no retry and no cache, and throws what the client throws.
class ProjectArtifactService {
public:
    explicit ProjectArtifactService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }
    // The service's address, which the artifacts' relative addresses resolve against.
    QUrl baseURL() const { return m_api->baseURL(); }

    // GET ".../artifacts": the shelf in the service's order (empty when one item is unreadable).
    QCoro::Task<QList<ProjectArtifact>> artifacts(QString slug, CancellationToken cancel = {}) const;
    // PATCH ".../artifacts" with {"url", "title"}, both sent as given; the reply is not read.
    QCoro::Task<void> rename(QString slug, QString url, QString title, CancellationToken cancel = {}) const;
    // DELETE ".../artifacts?url=<url>": takes the artifact off the shelf; the reply is not read.
    QCoro::Task<void> hide(QString slug, QString url, CancellationToken cancel = {}) const;
    // GET ".../health". A reply that is not a JSON object is APIError decoding.
    QCoro::Task<ProjectHealth> health(QString slug, CancellationToken cancel = {}) const;
    // GET ".../site-collections": what the forms of the project's published sites collect
    // (empty when one item is unreadable).
    QCoro::Task<QList<SiteCollection>> siteCollections(QString slug, CancellationToken cancel = {}) const;

private:
    static QString artifactsPath(QStringView slug);

    APIClient* m_api;
};
