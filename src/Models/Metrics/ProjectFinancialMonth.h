#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The figures of one calendar month ("2026-11"), identified by `month`. Profit and runway come
// from the service only. Read strictly.
struct ProjectFinancialMonth {
    QString month;
    std::optional<double> mrr;
    std::optional<double> revenue;
    std::optional<double> expenses;
    std::optional<double> cashBalance;
    std::optional<double> profit;
    std::optional<double> runway;
    std::optional<bool> runwayUnbounded;
    std::optional<double> payingCustomers;

    static ProjectFinancialMonth fromJson(const QJsonValue& value);
    bool operator==(const ProjectFinancialMonth&) const = default;
};
