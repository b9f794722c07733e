#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The revenue play of one goal of an employee: what is sold, at what price and through
// which payment route, how ready the play is and at which deal stage it counts as paid.
// Read leniently, each member on its own (a missing, null or mistyped member takes its
// default); only a value that is not an object fails (DecodeError).
struct GoalRevenuePlay {
    qint64 ressScore = 0;                         // "ress_score", read loosely; out of 16
    std::optional<QString> cashTerminalEvent;     // a stage key
    std::optional<QString> profitTerminalEvent;   // a stage key
    std::optional<QString> collectionMethod;
    QString offer;
    std::optional<double> price;                  // in major units of `currency`
    QString currency = QStringLiteral("USD");
    std::optional<double> targetCashReceived;
    std::optional<QString> createdAt;

    // "<offer> · <price> · via <route>", e.g. "Logo pack · 250 EUR · via Stripe".
    QString summary() const;
    // The amount rounded half away from zero when it lies within 0.005 of a whole number
    // ("250"), else with two decimals ("249.99"), then a blank and the currency as sent.
    static QString formatMoney(double amount, const QString& currency);
    // The payment route's name: "Payment link", "Stripe", "Invoice", "Manual invoice", any
    // other method with underscores as blanks, "no payment route set" without one.
    static QString routeName(const std::optional<QString>& method);

    static GoalRevenuePlay fromJson(const QJsonValue& value);

    bool operator==(const GoalRevenuePlay&) const = default;
};
