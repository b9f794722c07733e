#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One listed employee of the storefront's summary: the few members that decide its place in
// the storefront order. Read strictly: "id" and "name" are required texts, "service" a text
// and "installs_count" a whole number when present; null counts as absent.
struct MarketplaceSummaryWorker {
    QString id;
    QString name;
    std::optional<QString> service;
    std::optional<qint64> installsCount; // "installs_count"

    static MarketplaceSummaryWorker fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    bool operator==(const MarketplaceSummaryWorker&) const = default;
};
