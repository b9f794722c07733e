#include "Models/PaymentProvider.h"

namespace PaymentProviders {

QString rawValue(PaymentProvider provider)
{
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
    for (const PaymentProvider provider : {PaymentProvider::paddle, PaymentProvider::lemonsqueezy})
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

} // namespace PaymentProviders
