#pragma once

#include <QJsonValue>
#include <QString>

// Today's figures of a growth target. "measured" marks figures the service measured; any
// other source (the default "owner") counts as figures the owner gave.
struct StrategyGrowthNow {
    double customers = 0;
    double revenue = 0;
    QString source = QStringLiteral("owner");

    bool measured() const { return source == QLatin1String("measured"); }

    static StrategyGrowthNow fromJson(const QJsonValue& value);
    bool operator==(const StrategyGrowthNow&) const = default;
};
