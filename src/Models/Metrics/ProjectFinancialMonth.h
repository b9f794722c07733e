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
    // The stored figure under a key the owner enters ("mrr", "cash_balance", "paying_customers"
    // …); none when the month has none or does not carry that key.
    std::optional<double> figure(const QString& key) const;
    // Whether a text names a month as the service takes it: four digits, a hyphen, two digits,
    // nothing else (not even a line break after them).
    static bool isMonthText(const QString& text);
    bool operator==(const ProjectFinancialMonth&) const = default;
};
