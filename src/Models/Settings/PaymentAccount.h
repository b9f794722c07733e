#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One payout account of the user, where payment links pay out; identified by `id`. Read
// strictly: "id" is a required text, the others may be missing or null, and a member of
// another type fails the record.
struct PaymentAccount {
    QString id;
    std::optional<QString> provider; // "provider": the payment provider's slug ("paddle")
    std::optional<QString> label;    // "label"
    std::optional<QString> currency; // "currency": its currency code
    std::optional<bool> isValid;     // "is_valid": false when its credentials must be entered again

    // The label when it is not empty; else "Payout account" without a provider, "Lemon Squeezy"
    // and "Paddle" for exactly those slugs, any other provider capitalised word by word.
    QString title() const;

    // Throws DecodeError.
    static PaymentAccount fromJson(const QJsonValue& value);

    bool operator==(const PaymentAccount&) const = default;
};
