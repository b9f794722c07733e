#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The account's wallet as "api/v2/user/wallet" reports it, in the service's wallet unit (the
// billing page turns it into tokens). Read strictly: every member is required, and a missing
// one, a null or a number written as text fails the record.
struct WalletSnapshot {
    double balanceCredits = 0;   // "balance_credits": everything credited to the account
    double heldCredits = 0;      // "held_credits": reserved by runs already in flight
    double availableCredits = 0; // "available_credits": what can still be spent
    QString currency;            // "currency": carried, never shown

    // The same keys; absent members left out.
    QJsonObject toJson() const;
    // Throws DecodeError.
    static WalletSnapshot fromJson(const QJsonValue& value);

    bool operator==(const WalletSnapshot&) const = default;
};
