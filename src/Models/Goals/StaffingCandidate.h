#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// A marketplace employee the service proposes for one goal of a project; the owner hires it
// or turns it down by its listing id.
//
// Read field by field: a member that is missing, null or of another type takes its default
// (the price also reads from numeric text); only a value that is not an object fails.
// Texts stay as sent.
struct StaffingCandidate {
    QString listingID;                     // "listing_id"
    std::optional<QString> slug;
    QString name;
    std::optional<QString> service;
    QString role;
    bool ready = false;                    // false: it can be turned down, not hired
    std::optional<QString> pricingModel;   // "pricing_model"
    std::optional<double> monthlyPriceUsd; // "monthly_price_usd", US dollars a month

    static StaffingCandidate fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const StaffingCandidate&) const = default;
};

size_t qHash(const StaffingCandidate& candidate, size_t seed = 0);
