#pragma once

#include "Models/Project.h"
#include "Models/ProjectMember.h"
#include "Net/Cancellation.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class APIClient;

// The client of the service's project interface under "api/v2/projects/<slug>".
// It holds the client and nothing else; every operation is one request and throws
// what the client throws. Slugs go into the path as one encoded segment.
class ProjectService {
public:
    explicit ProjectService(APIClient& api);

    APIClient& api() const { return *m_api; }

    // GET "api/v2/projects/<slug>/members": the participants. A reply that cannot be
    // read is APIError decoding.
    QCoro::Task<QList<ProjectMember>> members(QString slug, CancellationToken cancel = {}) const;
    // PATCH "api/v2/projects/<slug>" with {"label": label}: the project as stored. A
    // reply that cannot be read throws DecodeError.
    QCoro::Task<Project> rename(QString slug, QString label, CancellationToken cancel = {}) const;
    // DELETE "api/v2/projects/<slug>" without query; the reply's body is not read.
    QCoro::Task<void> remove(QString slug, CancellationToken cancel = {}) const;

    static QString projectPath(QStringView slug);

private:
    APIClient* m_api;
};
