#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class APIClient;

// The directory's requests about the account's projects under "api/v2/projects": the list,
// one project's roster, a change to a project's record and its deletion. The project screen
// sends its own changes to the record (brief, status, settings) through `update` as well.
// It holds the client and nothing else (copies are interchangeable); every operation is one
// request and throws what the client throws (APIError; APICodedError from the coded verb).
// Slugs go into the path as one encoded segment each. Nothing is retried or cached.
class ProjectDirectoryService {
public:
    explicit ProjectDirectoryService(APIClient& api) : m_api(&api) {}

    // GET "api/v2/projects": every project of the account. A reply that cannot be read is
    // APIError decoding.
    QCoro::Task<QList<Project>> list(CancellationToken cancel = {}) const;

    // GET "api/v2/projects/<slug>/members". A reply that cannot be read is APIError decoding.
    QCoro::Task<QList<ProjectMember>> members(QString slug, CancellationToken cancel = {}) const;

    // PATCH "api/v2/projects/<slug>" with {"label"}, sent as given: the project as stored.
    // A reply that cannot be read throws DecodeError.
    QCoro::Task<Project> rename(QString slug, QString label, CancellationToken cancel = {}) const;

    // PATCH "api/v2/projects/<slug>" with `fields` as given, through the coded verb when
    // `coded` (a refusal that names a code is APICodedError): the project as stored. A reply
    // that cannot be read throws DecodeError.
    QCoro::Task<Project> update(QString slug, JSONObject fields, bool coded, CancellationToken cancel = {}) const;

    // DELETE "api/v2/projects/<slug>" without query; any 2xx is success, the body unread.
    QCoro::Task<void> remove(QString slug, CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
