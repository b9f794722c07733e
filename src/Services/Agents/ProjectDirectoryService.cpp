/*
 * Reads and changes projects through the API client, unwrapping each reply so that callers get the
 * project or the list itself. A rename is an update with a single field, so both share one path
 * for sending and decoding. Errors from the client or from decoding are not caught here and reach
 * the caller through the task.
 */
#include "Services/Agents/ProjectDirectoryService.h"

#include "Models/Agents/ProjectListResponse.h"
#include "Models/Agents/ProjectMembersResponse.h"
#include "Models/Agents/ProjectUpdateResponse.h"
#include "Models/Json/JsonDecode.h"
#include "Net/Http/APIClient.h"
#include "Services/Foundation/ProjectPath.h"

namespace {

Project storedProject(const QByteArray& reply)
{
    return ProjectUpdateResponse::fromJson(Json::parseDocument(reply)).project;
}

} // namespace

QCoro::Task<QList<Project>> ProjectDirectoryService::list(CancellationToken cancel) const
{
    auto request = m_api->get<ProjectListResponse>(QStringLiteral("api/v2/projects"), QueryItems(), cancel);
    const ProjectListResponse reply = co_await request;
    co_return reply.projects;
}

QCoro::Task<QList<ProjectMember>> ProjectDirectoryService::members(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<ProjectMembersResponse>(projectPath(slug) + QStringLiteral("/members"), QueryItems(),
                                                      cancel);
    const ProjectMembersResponse reply = co_await request;
    co_return reply.members;
}

QCoro::Task<Project> ProjectDirectoryService::rename(QString slug, QString label, CancellationToken cancel) const
{
    // False selects the plain patch call; the label goes out unchanged, even when empty.
    return update(std::move(slug), JSONObject{{QStringLiteral("label"), label}}, false, std::move(cancel));
}

QCoro::Task<Project> ProjectDirectoryService::update(QString slug, JSONObject fields, bool coded,
                                                     CancellationToken cancel) const
{
    // The flag only picks which client call sends the patch; address, fields and decoding of the
    // reply are the same for both.
    auto request = coded ? m_api->patchJSONRawCoded(projectPath(slug), std::move(fields), cancel)
                         : m_api->patchJSONRaw(projectPath(slug), std::move(fields), cancel);
    QByteArray reply = co_await request;
    // Decoding needs only the reply bytes and a free function, so nothing of this service is used
    // after the first await. The token is passed again to cover this second step.
    co_return co_await APIClient::readInBackground(std::move(reply), &storedProject, cancel);
}

QCoro::Task<void> ProjectDirectoryService::remove(QString slug, CancellationToken cancel) const
{
    auto request = m_api->deleteRaw(projectPath(slug), QueryItems(), cancel);
    co_await request;
}
