#pragma once

#include <QString>

#include <optional>

// The payment processors an employee can take payments through.
enum class PaymentProvider { paddle, lemonsqueezy };

namespace PaymentProviders {
// "paddle", "lemonsqueezy": the wire form.
QString rawValue(PaymentProvider provider);
std::optional<PaymentProvider> fromRawValue(const QString& raw);
// "Paddle", "Lemon Squeezy".
QString displayName(PaymentProvider provider);
} // namespace PaymentProviders
