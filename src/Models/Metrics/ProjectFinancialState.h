#pragma once

#include "Models/Metrics/ProjectFinancialMonth.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// A project's monthly financial figures and the currency they are in. Read strictly; every
// member optional.
struct ProjectFinancialState {
    std::optional<QString> currency;
    std::optional<bool> currencyLocked;
    std::optional<QString> latestMonth;
    std::optional<QList<ProjectFinancialMonth>> months;

    static ProjectFinancialState fromJson(const QJsonValue& value);
    bool operator==(const ProjectFinancialState&) const = default;
};
