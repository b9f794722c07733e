#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

// The user's own keys with language-model providers, as the service lists them: for which
// providers the user holds a usable key. Holds its client and nothing else.
class LlmKeysService {
public:
    explicit LlmKeysService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // GET "api/v2/user/api-keys", read whole: the provider slugs of the keys not marked
    // invalid (only an explicit false "is_valid" leaves a key out), letter case kept. Fails
    // with the client's APIError, a reply that cannot be read included.
    QCoro::Task<QSet<QString>> connectedProviders(CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
