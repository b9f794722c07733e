#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// What a ready-made employee's record says it works with ("capabilities"): the outside
// service, named as the service names it ("Google Ads", "Etsy"). Read strictly, as the
// skills are.
struct MarketplaceCapabilities {
    std::optional<QString> service;

    static MarketplaceCapabilities fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    bool operator==(const MarketplaceCapabilities&) const = default;
};
