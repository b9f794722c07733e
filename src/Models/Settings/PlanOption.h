#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One subscription plan offered to the user. Read strictly: every member may be missing or
// null, and a member of another type fails the record. The figures stay as the service sent
// them.
struct PlanOption {
    std::optional<QString> key;
    std::optional<QString> name;
    std::optional<double> priceUsd;   // "price_usd": the monthly price in US dollars
    std::optional<double> tokenLimit; // "token_limit": the plan's allowance as the service sends it

    // The key, else the name, else a new random identifier at every call: nothing is keyed
    // by it for a plan without either.
    QString id() const;
    // The name when it is not empty; else the key capitalised word by word, or "Plan".
    QString label() const;
    // "Free" without a price above 0; a whole price "$19/mo" (every digit, no grouping);
    // another "$19.50/mo" (two decimals, a point, under every locale).
    QString priceLabel() const;
    // The same rule for any monthly price, so the current plan reads as it is offered.
    static QString priceText(const std::optional<double>& priceUsd);

    // Throws DecodeError.
    static PlanOption fromJson(const QJsonValue& value);

    bool operator==(const PlanOption&) const = default;
};
