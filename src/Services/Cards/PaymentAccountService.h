#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Cards/PaymentProvider.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

// Connects the owner's payment-processor account. Holds its client and nothing else;
// failures are the client's APIError, unchanged.
class PaymentAccountService {
public:
    explicit PaymentAccountService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // POST "api/v2/user/payment-accounts"; the reply is not read.
    QCoro::Task<void> connect(PaymentProvider provider, QMap<QString, QString> values, CancellationToken cancel = {});

    // "provider" and the typed fields trimmed: "api_key"; for Lemon Squeezy also
    // "store_id" and "variant_id" (always) and "webhook_secret" (only when not empty).
    static JSONObject connectBody(PaymentProvider provider, const QMap<QString, QString>& values);

private:
    APIClient* m_api;
};
