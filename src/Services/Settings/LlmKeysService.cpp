/*
 * Reduces the user's stored model keys to a set of providers: two keys for one provider count
 * once, and one usable key is enough even when another is marked invalid.
 */
#include "Services/Settings/LlmKeysService.h"

#include "Models/Json/ListReply.h"
#include "Models/Settings/LlmApiKey.h"

QCoro::Task<QSet<QString>> LlmKeysService::connectedProviders(CancellationToken cancel) const
{
    auto request = m_api->get<Json::ListReply<LlmApiKey, u"api_keys">>(QStringLiteral("api/v2/user/api-keys"), {},
                                                                        cancel);
    const auto reply = co_await request;
    QSet<QString> providers;
    for (const LlmApiKey& key : reply.items)
        if (key.isValid != false)
            providers.insert(key.providerSlug);
    co_return providers;
}
