#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One skill of a ready-made employee ("skills" of its storefront record). Read strictly:
// a member of another type fails the skill; null counts as absent.
struct MarketplaceSkill {
    std::optional<QString> name;
    std::optional<QString> description;

    static MarketplaceSkill fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    bool operator==(const MarketplaceSkill&) const = default;
};
