#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The measurable target that proves a strategy worked. Every field reads on its own: texts
// default to empty, the figures leniently to 0; only a value that is not an object fails.
struct StrategyProof {
    QString label;
    double target = 0;
    QString unit;
    qint64 horizonDays = 0;
    std::optional<QString> metricKey;

    // "label: " (only with a label), the target, " " and the unit (also when empty), then
    // " in N days" for a horizon of 1 or more: "Paying shops: 10 shops in 90 days".
    QString line() const;

    static StrategyProof fromJson(const QJsonValue& value);
    bool operator==(const StrategyProof&) const = default;
};
