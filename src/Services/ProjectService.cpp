#include "Services/ProjectService.h"

#include "Models/JsonDecode.h"
#include "Models/ProjectMembersResponse.h"
#include "Models/ProjectUpdateResponse.h"
#include "Net/APIClient.h"
#include "Net/PathSegment.h"

ProjectService::ProjectService(APIClient& api) : m_api(&api) {}

QString ProjectService::projectPath(QStringView slug)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug);
}

QCoro::Task<QList<ProjectMember>> ProjectService::members(QString slug, CancellationToken cancel) const
{
    APIClient* api = m_api;
    const auto reply = co_await api->get<ProjectMembersResponse>(projectPath(slug) + QStringLiteral("/members"), {},
                                                                 cancel);
    co_return reply.members;
}

QCoro::Task<Project> ProjectService::rename(QString slug, QString label, CancellationToken cancel) const
{
    APIClient* api = m_api;
    JSONObject request;
    request.insert(QStringLiteral("label"), label);
    const QByteArray body = co_await api->patchJSONRaw(projectPath(slug), std::move(request), cancel);
    co_return JsonDecode<ProjectUpdateResponse>::decode(Json::parseDocument(body)).project;
}

QCoro::Task<void> ProjectService::remove(QString slug, CancellationToken cancel) const
{
    APIClient* api = m_api;
    co_await api->deleteRaw(projectPath(slug), {}, cancel);
}
