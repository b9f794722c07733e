#pragma once

#include "Models/Strategy/StrategyGrowthNow.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// Where the business is going: today's figures, the goal, the average payment of one
// customer and the currency of the money figures.
struct StrategyGrowth {
    struct Target {
        double customers = 0;
        double revenue = 0;
        qint64 months = 0;

        static Target fromJson(const QJsonValue& value);
        bool operator==(const Target&) const = default;
    };

    std::optional<StrategyGrowthNow> now;
    std::optional<Target> target;
    double avgCheck = 0;
    QString currency;

    static StrategyGrowth fromJson(const QJsonValue& value);
    bool operator==(const StrategyGrowth&) const = default;
};
