#pragma once

#include "Models/Billing/WalletSnapshot.h"
#include "Models/Billing/WalletTransaction.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

// The reply of "api/v2/user/wallet": the snapshot and the latest bookings in the service's
// order. Both are required, and one booking that cannot be read fails the reply.
struct WalletResponse {
    WalletSnapshot wallet;
    QList<WalletTransaction> recentTransactions; // "recent_transactions"

    // The same keys; absent members left out.
    QJsonObject toJson() const;
    // Throws DecodeError.
    static WalletResponse fromJson(const QJsonValue& value);

    bool operator==(const WalletResponse&) const = default;
};
