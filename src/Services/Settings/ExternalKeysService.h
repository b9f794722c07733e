#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Browser/ExternalApiKey.h"
#include "Models/Settings/ExternalApiCatalogEntry.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The user's keys for outside APIs that employees call directly, account-wide: the catalogue
// of APIs that take a key, the keys stored, adding one and removing one. Each operation sends
// one request and fails with the client's APIError, unchanged; the lists are read whole (one
// record that cannot be read fails the reply). Holds its client and nothing else.
class ExternalKeysService {
public:
    explicit ExternalKeysService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // GET "api/v2/user/external-api-keys/catalog": the reply's "entries", in its order.
    QCoro::Task<QList<ExternalApiCatalogEntry>> catalog(CancellationToken cancel = {}) const;
    // GET "api/v2/user/external-api-keys": the reply's "external_api_keys", in its order.
    QCoro::Task<QList<ExternalApiKey>> list(CancellationToken cancel = {}) const;
    // POST "api/v2/user/external-api-keys" with addBody(...); the reply is not read.
    QCoro::Task<void> add(QString suggestionId, QString key, CancellationToken cancel = {}) const;
    // DELETE "api/v2/user/external-api-keys/<id>", the id path-encoded; the reply is not read.
    QCoro::Task<void> remove(QString id, CancellationToken cancel = {}) const;

    // {"suggestion_id", "key"}: both texts exactly as given, the key untrimmed.
    static JSONObject addBody(const QString& suggestionId, const QString& key);
    static QString keyPath(QStringView id);

private:
    APIClient* m_api;
};
