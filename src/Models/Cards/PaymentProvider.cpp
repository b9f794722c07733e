/*
 * Holds the fixed catalogue of payment processors: their wire names, display names and setup
 * forms. Lookup by wire name walks the same list that callers get as the full set, and the effort
 * label is counted from the form itself, so it follows changes to the fields.
 */
#include "Models/Cards/PaymentProvider.h"

namespace PaymentProviders {

QString rawValue(PaymentProvider provider)
{
    // There is no default case, which lets compilers warn when a new enumerator is not handled;
    // the return below the switch covers values outside the enum.
    switch (provider) {
    case PaymentProvider::paddle:
        return QStringLiteral("paddle");
    case PaymentProvider::lemonsqueezy:
        return QStringLiteral("lemonsqueezy");
    }
    return {};
}

std::optional<PaymentProvider> fromRawValue(const QString& raw)
{
    // Compares against rawValue, so the spelling lives in one place. The match is exact: "Paddle"
    // finds nothing. A processor left out of all() could not be read back.
    for (const PaymentProvider provider : all())
        if (rawValue(provider) == raw)
            return provider;
    return std::nullopt;
}

QString displayName(PaymentProvider provider)
{
    switch (provider) {
    case PaymentProvider::paddle:
        return QStringLiteral("Paddle");
    case PaymentProvider::lemonsqueezy:
        return QStringLiteral("Lemon Squeezy");
    }
    return {};
}

QList<PaymentProvider> all()
{
    return {PaymentProvider::paddle, PaymentProvider::lemonsqueezy};
}

QList<PaymentSetupField> fields(PaymentProvider provider)
{
    // The two booleans are required and then secret, and are easy to swap: the store ID's true,
    // false means it must be filled in but is not a secret.
    switch (provider) {
    case PaymentProvider::paddle:
        return {{QStringLiteral("api_key"), QStringLiteral("Paddle API key"), true, true, QStringLiteral("pdl_live_apikey_\u2026"),
                 QStringLiteral("Paddle \u2192 Developer Tools \u2192 Authentication \u2192 API keys")}};
    case PaymentProvider::lemonsqueezy:
        return {
            {QStringLiteral("api_key"), QStringLiteral("Lemon Squeezy API key"), true, true, QStringLiteral("eyJ0eXAiOiJKV1Qi\u2026"),
             QStringLiteral("Lemon Squeezy \u2192 Settings \u2192 API")},
            {QStringLiteral("store_id"), QStringLiteral("Store ID"), true, false, QStringLiteral("12345"),
             QStringLiteral("Lemon Squeezy \u2192 Settings \u2192 Stores")},
            {QStringLiteral("variant_id"), QStringLiteral("Base variant ID"), true, false, QStringLiteral("67890"),
             QStringLiteral("Lemon Squeezy \u2192 Store \u2192 Products \u2192 \u00AB\u2026\u00BB \u2192 Copy variant ID")},
            {QStringLiteral("webhook_secret"),
             QStringLiteral("Webhook signing secret (optional \u2014 enables verified revenue tracking)"), false, true,
             QStringLiteral("from Store Settings \u2192 Webhooks"), QStringLiteral("Lemon Squeezy \u2192 Settings \u2192 Webhooks")},
        };
    }
    return {};
}

QList<PaymentSetupField> requiredFields(PaymentProvider provider)
{
    QList<PaymentSetupField> out;
    for (const PaymentSetupField& field : fields(provider))
        if (field.required)
            out.append(field);
    return out;
}

QString effortLabel(PaymentProvider provider)
{
    // Paddle has one required field and gives "1 field"; Lemon Squeezy has four fields, of which
    // the webhook secret is optional, and gives "3 fields".
    const qsizetype count = requiredFields(provider).size();
    return count == 1 ? QStringLiteral("1 field") : QString::number(count) + QStringLiteral(" fields");
}

} // namespace PaymentProviders
