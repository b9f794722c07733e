#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One credit or charge booked against the wallet, identified by its id. Read strictly: "id"
// and "type" (texts), "amount_usd" and "balance_after" (numbers) are required; "description"
// and "created_at" may be missing or null and fail the record when they hold another type.
struct WalletTransaction {
    QString id;
    QString type;                     // the booking's type code
    double amountUsd = 0;             // "amount_usd": below zero for a charge, else a credit
    double balanceAfter = 0;          // "balance_after": the wallet balance after this booking
    std::optional<QString> description;
    std::optional<QString> createdAt; // "created_at", the service's timestamp

    // The user's name of the type: the known codes matched exactly ("llm_charge" is "LLM
    // usage"); any other code with its underscores as blanks, capitalised word by word.
    QString typeLabel() const;
    static QString typeLabel(const QString& type);
    // Below zero: a charge; zero and above: a credit.
    bool isCharge() const { return amountUsd < 0; }

    // The same keys; absent members left out.
    QJsonObject toJson() const;
    // Throws DecodeError.
    static WalletTransaction fromJson(const QJsonValue& value);

    bool operator==(const WalletTransaction&) const = default;
};
