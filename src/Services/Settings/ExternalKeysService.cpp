/*
 * Builds its requests on one base path: listing and adding use it bare, the catalogue appends a
 * fixed segment and removal appends an encoded id. The two reads unwrap a list from a named member
 * of the reply. Adding and removing return no data, so a caller that wants the new state has to
 * list the keys again.
 */
#include "Services/Settings/ExternalKeysService.h"

#include "Models/Json/ListReply.h"
#include "Net/Http/PathSegment.h"

namespace {

const QString keysPath = QStringLiteral("api/v2/user/external-api-keys");

} // namespace

JSONObject ExternalKeysService::addBody(const QString& suggestionId, const QString& key)
{
    return {{QStringLiteral("suggestion_id"), suggestionId}, {QStringLiteral("key"), key}};
}

QString ExternalKeysService::keyPath(QStringView id)
{
    // Only the id is encoded, not the joined path, whose own slashes have to stay separators.
    return keysPath + QLatin1Char('/') + pathSegment(id);
}

QCoro::Task<QList<ExternalApiCatalogEntry>> ExternalKeysService::catalog(CancellationToken cancel) const
{
    auto request = m_api->get<Json::ListReply<ExternalApiCatalogEntry, u"entries">>(
        keysPath + QStringLiteral("/catalog"), {}, cancel);
    co_return (co_await request).items;
}

QCoro::Task<QList<ExternalApiKey>> ExternalKeysService::list(CancellationToken cancel) const
{
    auto request = m_api->get<Json::ListReply<ExternalApiKey, u"external_api_keys">>(keysPath, {}, cancel);
    co_return (co_await request).items;
}

QCoro::Task<void> ExternalKeysService::add(QString suggestionId, QString key, CancellationToken cancel) const
{
    auto request = m_api->postJSONRaw(keysPath, addBody(suggestionId, key), cancel);
    co_await request;
}

QCoro::Task<void> ExternalKeysService::remove(QString id, CancellationToken cancel) const
{
    auto request = m_api->deleteRaw(keyPath(id), {}, cancel);
    co_await request;
}
