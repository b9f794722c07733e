#pragma once

#include <QJsonValue>
#include <QMap>
#include <QString>

#include <optional>

// The account's money summary, the reply of "api/v2/economics/dashboard": the cash the
// employees brought in, how healthy the money data is, and a count per money event. Read
// forgivingly: the figures through LooseNumber (0 when they do not read), a section that is
// not an object as none, and a funnel holding anything but whole numbers as empty. Only a
// body that is not an object fails (DecodeError).
struct EconomicsDashboard {
    // US-dollar amounts.
    struct Money {
        double cashIn7d = 0;                // "cash_in_7d"
        double cashIn30d = 0;               // "cash_in_30d"
        double refunds30d = 0;              // "refunds_30d"
        double outstandingCheckouts30d = 0; // "outstanding_checkouts_30d"; not shown

        bool operator==(const Money&) const = default;
    };

    struct DataHealth {
        qint64 moneyEvents30d = 0;  // "money_events_30d"
        qint64 unreconciled30d = 0; // "unreconciled_30d": payments awaiting reconciliation

        bool operator==(const DataHealth&) const = default;
    };

    std::optional<Money> money;
    std::optional<DataHealth> data;
    QMap<QString, qint64> funnel; // money event → count, in plain key order

    // Worth a card: money events in the last 30 days, cash in the last 30 days, or any
    // funnel entry. Seven-day cash, refunds or unreconciled payments alone are not.
    bool isWorthShowing() const;

    // A funnel key's label: the known events matched exactly ("cash.reversed" is "Refunded");
    // any other key with its points as blanks, capitalised word by word.
    static QString stageLabel(const QString& key);
    // Money going back: keys beginning "cash.reversed" or "chargeback".
    static bool isReversal(const QString& key);

    // Throws DecodeError.
    static EconomicsDashboard fromJson(const QJsonValue& value);

    bool operator==(const EconomicsDashboard&) const = default;
};
