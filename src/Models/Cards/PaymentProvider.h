#pragma once

#include "Models/Cards/PaymentSetupField.h"

#include <QList>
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
// Every processor, in catalogue order: Paddle, then Lemon Squeezy.
QList<PaymentProvider> all();
// The processor's form, in order; `requiredFields` keeps the required ones.
QList<PaymentSetupField> fields(PaymentProvider provider);
QList<PaymentSetupField> requiredFields(PaymentProvider provider);
// "1 field", else the number of required fields followed by " fields".
QString effortLabel(PaymentProvider provider);
} // namespace PaymentProviders
