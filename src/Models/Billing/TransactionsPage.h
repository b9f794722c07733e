#pragma once

#include "Models/Billing/WalletTransaction.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

// One page of the charge history, the reply of "api/v2/user/transactions". The figures are
// read leniently (a JSON number cut to its whole part, or text holding a number; anything
// else gives none). "transactions" missing or null is an empty page; present but not a list,
// or holding one booking that cannot be read, fails the page (DecodeError): an unreadable
// page is never taken for an empty one.
struct TransactionsPage {
    QList<WalletTransaction> transactions;
    std::optional<qint64> total; // how many bookings the history holds
    std::optional<qint64> page;
    std::optional<qint64> limit;

    // The same keys; absent members left out.
    QJsonObject toJson() const;
    // Throws DecodeError.
    static TransactionsPage fromJson(const QJsonValue& value);

    bool operator==(const TransactionsPage&) const = default;
};
