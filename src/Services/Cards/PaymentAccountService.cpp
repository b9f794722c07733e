#include "Services/Cards/PaymentAccountService.h"

QCoro::Task<void> PaymentAccountService::connect(PaymentProvider provider, QMap<QString, QString> values,
                                                 CancellationToken cancel)
{
    auto posting = m_api->postJSONRaw(QStringLiteral("api/v2/user/payment-accounts"), connectBody(provider, values),
                                      cancel);
    co_await posting;
}

JSONObject PaymentAccountService::connectBody(PaymentProvider provider, const QMap<QString, QString>& values)
{
    const auto field = [&values](const QString& key) { return values.value(key).trimmed(); };
    JSONObject body;
    body.insert(QStringLiteral("provider"), PaymentProviders::rawValue(provider));
    body.insert(QStringLiteral("api_key"), field(QStringLiteral("api_key")));
    if (provider == PaymentProvider::lemonsqueezy) {
        body.insert(QStringLiteral("store_id"), field(QStringLiteral("store_id")));
        body.insert(QStringLiteral("variant_id"), field(QStringLiteral("variant_id")));
        if (const QString secret = field(QStringLiteral("webhook_secret")); !secret.isEmpty())
            body.insert(QStringLiteral("webhook_secret"), secret);
    }
    return body;
}
